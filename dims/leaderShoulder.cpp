/*
 * Extends the shoulder horizontally away from the arrow point and picks the matching caption
 * justification.
 */
#include "dims/leaderShoulder.h"

namespace modDims {

Point ShoulderEnd(const Point& d, const Point& a, double dblDimExt, int16_t& intJustX) {
  Point end = d;
  if (d[0] >= a[0]) {
    end[0] = d[0] + dblDimExt;
    intJustX = 0;
  } else {
    end[0] = d[0] - dblDimExt;
    intJustX = 2;
  }
  return end;
}

}  // namespace modDims
