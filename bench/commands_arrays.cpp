// The polar array's placing click beside the rectangular array's for the same copies, through
// the main window, each to the repainted window: a drawing of N lines, all selected, arrayed
// into K items either way (the rectangular array in one row of K), after one round of both
// untimed. Only the placing click is timed (each drawing is made outside the times).
// Arguments: N, K.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <chrono>

#include "app/frmMain.h"
#include "bars/ctlArrayBars.h"
#include "bench/inputScene.h"
#include "bench/commandsWindow.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
#include "commands/modMenuCommands.h"
#include "commands/registerCommands.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "model/clsJobData.h"
#include "model/entityTypes.h"
#include "previews/registerPreviews.h"
#include "tests/canvas/canvasAccess.h"

namespace {

using Clock = std::chrono::steady_clock;

frmMain* Window() { return benchsupport::CommandsWindow(); }

// A new drawing of n short lines in a band left of the centre (100, 100), all selected; each
// drawing a little apart from the one before, so that no picture kept of it serves the next.
void Lines(frmMain& w, int n) {
  static int drawings = 0;
  const double shift = 0.01 * (++drawings % 100);
  modDrawing::blnDrawingChanged = false;
  modDrawing::NewDrawing();
  auto ids = std::make_shared<EntityIdCollection>();
  for (int i = 0; i < n; ++i) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = entLine;
    e->dblP1X = 20 + (i % 50), e->dblP1Y = 40 + 0.1 * (i / 50) + shift;
    e->dblP2X = e->dblP1X + 3, e->dblP2Y = e->dblP1Y + 2;
    modDrawing::objJobData->colDrgEntitys.Add(e, e->Key());
    ids->Add(e->lngDrawnID);
  }
  w.RedrawAll();
  w.picDrawing->ZoomWindow(-200, -200, 400, 400);
  w.picDrawing->ClearSelection();
  w.picDrawing->AddGroupToSelection(ids);
  w.grab();  // what is owed is painted before the command
}

// The pointer moved to (x, y); the point in the canvas's pixels.
QPointF MoveTo(ctlDrawing& c, double x, double y) {
  float px = 0, py = 0;
  c.GetCursorValuesFromReal(x, y, px, py);
  const QPointF p(px, py);
  benchsupport::Send(c, QEvent::MouseMove, p);
  return p;
}

void Click(ctlDrawing& c, QPointF p) {
  benchsupport::Send(c, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
  benchsupport::Send(c, QEvent::MouseButtonRelease, p, Qt::LeftButton);
}

void ClickAt(ctlDrawing& c, double x, double y) { Click(c, MoveTo(c, x, y)); }

// The command's clicks before the last, then the last one timed through to the painted window.
template <class Before>
Clock::duration LastClick(frmMain& w, int32_t command, Before&& before, double x, double y) {
  modDrawing::StartCommand(command);
  before();
  ctlDrawing& c = *w.picDrawing;
  const QPointF p = MoveTo(c, x, y);  // the preview shown
  const auto t0 = Clock::now();
  Click(c, p);
  benchmark::DoNotOptimize(w.grab().toImage().constBits());
  return Clock::now() - t0;
}

void BM_PolarBesideRectangularArray(benchmark::State& state) {
  frmMain* window = Window();
  if (window == nullptr) return state.SkipWithError("the display-list component could not be registered");
  frmMain& w = *window;
  ctlDrawing& c = *w.picDrawing;
  const int n = static_cast<int>(state.range(0)), items = static_cast<int>(state.range(1));
  // One round of each, the polar array's and the rectangular array's, each on a drawing of its
  // own; false when they did not make every copy.
  const auto round = [&](Clock::duration& polar, Clock::duration& rect) {
    Lines(w, n);
    w.ctlPArray->No(items);
    w.ctlPArray->chkRotateItems->setChecked(true);
    polar += LastClick(
        w, modDrawing::cmdPolarArray, [&] { ClickAt(c, 100, 100), ClickAt(c, 20, 100); }, 100, 20);
    const long made = modDrawing::objJobData->colDrgEntitys.Count();
    Lines(w, n);
    w.ctlRArray->NoX(items);
    w.ctlRArray->NoY(1);
    w.ctlRArray->Rotation(0);
    rect += LastClick(w, modDrawing::cmdRectangularArray, [&] { ClickAt(c, 20, 40); }, 80, 50);
    return made == long(n) * items && modDrawing::objJobData->colDrgEntitys.Count() == made;
  };
  Clock::duration polar{}, rect{}, warm{};
  round(warm, warm);  // the first use of each path is not what a user meets every time
  for (auto _ : state)
    if (!round(polar, rect)) return state.SkipWithError("the arrays did not make every copy");
  benchsupport::ReportSideBySide(state, "polar", polar, "rect", rect);
}
BENCHMARK(BM_PolarBesideRectangularArray)
    ->Args({100, 12})
    ->Args({250, 12})
    ->Args({1000, 6})
    ->Args({500, 11})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

}  // namespace
