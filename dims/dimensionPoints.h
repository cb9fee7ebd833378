#pragma once
// The arrow-point rules of the four dimensions. The builders draw from them and the
// canvas's arrow-point queries give them to the entities' snaps, so both always agree.
#include "kernel/Point.h"

namespace modDims {

// Feet of the measured points p1, p2 on the dimension line through d at dblDimAngle
// degrees (exactly -1: aligned with p1 -> p2). Returns the line's direction in radians.
double LinearDimFeet(const Point& p1, const Point& p2, const Point& d, double dblDimAngle,
                   Point& foot1, Point& foot2);

// The radial arrow point on the circle about c through s for the arc s -> e
// (counter-clockwise): toward d when d's direction lies on the arc or the arc is a full
// circle, else the opposite point when that lies on the arc, else toward d again, in which
// case blnBesideArc is set (the dimension then needs an extension arc).
Point RadialDimArrowPoint(const Point& c, const Point& s, const Point& e, const Point& d,
                          bool& blnBesideArc);

// The circle points toward d (toward) and opposite it (opposite) of the circle about c
// through s.
void DiameterDimCirclePoints(const Point& c, const Point& s, const Point& d, Point& toward,
                             Point& opposite);

// The ends of the angular dimension arc about c through d, on the arms through x and y.
void AngularDimArcEnds(const Point& c, const Point& x, const Point& y, const Point& d,
                       Point& arcStart, Point& arcEnd);

// The extension arc a radial dimension draws (counter-clockwise from arcStart to arcEnd about
// c) when its arrow point a lies beside the arc s -> e: from the arc's nearer end, a gap of
// dblDimOff along the circle, to dblDimExt past a. False where it draws none: a circle of no
// radius (its angles would divide by zero), or a gap or overrun that is no number.
bool RadialDimExtensionArc(const Point& c, const Point& s, const Point& e, const Point& a, double dblDimOff,
                           double dblDimExt, Point& arcStart, Point& arcEnd);

}  // namespace modDims
