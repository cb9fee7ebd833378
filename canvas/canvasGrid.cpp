#include "canvas/canvasGrid.h"

#include <cmath>

namespace canvas {

double GridStart(double edge, double spacing) {
  // By division, so a view far from the origin costs what one near it does.
  double start = std::floor(edge / spacing) * spacing;
  if (start > edge) start -= spacing;
  return start;
}

bool GridVisible(const GridSpec& grid) {
  const DisplayRect& v = grid.view;
  return grid.spaceX > 0 && grid.spaceY > 0 && v.width / grid.spaceX < kGridDensityLimit &&
         v.height / grid.spaceY < kGridDensityLimit;
}

bool ForEachGridStroke(const GridSpec& grid, const WorldStroke& stroke) {
  const DisplayRect& v = grid.view;
  if (!GridVisible(grid)) return false;
  const double x0 = GridStart(v.left, grid.spaceX);
  const double y0 = GridStart(v.bottom, grid.spaceY);
  // Each line from its index, not by repeated addition, so no drift builds up.
  auto xAt = [&](long i) { return x0 + double(i) * grid.spaceX; };
  auto yAt = [&](long i) { return y0 + double(i) * grid.spaceY; };
  // Bounded by the density limit too: far from the origin a spacing may vanish in rounding.
  const long nx = long(v.width / grid.spaceX) + 2, ny = long(v.height / grid.spaceY) + 2;
  if (grid.type == 0) {
    for (long i = 0; i <= nx && xAt(i) <= v.right; ++i) stroke(xAt(i), v.bottom, xAt(i), v.top);
    for (long j = 0; j <= ny && yAt(j) <= v.top; ++j) stroke(v.left, yAt(j), v.right, yAt(j));
    return true;
  }
  const double half = 1 / v.pixelsPerUnit;  // one pixel either side of the point
  for (long i = 0; i <= nx && xAt(i) <= v.right; ++i)
    for (long j = 0; j <= ny && yAt(j) <= v.top; ++j) stroke(xAt(i) - half, yAt(j), xAt(i) + half, yAt(j));
  return true;
}

void ForEachBorderStroke(double w, double h, const WorldStroke& stroke) {
  stroke(0, 0, 0, h);
  stroke(0, h, w, h);
  stroke(w, h, w, 0);
  stroke(w, 0, 0, 0);
}

GridColours GridPaletteColours(std::int32_t gridType, std::int32_t backColor) {
  if (gridType == 0) {
    if (backColor == 0) return {0x444444, 0xFFFFFF};
    if (backColor == 1) return {0xE0E0E0, 0x000000};
    return {0, 0};
  }
  if (backColor == 0) return {0xFFFFFF, 0xFFFFFF};
  return {0, 0};
}

}  // namespace canvas
