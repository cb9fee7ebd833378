#pragma once
// Shared pieces of the canvas tests: a canvas shown offscreen at a known size with its
// lists made, and an event log.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <memory>
#include <string>
#include <vector>

#include "tests/canvas/canvasAccess.h"
#include "tests/support/messages.h"

namespace canvastest {

// Ink and paper as the screen shows them.
constexpr QRgb kBlack = 0xFF000000, kWhite = 0xFFFFFFFF;

// The texts of the message boxes shown so far.
inline std::vector<std::string> Prompts() {
  std::vector<std::string> out;
  for (const auto& m : testsupport::Messages()) out.push_back(m.prompt);
  return out;
}

// Counts repaints and keeps the events in order.
class EventLog : public ctlDrawingEvents {
 public:
  std::vector<std::string> events;
  int painted = 0;
  void DisplayPainted() override {
    ++painted;
    events.push_back("DisplayPainted");
  }
  void Recalc() override { events.push_back("Recalc"); }
};

// A canvas whose drawing area is w x h pixels, shown offscreen, with its lists made.
class CanvasTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(RegisterVyntra());
    canvas = std::make_unique<ctlDrawing>();
    canvas->SetEventSink(&log);
    canvas->resize(800, 600);
    canvas->show();
    QApplication::processEvents();
    canvas->InitialiseDisplay();
    testsupport::ClearMessages();
  }
  void TearDown() override { canvas.reset(); }

  canvas::ViewState& view() { return Access::View(*canvas); }
  QImage& buffer() { return Access::Buffer(*canvas); }
  IDisplayList* mainList() { return Access::Lists(*canvas).objMainList.get(); }
  std::int32_t L(double v) { return Access::L(*canvas, v); }

  // Records a world line into the main list.
  void AddLine(std::int32_t id, std::int16_t pen, std::int16_t layer, double x1, double y1, double x2, double y2) {
    mainList()->SetColor(pen);
    mainList()->SetEntityID(id, layer);
    mainList()->DrawLine(L(x1), L(y1), L(x2), L(y2));
  }
  // The pixel at which the lists draw a world point.
  QPoint ListPixel(double x, double y) {
    const auto& o = view().origin;
    return {int((std::int64_t(L(x)) - o.orgX) / o.div), int((o.orgY - std::int64_t(L(y))) / o.div)};
  }
  QRgb PixelAt(double x, double y) { return buffer().pixel(ListPixel(x, y)); }

  std::vector<std::string> messages() { return Prompts(); }

  EventLog log;
  std::unique_ptr<ctlDrawing> canvas;
};

}  // namespace canvastest
