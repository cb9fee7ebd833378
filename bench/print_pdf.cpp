// Printing a 100,000-entity drawing to a PDF file (no printer installed), side by side in
// one loop with LibreCAD's `librecad dxf2pdf` on the same entities as DXF; beside it the
// open of the same drawing in the main window. Both mixes of gen_drawings_mix.py: lines,
// circles and arcs in thirds, and 70% lines with texts. The drawings come from the shared
// generator ($KELVARO_BENCH_GEN overrides its path); the PDFs stay in the work folder to be
// looked at (printed .pdf beside LibreCAD's).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "app/frmMain.h"
#include "commands/modDrawingCommands.h"
#include "app/modMain.h"
#include "bench/mixDrawings.h"
#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawing.h"
#include "model/clsJobData.h"
#include "output/frmPreview.h"
#include "platform/ui/dialogs.h"
#include "tests/canvas/canvasAccess.h"

namespace {

constexpr int kEntities = 100000;
using Clock = std::chrono::steady_clock;

void BM_PrintPdfBesideLibreCad(benchmark::State& state) {
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) return state.SkipWithError("libVyntra.so could not be registered");
  const bool texts = state.range(0) != 0;
  const std::string base = benchsupport::MixDrawing(kEntities, texts);
  if (base.empty()) return state.SkipWithError("gen_drawings_mix.py not found (set KELVARO_BENCH_GEN)");
  if (std::system("command -v librecad >/dev/null") != 0) return state.SkipWithError("librecad is not installed");
  if (!frmMain::exists()) {
    frmMain::instance();
    modDrawing::NewDrawing();
  }
  frmMain& w = frmMain::instance();
  w.show();
  modDrawing::NewDrawing();
  const auto open0 = Clock::now();
  modDrawing::OpenNamedDrawing(base + ".klv", false);
  const auto openTime = Clock::now() - open0;
  if (modMain::objJobData->colDrgEntitys.Count() != kEntities) return state.SkipWithError("the drawing did not load");
  const std::string pdf = base + ".kelvaro.pdf";
  dialogs::SetFileHook([pdf](const dialogs::FileDialog&) { return std::optional<std::string>(pdf); });
  Clock::duration ours{}, theirs{};
  for (auto _ : state) {
    const auto t0 = Clock::now();
    {
      frmPreview print(&w, *w.picDrawing, modMain::objJobData.get());
      print.ctlPrint_()->SendPrint();
    }
    const auto t1 = Clock::now();
    const std::string cmd = "QT_QPA_PLATFORM=offscreen librecad dxf2pdf '" + base + ".dxf' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return state.SkipWithError("librecad dxf2pdf failed");
    const auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  dialogs::SetFileHook({});
  benchsupport::ReportSideBySide(state, "kelvaro", ours, "librecad", theirs);
  state.counters["open_ms"] = benchsupport::Seconds(openTime) * 1000;
  state.counters["pdf_MB"] = double(std::filesystem::file_size(pdf)) / 1e6;
  std::fprintf(stderr, "PDFs: %s and %s.pdf\n", pdf.c_str(), base.c_str());
}
BENCHMARK(BM_PrintPdfBesideLibreCad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

}  // namespace
