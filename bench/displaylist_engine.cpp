// Display-list engine: recording, search, selection flags and memory, each through the
// engine's indexes side by side with the plain walk over every block (the same list
// with its indexes off), on drawings of one-segment entities (the commonest entity: a
// line) recorded in row order and in random order, at 100k, 1M and 4M segments.
//
// Drawing: N cells over a 1,920,000 x 1,080,000 square (1000 units to the pixel at full
// view), one segment per cell of 0.3 to 2 cell sides, recorded cell by cell (row) or
// shuffled (random). Picks look at random points over the drawing with a box of 1/8
// of a cell side (EntitySearch tolerance and EntityCrossBox half-width); EntityWindow
// uses a window of 1% of the drawing's area (a tenth of each side: about N/100 found)
// and one of 0.01% (a hundredth of each side).
//
// Recording: 10^6 DrawLine calls (chains of 10 lines, one entity each): the first
// recording of the process (fresh memory: one iteration, run first) and reused blocks.
// Memory: every heap byte after recording and one search and lookup (so that the
// indexes are made): the blocks' share of their slabs plus all malloc'd bytes
// (mallinfo2), by segment, for one-segment entities and for long chained polylines.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "displaylist/ListEngine.h"

using vyntra::ListEngine;

namespace {

constexpr std::int64_t kWidth = 1920000, kHeight = 1080000;

// 10^6 DrawLine calls: chains of lines, detached segments, one entity per 10 lines.
void RecordMillionLines() {
  constexpr int kLines = 1000000;
  ListEngine e;
  std::int32_t x = 0, y = 0;
  for (int i = 0; i < kLines; ++i) {
    if (i % 10 == 0) e.SetEntityID(i / 10 + 1, 0);
    std::int32_t x1 = x, y1 = y;
    if (i % 10 == 5) x1 += 3;  // a detached segment now and then
    x = x1 + 7;
    y = y1 + ((i & 1) ? 5 : -5);
    e.DrawLine(x1, y1, x, y);
  }
  benchmark::DoNotOptimize(e.Size());
}

void BM_RecordFirstTime(benchmark::State& state) {
  for (auto _ : state) RecordMillionLines();
  state.SetItemsProcessed(state.iterations() * 1000000);
}
// Must stay the first benchmark registered: it alone sees memory no list has used.
BENCHMARK(BM_RecordFirstTime)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_RecordReused(benchmark::State& state) {
  for (auto _ : state) RecordMillionLines();
  state.SetItemsProcessed(state.iterations() * 1000000);
}
BENCHMARK(BM_RecordReused)->Unit(benchmark::kMillisecond);

// ---- Drawings of one-segment entities ----

struct Segment {
  std::int32_t x1, y1, x2, y2;
};

std::int64_t CellSide(std::int64_t n) {
  return std::max<std::int64_t>(1, static_cast<std::int64_t>(std::sqrt(double(kWidth) * double(kHeight) / double(n))));
}

std::vector<Segment> Segments(std::int64_t n, bool shuffled) {
  const std::int64_t side = CellSide(n), cols = kWidth / side + 1;
  std::mt19937 rng(7);
  std::uniform_real_distribution<double> len(0.3, 2.0), ang(0, 6.2831853), in(0, 1);
  std::vector<Segment> out(n);
  for (std::int64_t i = 0; i < n; ++i) {
    const double cx = (double(i % cols) + in(rng)) * side, cy = (double(i / cols) + in(rng)) * side;
    const double l = len(rng) * side / 2, a = ang(rng);
    out[i] = {std::int32_t(cx - l * std::cos(a)), std::int32_t(cy - l * std::sin(a)), std::int32_t(cx + l * std::cos(a)),
              std::int32_t(cy + l * std::sin(a))};
  }
  if (shuffled) std::shuffle(out.begin(), out.end(), std::mt19937(11));
  return out;
}

void Record(ListEngine& e, const std::vector<Segment>& segs) {
  std::int32_t id = 1;
  for (const Segment& s : segs) {
    e.SetEntityID(id++, 0);
    e.DrawLine(s.x1, s.y1, s.x2, s.y2);
  }
}

// One drawing at a time: the benchmarks of a drawing run together.
ListEngine& Drawing(std::int64_t n, bool shuffled) {
  static std::unique_ptr<ListEngine> list;
  static std::int64_t have = -1;
  const std::int64_t key = n * 2 + (shuffled ? 1 : 0);
  if (have != key) {
    list.reset();
    list = std::make_unique<ListEngine>();
    Record(*list, Segments(n, shuffled));
    std::int32_t id = 0;
    list->EntitySearch(0, 0, 1, nullptr, 0, nullptr, 0, &id);  // make the indexes
    have = key;
  }
  return *list;
}

std::vector<std::array<std::int32_t, 2>> PickPoints() {
  std::mt19937 rng(13);
  std::uniform_int_distribution<std::int32_t> x(0, kWidth), y(0, kHeight);
  std::vector<std::array<std::int32_t, 2>> pts(4096);
  for (auto& p : pts) p = {x(rng), y(rng)};
  return pts;
}

// Arguments: segments, random order (0/1), indexed (1) or plain walk (0).
template <class F>
void Searches(benchmark::State& state, F&& search) {
  ListEngine& e = Drawing(state.range(0), state.range(1) != 0);
  e.m_bIndexed = state.range(2) != 0;
  const auto pts = PickPoints();
  const std::int32_t r = static_cast<std::int32_t>(CellSide(state.range(0)) / 8);
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& p = pts[i++ % pts.size()];
    search(e, p[0], p[1], r);
  }
  e.m_bIndexed = true;
  state.counters["cores"] = benchmark::Counter(double(benchmark::CPUInfo::Get().num_cpus));
}

