#pragma once
// Preview of the trim/extend command once a line or arc is picked: on every mouse move the
// picked entity is drawn with its moving end at the effective point's foot on the line (or
// at its direction round the arc), or, in the distance bar's typed mode, moved by the typed
// change of length, with an annotation dimension of the typed text over the changed part.
// It writes nothing back: the command's last point computes the new end itself.
namespace modDynamics {

void DynamicTrimExtend(double& dblXPos, double& dblYPos);

}  // namespace modDynamics
