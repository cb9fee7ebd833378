// Printing a 100,000-entity drawing to a PDF file (no printer installed), side by side in
// one loop with LibreCAD's `librecad dxf2pdf -a` on the same entities as DXF; beside it the
// open of the same drawing in the main window. Both print the whole drawing fitted to the
// page (without -a LibreCAD prints at 1:1, a corner of it). Both mixes of
// bench/mixDrawings.py: lines, circles and arcs in thirds, and 70% lines with texts. The
// PDFs (Kelvaro's .kelvaro.pdf beside LibreCAD's .pdf) are written in the run's work
// folder, which is removed when the run ends unless KELVARO_BENCH_KEEP=1 keeps it to be
// looked at; the sizes of both are reported.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/frmMain.h"
#include "commands/modDrawingCommands.h"
#include "app/modMain.h"
#include "bench/mixDrawings.h"
#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "canvas/ctlDrawing.h"
#include "model/clsJobData.h"
#include "model/entityTypes.h"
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
  if (base.empty()) return state.SkipWithError(benchsupport::kMixFailed);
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
    const std::string cmd = "QT_QPA_PLATFORM=offscreen librecad dxf2pdf -a '" + base + ".dxf' >/dev/null 2>&1";
    if (std::system(cmd.c_str()) != 0) return state.SkipWithError("librecad dxf2pdf failed");
    const auto t2 = Clock::now();
    ours += t1 - t0;
    theirs += t2 - t1;
  }
  dialogs::SetFileHook({});
  benchsupport::ReportSideBySide(state, "kelvaro", ours, "librecad", theirs);
  state.counters["open_ms"] = benchsupport::Seconds(openTime) * 1000;
  auto megabytes = [](const std::string& path) {
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    return ec ? 0.0 : double(bytes) / 1e6;
  };
  state.counters["pdf_MB"] = megabytes(pdf);
  state.counters["librecad_pdf_MB"] = megabytes(base + ".pdf");
  std::fprintf(stderr, "PDFs: %s and %s.pdf (%s)\n", pdf.c_str(), base.c_str(),
               benchsupport::KeepsFolders() ? "kept" : "removed at exit; KELVARO_BENCH_KEEP=1 keeps them");
}
BENCHMARK(BM_PrintPdfBesideLibreCad)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// 100 circles of radius 100 m in line style 1 (an 11 KB file; each some 125,000 dashes and
// 11 million chords on paper), printed to a PDF file (0) or drawn on the preview page (1),
// side by side in one loop with the same circles solid. The page is held to the display's
// budget: the dashed print ends at it with one message.
void BM_PrintHostileDashedCircles(benchmark::State& state) {
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) return state.SkipWithError("libVyntra.so could not be registered");
  if (!frmMain::exists()) frmMain::instance();
  frmMain& w = frmMain::instance();
  w.show();
  modDrawing::NewDrawing();
  auto circles = [](clsJobData& doc, int16_t style) {
    for (int i = 0; i < 100; ++i) {
      auto e = std::make_shared<clsDrgEntity>();
      e->intEntityType = entCircle;
      e->intLineStyle = style;
      e->intColour = 7;
      e->dblP1X = i % 10 * 10, e->dblP1Y = i / 10 * 10;
      e->dblP2X = e->dblP1X + 100000, e->dblP2Y = e->dblP1Y;
      e->lngDrawnID = modDrawing::lngNextDrawnID++;
      doc.colDrgEntitys.Add(e, e->Key());
    }
  };
  clsJobData& solid = *modMain::objJobData;
  circles(solid, 0);
  modDrawing::RedrawAll();  // the canvas's extents, which the page is fitted to
  clsJobData dashed;
  circles(dashed, 1);
  const bool preview = state.range(0) != 0;
  const std::string pdf = std::filesystem::temp_directory_path() / ("kv_bench_circles_" + std::to_string(getpid()) + ".pdf");
  dialogs::SetFileHook([pdf](const dialogs::FileDialog&) { return std::optional<std::string>(pdf); });
  auto page = [&](clsJobData& doc) {
    const auto t0 = Clock::now();
    frmPreview f(&w, *w.picDrawing, &doc);
    if (preview) {
      f.show();  // the page is drawn as the window shows
      QApplication::processEvents();
    } else {
      f.ctlPrint_()->SendPrint();
    }
    return Clock::now() - t0;
  };
  Clock::duration dashedTime{}, solidTime{};
  for (auto _ : state) {
    dashedTime += page(dashed);
    solidTime += page(solid);
  }
  dialogs::SetFileHook({});
  benchsupport::ReportSideBySide(state, "dashed", dashedTime, "solid", solidTime);
  std::error_code ec;
  std::filesystem::remove(pdf, ec);
  modDrawing::NewDrawing();
}
BENCHMARK(BM_PrintHostileDashedCircles)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

}  // namespace
