// One mouse move while the line command waits for its next point, over a 100,000-entity
// drawing: the main window's canvas with the engine's move handling and the chained rubber
// band, side by side in one loop with the canvas's own rubber-line move of canvas_input on
// the same drawing (a bare canvas of the same size). Arg 0: moves between the entities;
// arg 1: every move lands on a snap marker (the canvas shows it, the engine takes its
// position as the current point).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/frmMain.h"
#include "commands/modDrawingCommands.h"
#include "bench/inputScene.h"
#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawing.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"

namespace {

constexpr int kEntities = 100000;

using benchsupport::Sides;

// Both canvases hold the same kEntities lines.
Sides& Both() {
  static Sides s = [] {
    Sides out = benchsupport::StartSides();
    if (out.window == nullptr) return out;
    benchsupport::FillScene(*out.window->picDrawing, kEntities, out.width, out.height);
    benchsupport::FillScene(*out.bare, kEntities, out.width, out.height);
    return out;
  }();
  return s;
}

void BM_LineNextPointMove(benchmark::State& state) {
  Sides& s = Both();
  if (!benchsupport::Ready(s, state)) return;
  ctlDrawing& main = *s.window->picDrawing;
  ctlDrawing& bare = *s.bare;
  const bool onSnaps = state.range(0) != 0;
  // Line, its first point given with a click: the chained band runs from it.
  modDrawing::StartCommand(modDrawing::cmdLine);
  const QPointF first(50, s.height - 50);
  benchsupport::Send(main, QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
  benchsupport::Send(main, QEvent::MouseButtonRelease, first, Qt::LeftButton);
  bare.StartDynamicLine(false, 50, 50);
  std::chrono::steady_clock::duration lineTime{}, canvasTime{};
  int k = 0;
  for (auto _ : state) {
    ++k;
    // Inside the populated block (world 10..90); on a snap: the start of the line in cell k.
    const QPointF p = onSnaps ? QPointF(3.0 * (3 + k % 25), s.height - 3.0 * (3 + k * 7 % 25))
                              : QPointF(10.5 + (k % 80), s.height - 10.5 - (k * 7 % 80));
    const auto t0 = std::chrono::steady_clock::now();
    benchsupport::Send(main, QEvent::MouseMove, p);
    const auto t1 = std::chrono::steady_clock::now();
    benchsupport::Send(bare, QEvent::MouseMove, p);
    const auto t2 = std::chrono::steady_clock::now();
    lineTime += t1 - t0;
    canvasTime += t2 - t1;
  }
  benchsupport::ReportSideBySide(state, "line", lineTime, "canvas", canvasTime, "us", 1e6);
  state.counters["command"] = modDrawing::engine.lngCommand;
  modDrawing::CancelCommand();
  bare.EndDynamics();
}

}  // namespace

BENCHMARK(BM_LineNextPointMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
