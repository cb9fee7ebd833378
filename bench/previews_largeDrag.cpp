// A drag of a large working set through the main window over a drawing of
// bench/mixDrawings.py (100,000 entities, thirds or with texts): Move, Copy, Rotate, Scale,
// Mirror, Stretch and a grip drag of the whole drawing, side by side in one run with the
// same drag of its first 2,000 entities, and beside the canvas's own move (a bare canvas of
// the same size dragging a rubber line). Timed apart: the click that starts the drag (the
// one after which the pointer carries the preview), one pointer move while dragging, and
// the placing click through to the repainted window. A drag's first move is timed apart
// from the moves after it. Each drag is undone after it (not
// timed), so every round starts from the drawing as opened; the first round after the
// open is reported apart (the unfavourable case).
//
// Arguments: the command (0 the grip drag), texts in the mix.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <thread>

#include "app/frmMain.h"
#include "bench/inputScene.h"
#include "bench/mixDrawings.h"
#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
#include "commands/modMenuCommands.h"
#include "commands/registerCommands.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "engine/events/canvasDispatch.h"
#include "model/clsGrip.h"
#include "model/clsJobData.h"
#include "model/entityTypes.h"
#include "previews/registerPreviews.h"
#include "tests/canvas/canvasAccess.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kEntities = 100000;
constexpr int kFew = 2000;
constexpr int kMoves = 20;

struct Scene {
  frmMain* window = nullptr;
  std::unique_ptr<ctlDrawing> bare;
  bool texts = false;
};

void Shown(QWidget& w) {
  QImage shot = w.grab().toImage();
  benchmark::DoNotOptimize(shot.constBits());
}

// The main window with the drawing of the mix opened, and a bare canvas of its canvas's
// size; no window when the component or the generator is missing.
Scene& Opened(bool texts) {
  // Never destroyed, as the application object is not: a canvas destroyed at exit would
  // close its window after Qt has let its accessibility go.
  static Scene& s = *new Scene;
  static bool started = false;
  if (!started) {
    started = true;
    benchsupport::OffscreenApp();
    benchsupport::OwnRegistryFolder();
    if (!canvastest::RegisterVyntra()) return s;
    previews::Register();
    commands::Register();
    s.window = &frmMain::instance();
    modDrawing::NewDrawing();
    s.window->resize(1400, 1100);
    s.window->show();
    QApplication::processEvents();
    s.bare = std::make_unique<ctlDrawing>();
    s.bare->resize(s.window->picDrawing->width(), s.window->picDrawing->height());
    s.bare->show();
    s.bare->InitialiseDisplay();
    QApplication::processEvents();
    s.texts = !texts;  // opened below
  }
  if (s.window != nullptr && s.texts != texts) {
    const std::string base = benchsupport::MixDrawing(kEntities, texts);
    if (base.empty()) {
      s.window = nullptr;
      return s;
    }
    modDrawing::blnDrawingChanged = false;
    modDrawing::NewDrawing();
    modDrawing::OpenNamedDrawing(base + ".klv", false);
    Shown(*s.window);
    s.texts = texts;
  }
  return s;
}

QPointF Pixel(ctlDrawing& c, double x, double y) {
  float px = 0, py = 0;
  c.GetCursorValuesFromReal(x, y, px, py);
  return {px, py};
}

