#pragma once
#include <array>

// A point of the geometry kernel: x, y, z in millimetres of the drawn object, y upward.
using Point = std::array<double, 3>;
