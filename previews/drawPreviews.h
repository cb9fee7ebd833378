#pragma once
// Previews of the draw commands that have their own: on every mouse move each moves the point
// of the entity under construction that the current step determines to the effective point
// (x, y) and draws the entity into the canvas's dynamic list, with construction lines and
// the annotation dimensions of typed values where the step has them. The points stay in the
// entity for the command's step that takes it over.
namespace modDynamics {

void DynamicLinearDimension(double& dblXPos, double& dblYPos);
void DynamicAngularDimension(double& dblXPos, double& dblYPos);
void DynamicDiameterDimension(double& dblXPos, double& dblYPos);
void DynamicRadialDimension(double& dblXPos, double& dblYPos);
void DynamicText(double& dblXPos, double& dblYPos);
void DynamicArc(double& dblXPos, double& dblYPos);
void DynamicEllipse(double& dblXPos, double& dblYPos);

// The linear dimension's angle for a dimension-line point at (x, y) between measured points
// (x1, y1) and (x2, y2): 0 (horizontal) when x lies between their x, ends included, else 90
// (vertical) when y lies between their y, else -1 (aligned).
double LinearDimensionRotation(double x1, double y1, double x2, double y2, double x, double y);

}  // namespace modDynamics
