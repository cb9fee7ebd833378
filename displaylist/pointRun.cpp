#include "displaylist/pointRun.h"

#include <algorithm>
#include <cstring>

namespace vyntra {

namespace {

// Four lanes at a time (SSE2 on x86-64; the compiler splits them where there is no such unit).
using Lanes = std::int32_t __attribute__((vector_size(16)));
constexpr std::size_t kLanes = 4;

// The lanes' minimum and maximum take one instruction from SSE4.1 on, four before it.
#if defined(__x86_64__)
#define KV_MINMAX_CLONES __attribute__((target_clones("sse4.1", "default")))
#else
#define KV_MINMAX_CLONES
#endif

Lanes Load(const std::int32_t* p) {
  Lanes v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

bool AnyLane(Lanes v) {
  std::uint64_t halves[2];
  std::memcpy(halves, &v, sizeof halves);
  return (halves[0] | halves[1]) != 0;
}

}  // namespace

std::size_t RunWithoutRepeats(const std::int32_t* xs, const std::int32_t* ys, std::size_t limit) {
  // Point m - 1 through pointers one point back: m - 1 itself would wrap round at m = 0.
  const std::int32_t* const xsBefore = xs - 1;
  const std::int32_t* const ysBefore = ys - 1;
  std::size_t m = 0;
  for (; m + kLanes <= limit; m += kLanes) {
    const Lanes same = (Load(xs + m) == Load(xsBefore + m)) & (Load(ys + m) == Load(ysBefore + m));
    if (AnyLane(same)) break;
  }
  while (m < limit && (xs[m] != xsBefore[m] || ys[m] != ysBefore[m])) ++m;
  return m;
}

KV_MINMAX_CLONES void CopyWidening(const std::int32_t* xs, const std::int32_t* ys, std::size_t n, std::uint32_t* out,
                  std::int32_t& minX, std::int32_t& maxX, std::int32_t& minY, std::int32_t& maxY) {
  minX = std::min(minX, xs[-1]), maxX = std::max(maxX, xs[-1]);
  minY = std::min(minY, ys[-1]), maxY = std::max(maxY, ys[-1]);
  std::size_t i = 0;
  if (n >= kLanes) {
    Lanes lowX = Load(xs), highX = lowX, lowY = Load(ys), highY = lowY;
    for (; i + kLanes <= n; i += kLanes) {
      const Lanes x = Load(xs + i), y = Load(ys + i);
      lowX = x < lowX ? x : lowX, highX = x > highX ? x : highX;
      lowY = y < lowY ? y : lowY, highY = y > highY ? y : highY;
      // x0 y0 x1 y1 and x2 y2 x3 y3 (lanes 4 to 7 are y's).
      const Lanes first = __builtin_shufflevector(x, y, 0, 4, 1, 5);
      const Lanes second = __builtin_shufflevector(x, y, 2, 6, 3, 7);
      std::memcpy(out + 2 * i, &first, sizeof first);
      std::memcpy(out + 2 * i + kLanes, &second, sizeof second);
    }
    for (std::size_t l = 0; l < kLanes; ++l) {
      minX = std::min(minX, lowX[l]), maxX = std::max(maxX, highX[l]);
      minY = std::min(minY, lowY[l]), maxY = std::max(maxY, highY[l]);
    }
  }
  for (; i < n; ++i) {
    minX = std::min(minX, xs[i]), maxX = std::max(maxX, xs[i]);
    minY = std::min(minY, ys[i]), maxY = std::max(maxY, ys[i]);
    out[2 * i] = static_cast<std::uint32_t>(xs[i]);
    out[2 * i + 1] = static_cast<std::uint32_t>(ys[i]);
  }
}

}  // namespace vyntra
