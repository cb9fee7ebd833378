// Keyed collections as the drawing uses them: entities keyed "E" + id.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "platform/Collection.h"

namespace {

platform::Collection<int> Filled(int n) {
  platform::Collection<int> col;
  for (int i = 1; i <= n; ++i) col.Add(i, "E" + std::to_string(i));
  return col;
}

void BM_AddKeyed(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) benchmark::DoNotOptimize(Filled(n).Count());
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddKeyed)->Arg(1000)->Arg(100000);

// Keyed items added one by one beside the same items and keys added in one AddAll call,
// as a drawing file's entities are (arg 1: 0 one by one, 1 AddAll).
void BM_AddKeyedBatch(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<int> items;
  std::vector<std::string> keys;
  for (int i = 1; i <= n; ++i) {
    items.push_back(i);
    keys.push_back("E" + std::to_string(i));
  }
  for (auto _ : state) {
    platform::Collection<int> col;
    if (state.range(1)) {
      col.AddAll(items, keys);
    } else {
      for (int i = 0; i < n; ++i) col.Add(items[static_cast<size_t>(i)], keys[static_cast<size_t>(i)]);
    }
    benchmark::DoNotOptimize(col.Count());
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_AddKeyedBatch)->ArgsProduct({{1000, 100000}, {0, 1}});

void BM_ItemByKey(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto col = Filled(n);
  int i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(col.Item("e" + std::to_string(i % n + 1)));
    ++i;
  }
}
BENCHMARK(BM_ItemByKey)->Arg(1000)->Arg(100000);

// Removing every tenth entity by key from a large drawing.
void BM_RemoveByKey(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto col = Filled(n);
    state.ResumeTiming();
    for (int i = 1; i <= n; i += 10) col.Remove("E" + std::to_string(i));
    benchmark::DoNotOptimize(col.Count());
  }
  state.SetItemsProcessed(state.iterations() * (n / 10));
}
BENCHMARK(BM_RemoveByKey)->Arg(1000)->Arg(100000);

}  // namespace
