#pragma once
// The grid and sheet border of a paint, free of any widget: which strokes, in world units,
// and the two colours of the grid palette.
#include <cstdint>
#include <functional>

#include "canvas/canvasMapping.h"
#include "platform/gdi.h"

namespace canvas {

// With this many spacings or more across either visible side no grid is drawn.
constexpr double kGridDensityLimit = 250;

// The largest multiple of spacing not greater than edge (spacing > 0).
double GridStart(double edge, double spacing);

struct GridSpec {
  DisplayRect view;       // the visible world rectangle
  double spaceX = 0;      // world units
  double spaceY = 0;
  std::int32_t type = 0;  // 0 lines, any other value dots
};

// Whether a grid is drawn at all: spacings above zero and within the density limit.
bool GridVisible(const GridSpec& grid);

using WorldStroke = std::function<void(double x1, double y1, double x2, double y2)>;

// Calls stroke for every grid line (type 0) or two-pixel dot (other types) over the whole
// visible area. A spacing of zero or less, or the density limit, means no grid: returns
// false and calls nothing.
bool ForEachGridStroke(const GridSpec& grid, const WorldStroke& stroke);

// The four sides of a sheet of w x h world units from the origin.
void ForEachBorderStroke(double w, double h, const WorldStroke& stroke);

// Entry 0 (grid) and entry 1 (border) of the grid palette, as 0x00BBGGRR colours.
struct GridColours {
  gdi::COLORREF grid = 0;
  gdi::COLORREF border = 0;
};
GridColours GridPaletteColours(std::int32_t gridType, std::int32_t backColor);

}  // namespace canvas
