// The canvas's repaint at full sheet of a main list of 1M segments (clear, grid-free paint,
// the engine's layer redraw into the back buffer, the copy to the screen), side by side with
// the engine's LayerRedraw of the same list object into a bare image of the same size with
// the same palette and mapping. Entities recorded row by row ("ordered") and in random
// order ("shuffled", the unfavourable case for the block walk), with warm caches and with
// caches flushed before each redraw ("cold"). The engine's redraw on one thread against
// the threads its rule gives, in bands of the image's rows. Then zoom in, zoom out and
// the view-history steps on that list, each reported with its repaints per step.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <unistd.h>

#include <QApplication>
#include <algorithm>
#include <cstdio>
#include <chrono>
#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "bench/offscreenApp.h"
#include "bench/sideBySide.h"
#include "platform/ui/RasterDevice.h"
#include "platform/ui/dialogs.h"
#include "tests/canvas/canvasAccess.h"

namespace {

constexpr int kWidth = 1200, kHeight = 900;
constexpr int kEntities = 100000, kSegmentsPerEntity = 10;

QApplication& App() { return benchsupport::OffscreenApp(); }

class PaintCounter : public ctlDrawingEvents {
 public:
  void DisplayPainted() override { ++painted; }
  long painted = 0;
};

// A canvas at full sheet (A4, scale 1) with 1M segments in its main list.
struct Scene {
  std::unique_ptr<ctlDrawing> canvas;
  PaintCounter counter;
  IDisplayList* list = nullptr;
};

Scene* MakeScene(bool shuffled) {
  App();
  if (!canvastest::RegisterVyntra()) return nullptr;
  auto* s = new Scene;
  s->canvas = std::make_unique<ctlDrawing>();
  s->canvas->resize(kWidth, kHeight);
  s->canvas->show();
  QApplication::processEvents();
  s->canvas->InitialiseDisplay();
  s->canvas->ZoomFullSheet();
  s->canvas->SetEventSink(&s->counter);
  s->list = Access::Lists(*s->canvas).objMainList.get();

  // Chains of 10 segments in cells over the sheet, recorded row by row or shuffled.
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> jitter(0, 2), step(-3, 3);
  std::vector<int> order(kEntities);
  for (int i = 0; i < kEntities; ++i) order[i] = i;
  if (shuffled) std::shuffle(order.begin(), order.end(), rng);
  const int cols = 400, rows = kEntities / cols;
  for (int i : order) {
    double x = (i % cols) * 297.0 / cols + jitter(rng), y = (i / cols) * 210.0 / rows + jitter(rng);
    s->list->SetColor(static_cast<std::int16_t>(1 + i % 15));
    s->list->SetEntityID(i + 1, 0);
    for (int k = 0; k < kSegmentsPerEntity; ++k) {
      const double nx = std::clamp(x + step(rng), 0.0, 297.0), ny = std::clamp(y + step(rng), 0.0, 210.0);
      s->list->DrawLine(Access::L(*s->canvas, x), Access::L(*s->canvas, y), Access::L(*s->canvas, nx),
                        Access::L(*s->canvas, ny));
      x = nx;
      y = ny;
    }
  }
  return s;
}

Scene* SceneOf(bool shuffled) {
  static Scene* scenes[2] = {MakeScene(false), MakeScene(true)};
  return scenes[shuffled ? 1 : 0];
}

// A raster device that offers no row bands: the engine draws into it on one thread.
class OneThreadDevice : public gdi::RasterDevice {
 public:
  using RasterDevice::RasterDevice;
  std::unique_ptr<gdi::Device> newRowBand(int, int) override { return nullptr; }
};

// The engine alone: the same list into a bare image with the canvas's palette and mapping.
template <class Device = gdi::RasterDevice>
struct Bare {
  explicit Bare(Scene& s) : image(kWidth, kHeight, QImage::Format_RGB32), dc(image) {
    gdi::LOGPALETTE lp;
    lp.palNumEntries = 20;
    for (int i = 0; i < 20; ++i) {
      const auto c = static_cast<gdi::COLORREF>(Access::Settings(*s.canvas).lngPenColour[i]);
      lp.palPalEntry[i] = {gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c), 0};
    }
    palette = gdi::CreatePalette(&lp);
    gdi::SelectPalette(&dc, palette, 1);
    gdi::RealizePalette(&dc);
  }
  void Redraw(Scene& s) {
    auto& v = Access::View(*s.canvas);
    auto& p = Access::Paint(*s.canvas);
    image.fill(Qt::white);
    s.list->LayerRedraw(reinterpret_cast<std::intptr_t>(static_cast<gdi::HDC>(&dc)), &v.rcDrawArea, v.origin.orgX,
                        v.origin.orgY, v.origin.div, p.bytLayerMap.data(), p.intLayerCount);
  }
  QImage image;
  Device dc;
  gdi::HPALETTE palette = nullptr;
};

