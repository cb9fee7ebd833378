#pragma once
// Work split over a few threads that start and end with the call.
#include <functional>

namespace platform {

// Runs f(0) .. f(n - 1), each on a thread of its own but f(0) on the calling thread, and
// returns when all have ended; then rethrows the first exception any of them threw. A
// thread that cannot be started leaves its f to the calling thread.
void RunOnThreads(int n, const std::function<void(int)>& f);

}  // namespace platform
