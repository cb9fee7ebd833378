// Putting a new name at the top of the recent-file list, as opening a drawing does:
// recentFiles::AddRecentFile (one change of the registry: one rewrite of the hive file)
// beside the plain way, the same four values written one by one, each creating its key
// and setting its value as a change of its own.
#include <benchmark/benchmark.h>

#include <string>

#include "kernel/modRegistry.h"
#include "model/recentFiles.h"
#include "tempFolder.h"

namespace {

void BM_AddRecentFile(benchmark::State& state) {
  benchsupport::OwnRegistryFolder();
  long n = 0;
  for (auto _ : state) recentFiles::AddRecentFile("/home/u/plans/drawing" + std::to_string(++n) + ".klv");
}

void BM_PlainValueByValue(benchmark::State& state) {
  benchsupport::OwnRegistryFolder();
  long n = 0;
  for (auto _ : state) {
    ++n;
    for (int i = 4; i >= 1; --i)
      modRegistry::SetKeyValue(recentFiles::RecentKey(), "File" + std::to_string(i),
                               "/home/u/plans/drawing" + std::to_string(n - i + 1) + ".klv", modRegistry::REG_SZ,
                               registry::HKEY_CURRENT_USER);
  }
}

BENCHMARK(BM_AddRecentFile)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainValueByValue)->Unit(benchmark::kMillisecond);

}  // namespace
