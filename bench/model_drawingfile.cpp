// Loading and saving a 100,000-entity drawing (lines, arcs, circles, text, dimensions)
// through clsJobData, beside pugixml alone parsing the same file and saving the same tree.
//
// The drawings are written once by a child process, so this process's heap starts clean
// and no timed run pays for leftovers of the generation. Each iteration runs both sides
// on the same file, one after the other, taking turns at going first. The counters are
// medians over the iterations: each side's time in ms and the ratio of the pair (ours over
// pugixml's), in wall and in CPU time, with the core count and the load average at the start.
//
// Faulting pages in is slow and erratic on a virtual machine, and how much of it a side pays
// depends on what the allocator kept from the run before. So the heap is made to keep all it
// frees (no mmap, no trimming): a warm run measures the work itself. The unfavourable cases:
// a drawing of dimensions only (the most attributes per entity), and a cold heap (every free
// page handed back to the system before each side, so both fault all their memory in anew).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "bench/tempFolder.h"
#include "model/clsJobData.h"
#include "model/modDrawing.h"

namespace {

constexpr int kEntities = 100000;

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
void WriteDrawing(const std::string& path, bool dimensionsOnly) {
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
  if (!doc.SaveJob()) std::_Exit(1);
}

struct Files {
  std::string folder, mix, dims;
};

// Writes both drawings in a child process, once.
const Files& TheFiles() {
  static const Files files = [] {
    static const benchsupport::TempFolder folder("kv_bench_model");
    if (folder.path().empty()) std::abort();
    const std::string& dir = folder.path();
    Files f{dir, dir + "/mix.klv", dir + "/dims.klv"};
    ::mallopt(M_MMAP_MAX, 0);
    ::mallopt(M_TRIM_THRESHOLD, INT_MAX);
    ::setenv("KELVARO_REGISTRY_DIR", f.folder.c_str(), 1);
    pid_t child = ::fork();
    if (child == 0) {
      WriteDrawing(f.mix, false);
      WriteDrawing(f.dims, true);
      std::_Exit(0);
    }
    int status = 0;
    if (child < 0 || ::waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      std::fprintf(stderr, "writing the drawings failed\n");
      std::abort();
    }
    return f;
  }();
  return files;
}

const std::string& FileOf(const benchmark::State& state) {
  return state.range(0) != 0 ? TheFiles().dims : TheFiles().mix;
}

size_t HeapInUse() { return mallinfo2().uordblks; }

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  size_t n = v.size();
  return n == 0 ? 0 : n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// One side of a pair: Prepare (untimed) then Run (timed); Finish (untimed) drops what it made.
struct Side {
  virtual ~Side() = default;
  virtual void Prepare() {}
  virtual bool Run() = 0;
  virtual void Finish() {}
};

// The allocator defers some of the work of freeing (merging small freed blocks) to a later
// large request; one made here, untimed, keeps a side from paying for what the side before
// it freed.
void Settle() {
  void* block = std::malloc(size_t{4} << 20);
  benchmark::DoNotOptimize(block);
  std::free(block);
}

double ThreadCpuMs() {
  timespec t{};
  ::clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// Runs ours and plain in turns each iteration; the iteration's time is the pair's. Wall
// time and the thread's CPU time are both kept: on a shared machine the CPU time leaves
// out the time the thread waited for a core.
void RunPairs(benchmark::State& state, Side& ours, Side& plain, bool cold) {
  struct Times {
    std::vector<double> wall, cpu;
  } oursT, plainT;
  std::vector<double> ratios, cpuRatios;
  auto timed = [&](Side& side, Times& times) {
    side.Prepare();
    if (cold) ::malloc_trim(0);
    const double cpu = ThreadCpuMs();
    auto start = std::chrono::steady_clock::now();
    bool ok = side.Run();
    std::chrono::duration<double, std::milli> ms = std::chrono::steady_clock::now() - start;
    times.cpu.push_back(ThreadCpuMs() - cpu);
    times.wall.push_back(ms.count());
    side.Finish();
    Settle();
    if (!ok) state.SkipWithError("a side failed");
  };
  double load[1] = {0};
  ::getloadavg(load, 1);
  bool oursFirst = false;
  for (auto _ : state) {
    if (oursFirst) timed(ours, oursT), timed(plain, plainT);
    else timed(plain, plainT), timed(ours, oursT);
    oursFirst = !oursFirst;
    ratios.push_back(oursT.wall.back() / plainT.wall.back());
    cpuRatios.push_back(oursT.cpu.back() / plainT.cpu.back());
    state.SetIterationTime((oursT.wall.back() + plainT.wall.back()) / 1000);
  }
  state.counters["ours_ms"] = Median(oursT.wall);
  state.counters["pugixml_ms"] = Median(plainT.wall);
  state.counters["ratio"] = Median(ratios);
  state.counters["ours_cpu_ms"] = Median(oursT.cpu);
  state.counters["pugixml_cpu_ms"] = Median(plainT.cpu);
  state.counters["cpu_ratio"] = Median(cpuRatios);
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
  state.counters["loadavg"] = load[0];
}

// LoadJob into a new document (made and named beforehand).
struct LoadSide : Side {
  explicit LoadSide(const std::string& path) : path(path) {}
  void Prepare() override {
    modDrawing::lngNextDrawnID = 1;
    doc = std::make_unique<clsJobData>();
    doc->Filename(path);
    heapBefore = HeapInUse();
  }
  bool Run() override { return doc->LoadJob() && doc->colDrgEntitys.Count() == kEntities; }
  void Finish() override {
    bytesPerEntity = static_cast<double>(HeapInUse() - heapBefore) / kEntities;
    doc.reset();
  }
  std::string path;
  std::unique_ptr<clsJobData> doc;
  size_t heapBefore = 0;
  double bytesPerEntity = 0;
};

// pugixml alone reading the same file into a tree.
struct ParseSide : Side {
  explicit ParseSide(const std::string& path) : path(path) {}
  void Prepare() override { doc = std::make_unique<pugi::xml_document>(); }
  bool Run() override { return static_cast<bool>(doc->load_file(path.c_str())); }
  void Finish() override { doc.reset(); }
  std::string path;
  std::unique_ptr<pugi::xml_document> doc;
};

// Args: drawing (0 mix, 1 dimensions only), heap (0 warm, 1 cold).
void BM_Load(benchmark::State& state) {
  LoadSide ours(FileOf(state));
  ParseSide plain(FileOf(state));
  RunPairs(state, ours, plain, state.range(1) != 0);
  state.counters["heap_bytes/entity"] = ours.bytesPerEntity;
}

// SaveJob: building the tree, writing, syncing and renaming into place.
struct SaveSide : Side {
  SaveSide(const std::string& from, const std::string& to) {
    doc.Filename(from);
    doc.LoadJob();
    doc.Filename(to);
  }
  bool Run() override { return doc.SaveJob(); }
  clsJobData doc;
};

// pugixml alone saving the same tree (parsed from the file) as the program formats it,
// with an fsync as a durable save needs when `synced`.
struct PugixmlSaveSide : Side {
  PugixmlSaveSide(const std::string& from, std::string to, bool synced) : out(std::move(to)), synced(synced) {
    tree.load_file(from.c_str());
  }
  bool Run() override {
    FILE* f = std::fopen(out.c_str(), "wb");
    if (!f) return false;
    pugi::xml_writer_file writer(f);
    tree.save(writer, "", pugi::format_raw | pugi::format_no_declaration);
    bool ok = std::fflush(f) == 0 && (!synced || ::fsync(fileno(f)) == 0);
    return std::fclose(f) == 0 && ok;
  }
  pugi::xml_document tree;
  std::string out;
  bool synced;
};

// Args: drawing (0 mix, 1 dimensions only), pugixml side (0 plain save, 1 with fsync).
void BM_Save(benchmark::State& state) {
  SaveSide ours(FileOf(state), TheFiles().folder + "/out.klv");
  PugixmlSaveSide plain(FileOf(state), TheFiles().folder + "/pugi.klv", state.range(1) != 0);
  RunPairs(state, ours, plain, false);
}

// Both: the two drawings by a second choice, ten pairs a run, three runs.
void Paired(benchmark::internal::Benchmark* b, const char* second) {
  b->ArgsProduct({{0, 1}, {0, 1}})
      ->ArgNames({"dims", second})
      ->Iterations(10)
      ->Repetitions(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK(BM_Load)->Apply([](benchmark::internal::Benchmark* b) { Paired(b, "cold"); });
BENCHMARK(BM_Save)->Apply([](benchmark::internal::Benchmark* b) { Paired(b, "fsync"); });
