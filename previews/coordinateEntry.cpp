/*
 * Works out a command's effective point from the cursor, its snap or the coordinate bar. In the
 * two typed modes the cursor's offset from the base is measured against the base axis, rounded,
 * offered to the bar, read back and turned into drawing coordinates again. The read-back must
 * follow the offer, since the bar may hold a locked value instead.
 */
#include "previews/coordinateEntry.h"

#include <cmath>

#include "bars/ctlCoordinateBar.h"
#include "engine/mainControls.h"
#include "kernel/planeGeometry.h"
#include "kernel/units.h"
#include "model/clsSnap.h"

namespace modDynamics {

using modCalcs::DegToRad;
using modCalcs::RadToDeg;

double RoundToStep(double value, double step) {
  // Written so that a step that is not a number also leaves the value alone. With a step of 0.5,
  // 7.4 becomes 7.5 and 1.25 becomes 1.
  if (!(step > 0)) return value;
  return modCalcs::Finite(std::nearbyint(value / step) * step);
}

double LinearStep() { return modMisc::LinearUnitFactor(false) * modMisc::CursorRoundingLin; }

namespace {

// X and Y along the base axis turned by a degrees.
void TypedXY(ctlCoordinateBar& bar, double a, double bx, double by, double px, double py, double& nx, double& ny) {
  double u = px - bx;
  double v = py - by;
  if (a != 0) {
    const double c = std::cos(a * DegToRad());
    const double s = std::sin(a * DegToRad());
    // Kept apart from u because the next line still needs the old u. With a = 90, an offset of (0,
    // 5) becomes X = 5, Y = 0.
    const double tu = u * c + v * s;
    v = -u * s + v * c;
    u = tu;
  }
  const double step = LinearStep();
  bar.SetValuesUsingXY(RoundToStep(u, step), RoundToStep(v, step));
  const double x = bar.FirstValue();
  const double y = bar.SecondValue();
  if (a != 0) {
    const Point w = modCalcs::QelPolar(modCalcs::QelPolar({0, 0, 0}, a * DegToRad(), x), (a + 90) * DegToRad(), y);
    nx = bx + w[0];
    ny = by + w[1];
  } else {
    nx = bx + x;
    ny = by + y;
  }
}

// Distance and angle from the base, the angle counted from the base axis.
void TypedDistanceAngle(ctlCoordinateBar& bar, double a, double bx, double by, double px, double py, double& nx,
                        double& ny) {
  double d = modCalcs::Distance(bx, by, px, py);
  double theta = modCalcs::AngleXY(bx, by, px, py) * RadToDeg() - a;
  // A cursor direction of 10 degrees against a base axis at 30 gives -20, offered as 340.
  if (theta < 0) theta += 360;
  d = RoundToStep(d, LinearStep());
  theta = RoundToStep(theta, modMisc::CursorRoundingAng);
  bar.SetValuesUsingAngle(d, theta);
  const double dist = bar.FirstValue();
  const double angle = (bar.SecondValue() + a) * DegToRad();
  nx = dist * std::cos(angle) + bx;
  ny = dist * std::sin(angle) + by;
}

}  // namespace

void ApplyCoordinateEntry(double dblBaseAngle, double dblBaseX, double dblBaseY, double dblXPos, double dblYPos,
                          const std::shared_ptr<clsSnap>& objSnap, double& dblNewX, double& dblNewY) {
  ctlCoordinateBar& bar = *mainControls::Get().ctlCoordinateBar;
  switch (bar.UnitEntry()) {
    case kEntryXY:
      TypedXY(bar, dblBaseAngle, dblBaseX, dblBaseY, dblXPos, dblYPos, dblNewX, dblNewY);
      return;
    case kEntryTyped:
      TypedDistanceAngle(bar, dblBaseAngle, dblBaseX, dblBaseY, dblXPos, dblYPos, dblNewX, dblNewY);
      return;
    default:
      // Only this mode uses the snap; the typed modes start from the cursor position passed in.
      dblNewX = objSnap ? objSnap->dblX : dblXPos;
      dblNewY = objSnap ? objSnap->dblY : dblYPos;
  }
}

}  // namespace modDynamics
