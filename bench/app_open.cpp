// Opening a 100,000-entity drawing in the main window and painting it for the first time
// after start-up (reset, load, rebuild of the display, zoom to the extents, the window
// rendered offscreen), beside pugixml alone parsing the same file. The unfavourable case is a cold file: the page
// cache is not dropped (that needs root), so the file is rewritten before each pass instead.
#include <benchmark/benchmark.h>
#include <spawn.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <cstdio>
#include <fstream>
#include <map>
#include <utility>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include <pugixml.hpp>

#include "app/frmMain.h"
#include "commands/modDrawingCommands.h"
#include "app/modMain.h"
#include "bench/drawingScene.h"
#include "bench/mixDrawings.h"
#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "bench/tempFolder.h"
#include "model/clsJobData.h"
#include "model/drawingFile.h"
#include "model/threadHeap.h"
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

void Write(const std::string& path, bool texts, int entities = kEntities) {
  std::string text = benchsupport::DrawingText(entities, texts);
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

// The drawing of this many entities, written on first use.
const std::string& DrawingFile(bool texts, int entities) {
  if (entities == kEntities) return DrawingFile(texts);
  static std::map<std::pair<bool, int>, std::string> written;
  auto [at, fresh] = written.try_emplace({texts, entities});
  if (fresh) {
    at->second = Folder() + "/" + (texts ? "drawing" : "lines") + std::to_string(entities) + ".klv";
    Write(at->second, texts, entities);
  }
  return at->second;
}

void Counters(benchmark::State& state, int entities = kEntities) {
  state.counters["entities/s"] = benchmark::Counter(static_cast<double>(entities) * state.iterations(),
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

// RedrawAll of a drawing of the mix generator's mixes opened once: the recording of every
// entity's list records, snaps and grips on its one thread, the chords ahead by the rule (-1)
// or on so many threads. Arguments: entities, texts in the mix, threads.
void BM_RedrawAllMix(benchmark::State& state) {
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) {
    state.SkipWithError("libVyntra.so could not be registered");
    return;
  }
  const std::string base = benchsupport::MixDrawing(static_cast<int>(state.range(0)), state.range(1) != 0);
  if (base.empty()) {
    state.SkipWithError(benchsupport::kMixFailed);
    return;
  }
  if (!frmMain::exists()) frmMain::instance();
  frmMain& w = frmMain::instance();
  w.show();
  modDrawing::NewDrawing();
  modDrawing::OpenNamedDrawing(base + ".klv", false);
  entityDraw::ChordsAhead::ForceThreads(static_cast<int>(state.range(2)));
  state.counters["threads"] = entityDraw::ChordsAhead::ThreadsFor(std::size_t(state.range(0)));
  for (auto _ : state) modDrawing::RedrawAll();
  entityDraw::ChordsAhead::ForceThreads(-1);
  modDrawing::NewDrawing();
  state.counters["entities/s"] = benchmark::Counter(static_cast<double>(state.range(0)) * state.iterations(),
                                                    benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RedrawAllMix)->ArgsProduct({{100000, 300000}, {0, 1}, {-1, 0}})->Unit(benchmark::kMillisecond);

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

// A fresh process reading a drawing ahead and taking it, as the program's start does: the
// reading threads' heaps start empty. Timed in the child, from the read's start until the
// entities are taken. Arguments: texts in the mix, room made ahead in the reading threads'
// heaps (1) or not (0), the file parsed in pieces by the rule (-1) or whole (0), entities.
constexpr const char* kChildFlag = "--read-ahead-child";

int ReadAheadChild(const char* path, bool reserve, int pieces, int out) {
  model::ThreadHeapRoom::Enable(reserve);
  drawingFile::ForcePieces(pieces);
  const auto start = std::chrono::steady_clock::now();
  drawingFile::ReadAhead(path);
  const drawingFile::Drawing drawing = drawingFile::ReadFile(path, DrawingSettings{});
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  const std::string text = std::to_string(ms) + " " + std::to_string(drawing.entities.Count());
  const bool written = write(out, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  std::fflush(nullptr);
  _exit(written ? 0 : 1);  // the drawing is not freed: the program keeps it
}

void BM_ReadAheadFreshProcess(benchmark::State& state) {
  const int count = static_cast<int>(state.range(3));
  const std::string& path = DrawingFile(state.range(0) != 0, count);
  const std::string reserve = state.range(1) != 0 ? "1" : "0";
  const std::string pieces = std::to_string(state.range(2));
  for (auto _ : state) {
    int fds[2];
    if (pipe(fds) != 0) {
      state.SkipWithError("no pipe");
      return;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclose(&actions, fds[0]);  // first: the read end may be number 3
    posix_spawn_file_actions_adddup2(&actions, fds[1], 3);
    std::vector<char*> argv = {const_cast<char*>("/proc/self/exe"), const_cast<char*>(kChildFlag),
                               const_cast<char*>(path.c_str()), const_cast<char*>(reserve.c_str()),
                               const_cast<char*>(pieces.c_str()), nullptr};
    pid_t child = 0;
    const int spawned = posix_spawn(&child, "/proc/self/exe", &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    std::string text;
    char buffer[64];
    for (ssize_t got; spawned == 0 && (got = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, size_t(got));
    close(fds[0]);
    int status = 0;
    if (spawned != 0 || waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
      state.SkipWithError("the reading process failed");
      return;
    }
    double ms = 0;
    long entities = 0;
    if (std::sscanf(text.c_str(), "%lf %ld", &ms, &entities) != 2 || entities != count) {
      state.SkipWithError("the drawing was not read whole");
      return;
    }
    state.SetIterationTime(ms / 1000.0);
  }
  Counters(state, count);
}
BENCHMARK(BM_ReadAheadFreshProcess)
    ->ArgsProduct({{0, 1}, {0, 1}, {0, -1}, {kEntities, 3 * kEntities}})
    ->UseManualTime()
    ->Iterations(15)
    ->Unit(benchmark::kMillisecond);

// A hostile drawing: 10,000 circles of radius 100 m (about 1.1 MB), in line style 1 (each
// some 125,000 dashes and a million chords, 27 MB of display list) or solid.
constexpr int kHostileCircles = 10000;

const std::string& CirclesFile(int style) {
  static std::map<int, std::string> written;
  auto [at, fresh] = written.try_emplace(style);
  if (fresh) {
    std::string text = "<Kelvaro Version=\"1.0\"><Drawing><SheetSize>A3</SheetSize></Drawing><Entities>";
    for (int i = 0; i < kHostileCircles; ++i) {
      const std::string x = std::to_string(i % 100 * 10), y = std::to_string(i / 100 * 10);
      text += "<Entity EntityType=\"3002\" Point1_x=\"" + x + "\" Point1_y=\"" + y + "\" Colour=\"7\" LineStyle=\"" +
              std::to_string(style) + "\" Point2_x=\"" + std::to_string(i % 100 * 10 + 100000) + "\" Point2_y=\"" + y +
              "\"/>";
    }
    at->second = Folder() + "/circles" + std::to_string(style) + ".klv";
    std::ofstream(at->second, std::ios::binary | std::ios::trunc) << text + "</Entities></Kelvaro>";
  }
  return at->second;
}

// What one open in a child process came to: its time, its peak memory, and whether it was
// stopped for passing the caps.
struct ChildOpen {
  std::chrono::steady_clock::duration time{};
  double peakMB = 0;
  bool stopped = false;
};

// A child stopped here: the build before dashes were counted grew past 12 GB.
constexpr long kCapMB = 4096;
constexpr double kCapSeconds = 120;

long RssMB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
  return 0;
}

// Opens path in the main window of a forked child (the window is made first, so the child
// starts where the program does after start-up); the child's peak memory from its rusage.
ChildOpen OpenInChild(const std::string& path) {
  ChildOpen out;
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) return out;
  if (child == 0) {
    modDrawing::OpenNamedDrawing(path, false);
    _exit(0);
  }
  int status = 0;
  rusage usage{};
  for (;;) {
    const pid_t done = wait4(child, &status, WNOHANG, &usage);
    if (done == child) break;
    const double seconds = benchsupport::Seconds(std::chrono::steady_clock::now() - start);
    if (!out.stopped && (RssMB(child) > kCapMB || seconds > kCapSeconds)) {
      out.stopped = true;
      kill(child, SIGKILL);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  out.time = std::chrono::steady_clock::now() - start;
  out.peakMB = double(usage.ru_maxrss) / 1024;
  return out;
}

// The open of 10,000 circles of radius 100 m in line style 1 beside the same circles solid,
// each in a child process: time and peak memory of each (the display's budget ends the
// dashed open with one message at the display's limit).
void BM_OpenHostileDashedCircles(benchmark::State& state) {
  benchsupport::OffscreenApp();
  if (!canvastest::RegisterVyntra()) {
    state.SkipWithError("libVyntra.so could not be registered");
    return;
  }
  const std::string& dashed = CirclesFile(1);
  const std::string& solid = CirclesFile(0);
  if (!frmMain::exists()) frmMain::instance();
  frmMain::instance().show();
  modDrawing::NewDrawing();
  std::chrono::steady_clock::duration dashedTime{}, solidTime{};
  double dashedPeak = 0, solidPeak = 0, stopped = 0;
  for (auto _ : state) {
    const ChildOpen d = OpenInChild(dashed), p = OpenInChild(solid);
    dashedTime += d.time;
    solidTime += p.time;
    dashedPeak = std::max(dashedPeak, d.peakMB);
    solidPeak = std::max(solidPeak, p.peakMB);
    stopped += d.stopped;
  }
  benchsupport::ReportSideBySide(state, "dashed", dashedTime, "solid", solidTime);
  state.counters["dashed_peak_MB"] = dashedPeak;
  state.counters["solid_peak_MB"] = solidPeak;
  state.counters["dashed_stopped_at_cap"] = stopped;
}
BENCHMARK(BM_OpenHostileDashedCircles)->Iterations(2)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

int main(int argc, char** argv) {
  if (argc == 5 && std::strcmp(argv[1], kChildFlag) == 0)
    return ReadAheadChild(argv[2], argv[3][0] == '1', std::atoi(argv[4]), 3);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
