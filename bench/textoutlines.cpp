// Converting texts to outlines, as every redraw does once per text entity and dimension.
#include <benchmark/benchmark.h>

#include "kernel/modText.h"

namespace {

void Convert(benchmark::State& state, const char* text) {
  fonts::TextContext dc;
  for (auto _ : state) {
    modText::TextToOutlines("Arial", 100, fonts::FW_NORMAL, 0, 100, &dc, text);
    benchmark::DoNotOptimize(modText::dblOutlineX.data());
  }
  state.counters["points"] = double(modText::dblOutlineX.size());
}

BENCHMARK_CAPTURE(Convert, dimension_value, "2500.75");
BENCHMARK_CAPTURE(Convert, sentence, "The quick brown fox jumps over the lazy dog 0123456789");

}  // namespace
