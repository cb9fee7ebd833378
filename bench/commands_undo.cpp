// Undo and Redo on the drawings of bench/mixDrawings.py, each step through to the repainted
// canvas (a grab of the main window), beside opening the same drawing in the same run:
//  - Select All then Delete, Undo, Redo on 100,000 entities, each against the open (LoadJob,
//    redraw, first paint); the goal is at most 1x the open each; and Select All, Delete, Undo
//    and Redo apart at 100,000, 300,000 and 1,000,000 entities (the steps bench/editVsLibreCAD.sh
//    times beside LibreCAD), whose unfavourable case is the Undo: it puts every entity back
//    and paints them all (the display the Delete set aside is shown again, not rebuilt);
//  - the memory of the undo log after deleting every entity against the memory the
//    document held for them (heap in use over every thread's heap, less the record cells
//    given back for the next drawing), the goal at most 1x;
//  - Undo and Redo of one entity in a 100,000-entity drawing against a 100-entity one (the
//    canvas grabbed after each), the goal within 1.2x; and of two entities, whose second
//    Redo mends the place of an entity that was not drawn last;
//  - a line drawn with the Line command (clicks on the canvas, Esc), then Undo, then Redo,
//    in both sizes; and the same in a loop over one drawing opened once, to profile.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "app/frmMain.h"
#include "bench/heapInUse.h"
#include "bench/inputScene.h"
#include "bench/mixDrawings.h"
#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
#include "commands/modMenuCommands.h"
#include "commands/registerCommands.h"
#include "engine/engineState.h"
#include "engine/events/editEvents.h"
#include "model/clsJobData.h"
#include "model/entityCells.h"
#include "previews/registerPreviews.h"
#include "tests/canvas/canvasAccess.h"

