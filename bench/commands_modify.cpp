// Rotate and Move of every entity of a 100,000-entity drawing through the main window, from
// the command's start to the repainted window, side by side in one loop with what an open
// does after loading the same drawing: the whole display rebuilt (RedrawAll) and the window
// painted. The entities were selected before the command (not timed).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <chrono>
#include <cstdlib>
#include <random>
#include <vector>

#include "app/frmMain.h"
#include "bench/inputScene.h"
#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
#include "commands/registerCommands.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "model/clsJobData.h"
#include "model/entityTypes.h"
#include "previews/registerPreviews.h"
#include "tests/canvas/canvasAccess.h"

namespace {

constexpr int kEntities = 100000;

// Lines, arcs, full circles and texts in random places over 400 mm.
void FillDrawing() {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(0, 400);
  for (int i = 0; i < kEntities; ++i) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intColour = static_cast<int16_t>(1 + rng() % 15);
    e->dblP1X = coord(rng), e->dblP1Y = coord(rng);
    e->dblP2X = coord(rng), e->dblP2Y = coord(rng);
    switch (i % 4) {
      case 0:
      case 1: e->intEntityType = entLine; break;
      case 2:
        e->intEntityType = entArc;
        e->dblP2X = e->dblP1X + 3, e->dblP2Y = e->dblP1Y;
        e->dblP3X = e->dblP1X, e->dblP3Y = e->dblP1Y + (i % 8 == 2 ? 3 : 0);
        if (i % 8 != 2) e->dblP3X = e->dblP2X, e->dblP3Y = e->dblP2Y;  // a full circle
        break;
      default:
        e->intEntityType = entText;
        e->strText = "Room " + std::to_string(i % 1000);
        break;
    }
    modDrawing::objJobData->colDrgEntitys.Add(e, e->Key());
  }
}

frmMain* Window() {
  static frmMain* w = []() -> frmMain* {
    benchsupport::OffscreenApp();
    benchsupport::OwnRegistryFolder();
    if (!canvastest::RegisterVyntra()) return nullptr;
    previews::Register();
    commands::Register();
    frmMain& out = frmMain::instance();
    modDrawing::NewDrawing();
    out.resize(1400, 1100);
    out.show();
    QApplication::processEvents();
    FillDrawing();
    out.RedrawAll();
    out.picDrawing->ZoomWindow(-250, -250, 650, 650);
    return &out;
  }();
  return w;
}

void SelectAll(ctlDrawing& c) {
  auto ids = std::make_shared<EntityIdCollection>();
  for (const EntityRef& e : modDrawing::objJobData->colDrgEntitys) ids->Add(e->lngDrawnID);
  c.ClearSelection();
  c.AddGroupToSelection(ids);
}

// A click as the user gives it: the pointer moves there, then the button goes down and up.
void ClickAt(ctlDrawing& c, double x, double y) {
  float px = 0, py = 0;
  c.GetCursorValuesFromReal(x, y, px, py);
  const QPointF p(px, py);
  benchsupport::Send(c, QEvent::MouseMove, p);
  benchsupport::Send(c, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
  benchsupport::Send(c, QEvent::MouseButtonRelease, p, Qt::LeftButton);
}

QImage Paint(frmMain& w) { return w.grab().toImage(); }

// Arg: the command, Rotate (2002) or Move (2007).
void BM_ModifyAllAgainstRedrawAll(benchmark::State& state) {
  frmMain* w = Window();
  if (w == nullptr) {
    state.SkipWithError("the display-list component could not be registered");
    return;
  }
  ctlDrawing& c = *w->picDrawing;
  const int32_t command = static_cast<int32_t>(state.range(0));
  std::chrono::steady_clock::duration commandTime{}, redrawTime{};
  // The command's time by step: its start, each click in turn, the final paint.
  std::chrono::steady_clock::duration steps[5]{};
  int k = 0;
  for (auto _ : state) {
    ++k;
    modDrawing::objJobData->colUndoEntitys = {};
    SelectAll(c);
    const double sign = k % 2 == 0 ? -1 : 1;  // back and forth, so the drawing stays in view
    const auto t0 = std::chrono::steady_clock::now();
    auto mark = t0;
    int step = 0;
    const auto endStep = [&] {
      const auto now = std::chrono::steady_clock::now();
      steps[step++] += now - mark;
      mark = now;
    };
    modDrawing::StartCommand(command);
    endStep();
    if (command == modDrawing::cmdRotate) {
      ClickAt(c, 200, 200);
      endStep();
      ClickAt(c, 300, 200);
      endStep();
      ClickAt(c, 200, 200 + 100 * sign);  // a quarter turn
    } else {
      ClickAt(c, 200, 200);
      endStep();
      ClickAt(c, 200 + 20 * sign, 210);
    }
    endStep();
    benchmark::DoNotOptimize(Paint(*w).constBits());
    endStep();
    const auto t1 = std::chrono::steady_clock::now();
    w->RedrawAll();
    benchmark::DoNotOptimize(Paint(*w).constBits());
    const auto t2 = std::chrono::steady_clock::now();
    commandTime += t1 - t0;
    redrawTime += t2 - t1;
  }
  benchsupport::ReportSideBySide(state, command == modDrawing::cmdRotate ? "rotate" : "move", commandTime,
                                 "redrawAll", redrawTime);
  const bool rotate = command == modDrawing::cmdRotate;
  const std::vector<const char*> names = rotate ? std::vector<const char*>{"start_ms", "click1_ms", "click2_ms", "click3_ms", "paint_ms"}
                                                : std::vector<const char*>{"start_ms", "click1_ms", "click2_ms", "paint_ms"};
  for (size_t i = 0; i < names.size(); ++i)
    state.counters[names[i]] = benchsupport::Seconds(steps[i]) * 1000 / double(state.iterations());
  state.counters["undoRecords"] = modDrawing::objJobData->colUndoEntitys.Count() == 1
                                      ? double(modDrawing::objJobData->colUndoEntitys.Item(1).Count())
                                      : 0;
}

}  // namespace

BENCHMARK(BM_ModifyAllAgainstRedrawAll)->Arg(2002)->Arg(2007)->Unit(benchmark::kMillisecond)->Iterations(4);
