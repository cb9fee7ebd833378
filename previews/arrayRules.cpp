#include "previews/arrayRules.h"

#include <cmath>

#include "bars/ctlArrayBars.h"
#include "engine/mainControls.h"
#include "kernel/planeGeometry.h"

namespace modDynamics {
namespace {

using modCalcs::DegToRad;
using modCalcs::RadToDeg;

// The signed distance of c from the line through b along the direction at degrees, taken
// across the direction's unit vector: a distance beyond the range of a Double stays one (it
// never reads as no spacing), so the copies' own check refuses it.
double Across(const Point& b, const Point& c, double degrees, int negativeSide) {
  const double a = degrees * DegToRad();
  const double left = std::cos(a) * (c[1] - b[1]) - std::sin(a) * (c[0] - b[0]);  // > 0 on the left
  return negativeSide == 1 ? -left : left;
}

}  // namespace

double RectArrayBaseAngle() { return mainControls::Get().ctlRArray->Rotation(); }

void RectArrayGrid::Offset(int32_t i, int32_t j, double& ox, double& oy) const {
  // Along the base angle, then along base angle + 90. A shift beyond the range of a Double
  // stays one, so the copy's own check refuses it (never a copy left on the selection).
  const double a = dblAngle * DegToRad(), up = (dblAngle + 90) * DegToRad();
  const double across = i * dx, along = j * dy;
  ox = across * std::cos(a) + along * std::cos(up);
  oy = across * std::sin(a) + along * std::sin(up);
}

RectArrayGrid MeasureRectArray(double dblAngle, int32_t noX, int32_t noY, double bx, double by, double x, double y) {
  RectArrayGrid g;
  g.dblAngle = dblAngle;
  g.nx = noX;
  g.ny = noY;
  g.dx = x - bx;
  g.dy = y - by;
  if (dblAngle != 0) {
    const Point b{bx, by, 0};
    const Point c{x, y, 0};
    g.dx = Across(b, c, dblAngle + 90, 1);  // left of the turned y axis: negative columns
    g.dy = Across(b, c, dblAngle, -1);      // right of the turned x axis: negative rows
  }
  if (modCalcs::IsNearlyEqual(g.dx, 0, 0.001)) g.nx = 1;
  if (modCalcs::IsNearlyEqual(g.dy, 0, 0.001)) g.ny = 1;
  return g;
}

RectArrayGrid RectArrayGridAt(double bx, double by, double x, double y) {
  const ctlRArray& bar = *mainControls::Get().ctlRArray;
  return MeasureRectArray(RectArrayBaseAngle(), bar.NoX(), bar.NoY(), bx, by, x, y);
}

double PolarItemAngle(const Point& centre, const Point& reference, double x, double y) {
  const double r = modCalcs::QelDist(centre, reference);
  const Point q = modCalcs::QelPolar(centre, modCalcs::QelAngle(centre, Point{x, y, 0}), r);
  double aRef = modCalcs::QelAngle(centre, reference) * RadToDeg();
  double aQ = modCalcs::QelAngle(centre, q) * RadToDeg();
  if (modCalcs::QelPntSideLine(centre, reference, q) == 1) {
    if (aQ < aRef) aQ += 360;
  } else if (aQ > aRef) {
    aRef += 360;
  }
  return aQ - aRef;
}

bool PolarItemAngleIsNull(double dblItemAngle) {
  constexpr double kRounding = 1e-9;  // degrees
  const double rest = std::fabs(std::fmod(dblItemAngle, 360.0));
  return rest < kRounding || rest > 360 - kRounding;
}

double PolarStep(double dblItemAngle, bool blnRotateItems) {
  if (blnRotateItems && dblItemAngle < 0) dblItemAngle += 360;
  return dblItemAngle * DegToRad();
}

void PolarShift(const Point& centre, const Point& reference, int32_t j, double dblStep, double& ox, double& oy) {
  const Point rj = modCalcs::QelPolar(centre, modCalcs::QelAngle(centre, reference) + j * dblStep,
                                      modCalcs::QelDist(centre, reference));
  ox = rj[0] - reference[0];
  oy = rj[1] - reference[1];
}

}  // namespace modDynamics