namespace {

using Clock = std::chrono::steady_clock;

// The .klv of n entities of a mix; empty on failure.
std::string Drawing(int n, bool texts) {
  const std::string base = benchsupport::MixDrawing(n, texts);
  return base.empty() ? base : base + ".klv";
}

void Shown(QWidget& w) {
  QImage shot = w.grab().toImage();
  benchmark::DoNotOptimize(shot.constBits());
}

// The heap in use, less the cells of records let go that wait for the next drawing read.
double HeapInUse() { return benchsupport::HeapInUse() - double(model::CellPool::SpareBytes()); }

// A new drawing without the question about the changes (which would save over the file).
void NewDrawing() {
  modDrawing::blnDrawingChanged = false;
  modDrawing::NewDrawing();
}

// The draw commands entered in the engine, as start-up enters them.
void CommandsEntered() {
  static const bool entered = [] {
    previews::Register();
    commands::Register();
    return true;
  }();
  benchmark::DoNotOptimize(entered);
}

frmMain& Window() {
  benchsupport::OffscreenApp();
  CommandsEntered();
  if (!frmMain::exists()) {
    frmMain::instance();
    NewDrawing();
  }
  frmMain& w = frmMain::instance();
  w.show();
  return w;
}

void Open(frmMain& w, const std::string& path) {
  NewDrawing();
  modDrawing::OpenNamedDrawing(path, false);
  Shown(w);
}

// The main window with the drawing of n entities of a mix, or null with the benchmark skipped.
frmMain* WindowFor(benchmark::State& state, int n, bool texts, std::string& path) {
  if (!canvastest::RegisterVyntra()) {
    state.SkipWithError("libVyntra.so could not be registered");
    return nullptr;
  }
  path = Drawing(n, texts);
  if (path.empty()) {
    state.SkipWithError(benchsupport::kMixFailed);
    return nullptr;
  }
  return &Window();
}

// Adds the time of step, through to the window grabbed, to sum.
template <class Step>
void Timed(frmMain& w, Clock::duration& sum, Step&& step) {
  const auto t0 = Clock::now();
  step();
  Shown(w);
  sum += Clock::now() - t0;
}

// A new drawing (not timed), then the drawing opened, timed into open.
void TimedOpen(benchmark::State& state, frmMain& w, const std::string& path, Clock::duration& open) {
  state.PauseTiming();
  NewDrawing();
  state.ResumeTiming();
  Timed(w, open, [&] { modDrawing::OpenNamedDrawing(path, false); });
}

// Counters "<name>_ms", the step's time per iteration, and "<name>_ratio", against open's.
void Beside(benchmark::State& state, const std::string& name, Clock::duration step, Clock::duration open) {
  state.counters[name + "_ms"] = benchsupport::Seconds(step) * 1000 / double(state.iterations());
  state.counters[name + "_ratio"] = benchsupport::Seconds(step) / benchsupport::Seconds(open);
}

// Argument: texts in the mix.
void BM_DeleteUndoRedoBesideOpen(benchmark::State& state) {
  std::string path;
  frmMain* window = WindowFor(state, 100000, state.range(0) != 0, path);
  if (!window) return;
  frmMain& w = *window;
  Clock::duration open{}, erase{}, undo{}, redo{};
  for (auto _ : state) {
    TimedOpen(state, w, path, open);
    Timed(w, erase, [&] {
      w.Menu("mnuSelectAll")->trigger();
      w.Menu("mnuDelete")->trigger();
    });
    Timed(w, undo, modMenuCommands::Undo);
    Timed(w, redo, modMenuCommands::Redo);
    if (modDrawing::objJobData->colDrgEntitys.Count() != 0 || modDrawing::objJobData->colUndoEntitys.Count() != 1)
      return state.SkipWithError("the steps did not run");
  }
  benchsupport::ReportSideBySide(state, "undo", undo, "open", open);
  Beside(state, "delete", erase, open);
  Beside(state, "redo", redo, open);
}
BENCHMARK(BM_DeleteUndoRedoBesideOpen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

// Select All, then Delete (Edit > Delete), then Undo and Redo of a whole drawing, each timed through to
// the main window grabbed, beside the open of the same drawing (LoadJob, redraw, first grab)
// in the same run. Arguments: the entities, texts in the mix. The times to hold against
// LibreCAD's are those of bench/editVsLibreCAD.sh; here, where each step's time goes.
void BM_DeleteAllThenUndoRedoBySize(benchmark::State& state) {
  std::string path;
  frmMain* window = WindowFor(state, static_cast<int>(state.range(0)), state.range(1) != 0, path);
  if (!window) return;
  frmMain& w = *window;
  Clock::duration open{}, select{}, erase{}, undo{}, redo{};
  for (auto _ : state) {
    TimedOpen(state, w, path, open);
    const long count = modDrawing::objJobData->colDrgEntitys.Count();
    Timed(w, select, [&] { w.Menu("mnuSelectAll")->trigger(); });
    Timed(w, erase, [&] { w.Menu("mnuDelete")->trigger(); });
    Timed(w, undo, modMenuCommands::Undo);
    if (modDrawing::objJobData->colDrgEntitys.Count() != count || modDrawing::objJobData->colRedoEntitys.Count() != 1)
      return state.SkipWithError("the steps did not run");
    Timed(w, redo, modMenuCommands::Redo);
    if (modDrawing::objJobData->colDrgEntitys.Count() != 0 || modDrawing::objJobData->colUndoEntitys.Count() != 1)
      return state.SkipWithError("the redo did not run");
  }
  benchsupport::ReportSideBySide(state, "delete", erase, "open", open);
  Beside(state, "select", select, open);
  Beside(state, "undo", undo, open);
  Beside(state, "redo", redo, open);
}
BENCHMARK(BM_DeleteAllThenUndoRedoBySize)
    ->Args({100000, 0})
    ->Args({100000, 1})
    ->Args({300000, 0})
    ->Args({300000, 1})
    ->Args({1000000, 0})
    ->Args({1000000, 1})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3);

// The heap the document's entities take (loaded into a document of their own, no display)
// against the heap the undo log takes once the Delete of every entity has dropped them.
void BM_UndoLogMemoryOfADelete(benchmark::State& state) {
  const std::string path = Drawing(100000, state.range(0) != 0);
  if (path.empty()) return state.SkipWithError(benchsupport::kMixFailed);
  benchsupport::OffscreenApp();
  double document = 0, log = 0;
  for (auto _ : state) {
    clsJobData job;
    job.Filename(path);
    const double empty = HeapInUse();
    if (!job.LoadJob()) return state.SkipWithError("the drawing did not load");
    document = HeapInUse() - empty;
    // What the Delete of a selection records, then the document without them.
    job.StartNewUndoCollection();
    for (const EntityRef& e : job.colDrgEntitys) job.AddUndoEntity(*e, undoDeleted);
    job.colDrgEntitys = EntityCollection{};
    log = HeapInUse() - empty;
  }
  state.counters["document_MB"] = document / 1e6;
  state.counters["undo_log_MB"] = log / 1e6;
  state.counters["ratio"] = log / document;
}
BENCHMARK(BM_UndoLogMemoryOfADelete)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1);

