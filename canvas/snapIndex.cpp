/*
 * Supplies the grid's finiteness tests, its coordinate-to-cell mapping and its reset.
 */
#include "canvas/snapIndex.h"

#include <cmath>

namespace canvas {

bool PointIndex::Bounded(double x0, double y0, double x1, double y1) { return Finite(x0, y0) && Finite(x1, y1); }

bool PointIndex::Finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

std::int32_t PointIndex::Cell(double v, double min, double size) {
  const double c = std::floor((v - min) / size);
  // Written negated so that a NaN quotient also ends here; the cast below needs a number that
  // fits.
  if (!(c > -1e9)) return -1000000000;
  if (!(c < 1e9)) return 1000000000;
  return static_cast<std::int32_t>(c);
}

void PointIndex::Forget() const {
  built_ = 0;
  odd_.clear();
  cells_.clear();
  placed_.clear();
  side_ = 0;
}

}  // namespace canvas
