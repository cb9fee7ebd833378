/*
 * Supplies the numbers needed to draw ellipses and arcs as chords. EllipseAxes reduces three
 * points to semi-axes and a direction, which the parameter, point and length functions then take.
 * ChordIncrement sets how finely a curve is cut, and CountCurvePieces applies it to each kind of
 * dash to total the chords beforehand.
 */
#include "canvas/canvasCurves.h"

#include <cmath>
#include <utility>

#include "canvas/canvasMapping.h"
#include "kernel/lineStyles.h"
#include "kernel/modCalcs.h"

namespace canvas {

double ChordIncrement(double viewRes, double drgScale, double length, double sweep, std::int32_t& count) {
  std::int32_t n = RoundLong(Divide(viewRes, drgScale * 100) * length);
  // Integer division of the rounded sweep by 2 (a half turn rounded), truncated.
  const std::int32_t q = RoundLong(sweep) / 2;
  // A full turn, 6.28, rounds to 6, so q = 3 and the limits are 36 and 360; a raw count of 10
  // becomes 36, a step of 10 degrees.
  const std::int32_t lo = (q + 1) * 9, hi = (q + 1) * 90;
  if (n < lo)
    n = lo;
  else if (n > hi)
    n = hi;
  count = n;
  return sweep / n;
}

double CcwSweep(double a1, double a2) {
  double s = a2 - a1;
  if (!(s > 0)) s += 2 * modCalcs::Pi();
  return s;
}

bool EllipseAxes(double cx, double cy, double mx, double my, double nx, double ny, double& a, double& b,
                 double& rot) {
  const Point centre{cx, cy, 0}, major{mx, my, 0}, minor{nx, ny, 0};
  rot = modCalcs::AngleXY(cx, cy, mx, my);
  a = modCalcs::Distance(cx, cy, mx, my);
  b = modCalcs::QelDist(minor, modCalcs::QelPoint2Line(centre, major, minor));
  if (!(a > 0 && b > 0)) return false;
  // With a = 5 and b = 8 the axes become 8 and 5, and rot turns a quarter so that it still follows
  // the longer one.
  if (a < b) {
    std::swap(a, b);
    rot += modCalcs::Pi() / 2;
  }
  return true;
}

double EllipseParameter(double phi, double a, double b) {
  const double c = std::cos(phi), s = std::sin(phi);
  // atan covers only the right half-plane, so the left half needs the added half turn. Results run
  // from -pi/2 to 3 pi/2 and are not wrapped to match phi.
  if (c < 0) return std::atan(s / (c * b / a)) + modCalcs::Pi();
  if (c > 0) return std::atan(s / (c * b / a));
  return phi;
}

void EllipsePoint(double cx, double cy, double a, double b, double rot, double theta, double& x, double& y) {
  const double px = a * std::cos(theta), py = b * std::sin(theta);
  double angle;
  if (px > 0)
    angle = std::atan(py / px);
  else if (px < 0)
    angle = std::atan(py / px) + modCalcs::Pi();
  else
    angle = (py > 0 ? 1 : py < 0 ? -1 : 0) * modCalcs::Pi() / 2;
  const double r = std::sqrt(px * px + py * py);
  x = cx + r * std::cos(angle + rot);
  y = cy + r * std::sin(angle + rot);
}

double EllipsePieceLength(double a, double b, double s) {
  const double h = std::pow((a - b) / (a + b), 2);
  return (1 + 3 * h / (10 + std::sqrt(4 - 3 * h))) * (a + b) * s / 2;
}

CurvePieces CountCurvePieces(double viewRes, double drgScale, std::int16_t style, double period,
                             double patternLength, double sweep, double length) {
  const modMisc::StylePieceCount c = modMisc::CountStylePieces(style, period, patternLength);
  CurvePieces out{std::uint64_t(c.pieces), 0};
  for (int k = 0; k < c.kinds; ++k) {
    std::int32_t n = 0;
    // The limits apply per piece: a quarter of a full turn gets at least 18 chords, so four make
    // 72, not 36.
    ChordIncrement(viewRes, drgScale, c.kind[k].share * length, c.kind[k].share * sweep, n);
    out.chords += std::uint64_t(n > 0 ? n : 0) * std::uint64_t(c.kind[k].count);
  }
  return out;
}

}  // namespace canvas