void BM_EntitySearch(benchmark::State& state) {
  Searches(state, [](ListEngine& e, std::int32_t x, std::int32_t y, std::int32_t r) {
    std::int32_t id = 0;
    e.EntitySearch(x, y, r, nullptr, 0, nullptr, 0, &id);
    benchmark::DoNotOptimize(id);
  });
}
void BM_EntityCrossBox(benchmark::State& state) {
  Searches(state, [](ListEngine& e, std::int32_t x, std::int32_t y, std::int32_t r) {
    e.EntityCrossBox(x - r, y - r, x + r, y + r, nullptr, 0, nullptr, 0);
  });
}
// A tenth of each side: 1% of the drawing's area.
void BM_EntityWindow1Pct(benchmark::State& state) {
  Searches(state, [](ListEngine& e, std::int32_t x, std::int32_t y, std::int32_t) {
    constexpr std::int32_t w = kWidth / 20, h = kHeight / 20;
    e.EntityWindow(x - w, y - h, x + w, y + h, nullptr, 0, nullptr, 0);
  });
}
// A hundredth of each side: 0.01% of the area.
void BM_EntityWindowSmall(benchmark::State& state) {
  Searches(state, [](ListEngine& e, std::int32_t x, std::int32_t y, std::int32_t) {
    constexpr std::int32_t w = kWidth / 200, h = kHeight / 200;
    e.EntityWindow(x - w, y - h, x + w, y + h, nullptr, 0, nullptr, 0);
  });
}

