/*
 * Works out directions, distances, perpendicular feet, line sides, sweep membership and extents
 * from coordinate points. QelAngle supplies the radian directions that the side, sweep and extent
 * tests compare, and QelPoint2Line supplies the feet that the perpendicular tests measure from.
 * Finite turns an overflowed result into a raised error. Trapped routines answer it with a default
 * value, while the arc functions, the list extremes and ArcExtents let errors reach the caller.
 * Code that must tell a default from a real result holds the traps with NestedTraps and then calls
 * RaiseFirst.
 */
#include "kernel/planeGeometry.h"

#include <cmath>
#include <utility>

#include "kernel/kernelTraps.h"
#include "platform/Error.h"

namespace modCalcs {

namespace {

constexpr double kTwoPi = 2.0 * Pi();

Point FinitePoint(const Point& p) {
  for (double v : p) Finite(v);
  return p;
}

}  // namespace

int32_t MaxLong(int32_t a, int32_t b) { return a > b ? a : b; }
double MaxDouble(double a, double b) { return a > b ? a : b; }
double MinDouble(double a, double b) { return a < b ? a : b; }

double Finite(double v) {
  if (!std::isfinite(v)) platform::Raise(platform::ErrNo::Overflow);
  return v;
}

bool IsNearlyEqual(double a, double b, double tol) { return std::abs(a - b) < tol / 2.0; }

namespace {
// √(1 - x²) for the arc functions: zero divides, a negative root is an invalid argument.
double CoRoot(double x) {
  double a = std::abs(x);
  if (a == 1.0) platform::Raise(platform::ErrNo::DivisionByZero);
  // Written as a negation so that NaN, for which every comparison is false, is refused here too.
  if (!(a < 1.0)) platform::Raise(platform::ErrNo::InvalidProcedureCall);
  return std::sqrt(1.0 - x * x);
}
}  // namespace

// x / √(1 - x²) is the tangent of the wanted angle: 0.5 gives 0.5 / 0.866 = 0.577, whose
// arctangent is π/6.
double ArcSin(double x) { return std::atan(x / CoRoot(x)); }
// 2 * atan(1) is π/2, so this is π/2 minus the arc sine: 0.5 gives π/2 - π/6 = π/3.
double ArcCos(double x) { return std::atan(-x / CoRoot(x)) + 2.0 * std::atan(1.0); }

double ArrayMax(std::span<const double> values) {
  if (values.empty()) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  double m = values[0];
  for (double v : values.subspan(1))
    if (v > m) m = v;
  return m;
}

double ArrayMin(std::span<const double> values) {
  if (values.empty()) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  double m = values[0];
  for (double v : values.subspan(1))
    if (v < m) m = v;
  return m;
}

double ArrayMax(std::initializer_list<double> values) {
  return ArrayMax(std::span<const double>(values.begin(), values.size()));
}
double ArrayMin(std::initializer_list<double> values) {
  return ArrayMin(std::span<const double>(values.begin(), values.size()));
}

double Distance(double x1, double y1, double x2, double y2) {
  return TrapOld("Distance", 0.0, [&] {
    if (!AllFinite({}, {x1, y1, x2, y2})) return 0.0;  // quietly
    // Finite coordinates can still overflow when squared: points 1e200 apart raise the error here,
    // and the trap then returns 0.
    return Finite(std::sqrt((x2 - x1) * (x2 - x1) + (y2 - y1) * (y2 - y1)));
  });
}

double QelAngle(const Point& p, const Point& q) {
  return TrapOld("QelAngle", 0.0, [&] {
    if (!AllFinite({&p, &q})) return 0.0;  // quietly
    double dx = Finite(q[0] - p[0]);
    double dy = Finite(q[1] - p[1]);
    // Offsets under the tolerance count as zero, which gives exact axis directions and keeps a
    // tiny dx out of the division below. Coinciding points get direction 0.
    if (std::abs(dx) < AxisTolerance) {
      if (std::abs(dy) < AxisTolerance) return 0.0;
      return dy >= 0 ? Pi() / 2.0 : 3.0 * Pi() / 2.0;
    }
    if (std::abs(dy) < AxisTolerance) return dx >= 0 ? 0.0 : Pi();
    // The arctangent of the absolute offsets is an angle from the x axis, which the signs then
    // place in a quadrant: dx = -1, dy = 1 gives b = π/4 and a = 3π/4.
    double b = std::atan(std::abs(dy) / std::abs(dx));
    double a;
    if (dx > 0)
      a = dy > 0 ? b : kTwoPi - b;
    else
      a = dy > 0 ? Pi() - b : Pi() + b;
    // For a tiny b, 2π - b rounds to 2π itself. Folding that to 0 keeps the result below 2π.
    if (a >= kTwoPi) a -= kTwoPi;
    return a;
  });
}

double AngleXY(double x1, double y1, double x2, double y2) {
  return QelAngle(Point{x1, y1, 0}, Point{x2, y2, 0});
}

double QelDist(const Point& p, const Point& q) {
  return TrapOld("QelDist", 0.0, [&] {
    if (!AllFinite({&p, &q})) return 0.0;  // quietly
    double dx = q[0] - p[0], dy = q[1] - p[1];
    return Finite(std::sqrt(dx * dx + dy * dy));
  });
}

Point QelAddVectors(const Point& u, const Point& v) {
  // No coordinates to give after an error: the origin stands for the empty result.
  return TrapOld("QelAddVectors", Point{}, [&] {
    if (!AllFinite({&u, &v})) return Point{};  // quietly
    Point r = u;
    for (int i = 0; i < 3; ++i) r[i] = u[i] + v[i];
    return FinitePoint(r);
  });
}

// Projects p onto the infinite line through l1 and l2, so the foot may lie beyond either end.
// Unlike the distances and angles, this uses z as well.
Point QelPoint2Line(const Point& l1, const Point& l2, const Point& p) {
  return TrapOld("QelPoint2Line", Point{}, [&] {
    if (!AllFinite({&l1, &l2, &p})) return Point{};  // quietly
    Point d{}, w{};
    double dd = 0, wd = 0;
    for (int i = 0; i < 3; ++i) {
      d[i] = l2[i] - l1[i];
      w[i] = p[i] - l1[i];
      dd += d[i] * d[i];
      wd += w[i] * d[i];
    }
    // t is the foot's position along l1 -> l2. For (0,0) -> (4,0) and p = (1,3), wd = 4 and dd =
    // 16 give t = 0.25 and the foot (1,0). A line of no length gives l1.
    double t = dd == 0 ? 0.0 : Finite(wd / dd);
    for (double& v : d) v *= t;
    return FinitePoint(QelAddVectors(l1, d));
  });
}

bool QelPerp(const Point& l1, const Point& l2, const Point& p, Point& foot) {
  try {
    if (!AllFinite({&l1, &l2, &p})) {  // quietly
      foot = p;
      return false;
    }
    NestedTraps held;  // the foot's error is this routine's one message
    const Point f = QelPoint2Line(l1, l2, p);
    // A failed QelPoint2Line still returns a point, the origin. Raising its held error before foot
    // is written keeps that origin from passing as a real foot.
    held.RaiseFirst();
    foot = f;
    return true;
  } catch (const std::exception& e) {
    ShowOldTrap("QelPerp", e);
    foot = p;
    return false;
  }
}

// The coordinates arrive by value, so fx and fy may be the same variables as any of them.
void QelPoint2Line2D(double x1, double y1, double x2, double y2, double px, double py,
                     double& fx, double& fy) {
  try {
    if (!AllFinite({}, {x1, y1, x2, y2, px, py})) return;  // quietly, nothing written
    double dx = x2 - x1, dy = y2 - y1;
    double den = dx * dx + dy * dy;
    double t = den == 0 ? 0.0 : Finite(((px - x1) * dx + (py - y1) * dy) / den);
    fx = Finite(x1 + t * dx);
    fy = Finite(y1 + t * dy);
  } catch (const std::exception& e) {
    ShowOldTrap("QelPoint2Line2D", e);
  }
}

bool QelPerpPntOnLine(const Point& l1, const Point& l2, const Point& p) {
  return TrapOld("QelPerpPntOnLine", false, [&] {
    if (!AllFinite({&l1, &l2, &p})) return false;  // quietly
    Point f = QelPoint2Line(l1, l2, p);
    double len = QelDist(l1, l2);
    double b = QelDist(l1, f);
    double c = QelDist(l2, f);
    // The foot lies between the ends when it is no farther from either than they are from each
    // other. On (0,0) -> (4,0) a foot at (5,0) has b = 5 and fails. The tolerance below accepts a
    // foot that rounding puts just past an end.
    if (b <= len && c <= len) return true;
    return b < AxisTolerance || c < AxisTolerance;
  });
}

int QelPntSideLine(const Point& l1, const Point& l2, const Point& p) {
  return TrapOld("QelPntSideLine", 0, [&] {
    if (!AllFinite({&l1, &l2, &p})) return 0;  // quietly
    Point f = QelPoint2Line(l1, l2, p);
    if (QelDist(p, f) == 0) return 0;
    double theta = QelAngle(l1, l2) * RadToDeg();
    double psi = QelAngle(f, p) * RadToDeg();
    // The direction psi from foot to point is theta + 90 on the left and theta - 90 on the right,
    // wrapped into 0 to 360, so each range of theta needs its own comparison. At theta = 180 left
    // is 270 and right 90; at 45 they are 135 and 315; at 300 they are 30 and 210.
    bool left;
    if (theta >= 90 && theta < 270)
      left = theta < psi;
    else if (theta < 90)
      left = psi >= 90 && psi < 180;
    else
      left = !(theta > psi && psi >= 180);
    return left ? 1 : -1;
  });
}

// The angle is in radians. A failure returns p itself, z included, instead of the origin.
Point QelPolar(const Point& p, double angle, double dist) {
  try {
    if (!AllFinite({&p}, {angle, dist})) return p;  // quietly
    return FinitePoint(Point{p[0] + dist * std::cos(angle), p[1] + dist * std::sin(angle), 0});
  } catch (const std::exception& e) {
    ShowOldTrap("QelPolar", e);
    return p;
  }
}

namespace {
// QelPointInSeg, the sweep's end angles given when they are already worked out.
bool PointInSeg(const Point& s, const Point& c, const Point& e, const Point& p, const double* ends) {
  return TrapOld("QelPointInSeg", false, [&] {
    if (!AllFinite({&s, &c, &e, &p})) return false;  // quietly
    double a1 = ends != nullptr ? ends[0] : QelAngle(c, s);
    double a2 = ends != nullptr ? ends[1] : QelAngle(c, e);
    double a3 = QelAngle(c, p);
    // A sweep across direction 0 has its end raised by a turn: 350° to 10° becomes 350° to 370°.
    // Equal end directions stay equal, which AngleInRange rejects, so such an arc contains no
    // point.
    if (a2 < a1) a2 += kTwoPi;
    return AngleInRange(a1, a2, a3);
  });
}
}  // namespace

bool QelPointInSeg(const Point& s, const Point& c, const Point& e, const Point& p) {
  return PointInSeg(s, c, e, p, nullptr);
}

// The end angles are stored here, so the three points must stay alive and unchanged for as long as
// the object is used.
SweepTest::SweepTest(const Point& s, const Point& c, const Point& e) : s_(s), c_(c), e_(e) {
  // QelAngle fails only on an offset that is no number: with these finite it shows nothing
  // and gives what it would give inside each test.
  known_ = AllFinite({&s, &c, &e}) && std::isfinite(s[0] - c[0]) && std::isfinite(s[1] - c[1]) &&
           std::isfinite(e[0] - c[0]) && std::isfinite(e[1] - c[1]);
  if (known_) ends_[0] = QelAngle(c, s), ends_[1] = QelAngle(c, e);
}

bool SweepTest::Contains(const Point& p) const { return PointInSeg(s_, c_, e_, p, known_ ? ends_ : nullptr); }

bool AngleInRange(double a1, double a2, double& a3) {
  // a2 may reach 4π because callers add a turn or a sweep to an angle. NaN bounds fail as well,
  // and a3 is then left as it was.
  if (!(a1 >= -kTwoPi && a1 <= kTwoPi && a2 >= -kTwoPi && a2 <= 2.0 * kTwoPi && a1 < a2))
    return false;
  // Many turns below zero at once: adding them one by one might never end.
  if (a3 < -kTwoPi) a3 = std::fmod(a3, kTwoPi);
  while (a3 < 0) a3 += kTwoPi;
  auto inside = [&](double a) { return a1 < a && a < a2; };
  // The range may start below 0 or end above 2π, so the neighbouring turns are tried too: 5° lies
  // in 350° to 370° as 365°, and 300° lies in -90° to 90° as -60°.
  return inside(a3) || inside(a3 + kTwoPi) || inside(a3 - kTwoPi);
}

void SegmentExtents(const Point& p1, const Point& p2, double& left, double& right,
                    double& bottom, double& top) {
  left = MinDouble(p1[0], p2[0]);
  right = MaxDouble(p1[0], p2[0]);
  bottom = MinDouble(p1[1], p2[1]);
  top = MaxDouble(p1[1], p2[1]);
}

void ArcExtents(const Point& c, const Point& s, double radius, double sweep, double& left,
                double& right, double& bottom, double& top) {
  // Input that is no number fails once, here, as one error for the caller.
  if (!AllFinite({&c, &s}, {radius, sweep})) platform::Raise(platform::ErrNo::Overflow);
  if (radius < 0 || IsNearlyEqual(radius, 0, RadiusTolerance)) {
    left = right = c[0];
    bottom = top = c[1];
    return;
  }
  NestedTraps held;  // no trap here: the angle's error passes to the caller
  double a1 = QelAngle(c, s);
  held.RaiseFirst();
  while (a1 < 0) a1 += kTwoPi;
  double a2 = a1 + sweep;
  // The end point must be taken before the swap below, which for a negative sweep turns a2 into
  // the start angle.
  Point e{Finite(c[0] + radius * std::cos(a2)), Finite(c[1] + radius * std::sin(a2)), 0};
  if (a2 < a1) std::swap(a1, a2);
  auto quadrantInside = [&](double degrees) {
    // AngleInRange may write to its third argument, so it gets a local variable.
    double direction = degrees * DegToRad();
    return AngleInRange(a1, a2, direction);
  };
  // The arc reaches centre ± radius on a side only if it passes through that axis direction;
  // otherwise an end point is the extreme. Radius 2 from 45° to 135° gives top 2, left and right
  // ∓1.414 and bottom 1.414. An axis direction exactly at an end needs no extra case, since that
  // end is the extreme.
  right = quadrantInside(0) ? Finite(c[0] + radius) : MaxDouble(e[0], s[0]);
  top = quadrantInside(90) ? Finite(c[1] + radius) : MaxDouble(e[1], s[1]);
  left = quadrantInside(180) ? Finite(c[0] - radius) : MinDouble(e[0], s[0]);
  bottom = quadrantInside(270) ? Finite(c[1] - radius) : MinDouble(e[1], s[1]);
}

}  // namespace modCalcs
