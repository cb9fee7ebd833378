#pragma once
// modCalcs: ellipse parameters. An ellipse is its centre, its axis point (the end of the
// semi-axis a, along the direction centre -> axis point) and its minor-axis point (whose
// distance from the axis line is the other semi-axis b; either may be the longer). An
// elliptic arc adds start and end points that give directions seen from the centre.
#include "kernel/Point.h"

namespace modCalcs {

// a = distance centre -> axis point; b = distance of the minor-axis point from the axis line.
void EllipseSemiAxes(const Point& centre, const Point& axisPoint, const Point& minorPoint,
                     double& a, double& b);

// Bounding box of the elliptic arc from the direction of start to that of end
// (counter-clockwise); an end equal to the start is the whole ellipse. No trap: a point that
// is not finite raises error 6, and the first error of its steps passes to the caller.
void EllipseParameters(const Point& centre, const Point& axisPoint, const Point& minorPoint,
                       const Point& start, const Point& end, double& minX, double& maxX,
                       double& minY, double& maxY);

// Bounding box from the parameters: semi-axes a and b, rotation theta (direction of the axis
// point), start direction startAngle and counter-clockwise sweep (2π: the whole ellipse).
void EllipseArcExtents(const Point& centre, const Point& axisPoint, double a, double b,
                       double theta, double startAngle, double sweep, double& minX, double& maxX,
                       double& minY, double& maxY);

}  // namespace modCalcs
