/*
 * Finds real polynomial roots in closed form by working down through the degrees. A quartic is
 * split into two quadratics with the help of a cubic, and a vanishing leading coefficient passes
 * the rest to the next lower solver. The cubic and quartic solve a shifted equation first and move
 * the roots back at the end. Callers may read only as many slots as the returned count.
 */
#include "kernel/solvers.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "kernel/kernelTraps.h"
#include "kernel/planeGeometry.h"

namespace modCalcs {

namespace {

// The one zero test of the solvers: |v| < 5e-10.
bool NearlyZero(double v) { return IsNearlyEqual(v, 0, AxisTolerance); }

// A leading coefficient vanishes when it is zero or lost in rounding against the others:
// dividing by it would then overflow, or give roots made of rounding noise.
bool Vanishes(double lead, std::initializer_list<double> others) {
  double largest = 0;
  for (double v : others) largest = std::max(largest, std::fabs(v));
  // With all other coefficients zero the limit is 0, so any nonzero lead is kept. A lead of 1e-17
  // beside 1 vanishes.
  return std::fabs(lead) <= largest * std::numeric_limits<double>::epsilon();
}

}  // namespace

bool SolveQuadratic(double a, double b, double c, double& x1, double& x2) {
  if (Vanishes(a, {b, c})) {
    // Linear after all: its one root stands in both slots.
    if (Vanishes(b, {c})) return false;
    x1 = x2 = -c / b;
    return true;
  }
  double d = b * b - 4 * a * c;
  // A discriminant from -1e-9 to just under 5e-10 counts as zero and gives a double root.
  double s;
  if (NearlyZero(d))
    s = 0;
  else if (d < -AxisTolerance)
    return false;
  else
    s = d < 0 ? 0 : std::sqrt(d);
  x1 = (-b + s) / (2 * a);
  x2 = (-b - s) / (2 * a);
  return true;
}

int16_t SolveQuadraticMonic(double a, double b, double c, double& x1, double& x2) {
  if (Vanishes(a, {b, c})) {
    if (Vanishes(b, {c})) return 0;
    x1 = -c / b;
    return 1;
  }
  // Half-coefficient form, -h ± √(h² - k): 2x² - 10x + 12 has h = -2.5, k = 6, d = 0.25 and roots
  // 3 and 2.
  double h = b / (2 * a);
  double k = c / a;
  double d = h * h - k;
  if (NearlyZero(d)) {
    x1 = -h;
    return 1;
  }
  if (d < 0) return 0;
  double s = std::sqrt(d);
  x1 = s - h;
  x2 = -s - h;
  return 2;
}

double QelCubeRoot(double x) {
  return Trap("modCalcs", "QelCubeRoot", 0.0, [&] { return Finite(std::cbrt(x)); });
}

int16_t SolveCubic(double a, double b, double c, double d, double& x1, double& x2, double& x3) {
  if (Vanishes(a, {b, c, d})) return SolveQuadraticMonic(b, c, d, x1, x2);
  double A = b / a, B = c / a, C = d / a;
  // Substituting x = y - A/3 leaves y³ + 3py + 2q = 0, and the sign of D = q² + p³ decides the
  // number of real roots.
  double p = (-A * A / 3 + B) / 3;
  double q = (2 * A * A * A / 27 - A * B / 3 + C) / 2;
  double D = q * q + p * p * p;
  double* y[3] = {&x1, &x2, &x3};
  int16_t n;
  if (NearlyZero(D)) {
    if (NearlyZero(q)) {
      x1 = 0;
      n = 1;
    } else {
      // x³ - 3x + 2 has p = -1, q = 1, D = 0, so u = -1 gives the roots -2 and 1, the latter
      // double.
      double u = QelCubeRoot(-q);
      x1 = 2 * u;
      x2 = -u;
      n = 2;
    }
  } else if (D > 0) {
    double s = std::sqrt(D);
    double u = QelCubeRoot(s - q);
    double v = -QelCubeRoot(s + q);
    x1 = u + v;
    n = 1;
  } else {
    // Three real roots; rounding may push the cosine a hair past ±1.
    double cosine = std::clamp(-q / std::sqrt(-p * p * p), -1.0, 1.0);
    double phi = std::acos(cosine) / 3;
    // D < 0 implies p < 0, so this root is real.
    double t = 2 * std::sqrt(-p);
    x1 = t * std::cos(phi);
    x2 = -t * std::cos(phi + Pi() / 3);
    x3 = -t * std::cos(phi - Pi() / 3);
    n = 3;
  }
  for (int i = 0; i < n; ++i) *y[i] -= A / 3;
  return n;
}

int16_t SolveQuartic(double a, double b, double c, double d, double e, double& x1, double& x2,
                     double& x3, double& x4) {
  if (Vanishes(a, {b, c, d, e})) return SolveCubic(b, c, d, e, x1, x2, x3);
  double A = b / a, B = c / a, C = d / a, D = e / a;
  double AA = A * A;
  double p = -3 * AA / 8 + B;
  double q = AA * A / 8 - A * B / 2 + C;
  double r = -3 * AA * AA / 256 + AA * B / 16 - A * C / 4 + D;
  double* y[4] = {&x1, &x2, &x3, &x4};
  int16_t n;
  if (NearlyZero(r)) {
    // y (y³ + p y + q) = 0
    n = SolveCubic(1, 0, p, q, x1, x2, x3);
    *y[n] = 0;
    ++n;
  } else {
    // A root z of this cubic makes y⁴ + py² + qy + r split into two quadratics. z is copied
    // because x1 is reused for the results.
    SolveCubic(1, -p / 2, -r, r * p / 2 - q * q / 8, x1, x2, x3);
    double z = x1;
    double u = z * z - r;
    double v = 2 * z - p;
    for (double* w : {&u, &v}) {
      if (NearlyZero(*w))
        *w = 0;
      else if (*w > 0)
        *w = std::sqrt(*w);
      else
        return 0;
    }
    // The product's linear term is 2wu, so w must carry the sign of q. For y⁴ - 5y² + 4, z = 2, u
    // = 0 and v = 3 give y² ± 3y + 2.
    double w = q >= 0 ? v : -v;
    int16_t k1 = SolveQuadraticMonic(1, w, z - u, x1, x2);
    // Starting at slot k1 leaves no gap after the first quadratic's roots.
    int16_t k2 = SolveQuadraticMonic(1, -w, z + u, *y[k1], *y[k1 + 1]);
    n = static_cast<int16_t>(k1 + k2);
  }
  for (int i = 0; i < n; ++i) *y[i] -= A / 4;
  return n;
}

double ArcTanSafe(double num, double den) {
  bool numZero = NearlyZero(num);
  if (NearlyZero(den)) {
    if (numZero) return 0;
    return num > 0 ? Pi() / 2 : -Pi() / 2;
  }
  if (numZero) return den > 0 ? 0 : Pi();
  // Signs cancel in the quotient, so -1 over -1 gives π/4, as 1 over 1 does.
  return std::atan(num / den);
}

}  // namespace modCalcs
