// The placing click of the commands that add many entities beside the Redo of the same step,
// through the main window, each to the window grabbed: a floor plan of N entities at 1:50
// (walls, door arcs, room names, dimensions: bench/planDrawing.h), all selected, then a polar
// array of 12 items turned, a rectangular array of 4 x 3, a Copy, a Mirror, or a Rotate with
// Ctrl; the step is undone (untimed) and redone (timed). The ratio is click over Redo; the
// unfavourable cases are the arrays (eleven copies of the plan made by one click) and the
// first command of a fresh window (BM_FirstArrayOfAWindow, run alone: it runs before anything
// is warm, the chord threads and the window's first pictures included).
// Arguments: N, the command (0 polar, 1 rectangular, 2 copy, 3 mirror, 4 rotate with Ctrl).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QCheckBox>
#include <QKeyEvent>
#include <chrono>
#include <cmath>

#include "app/frmMain.h"
#include "bars/ctlArrayBars.h"
#include "bench/commandsWindow.h"
#include "bench/tempFolder.h"
#include "bench/planDrawing.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
#include "commands/modMenuCommands.h"
#include "commands/registerCommands.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "model/clsJobData.h"
#include "previews/registerPreviews.h"
#include "tests/canvas/canvasAccess.h"

namespace {

using Clock = std::chrono::steady_clock;

bool commandRan = false;  // a command has run in this window

frmMain* Window() { return benchsupport::CommandsWindow(); }

// The plan's size (columns and rows of rooms as bench/planDrawing.h lays them).
struct Plan {
  double w = 0, h = 0;
  double cx() const { return w / 2; }
  double cy() const { return h / 2; }
  double r() const { return std::hypot(w, h) / 2; }
};

// A new drawing of the plan of n entities, all selected, the view over the plan and
// everything the commands make of it.
Plan NewPlan(frmMain& w, int n) {
  modDrawing::blnDrawingChanged = false;
  modDrawing::NewDrawing();
  benchsupport::AddPlan(*modDrawing::objJobData, n);
  Plan p;
  auto ids = std::make_shared<EntityIdCollection>();
  for (const EntityRef& e : modDrawing::objJobData->colDrgEntitys) {
    p.w = std::max({p.w, e->dblP1X, e->dblP2X});
    p.h = std::max({p.h, e->dblP1Y, e->dblP2Y, e->dblP3Y});
    ids->Add(e->lngDrawnID);
  }
  w.RedrawAll();
  const double m = 10;
  w.picDrawing->ZoomWindow(std::min(p.cx() - p.r(), 0.0) - m, std::min(p.cy() - p.r(), 0.0) - m,
                           std::max(p.cx() + p.r(), 4.3 * p.w) + m, std::max(p.cy() + p.r(), 3.3 * p.h) + m);
  w.picDrawing->ClearSelection();
  w.picDrawing->AddGroupToSelection(ids);
  w.grab();  // what is owed is painted before the command
  return p;
}

void Send(QWidget* area, QEvent::Type type, QPointF p, Qt::MouseButton b, Qt::MouseButtons held,
          Qt::KeyboardModifiers mods) {
  QMouseEvent e(type, p, area->mapToGlobal(p), b, held, mods);
  QApplication::sendEvent(area, &e);
}

QPointF MoveTo(ctlDrawing& c, double x, double y) {
  float px = 0, py = 0;
  c.GetCursorValuesFromReal(x, y, px, py);
  const QPointF p(px, py);
  Send(c.Drawing(), QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  return p;
}

void Click(ctlDrawing& c, QPointF p, bool ctrl = false) {
  QWidget* area = c.Drawing();
  const Qt::KeyboardModifiers mods = ctrl ? Qt::ControlModifier : Qt::NoModifier;
  if (ctrl) {
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Control, Qt::NoModifier);
    QApplication::sendEvent(area, &down);
  }
  Send(area, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton, mods);
  Send(area, QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton, mods);
  if (ctrl) {
    QKeyEvent up(QEvent::KeyRelease, Qt::Key_Control, Qt::ControlModifier);
    QApplication::sendEvent(area, &up);
  }
}

Clock::duration Grabbed(frmMain& w, Clock::time_point t0) {
  benchmark::DoNotOptimize(w.grab().toImage().constBits());
  return Clock::now() - t0;
}

// One round on a new plan: the command's last click and the Redo of its step, each timed to
// the window grabbed; false when the command did not make the entities it should.
bool Round(frmMain& w, int n, int command, Clock::duration& click, Clock::duration& redo) {
  ctlDrawing& c = *w.picDrawing;
  const Plan p = NewPlan(w, n);
  struct At {
    double x, y;
  };
  std::vector<At> before;
  At last{};
  bool ctrl = false;
  long made = n;
  switch (command) {
    case 0:
      w.ctlPArray->No(12);
      w.ctlPArray->chkRotateItems->setChecked(true);
      modDrawing::StartCommand(modDrawing::cmdPolarArray);
      before = {{p.cx(), p.cy()}, {p.cx() + p.r(), p.cy()}};
      last = {p.cx() + p.r() * std::cos(0.5236), p.cy() + p.r() * std::sin(0.5236)};
      made = 11L * n;
      break;
    case 1:
      w.ctlRArray->NoX(4);
      w.ctlRArray->NoY(3);
      w.ctlRArray->Rotation(0);
      modDrawing::StartCommand(modDrawing::cmdRectangularArray);
      before = {{0, 0}};
      last = {1.05 * p.w, 1.05 * p.h};
      made = 11L * n;
      break;
    case 2:
      modDrawing::StartCommand(modDrawing::cmdCopy);
      before = {{0, 0}};
      last = {1.1 * p.w, 0.5};
      break;
    case 3:
      modDrawing::StartCommand(modDrawing::cmdMirror);
      before = {{-5, 0}};
      last = {-5, p.h};
      break;
    default:
      modDrawing::StartCommand(modDrawing::cmdRotate);
      before = {{p.cx(), p.cy()}, {p.cx() + p.r(), p.cy()}};
      last = {p.cx(), p.cy() + p.r()};
      ctrl = true;
      break;
  }
  for (const At& a : before) Click(c, MoveTo(c, a.x, a.y));
  const QPointF at = MoveTo(c, last.x, last.y);  // the preview shown
  w.grab();
  auto t0 = Clock::now();
  Click(c, at, ctrl);
  click += Grabbed(w, t0);
  commandRan = true;
  const long count = modDrawing::objJobData->colDrgEntitys.Count();
  modMenuCommands::Undo();
  w.grab();
  t0 = Clock::now();
  modMenuCommands::Redo();
  redo += Grabbed(w, t0);
  return count == n + made && modDrawing::objJobData->colDrgEntitys.Count() == count;
}

void BM_AddBesideRedo(benchmark::State& state) {
  frmMain* window = Window();
  if (window == nullptr) return state.SkipWithError("the display-list component could not be registered");
  const int n = static_cast<int>(state.range(0)), command = static_cast<int>(state.range(1));
  Clock::duration click{}, redo{}, warm{};
  Round(*window, n, command, warm, warm);  // the first use of each path is not what a user meets every time
  for (auto _ : state)
    if (!Round(*window, n, command, click, redo)) return state.SkipWithError("the command did not make every copy");
  benchsupport::ReportSideBySide(state, "click", click, "redo", redo);
}
BENCHMARK(BM_AddBesideRedo)
    ->ArgsProduct({{1000, 2000}, {0, 1, 2, 3, 4}})
    ->Args({20000, 0})
    ->Args({20000, 1})
    ->Args({20000, 2})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);

// The polar array of 12 items of a 1,000-entity plan as the first command of a fresh window.
void BM_FirstArrayOfAWindow(benchmark::State& state) {
  frmMain* window = Window();
  if (window == nullptr) return state.SkipWithError("the display-list component could not be registered");
  if (commandRan) return state.SkipWithError("run alone: a command ran in this window before");
  Clock::duration click{}, redo{};
  for (auto _ : state)
    if (!Round(*window, static_cast<int>(state.range(0)), 0, click, redo))
      return state.SkipWithError("the command did not make every copy");
  benchsupport::ReportSideBySide(state, "click", click, "redo", redo);
}
BENCHMARK(BM_FirstArrayOfAWindow)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
