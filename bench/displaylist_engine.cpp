// Display-list engine: recording, search, selection-set flagging and entity lookup.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <memory>
#include <numeric>
#include <random>
#include <vector>

#include "displaylist/ListEngine.h"

using vyntra::ListEngine;

namespace {

// 10^6 DrawLine calls: chains of lines, detached segments, one entity per 10 lines.
void BM_RecordDrawLine(benchmark::State& state) {
  constexpr int kLines = 1000000;
  for (auto _ : state) {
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
  state.SetItemsProcessed(state.iterations() * kLines);
}
BENCHMARK(BM_RecordDrawLine)->Unit(benchmark::kMillisecond);

// 100,000 entities of 10 segments each in cells of 1000 units spread over a square,
// recorded row by row (arg 0) or in random order (arg 1).
constexpr int kEntities = 100000;
constexpr int kSide = 317;  // cells per row
constexpr int kCell = 1000;

std::unique_ptr<ListEngine> MakeDrawing(bool shuffled) {
  auto e = std::make_unique<ListEngine>();
  std::vector<int> order(kEntities);
  std::iota(order.begin(), order.end(), 0);
  if (shuffled) std::shuffle(order.begin(), order.end(), std::mt19937(7));
  for (int cell : order) {
    const std::int32_t ox = (cell % kSide) * kCell, oy = (cell / kSide) * kCell;
    e->SetEntityID(cell + 1, 0);
    std::int32_t x = ox + 100, y = oy + 100;
    for (int k = 0; k < 10; ++k) {
      const std::int32_t nx = ox + 100 + (k + 1) * 70, ny = oy + 100 + ((k & 1) ? 0 : 600);
      e->DrawLine(x, y, nx, ny);
      x = nx, y = ny;
    }
  }
  return e;
}

ListEngine& Drawing(bool shuffled) {
  static std::unique_ptr<ListEngine> drawings[2];
  auto& d = drawings[shuffled ? 1 : 0];
  if (!d) d = MakeDrawing(shuffled);
  return *d;
}

// Random pick points over the square.
std::vector<std::array<std::int32_t, 2>> PickPoints() {
  std::mt19937 rng(11);
  std::uniform_int_distribution<std::int32_t> coord(0, kSide * kCell);
  std::vector<std::array<std::int32_t, 2>> pts(1024);
  for (auto& p : pts) p = {coord(rng), coord(rng)};
  return pts;
}

void BM_EntitySearch(benchmark::State& state) {
  ListEngine& e = Drawing(state.range(0) != 0);
  const auto pts = PickPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& p = pts[i++ % pts.size()];
    std::int32_t id = 0;
    e.EntitySearch(p[0], p[1], 50, nullptr, 0, nullptr, 0, &id);
    benchmark::DoNotOptimize(id);
  }
}
BENCHMARK(BM_EntitySearch)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_EntityCrossBox(benchmark::State& state) {
  ListEngine& e = Drawing(state.range(0) != 0);
  const auto pts = PickPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& p = pts[i++ % pts.size()];
    e.EntityCrossBox(p[0] - 50, p[1] - 50, p[0] + 50, p[1] + 50, nullptr, 0, nullptr, 0);
  }
}
BENCHMARK(BM_EntityCrossBox)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_EntityWindow(benchmark::State& state) {
  ListEngine& e = Drawing(state.range(0) != 0);
  const auto pts = PickPoints();
  std::size_t i = 0;
  for (auto _ : state) {
    const auto& p = pts[i++ % pts.size()];
    e.EntityWindow(p[0] - 2000, p[1] - 2000, p[0] + 2000, p[1] + 2000, nullptr, 0, nullptr, 0);
  }
}
BENCHMARK(BM_EntityWindow)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A selection of n entities out of 100,000: fill the hash, highlight, unhighlight.
void BM_HashSelection(benchmark::State& state) {
  ListEngine& e = Drawing(false);
  const auto n = static_cast<std::int32_t>(state.range(0));
  std::vector<std::int32_t> ids(kEntities);
  std::iota(ids.begin(), ids.end(), 1);
  std::shuffle(ids.begin(), ids.end(), std::mt19937(3));
  ids.resize(n);
  for (auto _ : state) {
    e.ClearEntityHash();
    for (std::int32_t id : ids) e.AddEntityHash(id);
    e.HiliteHash(true);
    e.HiliteHash(false);
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_HashSelection)->Arg(10)->Arg(1000)->Arg(100000)->Unit(benchmark::kMillisecond);

// Highlighting single entities by id: one lookup each, over 100,000 entities.
void BM_LookupEntity(benchmark::State& state) {
  ListEngine& e = Drawing(true);
  std::mt19937 rng(5);
  std::uniform_int_distribution<std::int32_t> id(1, kEntities);
  for (auto _ : state) {
    e.HiliteEntity(id(rng), true);
  }
}
BENCHMARK(BM_LookupEntity)->Unit(benchmark::kNanosecond);

}  // namespace
