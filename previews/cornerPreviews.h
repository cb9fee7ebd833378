#pragma once
// Previews of the fillet and chamfer commands once both lines are picked: on every mouse
// move each chooses the side of each line on which the corner piece lies, derives its size
// from the cursor (or takes the size typed in the distance bar) and draws the arc or the
// chamfer line, with an annotation dimension of the size in the bar's typed mode. What they
// find stays in the engine state for the commands' last clicks: the fillet's radius and
// sides, the chamfer's two ends and corner.
#include "kernel/Point.h"

namespace modDynamics {

void DynamicFillet(double& dblXPos, double& dblYPos);
void DynamicChamfer(double& dblXPos, double& dblYPos);

// Two picked lines L1 = A1 -> B1, L2 = A2 -> B2, their directions (radians) and the
// crossing X of the unbounded lines.
struct Corner {
  Point A1, B1, A2, B2;
  double theta1 = 0;
  double theta2 = 0;
  Point X;
};
// The corner of the engine's first and second line; error 91 while one is missing.
Corner PickedCorner();

// The circle of radius r tangent to both lines, on side s1 of L1 and s2 of L2 (+1 left of
// the line's direction): its centre Z and its tangent points T1 on L1, T2 on L2.
struct Tangency {
  Point Z, T1, T2;
};
Tangency OffsetConstruction(const Corner& k, double r, double s1, double s2);

// Chooses the sides from the cursor C (kept from the last call when C lies on a line;
// flipped until the small circle touches both line bodies), writes them to dblLineSide1
// and dblLineSide2, and returns the radius of the circle on those sides that touches the
// line nearer C at C's foot.
double CursorRadius(const Corner& k, const Point& c);

// The ends of the fillet arc on t's circle, counter-clockwise the short way round.
void ArcEnds(const Tangency& t, Point& start, Point& end);

// True when the canvas can draw the point p (finite, with a place in its lists). Lines
// nearly parallel (as rotating and scaling leave parallel ones) put their crossing, and
// the corner pieces worked out from it, out of the canvas's reach.
bool Drawable(const Point& p);
// True when the fillet of radius r on t's circle can be drawn: the circle's box, and its
// tangent points, drawable.
bool FilletDrawable(const Tangency& t, double r);

// True when the kernel's direction tests can tell b from a: they differ by the axis
// tolerance or more in x or in y (closer, every direction from a to b reads as 0 degrees).
bool Apart(const Point& a, const Point& b);
// True when the fillet on t is large enough to be worked with: its tangent points apart
// from its centre, so that the arc's ends and the sides of the trims can be told.
bool FilletResolvable(const Tangency& t);

// The fillet's radius and sides for the point c (the typed radius in the distance bar's
// typed mode), left in dblFilletRadius, dblLineSide1 and dblLineSide2.
void FilletValues(const Corner& k, const Point& c);

// The chamfer's size for the point c at the engine's step (2: both ends at equal
// distances, left in varCmdPoint1 nearer c, varCmdPoint2 and the corner varCmdPoint3;
// 3: varCmdPoint2 moved along its ray from the corner when the size is positive and the
// moved end drawable and apart from the corner), the line to draw from, to, whether the
// canvas can draw it and whether its ends lie apart from the corner (a size too small for
// that gives no chamfer the lines can be trimmed to).
struct ChamferSize {
  double d = 0;
  Point from, to;
  bool drawable = true;
  bool resolvable = true;
};
ChamferSize ChamferValues(const Point& c);

}  // namespace modDynamics