// Deletes the entities at these places of the drawing one by one, as the Delete key does
// (one undo step each), then times rounds of: every step undone, then every step redone,
// the canvas grabbed after each. Adds each step's time to `undo` / `redo` by its place in
// the round: undo[0] is the first Undo of a round.
struct StepTimes {
  std::vector<Clock::duration> undo, redo;
};

constexpr int kRounds = 50;

void UndoRedoRounds(frmMain& w, const std::string& path, const std::vector<long>& items, StepTimes& t) {
  Open(w, path);
  std::vector<std::int32_t> ids;
  for (long item : items) ids.push_back(modDrawing::objJobData->colDrgEntitys.Item(item)->lngDrawnID);
  for (std::int32_t id : ids) {
    w.picDrawing->AddToSelection(id);
    EntityIds one = w.picDrawing->GetSelection();
    modMainEvents::picDrawing_DeletePressed(one);
  }
  Shown(*w.picDrawing);
  t.undo.resize(items.size()), t.redo.resize(items.size());
  const auto step = [&](void (*command)(), Clock::duration& sum) {
    const auto t0 = Clock::now();
    command();
    Shown(*w.picDrawing);
    sum += Clock::now() - t0;
  };
  for (int i = 0; i < kRounds; ++i) {
    for (auto& u : t.undo) step(modMenuCommands::Undo, u);
    for (auto& r : t.redo) step(modMenuCommands::Redo, r);
  }
}

Clock::duration Sum(const std::vector<Clock::duration>& v) {
  Clock::duration s{};
  for (const auto& d : v) s += d;
  return s;
}

// The 100,000- and 100-entity drawings of the mix, or false with the benchmark skipped.
bool SizeDrawings(benchmark::State& state, bool texts, std::string& large, std::string& small) {
  if (!canvastest::RegisterVyntra()) {
    state.SkipWithError("libVyntra.so could not be registered");
    return false;
  }
  large = Drawing(100000, texts), small = Drawing(100, texts);
  if (large.empty() || small.empty()) {
    state.SkipWithError(benchsupport::kMixFailed);
    return false;
  }
  return true;
}

// Rounds over the same places in a 100,000-entity drawing and in a 100-entity one of the
// mix, in the same run; the ratio is of a round's time.
template <class Counters>
void BySize(benchmark::State& state, bool texts, const std::vector<long>& items, Counters&& counters) {
  std::string large, small;
  if (!SizeDrawings(state, texts, large, small)) return;
  frmMain& w = Window();
  StepTimes big, little;
  for (auto _ : state) {
    state.PauseTiming();
    UndoRedoRounds(w, large, items, big);
    UndoRedoRounds(w, small, items, little);
    state.ResumeTiming();
  }
  benchsupport::ReportSideBySide(state, "in100000", (Sum(big.undo) + Sum(big.redo)) / kRounds, "in100",
                                 (Sum(little.undo) + Sum(little.redo)) / kRounds, "us", 1e6);
  const double n = double(state.iterations()) * kRounds;
  const auto us = [&](Clock::duration d) { return benchsupport::Seconds(d) * 1e6 / n; };
  counters(state, big, little, us);
}

// The cases of the by-size benchmarks: a line, a circle, a text; a few long iterations.
void SizeCases(benchmark::internal::Benchmark* b) {
  b->Args({0, 1})->Args({0, 2})->Args({1, 10})->Unit(benchmark::kMillisecond)->Iterations(2)->Repetitions(3)->ReportAggregatesOnly(true);
}

