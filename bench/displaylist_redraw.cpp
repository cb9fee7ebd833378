// Display-list redraw into a 1920x1080 RGB32 image through the raster device, side by
// side with plain Qt drawing the same segments of the same frame into the same image.
//
// The drawing: 100,000 entities of 10 connected segments each (1M segments) over
// (0, 0)-(1920000, 1080000) list units, 1000 units to the pixel at full view. Segment
// lengths at full view: short (1-3 px), typical (10-200 px) or long (200-1000 px).
// Entities are recorded cell by cell (row order: neighbours share blocks) or shuffled
// (random order: every block spans the drawing).
//
// Full view: LayerRedraw against one QPainter::drawLines of every segment (already in
// pixels: Qt's most favourable case). 10% view (a window over a tenth of the drawing's
// area, centred): LayerRedraw against the strongest plain-Qt way for the same frame:
// skip every entity whose box lies outside the view, turn the rest into pixels, one
// drawLines call. LayerRedrawNoDevice: the engine's own walk, no device.
// Dynamic: StartDynRedraw + EraseDynRedraw of a 50,000-segment rubber-band list.
// Just recorded: 10,000 entities recorded after 10,000 others (a paste), drawn as a hash
// redraw of their ids draws them (the ids made the hash first) beside RedrawSince from
// where their records begin; a fresh list for each side of each iteration.
#include <benchmark/benchmark.h>

#include <QImage>
#include <QLine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/listPalette.h"
#include "bench/sideBySide.h"
#include "displaylist/ListEngine.h"
#include "platform/gdi.h"
#include "platform/ui/RasterDevice.h"

