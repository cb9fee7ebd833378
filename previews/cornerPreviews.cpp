#include "previews/cornerPreviews.h"

#include <cmath>

#include "canvas/ctlDrawing.h"
#include "engine/engineState.h"
#include "kernel/intersections.h"
#include "kernel/planeGeometry.h"
#include "model/clsDrgEntity.h"
#include "previews/previewSupport.h"

namespace modDynamics {
namespace {

using modCalcs::DegToRad;
using modCalcs::QelAngle;
using modCalcs::QelDist;
using modCalcs::QelPolar;
using modDrawing::engine;

// The radius of the small circle that picks the sides, and the size each call starts from.
constexpr double kSmallRadius = 0.1;

Point Crossing(const Point& p1, const Point& p2, const Point& p3, const Point& p4) {
  Point o{0, 0, 0};
  modCalcs::QelIntLineLine(p1, p2, p3, p4, o);
  return o;
}

Point P1(const clsDrgEntity& e) { return {e.dblP1X, e.dblP1Y, 0}; }
Point P2(const clsDrgEntity& e) { return {e.dblP2X, e.dblP2Y, 0}; }

// The side of the line a -> b that c lies on; on the line the side kept from the last
// call, +1 when there is none yet. The side found is kept.
double SideOf(const Point& a, const Point& b, const Point& c, double& kept) {
  double s = modCalcs::QelPntSideLine(a, b, c);
  if (s == 0) s = kept != 0 ? kept : 1;
  kept = s;
  return s;
}

// True when t lies on the part a-x of a line or on the part b-x; a part that has no length
// (the line ends at x) does not count.
bool OnLineBody(const Point& a, const Point& b, const Point& x, const Point& t) {
  auto onPart = [&](const Point& end) {
    return !modCalcs::IsNearlyEqual(QelDist(end, x), 0, 0.00001) && modCalcs::QelPerpPntOnLine(end, x, t);
  };
  return onPart(a) || onPart(b);
}

void SetPoint(double& x, double& y, const Point& p) { x = p[0], y = p[1]; }

// A linear annotation dimension, aligned, showing the distance it measures.
void DrawLinearAnnotation(const Point& p1, const Point& p2, const Point& p3) {
  clsDrgEntity dim;  // temporary: takes an id, never joins the document
  AnnotationStyle(dim, modDrawing::cmdLinearDimension, ViewWidth());
  SetPoint(dim.dblP1X, dim.dblP1Y, p1);
  SetPoint(dim.dblP2X, dim.dblP2Y, p2);
  SetPoint(dim.dblP3X, dim.dblP3Y, p3);
  dim.dblRotation = -1;
  dim.DrawMeDynamic(PreviewCanvas(), 0, 0, 1);
}

}  // namespace

Corner PickedCorner() {
  const clsDrgEntity& first = Required(engine.objFirstLine);
  const clsDrgEntity& second = Required(engine.objSecondLine);
  Corner k;
  k.A1 = P1(first), k.B1 = P2(first);
  k.A2 = P1(second), k.B2 = P2(second);
  k.theta1 = QelAngle(k.A1, k.B1);
  k.theta2 = QelAngle(k.A2, k.B2);
  k.X = Crossing(k.A1, k.B1, k.A2, k.B2);
  return k;
}

Tangency OffsetConstruction(const Corner& k, double r, double s1, double s2) {
  const double n1 = k.theta1 + 90 * DegToRad();
  const double n2 = k.theta2 + 90 * DegToRad();
  Tangency t;
  t.Z = Crossing(QelPolar(k.A1, n1, s1 * r), QelPolar(k.B1, n1, s1 * r), QelPolar(k.A2, n2, s2 * r),
                 QelPolar(k.B2, n2, s2 * r));
  t.T1 = Crossing(t.Z, QelPolar(t.Z, n1, r), k.A1, k.B1);
  t.T2 = Crossing(t.Z, QelPolar(t.Z, n2, r), k.A2, k.B2);
  return t;
}

double CursorRadius(const Corner& k, const Point& c) {
  double s1 = SideOf(k.A1, k.B1, c, engine.dblLineSide1);
  double s2 = SideOf(k.A2, k.B2, c, engine.dblLineSide2);

  // The small circle must touch both lines on their bodies: the offset of one line moves
  // the tangent point on the other, so each side is checked through the other line.
  const Tangency small = OffsetConstruction(k, kSmallRadius, s1, s2);
  if (!OnLineBody(k.A2, k.B2, k.X, small.T2)) engine.dblLineSide1 = s1 = -s1;
  if (!OnLineBody(k.A1, k.B1, k.X, small.T1)) engine.dblLineSide2 = s2 = -s2;
  const Point z = OffsetConstruction(k, kSmallRadius, s1, s2).Z;

  // The circle on the bisector through X and z that touches the nearer line at C's foot.
  const Point f1 = Foot(k.A1, k.B1, c);
  const Point f2 = Foot(k.A2, k.B2, c);
  const bool second = QelDist(c, f2) <= QelDist(c, f1);
  const Point& f = second ? f2 : f1;
  const double theta = second ? k.theta2 : k.theta1;
  const Point centre = Crossing(z, k.X, f, QelPolar(f, theta + 90 * DegToRad(), 1));
  return QelDist(centre, f);
}

void ArcEnds(const Tangency& t, Point& start, Point& end) {
  // Counter-clockwise the short way round.
  const bool fromT1 = modCalcs::QelPntSideLine(t.Z, t.T1, t.T2) == 1;
  start = fromT1 ? t.T1 : t.T2;
  end = fromT1 ? t.T2 : t.T1;
}

bool Drawable(const Point& p) { return PreviewCanvas().Drawable(p[0], p[1]); }

bool FilletDrawable(const Tangency& t, double r) {
  return Drawable({t.Z[0] - r, t.Z[1] - r, 0}) && Drawable({t.Z[0] + r, t.Z[1] + r, 0}) && Drawable(t.T1) &&
         Drawable(t.T2);
}

bool Apart(const Point& a, const Point& b) {
  return std::abs(b[0] - a[0]) >= modCalcs::AxisTolerance || std::abs(b[1] - a[1]) >= modCalcs::AxisTolerance;
}

bool FilletResolvable(const Tangency& t) { return Apart(t.Z, t.T1) && Apart(t.Z, t.T2); }

void FilletValues(const Corner& k, const Point& c) {
  engine.dblFilletRadius = CursorRadius(k, c);
  if (DistanceTyped()) engine.dblFilletRadius = OfferDistance(engine.dblFilletRadius);
}

void DynamicFillet(double& dblXPos, double& dblYPos) {
  engine.dblFilletRadius = kSmallRadius;
  const Corner k = PickedCorner();
  FilletValues(k, {dblXPos, dblYPos, 0});

  const double r = engine.dblFilletRadius;
  if (!(r > 0)) return;  // no fillet: nothing to draw
  const Tangency t = OffsetConstruction(k, r, engine.dblLineSide1, engine.dblLineSide2);
  // Out of the canvas's reach, or too small to tell from the corner: nothing to draw.
  if (!FilletDrawable(t, r) || !FilletResolvable(t)) return;
  Point start, end;
  ArcEnds(t, start, end);
  PreviewCanvas().DrawDynamicArc(t.Z[0], t.Z[1], start[0], start[1], end[0], end[1]);
  if (!DistanceTyped()) return;

  clsDrgEntity dim;  // temporary: takes an id, never joins the document
  AnnotationStyle(dim, modDrawing::cmdRadialDimension, ViewWidth());
  SetPoint(dim.dblP1X, dim.dblP1Y, t.Z);
  SetPoint(dim.dblP2X, dim.dblP2Y, start);
  SetPoint(dim.dblP3X, dim.dblP3Y, end);
  SetPoint(dim.dblP4X, dim.dblP4Y, QelPolar(t.Z, QelAngle(t.Z, k.X), 0.1 * r));
  dim.dblRotation = -1;
  dim.DrawMeDynamic(PreviewCanvas(), 0, 0, 1);
}

ChamferSize ChamferValues(const Point& c) {
  if (engine.intCommandStep == 2) {
    engine.dblChamferDist1 = engine.dblChamferDist2 = kSmallRadius;
    const Corner k = PickedCorner();
    engine.dblChamferDist1 = CursorRadius(k, c);
    if (DistanceTyped()) engine.dblChamferDist1 = OfferDistance(engine.dblChamferDist1);
    const double d = engine.dblChamferDist2 = engine.dblChamferDist1;

    const Tangency t = OffsetConstruction(k, d, engine.dblLineSide1, engine.dblLineSide2);
    const Point e1 = QelPolar(k.X, QelAngle(k.X, t.T1), d);
    const Point e2 = QelPolar(k.X, QelAngle(k.X, t.T2), d);
    const bool secondNearer = QelDist(c, e2) <= QelDist(c, e1);
    engine.varCmdPoint1 = secondNearer ? e2 : e1;
    engine.varCmdPoint2 = secondNearer ? e1 : e2;
    engine.varCmdPoint3 = k.X;
    // Each end's direction is read from its tangent point: both must stand apart from X.
    const bool resolvable =
        !(d > 0) || (Apart(k.X, t.T1) && Apart(k.X, t.T2) && Apart(k.X, e1) && Apart(k.X, e2));
    return {d, e1, e2, Drawable(e1) && Drawable(e2), resolvable};
  }

  // The second end moves along its ray from the corner.
  const Point x = engine.varCmdPoint3;
  engine.dblChamferDist2 = QelDist(x, Foot(x, engine.varCmdPoint2, c));
  if (DistanceTyped()) engine.dblChamferDist2 = OfferDistance(engine.dblChamferDist2);
  const double d = engine.dblChamferDist2;
  // A size of none, or an end out of the canvas's reach or too near the corner to tell its
  // direction, keeps the second end where the last positive size put it.
  if (!(d > 0)) return {d, engine.varCmdPoint1, engine.varCmdPoint2};
  const Point moved = QelPolar(x, QelAngle(x, engine.varCmdPoint2), d);
  if (!Drawable(moved)) return {d, engine.varCmdPoint1, moved, false};
  if (!Apart(x, moved)) return {d, engine.varCmdPoint1, moved, true, false};
  engine.varCmdPoint2 = moved;
  return {d, engine.varCmdPoint1, engine.varCmdPoint2};
}

void DynamicChamfer(double& dblXPos, double& dblYPos) {
  const bool first = engine.intCommandStep == 2;
  const ChamferSize size = ChamferValues({dblXPos, dblYPos, 0});
  // No chamfer, none the canvas can draw, or one too small to tell from the corner.
  if (!(size.d > 0) || !size.drawable || !size.resolvable) return;
  PreviewCanvas().DrawDynamicLine(size.from[0], size.from[1], size.to[0], size.to[1]);
  if (!DistanceTyped()) return;
  const Point& x = engine.varCmdPoint3;
  if (first)
    DrawLinearAnnotation(engine.varCmdPoint1, x, x);
  else
    DrawLinearAnnotation(x, engine.varCmdPoint2, engine.varCmdPoint2);
}

}  // namespace modDynamics
