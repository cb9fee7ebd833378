/*
 * Gives preview tests a common start and lets them put an entity into the document and onto the
 * canvas in one call. The base fixture is set up first and torn down last, so the canvas is there
 * for as long as the document is. Flags and messages shared by the whole process are reset before
 * each test.
 */
#pragma once
// A canvas shown offscreen, a document with a few entities drawn into it, and a main
// window of 12000 x 9000 twips to own the print window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>
#include <memory>
#include <string>

#include "model/clsJobData.h"
#include "model/modDrawing.h"
#include "output/frmPreview.h"
#include "tests/canvas/canvasTesting.h"

namespace previewtest {

class PreviewTest : public canvastest::CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // 800 x 600 pixels at 15 twips a pixel make the 12000 x 9000 twips.
    main.resize(800, 600);
    document = std::make_unique<clsJobData>();
    modDrawing::blnDrawingChanged = false;
    testsupport::ClearMessages();
  }
  void TearDown() override {
    document.reset();
    CanvasTest::TearDown();
  }

  // pts fills x and y of up to three points in order and may hold at most six numbers.
  EntityRef Add(int32_t type, std::initializer_list<double> pts, int16_t colour = 7) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = type;
    double* p[6] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y, &e->dblP3X, &e->dblP3Y};
    int i = 0;
    for (double v : pts) *p[i++] = v;
    e->intColour = colour;
    e->lngDrawnID = modDrawing::lngNextDrawnID++;
    document->colDrgEntitys.Add(e, e->Key());
    e->DrawMeDrawing(*canvas, 0, 0, 1);
    return e;
  }
  EntityRef AddText(double x, double y, const std::string& text, double height) {
    auto e = Add(entText, {x, y});
    e->strText = text;
    e->dblHeight = height;
    e->dblWidthFactor = 1;
    e->strFont = "Liberation Sans";
    // Add has already drawn the entity without its text, so it is drawn again now that caption,
    // height and font are set.
    e->DrawMeDrawing(*canvas, 0, 0, 1);
    return e;
  }

  QWidget main;
  std::unique_ptr<clsJobData> document;
};

}  // namespace previewtest
