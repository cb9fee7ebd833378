#pragma once
// Page coordinates held to what a page can show: a mapping that can put anything on a
// page at all, and segments and polygons in page twips (y down) cut to a window far around
// the page, so that far coordinates never reach the device and nothing on the page moves.
#include <cstdint>
#include <vector>

#include "output/pageMapping.h"

namespace printPage {

// A rectangle in page twips; its edges count as inside.
struct Window {
  double left = 0, top = 0, right = 0, bottom = 0;
};

// A mapping whose scales are normal positive numbers and whose offsets are finite: one
// that puts a drawing's points at distinct places on the page.
bool Usable(const Mapping& m);

// The page of w x h twips.
Window PageOf(double w, double h);
// The window that drawing is cut to: page coordinates within 2^30 twips (about 19 km) of the
// page's corner, which the device takes as they are; only points beyond it are cut.
Window DrawingWindow();

inline bool Inside(const Window& r, double x, double y) {
  return x >= r.left && x <= r.right && y >= r.top && y <= r.bottom;
}

// Cuts the segment to the window in place; false when nothing of it lies inside (or a
// coordinate is not a finite number).
bool ClipSegment(const Window& r, double& x0, double& y0, double& x1, double& y1);

// True when a segment (already cut to a window) has length and meets the page.
bool SegmentMeets(const Window& page, double x0, double y0, double x1, double y1);

// One closed polygon cut to the window (each edge of the window in turn); the even-odd fill
// of contours cut one by one is unchanged inside the window. Fewer than 3 points out: nothing
// left. Points with a coordinate that is not finite leave nothing.
void ClipPolygon(const Window& r, const double* xs, const double* ys, std::size_t n, std::vector<double>& outX,
                 std::vector<double>& outY);

}  // namespace printPage
