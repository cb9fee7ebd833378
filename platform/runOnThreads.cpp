/*
 * Keeps each call's exception in a slot of its own, so the threads need no lock, and rethrows only
 * after the joins.
 */
#include "platform/runOnThreads.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace platform {

void RunOnThreads(int n, const std::function<void(int)>& f) {
  std::vector<std::exception_ptr> errors(static_cast<std::size_t>(std::max(n, 0)));
  auto run = [&](int i) {
    try {
      f(i);
    } catch (...) {
      errors[static_cast<std::size_t>(i)] = std::current_exception();
    }
  };
  std::vector<std::thread> threads;
  int started = 1;
  try {
    threads.reserve(static_cast<std::size_t>(std::max(n - 1, 0)));
    // The count rises only once a thread exists: with n = 4 and a failure at 2, calls 2 and 3 run
    // below.
    for (; started < n; ++started) threads.emplace_back(run, started);
  } catch (...) {
    // Out of threads or memory: the rest run here.
  }
  run(0);
  for (int i = started; i < n; ++i) run(i);
  for (std::thread& t : threads) t.join();
  // The lowest index wins, not the earliest throw.
  for (const std::exception_ptr& e : errors)
    if (e) std::rethrow_exception(e);
}

}  // namespace platform
