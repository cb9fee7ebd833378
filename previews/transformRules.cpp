/*
 * Settles the angles and text positions that mapping an entity's points does not give by itself.
 * Rotations are in degrees, and -1 marks an aligned dimension, which follows its points and so
 * keeps the marker. The mirror rules send their points through MirrorPoint and can raise its
 * overflow error.
 */
#include "previews/transformRules.h"

#include <cmath>

#include "kernel/planeGeometry.h"
#include "model/clsDrgEntity.h"
#include "model/entityTypes.h"
#include "previews/pointTransforms.h"

namespace modDynamics {
namespace {

// The aligned marker of a linear dimension's angle.
constexpr double kAligned = -1;

Point Mirrored(const Point& p, double ax, double ay, double bx, double by) {
  Point m{0, 0, 0};
  MirrorPoint(ax, ay, bx, by, p[0], p[1], m[0], m[1]);
  return m;
}

}  // namespace

double TurnedDimensionAngle(double dblRotation, double dblDegrees) {
  if (dblRotation == kAligned) return kAligned;
  const double turned = dblRotation + dblDegrees;
  // A true -1 would read as the aligned marker: 29 turned by -30 becomes 359, the same direction.
  return turned == kAligned ? 359 : turned;
}

bool MirrorLineIsNull(double ax, double ay, double bx, double by) {
  return std::fabs(ax - bx) < modCalcs::AxisTolerance && std::fabs(ay - by) < modCalcs::AxisTolerance;
}

// Mirrors a second point one unit along the angle and measures the direction between the images:
// 30 degrees mirrored in a vertical line gives 150.
double MirroredDimensionAngle(const clsDrgEntity& dim, double ax, double ay, double bx, double by) {
  if (dim.dblRotation == kAligned) return kAligned;
  const Point p1{dim.dblP1X, dim.dblP1Y, 0};
  const Point q = modCalcs::QelPolar(p1, dim.dblRotation * modCalcs::DegToRad(), 1);
  const Point p1m = Mirrored(p1, ax, ay, bx, by);
  const Point qm = Mirrored(q, ax, ay, bx, by);
  return modCalcs::AngleXY(p1m[0], p1m[1], qm[0], qm[1]) * modCalcs::RadToDeg();
}

// The corners are read before the text's fields are overwritten. A bottom edge from (1, 0) to (5,
// 0), mirrored in the y axis, puts P1 at (-5, 0) with a rotation of 180.
bool MirrorText(ctlDrawing& canvas, clsDrgEntity& text, double ax, double ay, double bx, double by) {
  if (text.strText.empty()) return false;
  Point bl{0, 0, 0}, br{0, 0, 0}, tl{0, 0, 0}, tr{0, 0, 0};
  text.GetTextBoxPoints(canvas, 0, 0, 1, bl, br, tl, tr);
  const Point blm = Mirrored(bl, ax, ay, bx, by);
  const Point brm = Mirrored(br, ax, ay, bx, by);
  text.dblP1X = brm[0];
  text.dblP1Y = brm[1];
  text.intHorJust = 2;
  text.intVerJust = 2;
  text.dblRotation = modCalcs::QelAngle(blm, brm) * modCalcs::RadToDeg();
  return true;
}

// True for a closed arc or ellipse, whose start and end coincide: moving one alone would open the
// curve.
bool GripMovesBothEnds(const clsDrgEntity& e, int32_t grip) {
  if (grip != 2 && grip != 3) return false;
  if (e.intEntityType != entArc && e.intEntityType != entEllipse) return false;
  return modCalcs::IsNearlyEqual(modCalcs::Distance(e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y), 0, 0.0001);
}

// Infinity passes the comparison with 0, so it needs the finite test.
bool ScaleFactorUsable(double dblFactor) { return std::isfinite(dblFactor) && dblFactor > 0; }

}  // namespace modDynamics
