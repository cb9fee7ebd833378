// A canvas back buffer of fresh memory cleared to its background, as when the canvas takes
// its size: pages faulted in one at a time by the clear, side by side with the pages faulted
// in by one request first. Each iteration maps fresh memory, so that every page is new.
#include <benchmark/benchmark.h>
#include <sys/mman.h>

#include <QColor>
#include <QImage>
#include <chrono>

#include "bench/sideBySide.h"
#include "platform/FreshPages.h"

namespace {

constexpr int kWidth = 1264, kHeight = 650;  // the canvas of a 1400 x 900 main window

// Clears a buffer over fresh memory; returns the time taken.
std::chrono::steady_clock::duration ClearFresh(bool faultInFirst) {
  const std::size_t bytes = std::size_t(kWidth) * kHeight * 4;
  void* memory = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (memory == MAP_FAILED) return {};
  const auto start = std::chrono::steady_clock::now();
  if (faultInFirst) platform::FaultInForWriting(memory, bytes);
  QImage buffer(static_cast<uchar*>(memory), kWidth, kHeight, QImage::Format_RGB32);
  buffer.fill(QColor(0, 0, 0));
  const auto taken = std::chrono::steady_clock::now() - start;
  benchmark::DoNotOptimize(buffer.constBits());
  ::munmap(memory, bytes);
  return taken;
}

void BM_ClearFreshBuffer(benchmark::State& state) {
  std::chrono::steady_clock::duration faulting{}, faultedIn{};
  for (auto _ : state) {
    faulting += ClearFresh(false);
    faultedIn += ClearFresh(true);
  }
  benchsupport::ReportSideBySide(state, "page_by_page", faulting, "faulted_in_first", faultedIn);
}
BENCHMARK(BM_ClearFreshBuffer)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
