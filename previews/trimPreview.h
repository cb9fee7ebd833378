#pragma once
// Preview of the trim/extend command once a line or arc is picked: on every mouse move the
// picked entity is drawn with its moving end at the effective point's foot on the line (or
// at its direction round the arc), or, in the distance bar's typed mode, moved by the typed
// change of length, with an annotation dimension of the typed text over the changed part.
// It writes nothing back: the command's last point takes the new end from TrimEnd.
#include "kernel/Point.h"

class clsDrgEntity;

namespace modDynamics {

// The new place of the moving end of the picked line or arc e for the point c, from the
// engine's trim values: a line's end at c's foot on the line, an arc's at c's direction
// round its circle; in the distance bar's typed mode the change of length is rounded,
// offered to the bar and taken back from it. len is the signed change (arc length for an
// arc); leavesCurve is false when the end lands on the staying end (a line) or the arc
// keeps no sweep or has no radius.
struct TrimmedEnd {
  Point end{0, 0, 0};
  double len = 0;
  bool leavesCurve = true;
};
TrimmedEnd TrimEnd(const clsDrgEntity& e, const Point& c);

void DynamicTrimExtend(double& dblXPos, double& dblYPos);

}  // namespace modDynamics
