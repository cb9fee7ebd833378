#pragma once
// Annotation dimensions of the values that define the next point while the coordinate bar
// is in a typed mode: the X and Y offsets as two linear dimensions, or the distance as an
// aligned dimension and the angle as an angular one, from the base point to the effective
// point, with the bar's own box texts. Sizes are fractions of the view width, so the
// annotation keeps its size on screen. Nothing is drawn in Snap mode.
namespace modDynamics {

// dblBaseAngle: the base axis in degrees; (dblBaseX, dblBaseY): the base point;
// (dblXPos, dblYPos): the effective point.
void DrawEntryDimensions(double dblBaseAngle, double dblBaseX, double dblBaseY, double dblXPos, double dblYPos);
// The same from the engine's acquired snap (base angle 0); nothing while none is acquired.
void SnapEntryDimensions(double dblXPos, double dblYPos);

}  // namespace modDynamics
