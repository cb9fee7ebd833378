// Loading and saving a 100,000-entity drawing (lines, arcs, circles, text, dimensions)
// through clsJobData, beside pugixml alone parsing the same file and saving the same tree.
// Saving the mix drawings of bench/mixDrawings.py (100,000, 300,000 and 1,000,000 entities,
// with and without texts), the file streamed, beside the file built as a document tree and
// serialised as it was before (BM_SaveBySize, in turns as below), and the peak memory of each
// over the open drawing, in a child process each (BM_SavePeakMemory).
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
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "bench/mixDrawings.h"
#include "bench/tempFolder.h"
#include "model/clsJobData.h"
#include "model/drawingFile.h"
#include "model/modDrawing.h"
#include "model/safeFile.h"
#include "tests/support/treeWriter.h"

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
void RunPairs(benchmark::State& state, Side& ours, Side& plain, bool cold, const std::string& other = "pugixml") {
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
  state.counters[other + "_ms"] = Median(plainT.wall);
  state.counters["ratio"] = Median(ratios);
  state.counters["ours_cpu_ms"] = Median(oursT.cpu);
  state.counters[other + "_cpu_ms"] = Median(plainT.cpu);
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

// The drawing as it was saved before it was streamed: the whole document built as a tree, then
// serialised into the file.
struct TreeSaveSide : Side {
  TreeSaveSide(const clsJobData& doc, std::string to) : doc(doc), out(std::move(to)) {}
  bool Run() override {
    testsupport::TreeOut tree;
    drawingFile::WriteTo(SettingsOf(doc), doc.colDrgEntitys, tree);
    safeFile::WriteAtomically(out, [&](safeFile::Sink& sink) {
      struct ToSink : pugi::xml_writer {
        explicit ToSink(safeFile::Sink& s) : sink(s) {}
        void write(const void* data, size_t size) override { sink.Write(data, size); }
        safeFile::Sink& sink;
      } writer(sink);
      tree.Doc().save(writer, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
    });
    return true;
  }
  // The settings of a document without its controls: a new drawing's, with its own sizes.
  static DrawingSettings SettingsOf(const clsJobData& d) {
    DrawingSettings s;
    s.document = d;
    return s;
  }
  const clsJobData& doc;
  std::string out;
};

// The mix drawing of a benchmark's first two arguments (entities, texts), loaded.
struct MixDocument {
  explicit MixDocument(const benchmark::State& state) {
    const std::string base = benchsupport::MixDrawing(static_cast<int>(state.range(0)), state.range(1) != 0);
    if (base.empty()) return;
    modDrawing::lngNextDrawnID = 1;
    doc.Filename(base + ".klv");
    loaded = doc.LoadJob();
    folder = benchsupport::MixFolder();
  }
  clsJobData doc;
  bool loaded = false;
  std::string folder;
};

// Args: entities, texts (0 lines, circles and arcs in thirds; 1 with texts). SaveJob, the file
// streamed, beside the tree built and serialised; both written whole, synced and renamed.
void BM_SaveBySize(benchmark::State& state) {
  MixDocument mix(state);
  if (!mix.loaded) return state.SkipWithError(benchsupport::kMixFailed);
  mix.doc.Filename(mix.folder + "/streamed.klv");
  struct StreamSide : Side {
    explicit StreamSide(clsJobData& d) : doc(d) {}
    bool Run() override { return doc.SaveJob(); }
    clsJobData& doc;
  } ours(mix.doc);
  TreeSaveSide tree(mix.doc, mix.folder + "/tree.klv");
  RunPairs(state, ours, tree, false, "tree");
}

// A sink that counts the bytes and keeps none.
struct CountingSink : safeFile::Sink {
  void Write(const void*, size_t size) override { bytes += size; }
  size_t bytes = 0;
};

// Args: entities, texts. The file's text alone, into a sink that keeps nothing: streamed
// beside the tree built and serialised (no file, no sync).
void BM_FileTextBySize(benchmark::State& state) {
  MixDocument mix(state);
  if (!mix.loaded) return state.SkipWithError(benchsupport::kMixFailed);
  const DrawingSettings settings = TreeSaveSide::SettingsOf(mix.doc);
  struct StreamText : Side {
    StreamText(const DrawingSettings& s, const clsJobData& d) : settings(s), doc(d) {}
    bool Run() override {
      CountingSink sink;
      drawingFile::Write(settings, doc.colDrgEntitys, sink);
      return sink.bytes > 0;
    }
    const DrawingSettings& settings;
    const clsJobData& doc;
  } ours(settings, mix.doc);
  struct TreeText : StreamText {
    using StreamText::StreamText;
    bool Run() override {
      testsupport::TreeOut tree;
      drawingFile::WriteTo(settings, doc.colDrgEntitys, tree);
      struct Count : pugi::xml_writer {
        void write(const void*, size_t size) override { bytes += size; }
        size_t bytes = 0;
      } count;
      tree.Doc().save(count, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
      return count.bytes > 0;
    }
  } tree(settings, mix.doc);
  RunPairs(state, ours, tree, false, "tree");
}

// A figure of the process's status file (VmRSS, VmHWM) in MB.
double StatusMb(const char* field) {
  FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  double kb = 0;
  const size_t n = std::strlen(field);
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, n) == 0 && line[n] == ':') kb = std::strtod(line + n + 1, nullptr);
  std::fclose(f);
  return kb / 1024;
}

// Args: entities, texts, side (0 streamed, 1 tree). In a child process of its own: opens the
// drawing, then saves it; reports the resident memory with the drawing open and the peak of
// the save over it.
void BM_SavePeakMemory(benchmark::State& state) {
  const std::string base = benchsupport::MixDrawing(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (base.empty()) return state.SkipWithError(benchsupport::kMixFailed);
  const bool treeSide = state.range(2) != 0;
  double figures[3] = {0, 0, 0};  // before the open, open, peak of the save
  for (auto _ : state) {
    int fds[2];
    if (::pipe(fds) != 0) return state.SkipWithError("no pipe");
    const pid_t child = ::fork();
    if (child == 0) {
      ::close(fds[0]);
      ::malloc_trim(0);
      double out[3] = {StatusMb("VmRSS"), 0, 0};
      MixDocument mix(state);
      ::malloc_trim(0);
      out[1] = StatusMb("VmRSS");
      // The peak from here on: the save's.
      FILE* refs = std::fopen("/proc/self/clear_refs", "w");
      if (refs) std::fputs("5", refs), std::fclose(refs);
      bool ok = mix.loaded;
      if (treeSide) ok = ok && TreeSaveSide(mix.doc, mix.folder + "/peak.klv").Run();
      else mix.doc.Filename(mix.folder + "/peak.klv"), ok = ok && mix.doc.SaveJob();
      out[2] = StatusMb("VmHWM");
      if (ok && ::write(fds[1], out, sizeof out) == static_cast<ssize_t>(sizeof out)) std::_Exit(0);
      std::_Exit(1);
    }
    ::close(fds[1]);
    const bool got = ::read(fds[0], figures, sizeof figures) == static_cast<ssize_t>(sizeof figures);
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!got) return state.SkipWithError("the child failed");
  }
  double load[1] = {0};
  ::getloadavg(load, 1);
  // The criterion: the process's peak during the save over its resident memory with the
  // drawing open. The drawing's own share (drawing_mb) is right only in a run of this alone:
  // a child of a process that opened drawings before takes over its heap's pages.
  state.counters["open_rss_mb"] = figures[1];
  state.counters["drawing_mb"] = figures[1] - figures[0];
  state.counters["save_peak_over_open_mb"] = figures[2] - figures[1];
  state.counters["over_open_ratio"] = (figures[2] - figures[1]) / figures[1];
  state.counters["cores"] = static_cast<double>(std::thread::hardware_concurrency());
  state.counters["loadavg"] = load[0];
}

BENCHMARK(BM_Load)->Apply([](benchmark::internal::Benchmark* b) { Paired(b, "cold"); });
BENCHMARK(BM_Save)->Apply([](benchmark::internal::Benchmark* b) { Paired(b, "fsync"); });
BENCHMARK(BM_SaveBySize)
    ->ArgsProduct({{100000, 300000, 1000000}, {0, 1}})
    ->ArgNames({"entities", "texts"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileTextBySize)
    ->ArgsProduct({{100000, 300000, 1000000}, {0, 1}})
    ->ArgNames({"entities", "texts"})
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SavePeakMemory)
    ->ArgsProduct({{100000, 300000, 1000000}, {0, 1}, {0, 1}})
    ->ArgNames({"entities", "texts", "tree"})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
