#include "kernel/ellipseTangents.h"

#include <algorithm>
#include <cmath>

#include "kernel/ellipseParameters.h"
#include "kernel/kernelTraps.h"
#include "kernel/planeGeometry.h"
#include "kernel/solvers.h"

namespace modCalcs {

namespace {

bool NearlyZero(double v) { return IsNearlyEqual(v, 0.0, AxisTolerance); }

struct LocalPoint {
  double x, y;
};

// A root of the normal-foot quartic D²r⁴ + 2DEr³ + (F² + E² - D²)r² - 2DEr - E² = 0,
// refined from r by a few Newton steps on the quartic itself.
double Polish(double D, double E, double F, double r) {
  const double c4 = D * D, c3 = 2.0 * D * E, c2 = F * F + E * E - D * D, c1 = -2.0 * D * E,
               c0 = -E * E;
  for (int i = 0; i < 8; ++i) {
    double q = (((c4 * r + c3) * r + c2) * r + c1) * r + c0;
    double dq = ((4.0 * c4 * r + 3.0 * c3) * r + 2.0 * c2) * r + c1;
    if (dq == 0.0) break;
    r -= q / dq;
  }
  return std::clamp(r, -1.0, 1.0);
}

// The root near the circle's answer r = E / sqrt(E² + F²). For an ellipse close to a circle
// the quartic's monic form has huge coefficients and loses this root; for a circle (D = 0)
// it is exact.
double NearCircleRoot(double D, double E, double F) {
  const double len = std::sqrt(E * E + F * F);
  return Polish(D, E, F, len > 0 ? E / len : 0.0);  // from the centre: any point, take r = 0
}

}  // namespace

bool QelPointEllipseTangent(const Point& centre, const Point& axisPoint, const Point& minorPoint,
                            const Point& p, Point& tangent1, Point& tangent2) {
  tangent1 = Point{};
  tangent2 = Point{};
  return Trap("ctlDrawing", "QelPointEllipseTangent", false, [&] {
    if (!AllFinite({&centre, &axisPoint, &minorPoint, &p})) return false;  // quietly
    double a, b;
    EllipseSemiAxes(centre, axisPoint, minorPoint, a, b);
    double theta = ArcTanSafe(axisPoint[1] - centre[1], axisPoint[0] - centre[0]);
    if (NearlyZero(b) || NearlyZero(a)) return false;

    const double ct = std::cos(theta), st = std::sin(theta);
    const double dx = p[0] - centre[0], dy = p[1] - centre[1];
    const double u = dx * ct + dy * st, v = -dx * st + dy * ct;

    // cos of the tangent point's parameter: (P² + Q²)c² - 2Pc + (1 - Q²) = 0.
    const double P = u / a, Q = v / b;
    const double qa = P * P + Q * Q, qb = -2.0 * P, qc = 1.0 - Q * Q;
    if (qa == 0.0) return false;  // the centre
    double disc = Finite(qb * qb - 4.0 * qa * qc);  // a point too far away overflows
    if (NearlyZero(disc))
      disc = 0.0;
    else if (disc < 0)
      return false;  // inside
    const double c1 = (std::sqrt(disc) - qb) / (2.0 * qa);
    const double c2 = (-qb - std::sqrt(disc)) / (2.0 * qa);
    // A root can only pass ±1 by rounding: one that does so by a hair is taken as ±1.
    auto usable = [](double c) {
      return !(std::abs(c) > 1.0) || IsNearlyEqual(std::abs(c), 1.0, AxisTolerance);
    };
    const bool use1 = usable(c1) && !IsNearlyEqual(c1, c2, AxisTolerance);
    const bool use2 = usable(c2);
    if (!use1 && !use2) return false;
    auto angle = [](double c) { return std::acos(std::clamp(c, -1.0, 1.0)); };

    // Does the tangent at parameter phi pass through p? Measured as h / (a·b), so that the
    // test does not depend on the ellipse's size.
    auto touches = [&](double phi) {
      return NearlyZero(P * std::cos(phi) + Q * std::sin(phi) - 1.0);
    };
    auto at = [&](double phi) { return LocalPoint{a * std::cos(phi), b * std::sin(phi)}; };

    LocalPoint t1, t2;
    if (use1 && use2) {
      double phi1 = angle(c1), phi2 = angle(c2);
      t1 = at(touches(phi1) ? phi1 : -phi1);
      t2 = at(touches(phi2) ? phi2 : -phi2);
    } else {
      double phi = angle(use1 ? c1 : c2);
      bool plus = touches(phi), minus = touches(-phi);
      if (plus && minus) {  // p on the axis line: the two mirror points
        t1 = at(phi);
        t2 = at(-phi);
      } else {
        t1 = t2 = at(plus ? phi : -phi);
      }
    }

    auto world = [&](LocalPoint l) -> Point {
      return {centre[0] + l.x * ct - l.y * st, centre[1] + l.x * st + l.y * ct, 0.0};
    };
    tangent1 = world(t1);
    tangent2 = world(t2);
    return true;
  });
}

bool PerpPointEllipse(const Point& centre, const Point& axisPoint, const Point& minorPoint,
                      const Point& p, Point& foot) {
  foot = Point{};
  if (!AllFinite({&centre, &axisPoint, &minorPoint, &p})) return false;
  NestedTraps nested;  // the first error beneath passes to the caller
  double a, b;
  EllipseSemiAxes(centre, axisPoint, minorPoint, a, b);
  nested.RaiseFirst();
  // Turning by theta brings the axis onto the local y axis.
  double theta = ArcTanSafe(axisPoint[0] - centre[0], axisPoint[1] - centre[1]);
  if (NearlyZero(b) || NearlyZero(a)) return false;

  const double ct = std::cos(theta), st = std::sin(theta);
  const double dx = p[0] - centre[0], dy = p[1] - centre[1];
  const double x = dx * ct - dy * st, y = dx * st + dy * ct;

  // The ellipse is (b sin φ, a cos φ); r = cos φ of a normal foot of the point folded into the
  // first quadrant.
  const double X = std::abs(x), Y = std::abs(y);
  const double D = b * b - a * a, E = a * Y, F = b * X;
  double r[9] = {0, 0, 0, 0, 0, 0, 0, 0, 0};
  int n = 0;
  if (D != 0.0)
    n = SolveQuartic(D * D, 2.0 * D * E, F * F + E * E - D * D, -2.0 * D * E, -E * E, r[0], r[1],
                     r[2], r[3]);
  // The closed form's roots can be off in the third digit (its zero tests are absolute);
  // their refined copies stand beside them and win only when nearer.
  for (int i = 0, m = n; i < m; ++i) r[n++] = Polish(D, E, F, r[i]);
  r[n++] = NearCircleRoot(D, E, F);

  // Every root in [-1, 1], in all four quadrants: the nearest candidate wins, the first on a tie.
  const Point local{x, y, 0.0};
  bool found = false;
  Point best{};
  double bestDist = 0;
  for (int i = 0; i < n; ++i) {
    if (!(r[i] >= -1.0 && r[i] <= 1.0)) continue;  // also drops a NaN from overflow
    const double s = std::sqrt(1.0 - r[i] * r[i]);
    for (auto [sx, sy] :
         {LocalPoint{1, 1}, LocalPoint{-1, 1}, LocalPoint{1, -1}, LocalPoint{-1, -1}}) {
      Point cand{sx * b * s, sy * a * r[i], 0.0};
      double d = QelDist(cand, local);
      if (!found || d < bestDist) {
        found = true;
        best = cand;
        bestDist = d;
      }
    }
  }
  nested.RaiseFirst();
  if (!found) return false;

  const Point world{centre[0] + best[0] * ct + best[1] * st, centre[1] - best[0] * st + best[1] * ct, 0.0};
  if (!AllFinite({&world})) return false;
  foot = world;
  return true;
}

}  // namespace modCalcs
