#pragma once
// The effective point of a command: the cursor or its snap (Snap entry), or an offset from a
// base point typed or implied as X and Y or as distance and angle on the coordinate bar.
// In the typed modes the values the cursor implies, rounded to the cursor increments, are
// offered to the bar and the bar's values are read back, so a locked typed value wins.
#include <memory>

class clsSnap;

namespace modDynamics {

// dblBaseAngle: direction of the base axis in degrees; (dblBaseX, dblBaseY): the base point;
// (dblXPos, dblYPos): the position under the cursor; objSnap: the snap there, or null.
// The outputs may be the position variables themselves.
void ApplyCoordinateEntry(double dblBaseAngle, double dblBaseX, double dblBaseY, double dblXPos, double dblYPos,
                          const std::shared_ptr<clsSnap>& objSnap, double& dblNewX, double& dblNewY);

// value rounded to a whole multiple of step, an exact half to the even multiple; a step of
// 0 (or less) leaves the value as it is.
double RoundToStep(double value, double step);

// The cursor increment of lengths in millimetres: the rounding step of typed lengths.
double LinearStep();

}  // namespace modDynamics
