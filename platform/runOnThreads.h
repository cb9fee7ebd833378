#pragma once
// Work split over a few threads that start and end with the call.
#include <algorithm>
#include <cstddef>
#include <deque>
#include <functional>
#include <future>
#include <system_error>

namespace platform {

// Runs f(0) .. f(n - 1), each on a thread of its own but f(0) on the calling thread, and
// returns when all have ended; then rethrows the first exception any of them threw. A
// thread that cannot be started leaves its f to the calling thread.
void RunOnThreads(int n, const std::function<void(int)>& f);

// Runs the tasks that next gives (an empty function when there are no more), each on a thread
// of its own, at most `ahead` at a time, and hands their results to take on the calling
// thread in the order next gave them; next is called on the calling thread too. A task's
// error is raised at its turn. Tasks still running are waited for before the call returns or
// raises. A thread that cannot be started leaves its task to the calling thread, at its turn.
template <class Result>
void InOrder(size_t ahead, const std::function<std::function<Result()>()>& next,
             const std::function<void(Result&)>& take) {
  std::deque<std::future<Result>> running;
  bool more = true;
  const auto start = [&] {
    std::function<Result()> task = next();
    if (!task) {
      more = false;
      return;
    }
    try {
      running.push_back(std::async(std::launch::async, task));
    } catch (const std::system_error&) {
      running.push_back(std::async(std::launch::deferred, std::move(task)));
    }
  };
  while (more && running.size() < std::max<size_t>(ahead, 1)) start();
  while (!running.empty()) {
    // get() waits for the task; a future still running is waited for by its destructor.
    Result result = running.front().get();
    running.pop_front();
    if (more) start();
    take(result);
  }
}

}  // namespace platform
