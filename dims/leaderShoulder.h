#pragma once
// The horizontal shoulder that radial and diameter dimensions end in at the dimension point.
#include <cstdint>

#include "kernel/Point.h"

namespace modDims {

// The shoulder's end: dblDimExt to the right of d when d is not left of the arrow point a
// (the caption then starts at its point, justification 0), else to the left (ends at it, 2).
Point ShoulderEnd(const Point& d, const Point& a, double dblDimExt, int16_t& intJustX);

}  // namespace modDims
