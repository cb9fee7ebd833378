// Loading and saving a 100,000-entity drawing (lines, arcs, circles, text, dimensions)
// through clsJobData, beside pugixml alone parsing and saving the same file and tree.
// Counters: entities per second, bytes of heap per loaded entity (the heap in use after the
// load less before, over the entity count). The unfavourable case is a drawing of
// dimensions only: the most attributes per entity.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <unistd.h>

#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include <pugixml.hpp>

#include "model/clsJobData.h"
#include "model/modDrawing.h"

namespace {

constexpr int kEntities = 100000;

const std::string& Folder() {
  static const std::string folder = [] {
    char pattern[] = "/tmp/kv_bench_model_XXXXXX";
    std::string dir = ::mkdtemp(pattern) ? pattern : "/tmp";
    ::setenv("KELVARO_REGISTRY_DIR", dir.c_str(), 1);
    return dir;
  }();
  return folder;
}

EntityRef Make(std::mt19937& rng, int kind) {
  std::uniform_real_distribution<double> coord(-5000, 5000);
  auto e = std::make_shared<clsDrgEntity>();
  // Coordinates as a drawing holds them: millimetres to two places.
  auto c = [&] { return std::round(coord(rng) * 100) / 100; };
  e->dblP1X = c(), e->dblP1Y = c(), e->dblP2X = c(), e->dblP2Y = c();
  e->intColour = static_cast<int16_t>(1 + rng() % 15);
  switch (kind) {
    case 0: e->intEntityType = entLine; break;
    case 1: e->intEntityType = entArc, e->dblP3X = c(), e->dblP3Y = c(); break;
    case 2: e->intEntityType = entArc, e->dblP3X = e->dblP2X, e->dblP3Y = e->dblP2Y; break;  // circle
    case 3:
      e->intEntityType = entText;
      e->strText = "Room " + std::to_string(rng() % 1000) + " - floor finish";
      e->dblRotation = 90;
      break;
    default: {
      static const int32_t dims[] = {entLinearDim, entRadialDim, entAngularDim, entDiameterDim};
      e->intEntityType = dims[rng() % 4];
      e->dblP3X = c(), e->dblP3Y = c(), e->dblP4X = c(), e->dblP4Y = c();
      e->strSuffix = "mm";
    }
  }
  return e;
}

// The realistic mix: half lines, arcs, circles, text and dimensions; or dimensions only.
std::string MakeFile(bool dimensionsOnly) {
  const std::string path = Folder() + (dimensionsOnly ? "/dims.klv" : "/mix.klv");
  modDrawing::lngNextDrawnID = 1;
  clsJobData doc;
  std::mt19937 rng(42);
  for (int i = 0; i < kEntities; ++i) {
    int r = static_cast<int>(rng() % 20);
    int kind = dimensionsOnly ? 4 : r < 10 ? 0 : r < 13 ? 1 : r < 15 ? 2 : r < 18 ? 3 : 4;
    auto e = Make(rng, kind);
    doc.colDrgEntitys.Add(e, e->Key());
  }
  doc.Filename(path);
  doc.SaveJob();
  return path;
}

const std::string& FileOf(bool dims) {
  static const std::string mix = MakeFile(false), dimsOnly = MakeFile(true);
  return dims ? dimsOnly : mix;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

void BM_LoadJob(benchmark::State& state) {
  const std::string& path = FileOf(state.range(0) != 0);
  size_t perEntity = 0;
  for (auto _ : state) {
    size_t before = HeapInUse();
    auto doc = std::make_unique<clsJobData>();
    doc->Filename(path);
    if (!doc->LoadJob() || doc->colDrgEntitys.Count() != kEntities) state.SkipWithError("load failed");
    perEntity = (HeapInUse() - before) / kEntities;
    state.PauseTiming();
    doc.reset();
    state.ResumeTiming();
  }
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
  state.counters["heap_bytes/entity"] = static_cast<double>(perEntity);
}

// pugixml alone: reading the same file into a DOM.
void BM_PugixmlParse(benchmark::State& state) {
  const std::string& path = FileOf(state.range(0) != 0);
  for (auto _ : state) {
    pugi::xml_document doc;
    if (!doc.load_file(path.c_str())) state.SkipWithError("parse failed");
    benchmark::DoNotOptimize(doc.first_child());
  }
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
}

std::unique_ptr<clsJobData> Loaded(bool dims) {
  auto doc = std::make_unique<clsJobData>();
  doc->Filename(FileOf(dims));
  doc->LoadJob();
  return doc;
}

// Building the tree, writing, syncing and renaming into place.
void BM_SaveJob(benchmark::State& state) {
  auto doc = Loaded(state.range(0) != 0);
  doc->Filename(Folder() + "/out.klv");
  for (auto _ : state)
    if (!doc->SaveJob()) state.SkipWithError("save failed");
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
}

// pugixml alone: saving the same tree (parsed from the file) to a file.
void BM_PugixmlSave(benchmark::State& state) {
  pugi::xml_document tree;
  tree.load_file(FileOf(state.range(0) != 0).c_str());
  const std::string out = Folder() + "/pugi.klv";
  for (auto _ : state)
    if (!tree.save_file(out.c_str(), "", pugi::format_raw | pugi::format_no_declaration))
      state.SkipWithError("save failed");
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
}

// The same with an fsync, as a durable save must.
void BM_PugixmlSaveSynced(benchmark::State& state) {
  pugi::xml_document tree;
  tree.load_file(FileOf(state.range(0) != 0).c_str());
  const std::string out = Folder() + "/pugi.klv";
  for (auto _ : state) {
    FILE* f = std::fopen(out.c_str(), "wb");
    pugi::xml_writer_file writer(f);
    tree.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    std::fflush(f);
    ::fsync(fileno(f));
    std::fclose(f);
  }
  state.counters["entities/s"] = benchmark::Counter(kEntities, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Arg 0: the realistic mix; 1: dimensions only.
BENCHMARK(BM_PugixmlParse)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoadJob)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlSave)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PugixmlSaveSynced)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveJob)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
