#pragma once
// Preview of the offset command once a line, arc, circle or ellipse is picked: on every
// mouse move the copy the command holds is drawn again at the offset through the effective
// point (or at the distance typed in the distance bar, on the point's side), with an
// annotation dimension of the typed value. The distance is left in dblOffsetDist; the copy
// itself is not changed. The command's last click makes its copy with the same routines.
#include "kernel/Point.h"

class clsDrgEntity;

namespace modDynamics {

void DynamicOffset(double& dblXPos, double& dblYPos);

// The offset distance of the picked line, arc, circle or ellipse e to the point c: the
// perpendicular distance (line), the radius difference (arc, circle), the major-axis
// change to the similar ellipse through c, negative inside; in the distance bar's typed
// mode the typed distance, taken inwards for a point inside an ellipse.
double OffsetDistance(const clsDrgEntity& e, const Point& c);
// Moves e to its offset at signed distance d on c's side: a line shifted, an arc's or
// circle's start put on the new radius, an ellipse's axis points scaled about the centre.
// False, e unchanged, when no curve would be left (a radius or an axis of no length).
bool ApplyOffset(clsDrgEntity& e, const Point& c, double d);

}  // namespace modDynamics
