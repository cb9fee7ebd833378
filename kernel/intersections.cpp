/*
 * Computes crossings of lines, circles and arcs and filters them down to the drawn parts. The
 * primitives write candidate points; the snap routines first turn a rim point into a radius, call
 * QelIntLineArc or QelIntArcArc, and hand both candidates with a membership test to
 * FlagCandidates. QelIntSnapCircleCircle skips that last step, because a whole circle leaves
 * nothing to filter. Errors travel as exceptions: a NestedTraps guard holds those trapped further
 * down, and RaiseFirst raises the first of them again in the calling routine.
 */
#include "kernel/intersections.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "kernel/kernelTraps.h"
#include "kernel/planeGeometry.h"
#include "kernel/snapSupport.h"

namespace modCalcs {

namespace {

Point FinitePoint(double x, double y) { return Point{Finite(x), Finite(y), 0}; }

// An arc whose start and end nearly coincide is the whole circle.
bool IsFullCircle(const Point& s, const Point& e) {
  return IsNearlyEqual(QelDist(s, e), 0, FullCircleTolerance);
}

// The radius from the centre to a rim point; its error, held, ends the snap before the
// primitive runs.
double Radius(const Point& c, const Point& rim, const NestedTraps& held) {
  const double r = QelDist(c, rim);
  held.RaiseFirst();
  return r;
}

}  // namespace

// When start and end nearly coincide, every p is accepted without testing its distance from c, so
// callers must pass points already known to lie on the circle.
bool OnArc(const Point& c, const Point& s, const Point& e, const Point& p) {
  return QelPointInSeg(s, c, e, p) || IsFullCircle(s, e);
}

bool QelIntLineLine(const Point& p1, const Point& p2, const Point& p3, const Point& p4,
                    Point& o) {
  try {
    if (!AllFinite({&p1, &p2, &p3, &p4})) {  // quietly: no crossing to find
      o = p1;
      return false;
    }
    double den = (p4[1] - p3[1]) * (p2[0] - p1[0]) - (p4[0] - p3[0]) * (p2[1] - p1[1]);
    if (den == 0) {
      o = p1;
      return false;
    }
    // ua is the position along p1 -> p2, with 0 at p1 and 1 at p2. It is not limited to that
    // range, because the lines are unbounded.
    double ua = ((p4[0] - p3[0]) * (p1[1] - p3[1]) - (p4[1] - p3[1]) * (p1[0] - p3[0])) / den;
    o = FinitePoint(p1[0] + ua * (p2[0] - p1[0]), p1[1] + ua * (p2[1] - p1[1]));
    return true;
  } catch (const std::exception& e) {
    ShowOldTrap("QelIntLineLine", e);
    o = p1;
    return false;
  }
}

int32_t QelIntLL(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, double& x, double& y) {
  try {
    // The outputs start as the first point, so the parallel, collinear and not-finite returns all
    // leave a defined x and y.
    x = x1;
    y = y1;
    if (!AllFinite({}, {x1, y1, x2, y2, x3, y3, x4, y4})) return 0;  // quietly, no code
    double den = (y4 - y3) * (x2 - x1) - (y2 - y1) * (x4 - x3);
    double na = (x4 - x3) * (y1 - y3) - (y4 - y3) * (x1 - x3);
    double nb = (x2 - x1) * (y1 - y3) - (y2 - y1) * (x1 - x3);
    // A segment shrunk to a point also makes den zero. It makes na or nb zero as well, so it
    // counts as collinear even when the point lies off the other line.
    if (den == 0) return na == 0 || nb == 0 ? IntLLCollinear : IntLLParallel;
    // For (0,0)-(4,4) and (0,4)-(4,0), den is -32 and na and nb are -16, so ua = ub = 0.5 and the
    // crossing (2,2) gives IntLLOnBoth. Segment ends count as inside.
    double ua = na / den, ub = nb / den;
    x = Finite(x1 + (x2 - x1) * ua);
    y = Finite(y1 + ua * (y2 - y1));
    return ua >= 0 && ua <= 1 && ub >= 0 && ub <= 1 ? IntLLOnBoth : IntLLOutside;
  } catch (const std::exception& e) {
    ShowTrap("modCalcs", "QelIntLL", e);
    return 0;
  }
}

bool QelIntLineArc(const Point& l1, const Point& l2, const Point& c, double r, Point& o1,
                   Point& o2) {
  try {
    if (!AllFinite({&l1, &l2, &c}, {r})) return false;  // quietly
    double dx = l2[0] - l1[0], dy = l2[1] - l1[1];
    if (r == 0 || (dx == 0 && dy == 0)) return false;
    // The guard lives inside the try block, so it has already ended when the handler runs; the
    // handler's report then goes to an outer guard or to the user, not back into this one.
    NestedTraps held;  // the first error beneath is this routine's one message
    double theta = QelAngle(l1, l2);
    Point f;
    // f is the foot of the perpendicular from c. Nearly vertical and nearly horizontal lines are
    // handled apart, because the general case divides by dx and by m.
    if (std::abs(dx) < AxisTolerance) {
      f = Point{l1[0], c[1], 0};
    } else if (std::abs(dy) < AxisTolerance) {
      f = Point{c[0], l1[1], 0};
    } else {
      // The line y = m x + k1 meets its perpendicular through c, y = -x / m + k2.
      double m = dy / dx;
      double k1 = l2[1] - m * l2[0];
      double k2 = c[1] + c[0] / m;
      // For the line (0,0)-(4,4) and c = (0,2), m = 1, k1 = 0 and k2 = 2, so f = (1,1).
      double fx = (k2 - k1) / (m + 1 / m);
      f = FinitePoint(fx, m * fx + k1);
    }
    double h = QelDist(c, f);
    held.RaiseFirst();
    // A miss leaves o1 and o2 unchanged. At h == r the line touches the circle: half is 0, both
    // outputs are the same point and the result is still true.
    if (h > r) return false;
    double half = std::sqrt(r * r - h * h);
    double ux = half * std::cos(theta), uy = half * std::sin(theta);
    o1 = FinitePoint(f[0] - ux, f[1] - uy);
    o2 = FinitePoint(f[0] + ux, f[1] + uy);
    return true;
  } catch (const std::exception& e) {
    ShowOldTrap("QelIntLineArc", e);
    return false;
  }
}

bool QelIntArcArc(const Point& c1, double r1, const Point& c2, double r2, Point& o1,
                  Point& o2) {
  try {
    NestedTraps held;  // the first error beneath is this routine's one message
    // Not finite: no crossing, quietly.
    const double d = AllFinite({&c1, &c2}, {r1, r2}) ? QelDist(c1, c2) : 0.0;
    held.RaiseFirst();
    // Besides zero radii this rejects concentric circles, circles too far apart and one circle
    // inside the other. The comparisons are strict, so touching circles pass. The d of 0 set for
    // input that is not finite also ends here.
    if (r1 == 0 || r2 == 0 || d <= 0 || r1 + r2 < d || d + r1 < r2 || d + r2 < r1) {
      o1 = o2 = c1;
      return false;
    }
    double phi = QelAngle(c1, c2);
    held.RaiseFirst();
    // Touching circles can give a cosine a hair past ±1 from rounding: that is the touch.
    double cosine = std::clamp(Finite((r1 * r1 + d * d - r2 * r2) * 0.5 / r1 / d), -1.0, 1.0);
    double alpha;
    // The arctangent form of the arccosine divides by zero at ±1, so these two values are set
    // directly: 0 for 1 and π for -1.
    if (std::abs(cosine) == 1)
      alpha = Pi() / 2 - std::copysign(Pi() / 2, cosine);
    else
      alpha = std::atan(-cosine / std::sqrt(1 - cosine * cosine)) + 2 * std::atan(1.0);
    // From c1, go along the centre line, then h to either side of it. In the example above, along
    // is 3 and h is 4, so centres (0,0) and (6,0) give (3,4) and (3,-4).
    double along = r1 * std::cos(alpha);
    double mx = c1[0] + along * std::cos(phi), my = c1[1] + along * std::sin(phi);
    double h = r1 * std::sin(alpha);
    double nx = h * std::cos(phi + Pi() / 2), ny = h * std::sin(phi + Pi() / 2);
    o1 = FinitePoint(mx + nx, my + ny);
    o2 = FinitePoint(mx - nx, my - ny);
    return true;
  } catch (const std::exception& e) {
    ShowOldTrap("QelIntArcArc", e);
    o1 = o2 = c1;
    return false;
  }
}

bool QelIntSnapCircleCircle(const Point& c1, const Point& rim1, const Point& c2,
                            const Point& rim2, Point& o1, Point& o2) {
  return SnapTrap("QelIntSnapCircleCircle", {&c1, &rim1, &c2, &rim2},
                  [&](bool& result, const NestedTraps& held) {
                    result = QelIntArcArc(c1, Radius(c1, rim1, held), c2, Radius(c2, rim2, held), o1, o2);
                  });
}

bool QelIntSnapLineCircle(const Point& l1, const Point& l2, const Point& c, const Point& rim,
                          Point& o1, bool& f1, Point& o2, bool& f2) {
  // The flags are cleared before anything can fail or return early, so a caller never reads a
  // stale flag when there is no crossing.
  f1 = f2 = false;
  return SnapTrap("QelIntSnapLineCircle", {&l1, &l2, &c, &rim}, [&](bool& result, const NestedTraps& held) {
    if (!QelIntLineArc(l1, l2, c, Radius(c, rim, held), o1, o2)) return;
    FlagCandidates(2, {{&o1, &f1}, {&o2, &f2}}, result, held,
                   [&](const Point& p) { return QelPerpPntOnLine(l1, l2, p); });
  });
}

bool QelIntSnapLineArc(const Point& l1, const Point& l2, const Point& c, const Point& s,
                       const Point& e, Point& o1, bool& f1, Point& o2, bool& f2) {
  f1 = f2 = false;
  return SnapTrap("QelIntSnapLineArc", {&l1, &l2, &c, &s, &e}, [&](bool& result, const NestedTraps& held) {
    if (!QelIntLineArc(l1, l2, c, Radius(c, s, held), o1, o2)) return;
    FlagCandidates(2, {{&o1, &f1}, {&o2, &f2}}, result, held, [&](const Point& p) {
      return OnArc(c, s, e, p) && QelPerpPntOnLine(l1, l2, p);
    });
  });
}

bool QelIntSnapCircleArc(const Point& c1, const Point& rim, const Point& c2, const Point& s,
                         const Point& e, Point& o1, bool& f1, Point& o2, bool& f2) {
  f1 = f2 = false;
  return SnapTrap("QelIntSnapCircleArc", {&c1, &rim, &c2, &s, &e}, [&](bool& result, const NestedTraps& held) {
    if (!QelIntArcArc(c1, Radius(c1, rim, held), c2, Radius(c2, s, held), o1, o2)) return;
    FlagCandidates(2, {{&o1, &f1}, {&o2, &f2}}, result, held, [&](const Point& p) { return OnArc(c2, s, e, p); });
  });
}

bool QelIntSnapArcArc(const Point& c1, const Point& s1, const Point& e1, const Point& c2,
                      const Point& s2, const Point& e2, Point& o1, bool& f1, Point& o2,
                      bool& f2) {
  f1 = f2 = false;
  return SnapTrap("QelIntSnapArcArc", {&c1, &s1, &e1, &c2, &s2, &e2}, [&](bool& result, const NestedTraps& held) {
    if (!QelIntArcArc(c1, Radius(c1, s1, held), c2, Radius(c2, s2, held), o1, o2)) return;
    // A crossing must lie in both sweeps; being on one arc alone is not enough.
    FlagCandidates(2, {{&o1, &f1}, {&o2, &f2}}, result, held, [&](const Point& p) {
      return OnArc(c2, s2, e2, p) && OnArc(c1, s1, e1, p);
    });
  });
}

}  // namespace modCalcs