// A selection of 10 among all entities: highlight on and off, toggle twice: four flag
// walks per iteration (divide the time by 4 for one).
void BM_Selection10(benchmark::State& state) {
  ListEngine& e = Drawing(state.range(0), state.range(1) != 0);
  e.m_bIndexed = state.range(2) != 0;
  std::mt19937 rng(3);
  std::uniform_int_distribution<std::int32_t> id(1, static_cast<std::int32_t>(state.range(0)));
  e.ClearEntityHash();
  for (int i = 0; i < 10; ++i) e.AddEntityHash(id(rng));
  for (auto _ : state) {
    e.HiliteHash(true);
    e.HiliteHash(false);
    e.ToggleHiliteHash();
    e.ToggleHiliteHash();
  }
  e.m_bIndexed = true;
  state.counters["cores"] = benchmark::Counter(double(benchmark::CPUInfo::Get().num_cpus));
}
// EraseHash of 10 entities not erased before (each iteration takes 10 more).
void BM_EraseHash10(benchmark::State& state) {
  ListEngine& e = Drawing(state.range(0), state.range(1) != 0);
  e.m_bIndexed = state.range(2) != 0;
  std::mt19937 rng(state.range(2) != 0 ? 5 : 6);
  std::uniform_int_distribution<std::int32_t> id(1, static_cast<std::int32_t>(state.range(0)));
  for (auto _ : state) {
    state.PauseTiming();
    e.ClearEntityHash();
    for (int i = 0; i < 10; ++i) e.AddEntityHash(id(rng));
    state.ResumeTiming();
    e.EraseHash();
  }
  e.m_bIndexed = true;
}
// EntityRedraw of one entity with no device: the engine's own walk.
void BM_EntityRedraw(benchmark::State& state) {
  ListEngine& e = Drawing(state.range(0), state.range(1) != 0);
  e.m_bIndexed = state.range(2) != 0;
  std::mt19937 rng(9);
  std::uniform_int_distribution<std::int32_t> id(1, static_cast<std::int32_t>(state.range(0)));
  const gdi::RECT rc{0, 0, 1920, 1080};
  for (auto _ : state) e.EntityRedraw(id(rng), nullptr, &rc, 0, kHeight, 1000, false);
  e.m_bIndexed = true;
}

// Each drawing once: all benchmarks of one drawing, then the next.
void RegisterDrawingBenchmarks() {
  for (std::int64_t n : {100000, 1000000, 4000000})
    for (int order : {0, 1})
      for (int indexed : {1, 0}) {
        const std::vector<std::int64_t> args{n, order, indexed};
        auto add = [&](const char* name, void (*fn)(benchmark::State&), benchmark::TimeUnit unit) {
          benchmark::RegisterBenchmark(name, fn)->Args(args)->ArgNames({"segments", "random", "indexed"})->Unit(unit)->MinTime(0.2);
        };
        add("EntitySearch", BM_EntitySearch, benchmark::kMicrosecond);
        add("EntityCrossBox", BM_EntityCrossBox, benchmark::kMicrosecond);
        add("EntityWindow1Pct", BM_EntityWindow1Pct, benchmark::kMicrosecond);
        add("EntityWindowSmall", BM_EntityWindowSmall, benchmark::kMicrosecond);
        add("Selection10", BM_Selection10, benchmark::kMicrosecond);
        add("EntityRedraw", BM_EntityRedraw, benchmark::kMicrosecond);
        add("EraseHash10", BM_EraseHash10, benchmark::kMicrosecond);
      }
}