namespace {

constexpr int kWidth = 1920, kHeight = 1080;
constexpr int kEntities = 100000, kSegmentsPerEntity = 10;
constexpr std::int32_t kFullDiv = 1000;  // list units per pixel at full view
constexpr std::int32_t kViewDiv = 316;   // 10% of the area in view
constexpr gdi::RECT kRect{0, 0, kWidth, kHeight};

enum Mix { kShort = 0, kTypical = 1, kLong = 2 };
const char* const kMixNames[] = {"short_1-3px", "typical_10-200px", "long_200-1000px"};

// An entity: its polyline in list units (y up) and its box.
struct Chain {
  std::vector<gdi::POINT> pts;
  std::int32_t minX, minY, maxX, maxY;
};

std::vector<Chain> MakeChains(int entities, Mix mix, bool shuffled) {
  std::mt19937 rng(7 + mix);
  const double lo[] = {1, 10, 200}, hi[] = {3, 200, 1000};
  std::uniform_real_distribution<double> len(lo[mix] * kFullDiv, hi[mix] * kFullDiv), ang(0, 6.2831853), in(0, 1);
  // Cells of 40 x 40 pixels, filled row by row; about 19 entities per cell.
  const int cols = kWidth / 40, rows = kHeight / 40, cells = cols * rows;
  std::vector<Chain> out(entities);
  for (int i = 0; i < entities; ++i) {
    const int cell = static_cast<int>(std::int64_t(i) * cells / entities);
    double x = ((cell % cols) + in(rng)) * 40000.0, y = kHeight * 1000.0 - ((cell / cols) + in(rng)) * 40000.0;
    Chain& c = out[i];
    c.pts.push_back({std::int32_t(x), std::int32_t(y)});
    for (int s = 0; s < kSegmentsPerEntity; ++s) {
      const double l = len(rng), a = ang(rng);
      x = std::clamp(x + l * std::cos(a), 0.0, kWidth * 1000.0 - 1);
      y = std::clamp(y + l * std::sin(a), 0.0, kHeight * 1000.0 - 1);
      c.pts.push_back({std::int32_t(x), std::int32_t(y)});
    }
    c.minX = c.maxX = c.pts[0].x;
    c.minY = c.maxY = c.pts[0].y;
    for (const gdi::POINT& p : c.pts) {
      c.minX = std::min(c.minX, p.x), c.maxX = std::max(c.maxX, p.x);
      c.minY = std::min(c.minY, p.y), c.maxY = std::max(c.maxY, p.y);
    }
  }
  if (shuffled) std::shuffle(out.begin(), out.end(), std::mt19937(11));
  return out;
}

std::unique_ptr<vyntra::ListEngine> MakeList(const std::vector<Chain>& chains) {
  auto list = std::make_unique<vyntra::ListEngine>();
  int id = 1;
  for (const Chain& c : chains) {
    list->SetColor(static_cast<std::int16_t>(1 + id % 15));
    list->SetEntityID(id++, 0);
    for (size_t i = 1; i < c.pts.size(); ++i) list->DrawLine(c.pts[i - 1].x, c.pts[i - 1].y, c.pts[i].x, c.pts[i].y);
  }
  return list;
}

// One drawing (chains and list) at a time: the benchmarks of a drawing run together.
struct Drawing {
  std::vector<Chain> chains;
  std::unique_ptr<vyntra::ListEngine> list;
};
Drawing& DrawingOf(Mix mix, bool shuffled) {
  static Drawing d;
  static int have = -1;
  const int key = mix * 2 + (shuffled ? 1 : 0);
  if (have != key) {
    d.list.reset();
    d.chains = MakeChains(kEntities, mix, shuffled);
    d.list = MakeList(d.chains);
    have = key;
  }
  return d;
}

// The view: list coordinates of pixel (0, 0) for a centred window at div32.
struct View {
  std::int32_t orgx, orgy, div32;
};
View ViewAt(std::int32_t div32) {
  const std::int32_t cx = kWidth * 1000 / 2, cy = kHeight * 1000 / 2;
  return {cx - kWidth / 2 * div32, cy + kHeight / 2 * div32, div32};
}

void AppendLines(const Chain& c, const View& v, std::vector<QLine>& out) {
  for (size_t i = 1; i < c.pts.size(); ++i)
    out.emplace_back((c.pts[i - 1].x - v.orgx) / v.div32, (v.orgy - c.pts[i - 1].y) / v.div32,
                     (c.pts[i].x - v.orgx) / v.div32, (v.orgy - c.pts[i].y) / v.div32);
}

// One drawLines call of the lines, as plain Qt draws.
void DrawWithQt(QImage& img, const std::vector<QLine>& lines) {
  QPainter painter(&img);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setPen(QPen(QColor(0, 0, 128), 0));
  painter.drawLines(lines.data(), int(lines.size()));
  painter.end();
  benchmark::ClobberMemory();
}

void Label(benchmark::State& state) {
  state.SetLabel(std::string(kMixNames[state.range(0)]) + (state.range(1) ? " random" : " row") +
                 (state.range(2) == kFullDiv ? " full" : " 10%view"));
  state.SetItemsProcessed(state.iterations() * kEntities * kSegmentsPerEntity);
  state.counters["cores"] = benchmark::Counter(double(benchmark::CPUInfo::Get().num_cpus));
}

// Arguments: mix, random order (0/1), div32 (full view or 10% view).
void LayerRedraw(benchmark::State& state) {
  Drawing& d = DrawingOf(Mix(state.range(0)), state.range(1) != 0);
  const View v = ViewAt(static_cast<std::int32_t>(state.range(2)));
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  gdi::RasterDevice dc(img);
  gdi::SelectPalette(&dc, benchsupport::ListPalette(), 0);
  gdi::RealizePalette(&dc);
  const std::uint8_t layers[2] = {1, 1};
  for (auto _ : state) {
    d.list->LayerRedraw(&dc, &kRect, v.orgx, v.orgy, v.div32, layers, 2);
    benchmark::ClobberMemory();
  }
  Label(state);
}

void LayerRedrawNoDevice(benchmark::State& state) {
  Drawing& d = DrawingOf(Mix(state.range(0)), state.range(1) != 0);
  const View v = ViewAt(static_cast<std::int32_t>(state.range(2)));
  const std::uint8_t layers[2] = {1, 1};
  for (auto _ : state) {
    d.list->LayerRedraw(nullptr, &kRect, v.orgx, v.orgy, v.div32, layers, 2);
    benchmark::ClobberMemory();
  }
  Label(state);
}

// Every segment, already in pixels, in one drawLines call.
void QtDrawLinesAll(benchmark::State& state) {
  Drawing& d = DrawingOf(Mix(state.range(0)), state.range(1) != 0);
  const View v = ViewAt(static_cast<std::int32_t>(state.range(2)));
  std::vector<QLine> lines;
  for (const Chain& c : d.chains) AppendLines(c, v, lines);
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  for (auto _ : state) DrawWithQt(img, lines);
  Label(state);
}

// The same frame the plain way: entities whose box misses the view are skipped, the
// rest turned into pixels, then one drawLines call.
void QtDrawLinesCulled(benchmark::State& state) {
  Drawing& d = DrawingOf(Mix(state.range(0)), state.range(1) != 0);
  const View v = ViewAt(static_cast<std::int32_t>(state.range(2)));
  const std::int64_t xmin = v.orgx, xmax = v.orgx + std::int64_t(kWidth) * v.div32;
  const std::int64_t ymax = v.orgy, ymin = v.orgy - std::int64_t(kHeight) * v.div32;
  std::vector<QLine> lines;
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  for (auto _ : state) {
    lines.clear();
    for (const Chain& c : d.chains)
      if (!(c.minX > xmax || c.maxX < xmin || c.minY > ymax || c.maxY < ymin)) AppendLines(c, v, lines);
    DrawWithQt(img, lines);
  }
  Label(state);
}

void DynRedraw(benchmark::State& state) {
  static const auto list = MakeList(MakeChains(50000 / kSegmentsPerEntity, kTypical, false));
  const View v = ViewAt(kFullDiv);
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  gdi::RasterDevice dc(img);
  for (auto _ : state) {
    list->StartDynRedraw(&dc, &kRect, v.orgx, v.orgy, v.div32, 0, 0);
    if (list->m_pDynMark != nullptr) state.SkipWithError("the slice cut in");
    list->EraseDynRedraw(&dc, &kRect, v.orgx, v.orgy, v.div32, 0, 0);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * 50000);
}

void JustRecordedHashVsSince(benchmark::State& state) {
  constexpr int kHalf = 10000;
  static const std::vector<Chain> chains = MakeChains(2 * kHalf, Mix(state.range(0)), false);
  const View v = ViewAt(kFullDiv);
  QImage img(kWidth, kHeight, QImage::Format_RGB32);
  img.fill(Qt::white);
  gdi::RasterDevice dc(img);
  std::vector<std::int32_t> added(kHalf);
  for (int i = 0; i < kHalf; ++i) added[i] = kHalf + 1 + i;
  // The first half recorded, the place taken, the second half recorded.
  auto record = [&](std::int64_t& place) {
    auto list = std::make_unique<vyntra::ListEngine>();
    for (int i = 0; i < 2 * kHalf; ++i) {
      if (i == kHalf) place = list->EndPlace();
      const Chain& c = chains[i];
      list->SetColor(static_cast<std::int16_t>(1 + i % 15));
      list->SetEntityID(i + 1, 0);
      for (size_t k = 1; k < c.pts.size(); ++k)
        list->DrawLine(c.pts[k - 1].x, c.pts[k - 1].y, c.pts[k].x, c.pts[k].y);
    }
    return list;
  };
  using Clock = std::chrono::steady_clock;
  Clock::duration hash{}, since{};
  for (auto _ : state) {
    state.PauseTiming();
    std::int64_t place = 0;
    auto a = record(place);
    const auto t0 = Clock::now();
    a->ClearEntityHash();
    a->AddEntityHashAll(added.data(), added.size());
    a->HashRedraw(&dc, &kRect, v.orgx, v.orgy, v.div32, false);
    const auto t1 = Clock::now();
    a.reset();
    auto b = record(place);
    const auto t2 = Clock::now();
    if (!b->RedrawSince(place, &dc, &kRect, v.orgx, v.orgy, v.div32, nullptr, 0)) state.SkipWithError("no place");
    const auto t3 = Clock::now();
    benchmark::ClobberMemory();
    b.reset();
    state.ResumeTiming();
    hash += t1 - t0;
    since += t3 - t2;
  }
  benchsupport::ReportSideBySide(state, "since", since, "hash", hash);
  state.SetLabel(kMixNames[state.range(0)]);
}

// Each drawing once: all benchmarks of one drawing, then the next.
void Register() {
  for (int mix : {kShort, kTypical, kLong})
    for (int order : {0, 1}) {
      auto add = [&](const char* name, void (*fn)(benchmark::State&), std::int32_t div) {
        benchmark::RegisterBenchmark(name, fn)
            ->Args({mix, order, div})
            ->ArgNames({"mix", "random", "div"})
            ->Unit(benchmark::kMillisecond)
            ->MinTime(0.3);
      };
      add("LayerRedraw", LayerRedraw, kFullDiv);
      add("QtDrawLinesAll", QtDrawLinesAll, kFullDiv);
      add("LayerRedraw", LayerRedraw, kViewDiv);
      add("QtDrawLinesCulled", QtDrawLinesCulled, kViewDiv);
      add("LayerRedrawNoDevice", LayerRedrawNoDevice, kFullDiv);
      add("LayerRedrawNoDevice", LayerRedrawNoDevice, kViewDiv);
    }
}
const bool registered = (Register(), true);

}  // namespace

BENCHMARK(DynRedraw)->Unit(benchmark::kMillisecond);
BENCHMARK(JustRecordedHashVsSince)->Arg(kTypical)->Arg(kShort)->Unit(benchmark::kMillisecond)->Iterations(10);
