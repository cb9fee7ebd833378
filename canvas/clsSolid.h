#pragma once
// A filled polygon the canvas paints under its display lists.
#include <cstdint>
#include <vector>

struct clsSolid {
  std::int32_t lngEntID = 0;
  std::int16_t intColour = 0;  // pen index 0..19
  std::int16_t intLayer = 0;
  std::vector<double> pntArray;  // corners x0, y0, x1, y1, ... in world units
};
