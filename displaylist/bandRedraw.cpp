// Threads of a redraw in bands. They are started per redraw, not kept: a redraw that
// gets them walks thousands of blocks, and the library may be unloaded between redraws.
#include "displaylist/bandRedraw.h"

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

namespace vyntra {

namespace {

constexpr std::int32_t kMinBlocks = 64;  // about five thousand records
constexpr int kMaxThreads = 4;

std::atomic<int> forced{-1};

}  // namespace

int RedrawThreads::For(std::int32_t blocks) {
  const int n = forced.load(std::memory_order_relaxed);
  if (n >= 1) return n;
  if (blocks < kMinBlocks) return 1;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, kMaxThreads);
}

void RedrawThreads::ForceThreads(int n) { forced.store(n >= 1 ? n : -1, std::memory_order_relaxed); }

}  // namespace vyntra
