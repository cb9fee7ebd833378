/*
 * Derives the arrow points, feet and arc ends of dimensions from their defining points, without
 * drawing anything. RadialDimArrowPoint and RadialDimExtensionArc work in sequence: the first
 * reports an arrow beside the arc, the second bridges that gap.
 */
#include "dims/dimensionPoints.h"

#include <cmath>

#include "kernel/modCalcs.h"

namespace modDims {

using namespace modCalcs;

namespace {
// Start and end closer than this make the arc a full circle.
constexpr double kFullCircleTolerance = 1e-5;
}  // namespace

double LinearDimFeet(const Point& p1, const Point& p2, const Point& d, double dblDimAngle,
                   Point& foot1, Point& foot2) {
  // The comparison is exact, so -1 can't mean minus one degree; 359 gives that direction.
  double theta = dblDimAngle == -1 ? QelAngle(p1, p2) : dblDimAngle * DegToRad();
  Point along = QelPolar(d, theta, 1);
  QelPerp(d, along, p1, foot1);
  QelPerp(d, along, p2, foot2);
  return theta;
}

Point RadialDimArrowPoint(const Point& c, const Point& s, const Point& e, const Point& d,
                          bool& blnBesideArc) {
  blnBesideArc = false;
  double r = QelDist(c, s);
  bool fullCircle = IsNearlyEqual(QelDist(s, e), 0, kFullCircleTolerance);
  Point toward = QelPolar(c, QelAngle(c, d), r);
  if (fullCircle || QelPointInSeg(s, c, e, d)) return toward;
  // For a quarter arc from 0 to 90 degrees, d at 225 fails the first test, but its opposite at 45
  // lies on the arc.
  Point opposite = QelPolar(c, QelAngle(d, c), r);
  if (QelPointInSeg(s, c, e, opposite)) return opposite;
  blnBesideArc = true;
  return toward;
}

void DiameterDimCirclePoints(const Point& c, const Point& s, const Point& d, Point& toward,
                             Point& opposite) {
  double r = QelDist(c, s);
  toward = QelPolar(c, QelAngle(c, d), r);
  opposite = QelPolar(c, QelAngle(d, c), r);
}

// Only the directions of x and y matter; d alone sets the radius.
void AngularDimArcEnds(const Point& c, const Point& x, const Point& y, const Point& d,
                       Point& arcStart, Point& arcEnd) {
  double r = QelDist(c, d);
  arcStart = QelPolar(c, QelAngle(c, x), r);
  arcEnd = QelPolar(c, QelAngle(c, y), r);
}

bool RadialDimExtensionArc(const Point& c, const Point& s, const Point& e, const Point& a, double dblDimOff,
                           double dblDimExt, Point& arcStart, Point& arcEnd) {
  const double radius = QelDist(c, s);
  if (!(radius > 0)) return false;
  // Length over radius gives radians: 5 on a radius of 50 is 0.1.
  const double gap = dblDimOff / radius;
  const double overrun = dblDimExt / radius;
  if (!std::isfinite(gap) || !std::isfinite(overrun)) return false;
  const double arrow = QelAngle(c, a);
  // Past e the arc runs onward from e to the arrow; before s it runs from the arrow to s. This
  // keeps both counter-clockwise, and a tie takes the s side.
  if (QelDist(s, a) > QelDist(e, a)) {
    arcStart = QelPolar(c, QelAngle(c, e) + gap, radius);
    arcEnd = QelPolar(c, arrow + overrun, radius);
  } else {
    arcStart = QelPolar(c, arrow - overrun, radius);
    arcEnd = QelPolar(c, QelAngle(c, s) - gap, radius);
  }
  return true;
}

}  // namespace modDims
