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

#include <pugixml.hpp>

#include "app/frmMain.h"
#include "app/modDrawingCommands.h"
#include "app/modMain.h"
#include "bench/offscreenApp.h"
#include "model/clsJobData.h"
#include "tests/canvas/canvasAccess.h"

namespace {

constexpr int kEntities = 100000;

// Lines, circles, arcs and texts in random places, written as the program writes drawings;
// without texts every fourth entity is a line instead (texts draw as many outline strokes).
std::string DrawingText(bool texts) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> coord(0, 400);
  auto c = [&] { return std::to_string(std::round(coord(rng) * 100) / 100); };
  std::string out = "<Kelvaro Version=\"1.0\"><Drawing><SheetSize>A3</SheetSize></Drawing><Entities>";
  for (int i = 0; i < kEntities; ++i) {
    const int colour = 1 + static_cast<int>(rng() % 15);
    switch (i % 4) {
      case 3:
        if (texts) {
          out += "<Entity EntityType=\"3014\" Point1_x=\"" + c() + "\" Point1_y=\"" + c() + "\" Colour=\"" +
                 std::to_string(colour) + "\" LineStyle=\"0\" Text=\"Room " + std::to_string(i % 1000) +
                 "\" Font=\"Arial\" TextHeight=\"3.5\"/>";
          break;
        }
        [[fallthrough]];
      default:
        out += "<Entity EntityType=\"3003\" Point1_x=\"" + c() + "\" Point1_y=\"" + c() + "\" Colour=\"" +
               std::to_string(colour) + "\" LineStyle=\"0\" Point2_x=\"" + c() + "\" Point2_y=\"" + c() + "\"/>";
        break;
      case 2:
        out += "<Entity EntityType=\"3001\" Point1_x=\"" + c() + "\" Point1_y=\"" + c() + "\" Colour=\"" +
               std::to_string(colour) + "\" LineStyle=\"0\" Point2_x=\"" + c() + "\" Point2_y=\"" + c() +
               "\" Point3_x=\"" + c() + "\" Point3_y=\"" + c() + "\"/>";
        break;
    }
  }
  return out + "</Entities></Kelvaro>";
}

const std::string& Folder() {
  static const std::string dir = [] {
    char pattern[] = "/tmp/kv_bench_open_XXXXXX";
    return std::string(::mkdtemp(pattern) ? pattern : "/tmp");
  }();
  return dir;
}

void Write(const std::string& path, bool texts) {
  std::string text = DrawingText(texts);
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

void BM_OpenAndFirstPaint(benchmark::State& state) {
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) {
    state.SkipWithError("libVyntra.so could not be registered");
    return;
  }
  const bool texts = state.range(1) != 0;
  const std::string& path = DrawingFile(texts);
  if (!frmMain::exists()) modDrawing::NewDrawing();
  frmMain& w = frmMain::instance();
  w.show();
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
  if (modMain::objJobData->colDrgEntitys.Count() != kEntities) state.SkipWithError("the drawing did not load");
  Counters(state);
}
BENCHMARK(BM_OpenAndFirstPaint)->ArgsProduct({{0, 1}, {1, 0}})->Unit(benchmark::kMillisecond);

}  // namespace