void CanvasRepaint(benchmark::State& state) {
  Scene* s = SceneOf(state.range(0) != 0);
  if (s == nullptr) return state.SkipWithError("libVyntra.so could not be registered");
  for (auto _ : state) s->canvas->Repaint();
  state.SetItemsProcessed(state.iterations() * kEntities * kSegmentsPerEntity);
}

void EngineLayerRedraw(benchmark::State& state) {
  Scene* s = SceneOf(state.range(0) != 0);
  if (s == nullptr) return state.SkipWithError("libVyntra.so could not be registered");
  Bare<> bare(*s);
  for (auto _ : state) bare.Redraw(*s);
  state.SetItemsProcessed(state.iterations() * kEntities * kSegmentsPerEntity);
}

// Writes a buffer larger than the caches, so that the next redraw starts from cold memory.
void EvictCaches() {
  static std::vector<std::uint64_t> scratch(std::size_t(64) << 17);  // 64 MiB
  for (std::size_t i = 0; i < scratch.size(); i += 8) scratch[i] += i;
  benchmark::DoNotOptimize(scratch.data());
}

// Times a() and b() alternately, one of each per iteration, each after flushing the
// caches when cold is set, and reports them side by side (ratio: a's time over b's).
template <class A, class B>
void TimeBoth(benchmark::State& state, const char* first, A&& a, const char* second, B&& b, bool cold) {
  std::chrono::steady_clock::duration firstTime{}, secondTime{};
  for (auto _ : state) {
    if (cold) EvictCaches();
    auto t0 = std::chrono::steady_clock::now();
    a();
    auto t1 = std::chrono::steady_clock::now();
    if (cold) EvictCaches();
    auto t2 = std::chrono::steady_clock::now();
    b();
    auto t3 = std::chrono::steady_clock::now();
    firstTime += t1 - t0;
    secondTime += t3 - t2;
  }
  benchsupport::ReportSideBySide(state, first, firstTime, second, secondTime);
}

// Both in one loop, alternating, so that they meet the same machine state; the ratio is
// canvas time / engine time. With cold set, the caches are flushed before each of them.
void RepaintRatio(benchmark::State& state) {
  Scene* s = SceneOf(state.range(0) != 0);
  const bool cold = state.range(1) != 0;
  if (s == nullptr) return state.SkipWithError("libVyntra.so could not be registered");
  Bare<> bare(*s);
  TimeBoth(state, "canvas", [&] { s->canvas->Repaint(); }, "engine", [&] { bare.Redraw(*s); }, cold);
}

// The engine's whole redraw on one thread and by its thread rule, alternating in one loop;
// the ratio is the rule's time over one thread's. The pictures are checked equal once.
void ThreadsRatio(benchmark::State& state) {
  Scene* s = SceneOf(state.range(0) != 0);
  if (s == nullptr) return state.SkipWithError("libVyntra.so could not be registered");
  Bare<OneThreadDevice> one(*s);
  Bare<> rule(*s);
  one.Redraw(*s);
  rule.Redraw(*s);
  if (one.image != rule.image) return state.SkipWithError("the pictures differ");
  TimeBoth(state, "rule", [&] { rule.Redraw(*s); }, "one_thread", [&] { one.Redraw(*s); }, false);
}

// One view change per iteration; repaints_per_step counts the repaints each one made.
void ViewSteps(benchmark::State& state) {
  Scene* s = SceneOf(false);
  if (s == nullptr) return state.SkipWithError("libVyntra.so could not be registered");
  ctlDrawing& c = *s->canvas;
  c.ZoomFullSheet();
  const long before = s->counter.painted;
  long steps = 0;
  for (auto _ : state) {
    switch (state.range(0)) {
      case 0: c.ZoomInX2(); c.ZoomOutX2(); break;
      case 1: c.ZoomPrevious(); c.ZoomNext(); break;
    }
    steps += 2;
  }
  state.counters["repaints_per_step"] = double(s->counter.painted - before) / double(steps);
  state.counters["nproc"] = double(std::thread::hardware_concurrency());
}

}  // namespace

BENCHMARK(CanvasRepaint)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(EngineLayerRedraw)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(RepaintRatio)->ArgNames({"shuffled", "cold"})->ArgsProduct({{0, 1}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK(ThreadsRatio)->ArgName("shuffled")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(ViewSteps)->ArgName("zoom_in_out0_history1")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