// One entity deleted, then Undo and Redo of it, in a 100,000-entity drawing and in a
// 100-entity one, in the same run. Arguments: texts in the mix, the entity's place in
// the drawing (thirds: 1 a line, 2 a circle; texts: 10 a text).
void BM_UndoRedoOneEntityBySize(benchmark::State& state) {
  BySize(state, state.range(0) != 0, {static_cast<long>(state.range(1))}, [](auto& s, auto& big, auto& little, auto us) {
    s.counters["undo100000_us"] = us(big.undo[0]);
    s.counters["redo100000_us"] = us(big.redo[0]);
    s.counters["undo100_us"] = us(little.undo[0]);
    s.counters["redo100_us"] = us(little.redo[0]);
  });
}
BENCHMARK(BM_UndoRedoOneEntityBySize)->Apply(SizeCases);

// Two entities deleted one after the other, then two Undos and two Redos: the second
// Redo takes off an entity that is not the one drawn last, so its place is mended from
// what crosses it (the counters "mend"). Arguments as above, for both entities (the
// second one the next of its kind).
void BM_UndoRedoTwoEntitiesBySize(benchmark::State& state) {
  const long item = static_cast<long>(state.range(1)), kind = state.range(0) != 0 ? 10 : 3;
  BySize(state, state.range(0) != 0, {item, item + kind}, [](auto& s, auto& big, auto& little, auto us) {
    s.counters["mend100000_us"] = us(big.redo[1]);
    s.counters["mend100_us"] = us(little.redo[1]);
    s.counters["mend_ratio"] = us(big.redo[1]) / us(little.redo[1]);
  });
}
BENCHMARK(BM_UndoRedoTwoEntitiesBySize)->Apply(SizeCases);

// A user's line: the Line button, two clicks on the canvas, Esc; then Undo, then Redo; the
// canvas grabbed after each. Each round draws one more line, at pixels that move along.
struct DrawTimes {
  Clock::duration draw{}, undo{}, redo{};
  Clock::duration undoGrab{}, redoGrab{};  // the grabs' part of undo and redo
  Clock::duration first{};                 // undo and redo of the first round after an open
  long faults = 0;                          // page faults taken by undo and redo
};

long PageFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

void Key(ctlDrawing& c, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier), release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(c.Drawing(), &press);
  QApplication::sendEvent(c.Drawing(), &release);
}

void Click(ctlDrawing& c, QPointF p) {
  benchsupport::Send(c, QEvent::MouseMove, p);
  benchsupport::Send(c, QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton);
  benchsupport::Send(c, QEvent::MouseButtonRelease, p, Qt::LeftButton);
}

// Round i: the line, its Undo and its Redo, each timed into t.
void DrawUndoRedo(frmMain& w, int i, DrawTimes& t) {
  ctlDrawing& c = *w.picDrawing;
  const double y = 40 + 7 * (i % 40);
  const auto t0 = Clock::now();
  w.ClickButton(w.tlbDraw, "Line");
  Click(c, {60.0 + i % 13, y});
  Click(c, {300.0 + i % 17, y + 25});
  Key(c, Qt::Key_Escape);
  Shown(c);
  const long f = PageFaults();
  const auto t1 = Clock::now();
  modMenuCommands::Undo();
  const auto u = Clock::now();
  Shown(c);
  const auto t2 = Clock::now();
  modMenuCommands::Redo();
  const auto r = Clock::now();
  Shown(c);
  const auto t3 = Clock::now();
  t.draw += t1 - t0, t.undo += t2 - t1, t.redo += t3 - t2;
  t.undoGrab += t2 - u, t.redoGrab += t3 - r;
  t.faults += PageFaults() - f;
}

