/*
 * Gives a millisecond count from a replaceable function or, when none is set, from the steady
 * clock; a mutex guards the replacement.
 */
#include "platform/TickCount.h"

#include <chrono>
#include <mutex>

namespace platform {
namespace {

std::mutex sourceMutex;

std::function<std::uint32_t()>& Source() {
  static std::function<std::uint32_t()> source;
  return source;
}

}  // namespace

std::uint32_t GetTickCount() {
  std::function<std::uint32_t()> source;
  {
    std::lock_guard lock(sourceMutex);
    // Copied so that the call runs without the lock; the function may then itself call
    // SetTickCountSource.
    source = Source();
  }
  if (source) return source();
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  return static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms));  // wraps at 2^32
}

void SetTickCountSource(std::function<std::uint32_t()> source) {
  std::lock_guard lock(sourceMutex);
  Source() = std::move(source);
}

}  // namespace platform