// The first search after recording makes the indexes: its cost, by drawing.
void BM_FirstSearchAfterRecording(benchmark::State& state) {
  const auto segs = Segments(state.range(0), state.range(1) != 0);
  for (auto _ : state) {
    state.PauseTiming();
    auto e = std::make_unique<ListEngine>();
    Record(*e, segs);
    state.ResumeTiming();
    std::int32_t id = 0;
    e->EntitySearch(1000, 1000, 10, nullptr, 0, nullptr, 0, &id);
    state.PauseTiming();
    e.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_FirstSearchAfterRecording)
    ->ArgsProduct({{100000, 1000000, 4000000}, {0, 1}})
    ->ArgNames({"segments", "random"})
    ->Iterations(2)
    ->Unit(benchmark::kMillisecond);

// ---- Memory ----

std::size_t MallocBytes() {
  const struct mallinfo2 mi = mallinfo2();
  return mi.uordblks + mi.hblkhd;
}

void Measure(benchmark::State& state, ListEngine& e, std::size_t before, std::int64_t segments) {
  std::int32_t id = 0;
  e.EntitySearch(1000, 1000, 10, nullptr, 0, nullptr, 0, &id);
  e.HiliteEntity(1, false);
  // Blocks live in 2 MB slabs, outside malloc: count each block with its share of a slab.
  const double blocks = double(e.BlockCount()) * sizeof(vyntra::DisplayBlock) * (2 << 20) /
                        (double((2 << 20) / sizeof(vyntra::DisplayBlock)) * sizeof(vyntra::DisplayBlock));
  const double heap = double(MallocBytes() - before) + blocks;
  state.counters["bytes_per_segment"] = heap / double(segments);
  state.counters["engine_count_per_segment"] = double(e.HeapBytes()) / double(segments);
  state.counters["Size_per_segment"] = double(e.Size()) / double(segments);
}

void BM_MemoryOneSegmentEntities(benchmark::State& state) {
  const auto segs = Segments(state.range(0), true);
  for (auto _ : state) {
    const std::size_t before = MallocBytes();
    auto e = std::make_unique<ListEngine>();
    Record(*e, segs);
    Measure(state, *e, before, state.range(0));
  }
}
BENCHMARK(BM_MemoryOneSegmentEntities)->Arg(100000)->Arg(1000000)->Arg(4000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Polylines of 1000 chained segments, one entity each.
void BM_MemoryLongPolylines(benchmark::State& state) {
  const std::int64_t n = state.range(0);
  for (auto _ : state) {
    const std::size_t before = MallocBytes();
    auto e = std::make_unique<ListEngine>();
    std::mt19937 rng(5);
    std::uniform_int_distribution<std::int32_t> at(0, kHeight), step(-3000, 3000);
    std::int32_t x = 0, y = 0;
    for (std::int64_t i = 0; i < n; ++i) {
      if (i % 1000 == 0) {
        e->SetEntityID(static_cast<std::int32_t>(i / 1000 + 1), 0);
        x = at(rng), y = at(rng);
      }
      const std::int32_t nx = x + step(rng), ny = y + step(rng);
      e->DrawLine(x, y, nx, ny);
      x = nx, y = ny;
    }
    Measure(state, *e, before, n);
  }
}
BENCHMARK(BM_MemoryLongPolylines)->Arg(1000000)->Arg(4000000)->Iterations(1)->Unit(benchmark::kMillisecond);

// Polylines recorded a run of points at a time (DrawPolyline, as texts and styled curves
// are): 10^6 points in contours of range(0) points, one entity per contour, a point now and
// then repeating the one before it (as outlines do where a curve meets a line).
void BM_RecordPolylines(benchmark::State& state) {
  const std::size_t contour = std::size_t(state.range(0)), total = 1000000;
  std::vector<std::int32_t> xs(total), ys(total);
  std::mt19937 rng(11);
  std::uniform_int_distribution<std::int32_t> step(-3000, 3000);
  std::int32_t x = 0, y = 0;
  for (std::size_t i = 0; i < total; ++i) {
    if (i % 97 != 96) x += step(rng), y += step(rng);
    xs[i] = x, ys[i] = y;
  }
  ListEngine e;
  for (auto _ : state) {
    e.Clear();
    for (std::size_t at = 0, id = 1; at + contour <= total; at += contour, ++id) {
      e.SetEntityID(static_cast<std::int32_t>(id), 0);
      e.DrawPolyline(xs.data() + at, ys.data() + at, contour);
    }
    benchmark::DoNotOptimize(e.Size());
  }
  state.SetItemsProcessed(state.iterations() * std::int64_t(total));
}
BENCHMARK(BM_RecordPolylines)->ArgName("points")->Arg(12)->Arg(1000)->Unit(benchmark::kMillisecond);

const bool registered = (RegisterDrawingBenchmarks(), true);

}  // namespace
