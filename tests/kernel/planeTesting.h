#pragma once
// Shared pieces of the geometry tests: pi, and a point of the plane as the tests write one.
#include <numbers>

#include "kernel/Point.h"

namespace kerneltest {

constexpr double kPi = std::numbers::pi;

inline Point At(double x, double y) { return Point{x, y, 0.0}; }

}  // namespace kerneltest
