// clsDrgEntity drawing onto the canvas: lines, rectangles, circles and arcs.
#include <cmath>

#include "canvas/ctlDrawing.h"
#include "kernel/modCalcs.h"
#include "entitydraw/clsDrgEntity_draw.h"

namespace entityDraw {

namespace {

// The four quadrant points of the circle of radius r about P1, east, north, west, south.
struct Quadrants {
  // Index i names the same quadrant in both arrays. It is also the bit number in SweptQuadrants
  // and the offset of the snap number in DrawCircle and DrawArc, so the order must change in all
  // of them or in none.
  double x[4], y[4];
  // Worked in stored coordinates: P1 at (10, 5) with r = 2 gives (12, 5), (10, 7), (8, 5) and (10,
  // 3).
  Quadrants(const clsDrgEntity& e, double r)
      : x{e.dblP1X + r, e.dblP1X, e.dblP1X - r, e.dblP1X}, y{e.dblP1Y, e.dblP1Y + r, e.dblP1Y, e.dblP1Y - r} {}
};

}  // namespace

void DrawLine(const Frame& f) {
  clsDrgEntity& e = f.e;
  const double mx = (e.dblP1X + e.dblP2X) * 0.5, my = (e.dblP1Y + e.dblP2Y) * 0.5;
  f.canvas.DrawLine(e.lngDrawnID, f.pen, e.intLineStyle, 0, f.t.X(e.dblP1X), f.t.Y(e.dblP1Y), f.t.X(e.dblP2X),
                    f.t.Y(e.dblP2Y), e.dblLeftExtent, e.dblRightExtent, e.dblBottomExtent, e.dblTopExtent);
  f.Snap(1, e.dblP1X, e.dblP1Y, kSnapEnd, "End");
  f.Snap(2, e.dblP2X, e.dblP2Y, kSnapEnd, "End");
  f.Snap(3, mx, my, kSnapMid, "Mid");
  if (!f.grips) return;
  f.Grip(1, e.dblP1X, e.dblP1Y, false);
  f.Grip(2, e.dblP2X, e.dblP2Y, false);
  f.Grip(3, mx, my, true);
}

// The box outline (x[i], y[i]) -> (x[i+1], y[i+1]) of a rectangle or a picture, its extents
// the box of the four edges.
void DrawOutline(const Frame& f, const double (&x)[4], const double (&y)[4], int16_t style) {
  clsDrgEntity& e = f.e;
  // Each DrawLine call reports the extents of one edge into box, and Take gathers them before the
  // next edge uses the same four variables. Passing the entity's fields directly would not collect
  // the four edges.
  Coverage box;
  for (int i = 0; i < 4; ++i) {
    // Wraps from corner 3 back to corner 0, which closes the outline.
    const int j = (i + 1) % 4;
    f.canvas.DrawLine(e.lngDrawnID, f.pen, style, 0, f.t.X(x[i]), f.t.Y(y[i]), f.t.X(x[j]), f.t.Y(y[j]), box.l,
                      box.r, box.b, box.t);
    box.Take();
  }
  box.WriteTo(e);
}

// The corner and side-middle snaps of a rectangle or picture, from P1 and P2 as stored.
void BoxSnaps(const Frame& f) {
  const clsDrgEntity& e = f.e;
  // P1 and P2 are opposite corners in either order, so the snap numbers follow the points and not
  // left or right. With P1 at (0, 10) and P2 at (6, 0), snap 2 is (6, 10), snap 5 is (0, 5) and
  // snap 7 is (3, 10).
  const double mx = (e.dblP1X + e.dblP2X) * 0.5, my = (e.dblP1Y + e.dblP2Y) * 0.5;
  f.Snap(1, e.dblP1X, e.dblP1Y, kSnapEnd, "End");
  f.Snap(2, e.dblP2X, e.dblP1Y, kSnapEnd, "End");
  f.Snap(3, e.dblP2X, e.dblP2Y, kSnapEnd, "End");
  f.Snap(4, e.dblP1X, e.dblP2Y, kSnapEnd, "End");
  f.Snap(5, e.dblP1X, my, kSnapMid, "Mid");
  f.Snap(6, e.dblP2X, my, kSnapMid, "Mid");
  f.Snap(7, mx, e.dblP1Y, kSnapMid, "Mid");
  f.Snap(8, mx, e.dblP2Y, kSnapMid, "Mid");
}

void DrawRectangle(const Frame& f) {
  const clsDrgEntity& e = f.e;
  // Neighbouring entries must be neighbouring corners, or DrawOutline would draw diagonals. The
  // same order makes grips 1 to 4 coincide with snaps 1 to 4.
  const double x[4] = {e.dblP1X, e.dblP2X, e.dblP2X, e.dblP1X};
  const double y[4] = {e.dblP1Y, e.dblP1Y, e.dblP2Y, e.dblP2Y};
  DrawOutline(f, x, y, e.intLineStyle);
  BoxSnaps(f);
  if (!f.grips) return;
  for (int i = 0; i < 4; ++i) f.Grip(i + 1, x[i], y[i], false);
  f.Grip(5, (e.dblP1X + e.dblP2X) * 0.5, (e.dblP1Y + e.dblP2Y) * 0.5, true);
}

void DrawCircle(const Frame& f) {
  clsDrgEntity& e = f.e;
  const double r = Radius(e);
  // The one point serves as both start and end of the arc, which is how a full circle is drawn.
  const double sx = f.t.X(e.dblP2X), sy = f.t.Y(e.dblP2Y);
  f.canvas.DrawArc(e.lngDrawnID, f.pen, e.intLineStyle, 0, f.t.X(e.dblP1X), f.t.Y(e.dblP1Y), sx, sy, sx, sy,
                   e.dblLeftExtent, e.dblRightExtent, e.dblBottomExtent, e.dblTopExtent);
  f.Snap(1, e.dblP1X, e.dblP1Y, kSnapCen, "Cen", false);
  const Quadrants q(e, r);
  for (int i = 0; i < 4; ++i) f.Snap(2 + i, q.x[i], q.y[i], kSnapQuad, "Quad");
  if (!f.grips) return;
  f.Grip(1, e.dblP1X, e.dblP1Y, true);
  f.Grip(2, e.dblP2X, e.dblP2Y, false);
}

// Returns a mask with bit i set when quadrant i lies on the arc from P2 to end. The end is a
// parameter so that it need not be the stored P3.
std::uint8_t SweptQuadrants(const clsDrgEntity& e, const Point& end, double r) {
  const Point c{e.dblP1X, e.dblP1Y, 0}, s{e.dblP2X, e.dblP2Y, 0};
  // Start and end that coincide mean a full circle, so the sweep test is bypassed and the mask
  // becomes 15.
  const bool full = modCalcs::IsNearlyEqual(modCalcs::Distance(e.dblP2X, e.dblP2Y, end[0], end[1]), 0, 0.00001);
  const Quadrants q(e, r);
  const modCalcs::SweepTest sweep(s, c, end);
  std::uint8_t bits = 0;
  for (int i = 0; i < 4; ++i)
    if (full || sweep.Contains({q.x[i], q.y[i], 0})) bits = std::uint8_t(bits | 1u << i);
  return bits;
}

void DrawArc(const Frame& f) {
  clsDrgEntity& e = f.e;
  const double r = EndOntoCircle(e, f.arc != nullptr ? &f.arc->end : nullptr);  // the start fixes the radius
  f.canvas.DrawArc(e.lngDrawnID, f.pen, e.intLineStyle, 0, f.t.X(e.dblP1X), f.t.Y(e.dblP1Y), f.t.X(e.dblP2X),
                   f.t.Y(e.dblP2Y), f.t.X(e.dblP3X), f.t.Y(e.dblP3Y), e.dblLeftExtent, e.dblRightExtent,
                   e.dblBottomExtent, e.dblTopExtent);
  f.Snap(1, e.dblP1X, e.dblP1Y, kSnapCen, "Cen", false);
  f.Snap(2, e.dblP2X, e.dblP2Y, kSnapEnd, "End");
  f.Snap(3, e.dblP3X, e.dblP3Y, kSnapEnd, "End");
  // A mask supplied with the frame saves the sweep test; otherwise it is worked out from P3 as it
  // stands after EndOntoCircle.
  const std::uint8_t swept = f.arc != nullptr ? f.arc->quadrants : SweptQuadrants(e, {e.dblP3X, e.dblP3Y, 0}, r);
  const Quadrants q(e, r);
  // Snap numbers stay tied to the quadrant even when some are left out: a mask of 5 gives snaps 4
  // (east) and 6 (west), and no 5 or 7.
  for (int i = 0; i < 4; ++i)
    if ((swept >> i & 1) != 0) f.Snap(4 + i, q.x[i], q.y[i], kSnapQuad, "Quad");
  if (!f.grips) return;
  f.Grip(1, e.dblP1X, e.dblP1Y, true);
  f.Grip(2, e.dblP2X, e.dblP2Y, false);
  f.Grip(3, e.dblP3X, e.dblP3Y, false);
}

}  // namespace entityDraw
