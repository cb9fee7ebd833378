#include "kernel/ellipseParameters.h"

#include <cmath>

#include "kernel/kernelTraps.h"
#include "kernel/planeGeometry.h"
#include "kernel/solvers.h"
#include "platform/Error.h"

namespace modCalcs {

namespace {

bool NearlyZero(double v) { return IsNearlyEqual(v, 0.0, AxisTolerance); }

// Where the ray from the centre in the world direction alpha meets the ellipse.
Point PointInDirection(const Point& centre, double a, double b, double theta, double alpha) {
  double psi = alpha - theta;
  double t = ArcTanSafe(a * std::sin(psi), b * std::cos(psi));
  double lx = a * std::cos(t), ly = b * std::sin(t);
  double rho = std::sqrt(lx * lx + ly * ly);
  return {centre[0] + rho * std::cos(alpha), centre[1] + rho * std::sin(alpha), 0.0};
}

struct ExtremePair {
  Point p, mirror;
};

// The ellipse point at parameter t and its mirror through the centre, in world coordinates.
ExtremePair PairAtParameter(const Point& centre, double a, double b, double theta, double t) {
  double lx = a * std::cos(t), ly = b * std::sin(t);
  double phi = ArcTanSafe(ly, lx);
  double rho = std::sqrt(lx * lx + ly * ly);
  Point p{centre[0] + rho * std::cos(phi + theta), centre[1] + rho * std::sin(phi + theta), 0.0};
  Point m{2.0 * centre[0] - p[0], 2.0 * centre[1] - p[1], 0.0};
  return {p, m};
}

// Leftmost, rightmost, top and bottom points of the whole ellipse.
struct Extremes {
  Point left, right, top, bottom;
};

Extremes WholeEllipse(const Point& centre, const Point& axisPoint, double a, double b,
                      double theta) {
  const double cx = centre[0], cy = centre[1];
  double dx = axisPoint[0] - cx;
  double m = NearlyZero(dx) ? std::tan(theta) : (axisPoint[1] - cy) / dx;

  // A rotation within half a degree of an axis counts as axis-aligned.
  double g = std::nearbyint(theta * RadToDeg());
  if (std::fmod(g, 90.0) == 0.0) {
    bool upright = std::fmod(g, 180.0) != 0.0;
    double hw = upright ? b : a, hh = upright ? a : b;
    return {{cx - hw, cy, 0.0}, {cx + hw, cy, 0.0}, {cx, cy + hh, 0.0}, {cx, cy - hh, 0.0}};
  }

  Extremes x;
  double ty = NearlyZero(b) ? 0.0 : ArcTanSafe(b, m * a);
  ExtremePair v = PairAtParameter(centre, a, b, theta, ty);
  if (v.mirror[1] < v.p[1]) {
    x.top = v.p;
    x.bottom = v.mirror;
  } else {
    x.top = v.mirror;
    x.bottom = v.p;
  }
  double tx = NearlyZero(a) ? 90.0 * DegToRad() : ArcTanSafe(-m * b, a);
  ExtremePair h = PairAtParameter(centre, a, b, theta, tx);
  if (h.p[0] < h.mirror[0]) {
    x.left = h.p;
    x.right = h.mirror;
  } else {
    x.left = h.mirror;
    x.right = h.p;
  }
  return x;
}

// Signed side of a point against the line through two arc ends.
struct ChordSide {
  double k, n, c;
  ChordSide(const Point& s, const Point& z) {
    if (IsNearlyEqual(s[0], z[0], AxisTolerance)) {
      k = 0.0;
      n = -1.0;
    } else {
      k = 1.0;
      n = (z[1] - s[1]) / (z[0] - s[0]);
    }
    c = k * s[1] - n * s[0];
  }
  double operator()(const Point& p) const { return k * p[1] - n * p[0] - c; }
};

bool OppositeSigns(double u, double v) { return (u > 0 && v < 0) || (u < 0 && v > 0); }
bool SameSign(double u, double v) { return (u > 0 && v > 0) || (u < 0 && v < 0); }

}  // namespace

void EllipseSemiAxes(const Point& centre, const Point& axisPoint, const Point& minorPoint,
                     double& a, double& b) {
  a = QelDist(centre, axisPoint);
  Point foot{};
  QelPerp(centre, axisPoint, minorPoint, foot);
  b = QelDist(minorPoint, foot);
}

void EllipseParameters(const Point& centre, const Point& axisPoint, const Point& minorPoint,
                       const Point& start, const Point& end, double& minX, double& maxX,
                       double& minY, double& maxY) {
  // An input that is no number fails once, here, instead of in every step below.
  if (!AllFinite({&centre, &axisPoint, &minorPoint, &start, &end})) platform::Raise(platform::ErrNo::Overflow);
  NestedTraps nested;  // the first error of the steps passes to the caller
  const double twoPi = 360.0 * DegToRad();
  double startAngle = QelAngle(centre, start);
  double theta = QelAngle(centre, axisPoint);
  double endAngle = QelAngle(centre, end);
  // An arc ending on the +x direction sweeps up to a full turn.
  if (endAngle == 0.0 && startAngle != 0.0) endAngle = twoPi;

  double sweep;
  if (endAngle == startAngle)
    sweep = twoPi;
  else if (endAngle > startAngle)
    sweep = endAngle - startAngle;
  else
    sweep = twoPi - startAngle + endAngle;

  double a, b;
  EllipseSemiAxes(centre, axisPoint, minorPoint, a, b);
  nested.RaiseFirst();
  EllipseArcExtents(centre, axisPoint, a, b, theta, startAngle, sweep, minX, maxX, minY, maxY);
}

void EllipseArcExtents(const Point& centre, const Point& axisPoint, double a, double b,
                       double theta, double startAngle, double sweep, double& minX, double& maxX,
                       double& minY, double& maxY) {
  if (NearlyZero(a) && NearlyZero(b)) {
    minX = maxX = centre[0];
    minY = maxY = centre[1];
    return;
  }

  Extremes x = WholeEllipse(centre, axisPoint, a, b, theta);
  minX = x.left[0];
  maxX = x.right[0];
  minY = x.bottom[1];
  maxY = x.top[1];
  if (sweep * RadToDeg() >= 360.0) return;

  // An extreme point on the far side of the chord between the arc's ends is not on the arc;
  // the side of the arc is known from the centre, or from the arc's middle for a half turn.
  Point s = PointInDirection(centre, a, b, theta, startAngle);
  Point z = PointInDirection(centre, a, b, theta, startAngle + sweep);
  ChordSide side(s, z);
  double sweepDeg = sweep * RadToDeg();
  double ref;
  bool offWhenOpposite = true;
  if (IsNearlyEqual(sweepDeg, 180.0, AxisTolerance)) {
    if (NearlyZero(a) || NearlyZero(b)) return;
    ref = side(PointInDirection(centre, a, b, theta, startAngle + sweep / 2.0));
  } else {
    ref = side(centre);
    offWhenOpposite = sweepDeg >= 180.0;
  }
  auto off = [&](const Point& p) {
    double sp = side(p);
    return offWhenOpposite ? OppositeSigns(sp, ref) : SameSign(sp, ref);
  };

  if (off(x.left)) minX = MinDouble(s[0], z[0]);
  if (off(x.right)) maxX = MaxDouble(s[0], z[0]);
  if (off(x.top)) maxY = MaxDouble(s[1], z[1]);
  if (off(x.bottom)) minY = MinDouble(s[1], z[1]);
}

}  // namespace modCalcs
