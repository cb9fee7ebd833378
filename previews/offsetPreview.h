#pragma once
// Preview of the offset command once a line, arc, circle or ellipse is picked: on every
// mouse move the copy the command holds is drawn again at the offset through the effective
// point (or at the distance typed in the distance bar, on the cursor's side), with an
// annotation dimension of the typed value. The distance is left in dblOffsetDist for the
// command's last click; the copy itself is not changed.
namespace modDynamics {

void DynamicOffset(double& dblXPos, double& dblYPos);

}  // namespace modDynamics
