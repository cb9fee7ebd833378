#include "model/threadHeap.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <system_error>
#include <vector>

#include "platform/FreshPages.h"

namespace model {

namespace {

// Below the smallest size the C library serves from fresh mappings of their own, so that each
// step grows this thread's heap.
constexpr std::size_t kStep = std::size_t{96} << 10;
// The pages are faulted in this many bytes at a time, in the order the heap hands them out.
constexpr std::uintptr_t kFaultStep = std::uintptr_t{1} << 20;
constexpr std::uintptr_t kPage = 4096;
std::atomic<bool> enabled{true};

}  // namespace

void ThreadHeapRoom::Enable(bool on) { enabled.store(on); }

ThreadHeapRoom::ThreadHeapRoom(std::size_t bytes) {
  if (!enabled.load() || bytes == 0) return;
  const std::size_t steps = (std::min(bytes, kMostReserved) + kStep - 1) / kStep;
  std::vector<void*> held;
  try {
    held.reserve(steps);
  } catch (...) {
    return;
  }
  for (std::size_t i = 0; i < steps; ++i) {
    void* p = std::malloc(kStep);
    if (p == nullptr) break;
    held.push_back(p);
  }
  if (held.empty()) return;
  const auto [low, high] = std::minmax_element(held.begin(), held.end());
  const std::uintptr_t first = reinterpret_cast<std::uintptr_t>(*low) & ~(kPage - 1);
  const std::uintptr_t last = reinterpret_cast<std::uintptr_t>(*high) + kStep;
  // The heap keeps the room it has been granted when blocks come back to it.
  for (void* p : held) std::free(p);
  try {
    helper_ = std::thread([this, first, last] {
      // Only pages of this process's own heap are asked for; a kernel without the request,
      // or room the heap has handed back meanwhile, ends it.
      for (std::uintptr_t at = first; at < last && !stop_.load(std::memory_order_relaxed); at += kFaultStep)
        if (!platform::FaultInForWriting(reinterpret_cast<void*>(at), std::min(kFaultStep, last - at))) break;
    });
  } catch (const std::system_error&) {
    // No thread to be had: the pages are faulted in as they are first used.
  }
}

ThreadHeapRoom::~ThreadHeapRoom() {
  stop_.store(true);
  if (helper_.joinable()) helper_.join();
}

}  // namespace model
