#pragma once
// modCalcs: tangent points and the nearest point of a whole ellipse, for the tangent and
// perpendicular snaps. The ellipse is its centre, axis point and minor-axis point.
#include "kernel/Point.h"

namespace modCalcs {

// Points where lines from p touch the ellipse: true with both written (the same point twice
// when there is one tangent); false, both at the origin, when p is inside or the ellipse is
// flat, and quietly for a point that is not finite. Traps: "ctlDrawing:QelPointEllipseTangent: ",
// false.
bool QelPointEllipseTangent(const Point& centre, const Point& axisPoint, const Point& minorPoint,
                            const Point& p, Point& tangent1, Point& tangent2);

// The ellipse point nearest to p (the foot of the shortest normal): true with foot written;
// false, foot at the origin, when the ellipse is flat, a point is not finite or no foot was
// found. No trap: the first error beneath passes to the caller.
bool PerpPointEllipse(const Point& centre, const Point& axisPoint, const Point& minorPoint,
                      const Point& p, Point& foot);

}  // namespace modCalcs