void ClickAt(ctlDrawing& c, QPointF p) {
  benchsupport::Send(c, QEvent::MouseMove, p);
  benchsupport::Send(c, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
  benchsupport::Send(c, QEvent::MouseButtonRelease, p, Qt::LeftButton);
}

// The first n entities of the drawing selected.
void SelectFirst(ctlDrawing& c, int n) {
  auto ids = std::make_shared<EntityIdCollection>();
  int k = 0;
  for (const EntityRef& e : modDrawing::objJobData->colDrgEntitys) {
    if (k++ == n) break;
    ids->Add(e->lngDrawnID);
  }
  c.ClearSelection();
  c.AddGroupToSelection(ids);
}

struct DragTimes {
  Clock::duration start{}, move{}, place{};
  Clock::duration firstOfDrag{};  // each drag's first move, which may lay out its picture
  int drags = 0, moves = 0;
  Clock::duration firstStart{}, firstMove{}, firstPlace{};
  long workingSet = 0;
};

// One drag of the first n entities by the command; its steps timed into t.
void Drag(Scene& s, int32_t command, int n, DragTimes& t) {
  ctlDrawing& c = *s.window->picDrawing;
  const double cx = 500, cy = 350;  // the middle of the mix's field
  Clock::duration start{}, move{}, place{}, firstOfDrag{};
  if (command == modDrawing::cmdStretch) {
    // Stretch takes a box instead of the selection: a box around the whole field, or the
    // box of the first n entities' first points scaled down to about n of them.
    c.ClearSelection();
    modDrawing::StartCommand(command);
    double x0 = -100, y0 = -100, x1 = 1100, y1 = 800;
    if (n < kEntities) {
      const double side = std::sqrt(double(n) / kEntities);
      x0 = cx - 500 * side, x1 = cx + 500 * side, y0 = cy - 350 * side, y1 = cy + 350 * side;
    }
    ClickAt(c, Pixel(c, x0, y0));
    const auto t0 = Clock::now();
    ClickAt(c, Pixel(c, x1, y1));
    ClickAt(c, Pixel(c, cx, cy));
    start = Clock::now() - t0;
  } else {
    SelectFirst(c, n);
    const auto t0 = Clock::now();
    if (command == 0) {
      // A grip drag by the first entity's move grip (its centre or midpoint).
      const EntityRef& e = modDrawing::objJobData->colDrgEntitys.Item(1);
      auto grips = std::make_shared<GripCollection>();
      auto grip = std::make_shared<clsGrip>();
      grip->lngEntID = e->lngDrawnID;
      grip->lngGripID = e->intEntityType == entLine ? 3 : 1;
      grip->dblX = e->intEntityType == entLine ? (e->dblP1X + e->dblP2X) / 2 : e->dblP1X;
      grip->dblY = e->intEntityType == entLine ? (e->dblP1Y + e->dblP2Y) / 2 : e->dblP1Y;
      grip->intColour = 1;
      grips->Add(grip);
      benchsupport::Send(c, QEvent::MouseMove, Pixel(c, grip->dblX, grip->dblY));
      modMainEvents::picDrawing_GripSelected(grips);
    } else {
      modDrawing::StartCommand(command);
      ClickAt(c, Pixel(c, cx, cy));
      if (command == modDrawing::cmdRotate || command == modDrawing::cmdScale) ClickAt(c, Pixel(c, cx + 100, cy));
    }
    start = Clock::now() - t0;
  }
  t.workingSet = modDrawing::engine.colWorkSelection ? modDrawing::engine.colWorkSelection->Count() : 0;
  for (int i = 0; i < kMoves; ++i) {
    const QPointF p = Pixel(c, cx + 150 + 3 * i, cy + 40 + 2 * i);
    const auto t0 = Clock::now();
    benchsupport::Send(c, QEvent::MouseMove, p);
    (i == 0 ? firstOfDrag : move) += Clock::now() - t0;
  }
  const auto t0 = Clock::now();
  ClickAt(c, Pixel(c, cx + 150 + 3 * kMoves, cy + 40 + 2 * kMoves));
  Shown(*s.window);
  place = Clock::now() - t0;
  if (t.drags == 0) t.firstStart = start, t.firstMove = firstOfDrag, t.firstPlace = place;
  t.start += start, t.move += move, t.place += place, t.firstOfDrag += firstOfDrag;
  ++t.drags;
  t.moves += kMoves - 1;
  modDrawing::CancelCommand();
  if (modDrawing::objJobData->colUndoEntitys.Count() > 0) modMenuCommands::Undo();
  c.ClearSelection();
  Shown(*s.window);
}

// The bare canvas's own move with a rubber line running.
Clock::duration CanvasMove(Scene& s) {
  ctlDrawing& bare = *s.bare;
  bare.StartDynamicLine(false, 50, 50);
  const auto t0 = Clock::now();
  for (int i = 0; i < kMoves; ++i) benchsupport::Send(bare, QEvent::MouseMove, QPointF(300 + 3 * i, 300 + 2 * i));
  const Clock::duration d = (Clock::now() - t0) / kMoves;
  bare.EndDynamics();
  return d;
}

double Ms(Clock::duration d, double n) { return benchsupport::Seconds(d) * 1000 / n; }

void BM_LargeDrag(benchmark::State& state) {
  const int32_t command = static_cast<int32_t>(state.range(0));
  Scene& s = Opened(state.range(1) != 0);
  if (s.window == nullptr) return state.SkipWithError("no display-list component or no drawing generator");
  DragTimes all, few;
  Clock::duration canvas{};
  // The first round of each size right after the open (not timed by the loop).
  for (auto _ : state) {
    Drag(s, command, kEntities, all);
    Drag(s, command, kFew, few);
    canvas += CanvasMove(s);
  }
  const double n = double(state.iterations());
  state.counters["move100k_ms"] = Ms(all.move, all.moves);
  state.counters["move2k_ms"] = Ms(few.move, few.moves);
  state.counters["move_ratio"] = benchsupport::Seconds(all.move) / benchsupport::Seconds(few.move);
  state.counters["dragFirstMove100k_ms"] = Ms(all.firstOfDrag, all.drags);
  state.counters["dragFirstMove2k_ms"] = Ms(few.firstOfDrag, few.drags);
  state.counters["canvasMove_ms"] = Ms(canvas, n);
  state.counters["start100k_ms"] = Ms(all.start, all.drags);
  state.counters["start2k_ms"] = Ms(few.start, few.drags);
  state.counters["place100k_ms"] = Ms(all.place, all.drags);
  state.counters["place2k_ms"] = Ms(few.place, few.drags);
  state.counters["firstStart100k_ms"] = Ms(all.firstStart, 1);
  state.counters["firstMove100k_ms"] = Ms(all.firstMove, 1);
  state.counters["firstPlace100k_ms"] = Ms(all.firstPlace, 1);
  state.counters["workingSet"] = double(all.workingSet);
  state.counters["workingSetFew"] = double(few.workingSet);
  state.counters["nproc"] = double(std::thread::hardware_concurrency());
}

}  // namespace

BENCHMARK(BM_LargeDrag)
    ->ArgsProduct({{modDrawing::cmdMove, modDrawing::cmdCopy, modDrawing::cmdRotate, modDrawing::cmdScale,
                    modDrawing::cmdMirror, modDrawing::cmdStretch, 0},
                   {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);
