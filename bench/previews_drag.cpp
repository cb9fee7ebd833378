// The modify previews on a mouse move:
// - a Copy or Move drag of 10,000 selected lines through the main window, the engine and the
//   grip preview, side by side in one loop with the canvas's own drag of a 10,000-segment
//   cursor-dynamic list (canvas_input's grip-drag case) on a bare canvas of the same size;
//   the cursor-dynamic list must be built once, at the first point, not per move;
// - the unfavourable case, a rectangular array of 100 lines into 100 x 100 items: the preview
//   with its budget, side by side with drawing every copy of the grid without one.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <memory>

#include "app/frmMain.h"
#include "bars/ctlArrayBars.h"
#include "bench/inputScene.h"
#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
#include "engine/commandStart.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "previews/arrayRules.h"
#include "previews/modifyFrame.h"
#include "previews/modifyPreviews.h"
#include "previews/previewTransforms.h"
#include "previews/registerPreviews.h"

namespace {

constexpr int kSelected = 10000;

using benchsupport::Sides;

// The main window with kSelected short lines in its document, drawn and selected; a bare
// canvas of the same size.
Sides& Both() {
  static Sides s = [] {
    Sides out = benchsupport::StartSides([] { previews::Register(); });
    if (out.window == nullptr) return out;
    for (int i = 0; i < kSelected; ++i) {
      auto line = std::make_shared<clsDrgEntity>();
      line->intEntityType = entLine;
      line->dblP1X = (i % 100) * 3.0;
      line->dblP1Y = (i / 100) * 3.0;
      line->dblP2X = line->dblP1X + 2;
      line->dblP2Y = line->dblP1Y + 1;
      modDrawing::objJobData->colDrgEntitys.Add(line, line->Key());
    }
    out.window->RedrawAll();
    out.window->picDrawing->ZoomWindow(0, 0, out.width, out.height);
    out.bare->InitialiseDisplay();
    out.bare->ZoomWindow(0, 0, out.width, out.height);
    return out;
  }();
  return s;
}

void SelectAll(ctlDrawing& c) {
  auto ids = std::make_shared<EntityIdCollection>();
  for (const EntityRef& e : modDrawing::objJobData->colDrgEntitys) ids->Add(e->lngDrawnID);
  c.ClearSelection();
  c.AddGroupToSelection(ids);
}

// Arg: the command, Copy (2001) or Move (2007).
void BM_WorkingSetDragMove(benchmark::State& state) {
  Sides& s = Both();
  if (!benchsupport::Ready(s, state)) return;
  ctlDrawing& main = *s.window->picDrawing;
  ctlDrawing& bare = *s.bare;
  SelectAll(main);
  modDrawing::StartCommand(static_cast<int32_t>(state.range(0)));
  const QPointF first(150, s.height - 150);
  benchsupport::Send(main, QEvent::MouseMove, first);
  benchsupport::Send(main, QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
  benchsupport::Send(main, QEvent::MouseButtonRelease, first, Qt::LeftButton);
  IDisplayList* const built = Access::Lists(main).objCursorDynamicList.get();
  // The plain side: the same segments as a cursor-dynamic list on the bare canvas.
  bare.StartDynamics();
  for (int i = 0; i < kSelected; ++i) {
    const double x = (i % 100) * 3.0 - 150, y = (i / 100) * 3.0 - 150;
    bare.DrawCursorDynamicLine(x, y, x + 2, y + 1);
  }
  bare.ShowDynamics();
  std::chrono::steady_clock::duration dragTime{}, canvasTime{};
  int k = 0;
  for (auto _ : state) {
    ++k;
    const QPointF p(300 + (k % 400), s.height - 200 - (k % 300));
    const auto t0 = std::chrono::steady_clock::now();
    benchsupport::Send(main, QEvent::MouseMove, p);
    const auto t1 = std::chrono::steady_clock::now();
    benchsupport::Send(bare, QEvent::MouseMove, p);
    const auto t2 = std::chrono::steady_clock::now();
    dragTime += t1 - t0;
    canvasTime += t2 - t1;
  }
  benchsupport::ReportSideBySide(state, "drag", dragTime, "canvas", canvasTime);
  state.counters["step"] = modDrawing::engine.intCommandStep;
  state.counters["listBuiltOnce"] = Access::Lists(main).objCursorDynamicList.get() == built && built != nullptr;
  state.counters["workingSet"] =
      modDrawing::engine.colWorkSelection ? double(modDrawing::engine.colWorkSelection->Count()) : 0;
  modDrawing::CancelCommand();
  bare.EndDynamics();
  main.ClearSelection();
}

// Every copy of the grid drawn into a fresh dynamic list, without a budget.
void DrawWholeGrid(ctlDrawing& c, const EntityCollection& set, const modDynamics::RectArrayGrid& grid) {
  for (int32_t i = 0; i < grid.nx; ++i)
    for (int32_t j = 0; j < grid.ny; ++j) {
      if (i + j == 0) continue;
      double ox = 0, oy = 0;
      grid.Offset(i, j, ox, oy);
      modDynamics::PreviewCounter counter;
      modDynamics::DrawTransformedSet(c, set, modDynamics::ShiftTransform(ox, oy), {false, false, false}, counter);
    }
}

void BM_RectArrayPreviewMove(benchmark::State& state) {
  Sides& s = Both();
  if (!benchsupport::Ready(s, state)) return;
  ctlDrawing& main = *s.window->picDrawing;
  auto set = std::make_shared<EntityCollection>();
  int n = 0;
  for (const EntityRef& e : modDrawing::objJobData->colDrgEntitys) {
    if (n++ == 100) break;
    set->Add(e);
  }
  auto ids = std::make_shared<EntityIdCollection>();
  for (const EntityRef& e : *set) ids->Add(e->lngDrawnID);
  main.ClearSelection();
  main.AddGroupToSelection(ids);
  s.window->ctlRArray->NoX(100);
  s.window->ctlRArray->NoY(100);
  modDrawing::StartCommand(modDrawing::cmdRectangularArray);
  const QPointF first(20, s.height - 20);
  benchsupport::Send(main, QEvent::MouseMove, first);
  benchsupport::Send(main, QEvent::MouseButtonPress, first, Qt::LeftButton, Qt::LeftButton);
  benchsupport::Send(main, QEvent::MouseButtonRelease, first, Qt::LeftButton);
  commandSteps::Row& row = commandSteps::Ensure(modDrawing::cmdRectangularArray);
  const commandSteps::Preview budgeted = row.setPreview;
  const commandSteps::Preview whole = [](double& x, double& y) {
    const auto& e = modDrawing::engine;
    ctlDrawing& c = modDynamics::PreviewCanvas();
    c.DrawDynamicLine(e.dblBasePointX, e.dblBasePointY, x, y);
    DrawWholeGrid(c, *e.colWorkSelection, modDynamics::RectArrayGridAt(e.dblBasePointX, e.dblBasePointY, x, y));
  };
  std::chrono::steady_clock::duration previewTime{}, wholeTime{};
  int k = 0;
  for (auto _ : state) {
    ++k;
    const QPointF p(60 + (k % 40), s.height - 60 - (k % 30));
    const auto t0 = std::chrono::steady_clock::now();
    benchsupport::Send(main, QEvent::MouseMove, p);
    const auto t1 = std::chrono::steady_clock::now();
    row.setPreview = whole;
    benchsupport::Send(main, QEvent::MouseMove, p + QPointF(1, 0));
    const auto t2 = std::chrono::steady_clock::now();
    row.setPreview = budgeted;
    previewTime += t1 - t0;
    wholeTime += t2 - t1;
  }
  benchsupport::ReportSideBySide(state, "budgeted", previewTime, "whole", wholeTime);
  state.counters["step"] = modDrawing::engine.intCommandStep;
  modDrawing::CancelCommand();
  main.ClearSelection();
}

}  // namespace

BENCHMARK(BM_WorkingSetDragMove)->Arg(2001)->Arg(2007)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RectArrayPreviewMove)->Unit(benchmark::kMillisecond)->Iterations(5);
