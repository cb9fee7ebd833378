// clsDrgEntity: drawing onto the canvas, the frame every type shares (working pens,
// dispatch, error trap) and the helpers of the branches.
#include <algorithm>
#include <cmath>
#include <limits>

#include "canvas/ctlDrawing.h"
#include "kernel/modCalcs.h"
#include "entitydraw/clsDrgEntity_draw.h"
#include "platform/Error.h"
#include "platform/ui/trap.h"

namespace entityDraw {

// Takes a stored point and transforms it, so a coordinate that overflows raises before anything is
// registered.
void Frame::Snap(int32_t id, double x, double y, int32_t type, canvas::LiteralCaption caption,
                 bool entityGroup) const {
  canvas.AddSnap(e.lngDrawnID, id, t.X(x), t.Y(y), type, caption, entityGroup);
}

// The point is passed on as it is; transforming it here would apply offset and scale twice. These
// snaps are always in the entity's group.
void Frame::SnapAt(int32_t id, const Point& p, int32_t type, canvas::LiteralCaption caption) const {
  canvas.AddSnap(e.lngDrawnID, id, p[0], p[1], type, caption, true);
}

// Does not test the frame's grips flag, so a caller that is to respect it checks it first.
void Frame::Grip(int32_t id, double x, double y, bool move) const {
  canvas.AddGrip(e.lngDrawnID, id, t.X(x), t.Y(y), move ? kMoveGrip : kPointGrip, move ? kMovePen : kPointPen,
                 true);
}

// NaN marks a side the canvas has not written; zero would not do, being a valid extent.
void Coverage::Blank() { l = r = b = t = std::numeric_limits<double>::quiet_NaN(); }

// A box with even one side unwritten is ignored. The first full box is copied, not joined with the
// initial zeros: boxes from 5 to 8 and 2 to 6 give 2 to 8, where starting from zero would give 0
// to 8. Blanking at the end keeps one call's box from being counted again for the next.
void Coverage::Take() {
  if (!std::isnan(l) && !std::isnan(r) && !std::isnan(b) && !std::isnan(t)) {
    if (!any_) {
      left_ = l, right_ = r, bottom_ = b, top_ = t;
      any_ = true;
    } else {
      left_ = std::min(left_, l), right_ = std::max(right_, r);
      bottom_ = std::min(bottom_, b), top_ = std::max(top_, t);
    }
  }
  Blank();
}

void Coverage::WriteTo(clsDrgEntity& e) const {
  if (!any_) return;
  e.dblLeftExtent = left_, e.dblRightExtent = right_, e.dblBottomExtent = bottom_, e.dblTopExtent = top_;
}

// Height 2, scale 10 and width factor 0.5 give size 20 and width 10.
TextValues TextValuesOf(clsDrgEntity& e, double scale) {
  if (e.strFont.empty()) e.strFont = "Arial";
  return {e.strFont, e.dblHeight * scale, e.dblHeight * scale * e.dblWidthFactor, e.blnBold ? 700 : 400,
          uint8_t(e.blnItalic ? 1 : 0)};
}

Point TextLinePoint(const clsDrgEntity& e, const Point& base, double scale, int line) {
  return modCalcs::QelPolar(base, (e.dblRotation - 90) * modCalcs::DegToRad(), line * e.dblHeight * 1.5 * scale);
}

double Radius(const clsDrgEntity& e) {
  const double dx = e.dblP2X - e.dblP1X, dy = e.dblP2Y - e.dblP1Y;
  return std::sqrt(dx * dx + dy * dy);
}

Point Settled(const Point& stored, const Point& computed, const Point& centre, double size) {
  // The file keeps 15 significant digits, a rounding of up to about 23 units in the last
  // place of each coordinate; the centre, the size and the point each carry it, and the step
  // adds its own. A point within that of where the step puts it is taken as already there.
  constexpr double kRounding = 256 * std::numeric_limits<double>::epsilon();
  // The tolerance follows the largest magnitude involved, since a small circle far from the origin
  // carries the rounding of its large coordinates. At a magnitude of 1000 it is about 5.7e-11.
  const double scale = std::max({std::fabs(centre[0]), std::fabs(centre[1]), std::fabs(size),
                                 std::fabs(computed[0]), std::fabs(computed[1])});
  const double tol = kRounding * scale;
  // Both coordinates must be within the tolerance; a NaN fails the comparison and gives the
  // computed point.
  if (std::fabs(stored[0] - computed[0]) <= tol && std::fabs(stored[1] - computed[1]) <= tol)
    return {stored[0], stored[1], 0};
  return computed;
}

// With P1 (0, 0), P2 (5, 0) and P3 (0, 8) the radius is 5 and the end comes out at (0, 5).
Point EndOnCircle(const clsDrgEntity& e) {
  const Point c{e.dblP1X, e.dblP1Y, 0}, end{e.dblP3X, e.dblP3Y, 0};
  const double r = Radius(e);
  return Settled(end, modCalcs::QelPolar(c, modCalcs::QelAngle(c, end), r), c, r);
}

// A known end must come from the entity's present points, as it is stored unchecked. The radius
// depends on P1 and P2 alone, so moving P3 first does not alter it.
double EndOntoCircle(clsDrgEntity& e, const Point* known) {
  const Point end = known != nullptr ? *known : EndOnCircle(e);
  e.dblP3X = end[0], e.dblP3Y = end[1];
  return Radius(e);
}

// The outermost entity has depth 0, so depths up to kMaxSymbolDepth - 1 pass and kMaxSymbolDepth
// itself raises.
void CheckSymbolDepth(int depth) {
  if (depth >= entityRanges::kMaxSymbolDepth)
    platform::Raise(platform::ErrNo::Overflow,
                    "Symbols nest deeper than " + std::to_string(entityRanges::kMaxSymbolDepth) + " levels");
}

// Highlighting replaces both pens in the frame only; the entity's stored colours stay unchanged.
// The frame refers to the canvas and the entity, so a branch that adjusts the entity, such as
// EndOntoCircle, changes the stored one.
void DrawEntity(ctlDrawing& canvas, clsDrgEntity& e, const Transform& t, bool suppressGrips, bool highlighted,
                int depth, const ArcWork* arc) {
  platform::TrapVoid("clsDrgEntity", "DrawMeDrawing", [&] {
    const Frame f{canvas, e, t, !suppressGrips, highlighted ? kHighlightPen : e.intColour,
                  highlighted ? kHighlightPen : int16_t(e.intDimTextCol), depth, arc};
    switch (e.intEntityType) {
      case entArc: return DrawArc(f);
      case entCircle: return DrawCircle(f);
      case entLine: return DrawLine(f);
      case entRectangle: return DrawRectangle(f);
      case entEllipse: return DrawEllipse(f);
      case entImage: return DrawImage(f);
      case entSymbol: return DrawSymbol(f);
      case entText: return DrawText(f);
      case entLinearDim:
      case entRadialDim:
      case entAngularDim:
      case entLeaderArrow:
      case entDoubleArrow:
      case entDiameterDim: return DrawDimension(f);
      default: return;  // no other type is drawn
    }
  });
}

}  // namespace entityDraw

// Starts at symbol depth 0 with no arc work prepared. Offsets are added before scaling: x 5 with
// offset 10 and scale 2 lands at 30.
void clsDrgEntity::DrawMeDrawing(ctlDrawing& picDrawing, double dblXOff, double dblYOff, double dblScale,
                                 bool blnSurpressGirps, bool blnHilighted) {
  entityDraw::DrawEntity(picDrawing, *this, {dblXOff, dblYOff, dblScale}, blnSurpressGirps, blnHilighted, 0);
}
