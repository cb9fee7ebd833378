/*
 * Drives the main window for engine tests by calling the canvas event handlers directly with
 * chosen keys, positions and snaps, then reads the outcome from the prompt lines and from which
 * widgets are shown. The window, the engine state and the step table are shared by the whole
 * process, which is why the helpers can be static. For the same reason the state is reset both
 * before and after each test.
 */
#pragma once
// The real main window, offscreen, with the engine's state back at its program-start values
// and the command-step table as it starts.
#include <QTest>
#include <string>
#include <vector>

#include "bars/ctlArrayBars.h"
#include "bars/ctlColourCombo.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlPromptArea.h"
#include "bars/ctlStyleCombo.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "engine/commandStart.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "engine/events/keysAndMouse.h"
#include "engine/mainControls.h"
#include "model/clsSnap.h"
#include "tests/app/mainFixture.h"

namespace enginetest {

using modDrawing::engine;

// The trailing space is part of the text, so an exact comparison needs it.
constexpr const char* kSelect = "Select Command or Item(s) to Modify ";

class EngineWindow : public maintest::MainWindowTest {
 protected:
  // The resets come first, so that the base set-up and Window() start from known state whatever
  // ran before. Messages are cleared last, which leaves a test only those raised after set-up.
  void SetUp() override {
    modDrawing::ResetEngineState();
    commandSteps::Reset();
    MainWindowTest::SetUp();
    Window();
    testsupport::ClearMessages();
  }
  // The base tears down first, so any engine state it touches on the way is reset as well.
  void TearDown() override {
    MainWindowTest::TearDown();
    modDrawing::ResetEngineState();
    commandSteps::Reset();
  }

  static frmMain& W() { return frmMain::instance(); }
  static ctlDrawing& Canvas() { return *W().picDrawing; }

  // The prompt area's lines that hold text, oldest first.
  static std::vector<std::string> PromptLines() {
    std::vector<std::string> out;
    const bars::PromptLines& lines = W().ctlPromptArea->Lines();
    for (int i = 0; i < bars::PromptLines::kLines; ++i)
      if (!lines.Line(i).empty()) out.push_back(lines.Line(i));
    return out;
  }
  // The last n lines.
  static std::vector<std::string> LastPrompts(size_t n) {
    std::vector<std::string> all = PromptLines();
    // With five lines and n = 2 the first three go; with n or fewer lines, all are returned.
    if (all.size() > n) all.erase(all.begin(), all.end() - static_cast<long>(n));
    return all;
  }
  static void Key(int16_t ascii) { modMainEvents::picDrawing_KeyPress(ascii); }
  static void KeyDown(int16_t code, int16_t shift = 0) { modMainEvents::picDrawing_KeyDown(code, shift); }
  static void KeyUp(int16_t code, int16_t shift = 0) { modMainEvents::picDrawing_KeyUp(code, shift); }
  static void Move(double x, double y, SnapRef snap = nullptr, int16_t shift = 0) {
    int16_t button = 0;
    float px = 0, py = 0;
    modMainEvents::picDrawing_MouseMove(button, shift, px, py, x, y, snap);
  }
  static void Release(int16_t button, double x = 0, double y = 0, SnapRef snap = nullptr) {
    int16_t shift = 0;
    float px = 0, py = 0;
    modMainEvents::picDrawing_MouseUp(button, shift, px, py, x, y, snap);
  }
  static SnapRef Snap(double x, double y, const std::string& caption = "End") {
    auto s = std::make_shared<clsSnap>();
    s->dblX = x;
    s->dblY = y;
    s->strCaption = caption;
    return s;
  }
  // Lines in the document, selected on the canvas.
  static std::vector<int32_t> SelectLines(int n) {
    const std::vector<int32_t> out = AddLines(n);
    auto ids = std::make_shared<EntityIdCollection>();
    for (int32_t id : out) ids->Add(id);
    Canvas().AddGroupToSelection(ids);
    return out;
  }
  // isHidden looks at the widget's own state, whereas isVisible would also be false whenever a
  // parent is not visible.
  static bool Shown(const QWidget* w) { return !w->isHidden(); }
};

}  // namespace enginetest