bool DrawUndoRedoRounds(frmMain& w, const std::string& path, DrawTimes& t) {
  Open(w, path);
  const long before = modDrawing::objJobData->colDrgEntitys.Count();
  for (int i = 0; i < kRounds; ++i) {
    const Clock::duration was = t.undo + t.redo;
    DrawUndoRedo(w, i, t);
    if (i == 0) t.first += t.undo + t.redo - was;
  }
  return modDrawing::engine.lngCommand == modDrawing::cmdNone && modDrawing::objJobData->colRedoEntitys.Count() == 0 &&
         modDrawing::objJobData->colDrgEntitys.Count() == before + kRounds;
}

// Arguments: texts in the mix. Six opens of each size a repetition: where an open's memory
// happens to lie moves the rounds of that open by up to a third.
void BM_DrawLineThenUndoRedoBySize(benchmark::State& state) {
  const bool texts = state.range(0) != 0;
  std::string large, small;
  if (!SizeDrawings(state, texts, large, small)) return;
  frmMain& w = Window();
  DrawTimes big, little;
  for (auto _ : state) {
    state.PauseTiming();
    const bool ran = DrawUndoRedoRounds(w, large, big) && DrawUndoRedoRounds(w, small, little);
    state.ResumeTiming();
    if (!ran) return state.SkipWithError("the line command did not run through");
  }
  benchsupport::ReportSideBySide(state, "in100000", (big.undo + big.redo) / kRounds, "in100",
                                 (little.undo + little.redo) / kRounds, "us", 1e6);
  const double n = double(state.iterations()) * kRounds;
  const auto us = [&](Clock::duration d) { return benchsupport::Seconds(d) * 1e6 / n; };
  state.counters["draw100000_us"] = us(big.draw);
  state.counters["draw100_us"] = us(little.draw);
  state.counters["undo100000_us"] = us(big.undo);
  state.counters["undo100_us"] = us(little.undo);
  state.counters["undo_ratio"] = us(big.undo) / us(little.undo);
  state.counters["redo100000_us"] = us(big.redo);
  state.counters["redo100_us"] = us(little.redo);
  state.counters["grabs100000_us"] = us(big.undoGrab + big.redoGrab);
  state.counters["grabs100_us"] = us(little.undoGrab + little.redoGrab);
  // The first round's undo and redo, per open.
  state.counters["first100000_us"] = us(big.first) * kRounds;
  state.counters["first100_us"] = us(little.first) * kRounds;
  state.counters["faults100000"] = double(big.faults) / n;
  state.counters["faults100"] = double(little.faults) / n;
}
BENCHMARK(BM_DrawLineThenUndoRedoBySize)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(6)
    ->Repetitions(3)
    ->ReportAggregatesOnly(true);

// The rounds above in one drawing opened once, each ended by one Undo more (not timed) so
// that the drawing keeps its size: a loop that runs long enough to profile, with the draw,
// Undo and Redo timed apart. Arguments: the entities, texts in the mix.
void BM_DrawLineUndoRedoLoop(benchmark::State& state) {
  if (!canvastest::RegisterVyntra()) return state.SkipWithError("libVyntra.so could not be registered");
  const std::string path = Drawing(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (path.empty()) return state.SkipWithError(benchsupport::kMixFailed);
  frmMain& w = Window();
  Open(w, path);
  const long before = modDrawing::objJobData->colDrgEntitys.Count();
  DrawTimes t;
  int i = 0;
  for (auto _ : state) {
    DrawUndoRedo(w, i++, t);
    state.PauseTiming();
    modMenuCommands::Undo();
    Shown(*w.picDrawing);
    state.ResumeTiming();
  }
  if (modDrawing::objJobData->colDrgEntitys.Count() != before) return state.SkipWithError("the steps did not run");
  const auto us = [&](Clock::duration d) { return benchsupport::Seconds(d) * 1e6 / std::max(i, 1); };
  state.counters["draw_us"] = us(t.draw);
  state.counters["undo_us"] = us(t.undo);
  state.counters["redo_us"] = us(t.redo);
  state.counters["undo_grab_us"] = us(t.undoGrab);
  state.counters["redo_grab_us"] = us(t.redoGrab);
}
BENCHMARK(BM_DrawLineUndoRedoLoop)
    ->Args({100, 0})
    ->Args({100000, 0})
    ->Args({100, 1})
    ->Args({100000, 1})
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2);

}  // namespace
