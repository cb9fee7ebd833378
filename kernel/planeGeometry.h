#pragma once
// modCalcs: plane geometry primitives. Numeric utilities and constants, direction angles,
// distances, feet of perpendiculars, the side of a line, polar points, the arc-sweep test
// and the extents of segments and arcs. Points are read in x and y; new points get z = 0.
#include <cstdint>
#include <initializer_list>
#include <span>

#include "kernel/Point.h"

namespace modCalcs {

// Fixed absolute tolerances of the kernel (full widths, see IsNearlyEqual).
inline constexpr double AxisTolerance = 1e-9;      // axis cases of angles, near-zero values
inline constexpr double RadiusTolerance = 1e-5;    // a zero radius in ArcExtents
inline constexpr double FullCircleTolerance = 1e-4; // arc start and end that close the circle

// 4 * atan(1), the same double as the literal below.
constexpr double Pi() { return 3.141592653589793; }
// Factors: multiply degrees by DegToRad() to get radians, radians by RadToDeg() for degrees.
constexpr double DegToRad() { return Pi() / 180.0; }
constexpr double RadToDeg() { return 180.0 / Pi(); }

int32_t MaxLong(int32_t a, int32_t b);
double MaxDouble(double a, double b);
double MinDouble(double a, double b);

// Raises error 6 (Overflow) when v is not finite, as the original's arithmetic did.
double Finite(double v);

// True when |a - b| < tol / 2.
bool IsNearlyEqual(double a, double b, double tol);

// Defined for |x| < 1: error 11 at |x| = 1, error 5 beyond. No trap.
double ArcSin(double x);
double ArcCos(double x);

// Largest / smallest value; the first of equal values wins. Error 9 on an empty list.
double ArrayMax(std::span<const double> values);
double ArrayMin(std::span<const double> values);
double ArrayMax(std::initializer_list<double> values);
double ArrayMin(std::initializer_list<double> values);

// Trapped routines: they show "Error <name> : <description>" and return their default,
// once per call: the traps of the routines they call are held and the first error beneath
// counts as their own. A point coordinate or number that is not finite gives the default
// quietly (QelPoint2Line2D then writes nothing).
double Distance(double x1, double y1, double x2, double y2);
double QelAngle(const Point& p, const Point& q);  // direction from p to q in [0, 2π)
double AngleXY(double x1, double y1, double x2, double y2);
double QelDist(const Point& p, const Point& q);

Point QelAddVectors(const Point& u, const Point& v);
Point QelPoint2Line(const Point& l1, const Point& l2, const Point& p);
bool QelPerp(const Point& l1, const Point& l2, const Point& p, Point& foot);
void QelPoint2Line2D(double x1, double y1, double x2, double y2, double px, double py,
                     double& fx, double& fy);
bool QelPerpPntOnLine(const Point& l1, const Point& l2, const Point& p);
// +1 left of the directed line l1 -> l2, -1 right of it, 0 on it.
int QelPntSideLine(const Point& l1, const Point& l2, const Point& p);
Point QelPolar(const Point& p, double angle, double dist);

// True when the direction of p from c lies strictly inside the counter-clockwise sweep s -> e.
bool QelPointInSeg(const Point& s, const Point& c, const Point& e, const Point& p);
// QelPointInSeg of several points against one sweep (the points are held by reference): the
// sweep's end angles are worked out once where that cannot fail, else for each point.
class SweepTest {
 public:
  SweepTest(const Point& s, const Point& c, const Point& e);
  bool Contains(const Point& p) const;

 private:
  const Point &s_, &c_, &e_;
  bool known_ = false;
  double ends_[2] = {0, 0};
};
// True when a3 (raised by 2π while negative, written back), a3 + 2π or a3 - 2π lies
// strictly between a1 and a2.
bool AngleInRange(double a1, double a2, double& a3);

void SegmentExtents(const Point& p1, const Point& p2, double& left, double& right,
                    double& bottom, double& top);
// Extents of the arc from s around c with the given radius, counter-clockwise by sweep.
// No trap: an input that is not finite, or an extent that overflows, raises error 6, and
// the error of its angle passes to the caller.
void ArcExtents(const Point& c, const Point& s, double radius, double sweep, double& left,
                double& right, double& bottom, double& top);

}  // namespace modCalcs
