#pragma once
// Where the rectangular and polar arrays put their copies: one computation for the previews
// and the array commands, so the copies are made where the preview showed them.
#include <cstdint>

#include "kernel/Point.h"

namespace modDynamics {

// The rectangular array's base angle in degrees: the rectangular-array bar's Rotation, the
// direction of the array's columns (its rows run at base angle + 90).
double RectArrayBaseAngle();

// The grid of a rectangular array from the reference point to the point.
struct RectArrayGrid {
  double dblAngle = 0;  // the base angle, degrees
  double dx = 0;        // column spacing along the base angle (signed)
  double dy = 0;        // row spacing along base angle + 90 (signed)
  int32_t nx = 0;       // columns: the bar's count, or 1 where the spacing collapses
  int32_t ny = 0;       // rows, the same
  // The shift of the copy in column i, row j ((0, 0) is the selection itself); not finite
  // when a spacing times a count is beyond the range of a Double.
  void Offset(int32_t i, int32_t j, double& ox, double& oy) const;
};

// The grid with base angle dblAngle and the bar's counts noX, noY: the spacings are the
// coordinates of the point (x, y) less the reference point (bx, by) along the base angle
// and base angle + 90; a spacing under 0.0005 in size collapses its direction to one column
// or row.
RectArrayGrid MeasureRectArray(double dblAngle, int32_t noX, int32_t noY, double bx, double by, double x, double y);
// The same with the base angle and the counts read from the rectangular-array bar.
RectArrayGrid RectArrayGridAt(double bx, double by, double x, double y);

// The polar array's item angle in degrees, from the direction of the reference point to the
// direction of the point (x, y) about the centre: in [0, 360) when the point lies on the
// counter-clockwise side of the line from the centre through the reference point, else in
// (-360, 0].
double PolarItemAngle(const Point& centre, const Point& reference, double x, double y);
// True when an item angle puts every copy back on the selection (0 or a whole turn, within
// rounding): such an array makes no copies.
bool PolarItemAngleIsNull(double dblItemAngle);
// The turning step between copies in radians: for copies that turn, the item angle taken in
// [0, 2π); for copies that only move along the circle, the item angle itself.
double PolarStep(double dblItemAngle, bool blnRotateItems);
// The shift of moved copy j: the reference point carried j steps along its circle, less the
// reference point.
void PolarShift(const Point& centre, const Point& reference, int32_t j, double dblStep, double& ox, double& oy);

}  // namespace modDynamics
