#pragma once
// The previews' world: a real canvas shown offscreen and a real coordinate bar handed to
// the engine as the main window would, the engine state and the unit settings at their
// start values, and the dynamic list read back through the engine's export.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "bars/ctlCoordinateBar.h"
#include "canvas/DisplayListRef.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "kernel/units.h"
#include "model/clsDrgEntity.h"
#include "model/clsSnap.h"
#include "model/modDrawing.h"
#include "tests/canvas/canvasTesting.h"
#include "tests/canvas/listRecords.h"

namespace previewtest {

// A drawing point.
struct Pt {
  double x, y;
};

using canvastest::ListSegment;
using modDrawing::engine;

class PreviewTest : public canvastest::CanvasTest {
 protected:
  void SetUp() override {
    modDrawing::ResetEngineState();
    commandSteps::Reset();
    modDrawing::lngNextDrawnID = 100;
    CanvasTest::SetUp();
    bar = std::make_unique<ctlCoordinateBar>();
    mainControls::Controls c;
    c.picDrawing = canvas.get();
    c.ctlCoordinateBar = bar.get();
    mainControls::Set(c);
    FreshDynamicList();
  }
  void TearDown() override {
    mainControls::Clear();
    bar.reset();
    CanvasTest::TearDown();
    modDrawing::ResetEngineState();
    commandSteps::Reset();
    modMisc::DrawingUnit = 0;
    modMisc::CursorRoundingLin = 1;
    modMisc::CursorRoundingAng = 1;
  }

  void FreshDynamicList() { Access::Lists(*canvas).objDynamicList = canvas::CreateDisplayList(); }
  std::vector<ListSegment> Dynamic() {
    return canvastest::ListSegments(Access::Lists(*canvas).objDynamicList.get());
  }
  // What draw leaves in a fresh dynamic list; the list is fresh again after.
  std::vector<ListSegment> Recorded(const std::function<void()>& draw) {
    FreshDynamicList();
    draw();
    auto out = Dynamic();
    FreshDynamicList();
    return out;
  }

  static EntityRef Make(int32_t type, std::vector<double> points = {}) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = type;
    double* p[] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y, &e->dblP3X,
                   &e->dblP3Y, &e->dblP4X, &e->dblP4Y, &e->dblP5X, &e->dblP5Y};
    for (size_t i = 0; i < points.size() && i < 10; ++i) *p[i] = points[i];
    return e;
  }
  static std::shared_ptr<clsSnap> Snap(double x, double y) {
    auto s = std::make_shared<clsSnap>();
    s->dblX = x;
    s->dblY = y;
    return s;
  }
  double ViewWidth() {
    double w = 0, h = 0;
    canvas->GetViewSize(w, h);
    return w;
  }

  std::unique_ptr<ctlCoordinateBar> bar;
};

}  // namespace previewtest
