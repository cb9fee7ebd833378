#pragma once
// Reporting of a benchmark that times two sides doing the same work in one loop: each
// side's mean time per iteration, their ratio and the core count.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

namespace benchsupport {

inline double Seconds(std::chrono::steady_clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Counters "<first>_<unit>", "<second>_<unit>" (time per iteration times perSecond), "ratio"
// (first over second) and "nproc".
inline void ReportSideBySide(benchmark::State& state, const std::string& first,
                             std::chrono::steady_clock::duration firstTime, const std::string& second,
                             std::chrono::steady_clock::duration secondTime, const std::string& unit = "ms",
                             double perSecond = 1000) {
  const double n = double(state.iterations());
  state.counters[first + "_" + unit] = Seconds(firstTime) * perSecond / n;
  state.counters[second + "_" + unit] = Seconds(secondTime) * perSecond / n;
  state.counters["ratio"] = Seconds(firstTime) / Seconds(secondTime);
  state.counters["nproc"] = double(std::thread::hardware_concurrency());
}

}  // namespace benchsupport
