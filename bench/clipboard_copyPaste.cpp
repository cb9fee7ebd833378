// Copy then Paste of 10,000 entities in the main window (the metafile, the private formats
// and the text, then the paste's preview and its placing click) beside saving the same
// entities as a drawing file and opening it again (read, redrawn, zoomed). The unfavourable
// case has texts in the mix: each text is recorded in the metafile as its glyph outlines.
// Second argument 0: no memory is kept from an earlier copy (as at the first copy after the
// program starts), so the metafile is written into memory the process has to get anew.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <QAction>
#include <chrono>
#include <fstream>
#include <string>

#include "app/frmMain.h"
#include "app/modMain.h"
#include "bench/drawingScene.h"
#include "bench/offscreenApp.h"
#include "bench/tempFolder.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawing.h"
#include "commands/modMenuCommands.h"
#include "commands/registerCommands.h"
#include "commands/modDrawingCommands.h"
#include "engine/engineState.h"
#include "engine/events/canvasDispatch.h"
#include "model/clsJobData.h"
#include "platform/bytePieces.h"
#include "tests/canvas/canvasAccess.h"

namespace {

constexpr int kEntities = 10000;
using Clock = std::chrono::steady_clock;

std::string Folder() {
  static const benchsupport::TempFolder folder("kv_bench_clip");
  return folder.path();
}

// Takes every piece kept for reuse and frees it.
void DropKeptMemory() {
  while (bytepieces::Take(0).capacity() > 0) continue;
}

void BM_CopyPasteVsSaveOpen(benchmark::State& state) {
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) {
    state.SkipWithError("libVyntra.so could not be registered");
    return;
  }
  const bool texts = state.range(0) != 0;
  const bool keptMemory = state.range(1) != 0;
  const std::string source = Folder() + (texts ? "/texts.klv" : "/lines.klv");
  const std::string saved = Folder() + "/saved.klv";
  std::ofstream(source, std::ios::binary | std::ios::trunc) << benchsupport::DrawingText(kEntities, texts);
  commands::Register();
  if (!frmMain::exists()) {
    frmMain::instance();
    modDrawing::NewDrawing();
  }
  frmMain& w = frmMain::instance();
  w.show();
  Clock::duration clip{}, file{}, copy{}, paste{};
  for (auto _ : state) {
    state.PauseTiming();
    modDrawing::blnDrawingChanged = false;  // nothing to ask about
    modDrawing::NewDrawing();
    modDrawing::OpenNamedDrawing(source, false);
    modMenuCommands::SelectAll();
    if (!keptMemory) DropKeptMemory();
    const auto t0 = Clock::now();
    w.Menu("mnuCopy")->trigger();
    const auto tCopy = Clock::now();
    w.Menu("mnuPaste")->trigger();
    const auto tPaste = Clock::now();
    modDrawing::engine.dblCursorX = 500, modDrawing::engine.dblCursorY = 500;
    modDrawing::engine.intLastMouseButton = 1;
    EntityIds none;
    modMainEvents::Drawing_Click(none);
    const auto t1 = Clock::now();
    if (modMain::objJobData->colDrgEntitys.Count() != 2 * kEntities) {
      state.SkipWithError("the paste did not add the entities");
      return;
    }
    modDrawing::blnDrawingChanged = false;
    modDrawing::NewDrawing();
    modDrawing::OpenNamedDrawing(source, false);
    modMain::objJobData->Filename(saved);
    const auto t2 = Clock::now();
    modMain::objJobData->SaveJob();
    const auto t3 = Clock::now();
    modDrawing::blnDrawingChanged = false;
    modDrawing::NewDrawing();
    const auto t4 = Clock::now();
    modDrawing::OpenNamedDrawing(saved, false);
    const auto t5 = Clock::now();
    if (modMain::objJobData->colDrgEntitys.Count() != kEntities) {
      state.SkipWithError("the saved drawing did not open");
      return;
    }
    state.ResumeTiming();
    clip += t1 - t0;
    copy += tCopy - t0;
    paste += tPaste - tCopy;
    file += (t3 - t2) + (t5 - t4);
  }
  benchsupport::ReportSideBySide(state, "copy_paste", clip, "save_open", file);
  // Where the copy+paste time goes: the Copy, the Paste up to its preview, and the rest (the click).
  const double n = double(state.iterations());
  state.counters["copy_ms"] = benchsupport::Seconds(copy) * 1000 / n;
  state.counters["paste_ms"] = benchsupport::Seconds(paste) * 1000 / n;
}
BENCHMARK(BM_CopyPasteVsSaveOpen)
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
