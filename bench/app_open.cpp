// Opening a 100,000-entity drawing in the main window and painting it for the first time
// after start-up (reset, load, rebuild of the display, zoom to the extents, the window
// rendered offscreen), beside pugixml alone parsing the same file. The unfavourable case is a cold file: the page
// cache is not dropped (that needs root), so the file is rewritten before each pass instead.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "app/frmMain.h"
#include "commands/modDrawingCommands.h"
#include "app/modMain.h"
#include "bench/drawingScene.h"
#include "bench/offscreenApp.h"
#include "bench/tempFolder.h"
#include "model/clsJobData.h"
#include "model/safeFile.h"
#include "canvas/DisplayListRef.h"
#include "canvas/ctlDrawing.h"
#include "entitydraw/chordsAhead.h"
#include "tests/canvas/canvasAccess.h"
#include "tests/canvas/listExport.h"

namespace {

constexpr int kEntities = 100000;

const std::string& Folder() {
  static const benchsupport::TempFolder folder("kv_bench_open");
  return folder.path();
}

void Write(const std::string& path, bool texts) {
  std::string text = benchsupport::DrawingText(kEntities, texts);
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

const std::string& DrawingFile(bool texts) {
  static const std::string with = [] {
    Write(Folder() + "/drawing.klv", true);
    return Folder() + "/drawing.klv";
  }();
  static const std::string without = [] {
    Write(Folder() + "/lines.klv", false);
    return Folder() + "/lines.klv";
  }();
  return texts ? with : without;
}

void Counters(benchmark::State& state) {
  state.counters["entities/s"] = benchmark::Counter(static_cast<double>(kEntities) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
}

// Arguments: cold file (rewritten before each pass), texts in the mix.
void BM_PugixmlParse(benchmark::State& state) {
  const bool texts = state.range(1) != 0;
  const std::string& path = DrawingFile(texts);
  for (auto _ : state) {
    if (state.range(0) != 0) {
      state.PauseTiming();
      Write(path, texts);
      state.ResumeTiming();
    }
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_file(path.c_str()));
  }
  Counters(state);
}
BENCHMARK(BM_PugixmlParse)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

// Reading the drawing's bytes, as the open does before its parse: into a string (zero-filled,
// then faulted in a page at a time by the copy) or into memory mapped for them in one step.
void BM_ReadFileBytes(benchmark::State& state) {
  const std::string& path = DrawingFile(false);
  const bool mapped = state.range(0) != 0;
  for (auto _ : state) {
    if (mapped) {
      safeFile::FileBytes bytes = safeFile::ReadRegularFileBytes(path, size_t(1) << 31);
      benchmark::DoNotOptimize(bytes.data());
    } else {
      std::string bytes = safeFile::ReadRegularFile(path, size_t(1) << 31);
      benchmark::DoNotOptimize(bytes.data());
    }
  }
  Counters(state);
}
BENCHMARK(BM_ReadFileBytes)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Arguments: cold file, texts in the mix, arc chords worked out ahead on threads (-1: by the
// rule, as the program does) or by the recording thread alone (0).
void BM_OpenAndFirstPaint(benchmark::State& state) {
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) {
    state.SkipWithError("libVyntra.so could not be registered");
    return;
  }
  const bool texts = state.range(1) != 0;
  const std::string& path = DrawingFile(texts);
  if (!frmMain::exists()) {
    frmMain::instance();
    modDrawing::NewDrawing();
  }
  frmMain& w = frmMain::instance();
  w.show();
  entityDraw::ChordsAhead::ForceThreads(static_cast<int>(state.range(2)));
  for (auto _ : state) {
    // Each pass opens into an empty drawing, as the first open after start-up does.
    state.PauseTiming();
    modDrawing::NewDrawing();
    if (state.range(0) != 0) Write(path, texts);
    state.ResumeTiming();
    modDrawing::OpenNamedDrawing(path, false);
    QImage shot = w.grab().toImage();
    benchmark::DoNotOptimize(shot.constBits());
  }
  entityDraw::ChordsAhead::ForceThreads(-1);
  if (modMain::objJobData->colDrgEntitys.Count() != kEntities) state.SkipWithError("the drawing did not load");
  Counters(state);
}
BENCHMARK(BM_OpenAndFirstPaint)->ArgsProduct({{0, 1}, {1, 0}, {0, -1}})->Unit(benchmark::kMillisecond);

// RedrawAll of the opened drawing (every entity recorded afresh with its snaps and grips,
// then a repaint), the arc chords worked out by the recording thread alone (0) or ahead on
// threads by the rule (-1). Arguments: texts in the mix, threads.
void BM_RedrawAll(benchmark::State& state) {
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) {
    state.SkipWithError("libVyntra.so could not be registered");
    return;
  }
  const std::string& path = DrawingFile(state.range(0) != 0);
  if (!frmMain::exists()) frmMain::instance();
  frmMain& w = frmMain::instance();
  w.show();
  modDrawing::NewDrawing();
  modDrawing::OpenNamedDrawing(path, false);
  entityDraw::ChordsAhead::ForceThreads(static_cast<int>(state.range(1)));
  for (auto _ : state) modDrawing::RedrawAll();
  state.counters["threads"] = entityDraw::ChordsAhead::ThreadsFor(kEntities);
  entityDraw::ChordsAhead::ForceThreads(-1);
  Counters(state);
}
BENCHMARK(BM_RedrawAll)->ArgsProduct({{0, 1}, {0, -1}})->Unit(benchmark::kMillisecond);

// Every record of the list in list units.
std::vector<canvastest::ListLine> Records(IDisplayList* list) {
  canvastest::ListExport out;
  gdi::RECT all{-1000000000, 1000000000, 1000000000, -1000000000};  // left, top, right, bottom
  if (list != nullptr) list->Export(&out, &all, 0, 0, 1);
  return out.lines;
}

// The floor under the open: pugixml's parse, then the records the open leaves in the main
// list (every arc as chords, every text as outlines) recorded straight into a fresh list,
// which the canvas then paints in the same window grab. No entity objects, no snaps, no grips.
void BM_ParseAndRecordFloor(benchmark::State& state) {
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) {
    state.SkipWithError("libVyntra.so could not be registered");
    return;
  }
  const bool texts = state.range(0) != 0;
  const std::string& path = DrawingFile(texts);
  if (!frmMain::exists()) {
    frmMain::instance();
    modDrawing::NewDrawing();
  }
  frmMain& w = frmMain::instance();
  w.show();
  modDrawing::NewDrawing();
  modDrawing::OpenNamedDrawing(path, false);
  ctlDrawing& cv = *w.picDrawing;
  auto& lists = ctlDrawingTestAccess::Lists(cv);
  const std::vector<canvastest::ListLine> records = Records(lists.objMainList.get());
  std::size_t segments = 0;
  for (auto _ : state) {
    pugi::xml_document doc;
    benchmark::DoNotOptimize(doc.load_file(path.c_str()));
    canvas::DisplayListRef list = canvas::CreateDisplayList();
    list->Clear();
    segments = 0;
    std::int32_t id = 0;
    for (const canvastest::ListLine& l : records) {
      list->SetColor(static_cast<std::int16_t>(l.colour));
      list->SetEntityID(++id, static_cast<std::int16_t>(l.layer));
      for (std::size_t i = 1; i < l.points.size(); ++i, ++segments)
        list->DrawLine(l.points[i - 1].x, l.points[i - 1].y, l.points[i].x, l.points[i].y);
    }
    lists.objMainList = std::move(list);
    cv.Repaint();
    QImage shot = w.grab().toImage();
    benchmark::DoNotOptimize(shot.constBits());
  }
  state.counters["segments"] = static_cast<double>(segments);
  Counters(state);
}
BENCHMARK(BM_ParseAndRecordFloor)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
