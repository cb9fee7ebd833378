// Reading a hive file with many values in one key: registry::QueryValue (which reads and
// indexes the whole file on every call) beside the plain way, reading the same file line
// by line into a hash map by folded name. The ratio should stay flat as the key grows.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/registry.h"

namespace {

namespace fs = std::filesystem;

// A registry folder holding one key of n values; names in order or shuffled.
struct Hive {
  fs::path dir;
  std::string lastName;
  Hive(int n, bool shuffled) {
    std::string tmpl = (fs::temp_directory_path() / "kvregbench.XXXXXX").string();
    dir = mkdtemp(tmpl.data());
    setenv("KELVARO_REGISTRY_DIR", dir.c_str(), 1);
    std::vector<int> ids(n);
    for (int i = 0; i < n; ++i) ids[i] = i;
    if (shuffled) std::shuffle(ids.begin(), ids.end(), std::mt19937(7));
    std::ofstream out(dir / registry::HiveFileName(registry::HKEY_CURRENT_USER));
    out << "REGEDIT4\n\n[HKEY_CURRENT_USER\\Software\\Wide]\n";
    for (int id : ids) out << "\"Value" << id << "\"=\"" << id << "\"\n";
    lastName = "Value" + std::to_string(ids.back());
  }
  ~Hive() { fs::remove_all(dir); }
};

void BM_RegistryQuery(benchmark::State& state) {
  Hive hive(static_cast<int>(state.range(0)), state.range(1) != 0);
  for (auto _ : state) {
    std::string data;
    registry::QueryValue(registry::HKEY_CURRENT_USER, "Software\\Wide", hive.lastName, data);
    benchmark::DoNotOptimize(data);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

std::string Folded(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

// The same file, read line by line into a map of folded name to data.
void BM_PlainReadAndIndex(benchmark::State& state) {
  Hive hive(static_cast<int>(state.range(0)), state.range(1) != 0);
  const fs::path file = hive.dir / registry::HiveFileName(registry::HKEY_CURRENT_USER);
  for (auto _ : state) {
    std::ifstream in(file, std::ios::binary);
    std::unordered_map<std::string, std::string> values;
    std::string line;
    while (std::getline(in, line)) {
      size_t eq = line.find("\"=\"");
      if (line.empty() || line[0] != '"' || eq == std::string::npos) continue;
      values[Folded(line.substr(1, eq - 1))] = line.substr(eq + 3, line.size() - eq - 4);
    }
    benchmark::DoNotOptimize(values.find(Folded(hive.lastName)));
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Arguments: values in the key, names shuffled (1) or in order (0).
BENCHMARK(BM_RegistryQuery)->Args({1000, 0})->Args({10000, 0})->Args({100000, 0})->Args({100000, 1});
BENCHMARK(BM_PlainReadAndIndex)->Args({1000, 0})->Args({10000, 0})->Args({100000, 0})->Args({100000, 1});

}  // namespace
