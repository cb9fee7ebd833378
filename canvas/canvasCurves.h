#pragma once
// The arithmetic of the canvas's curves, free of any widget: how many chords a curve gets,
// sweeps, and the ellipse's parameters and points. Angles in radians.
#include <cstdint>

namespace canvas {

// The chord rule: a curve of length L (world units) and sweep S gets
// n = ViewRes / (DrgScale x 100) x L chords (rounded, halves to even), held to
// (q + 1) x 9 .. (q + 1) x 90 with q = round(S) \ 2. Sets count to n and returns S / n.
// Error 6 when n does not fit a Long (or is not a number).
double ChordIncrement(double viewRes, double drgScale, double length, double sweep, std::int32_t& count);

// The counter-clockwise sweep from a1 to a2; a full turn when it is not positive.
double CcwSweep(double a1, double a2);

// The ellipse about (cx, cy) through the axis point (mx, my) and the minor-axis point (nx, ny)
// as every target draws it: semi-axes a >= b and the direction rot of a, the axes exchanged
// where the minor point lies farther from the axis line. False when either semi-axis has no
// length: there is no curve, and nothing is drawn.
bool EllipseAxes(double cx, double cy, double mx, double my, double nx, double ny, double& a, double& b,
                 double& rot);

// The parameter of the point of the ellipse (semi-axes a >= b > 0) that lies in direction
// phi from the centre, measured from the major axis.
double EllipseParameter(double phi, double a, double b);

// The point of parameter theta of the ellipse about (cx, cy) whose major axis (a) lies in
// direction rot.
void EllipsePoint(double cx, double cy, double a, double b, double rot, double theta, double& x, double& y);

// The length of the piece of sweep s of that ellipse: Ramanujan's perimeter in the
// proportion s / 2 pi.
double EllipsePieceLength(double a, double b, double s);

// A styled curve counted before it is cut: its dash pieces (line style `style` of `period`
// laid over patternLength) and their chords in all, a piece of share f of the curve taking
// the chords of the chord rule for sweep f x sweep and length f x length.
struct CurvePieces {
  std::uint64_t pieces = 0, chords = 0;
};
CurvePieces CountCurvePieces(double viewRes, double drgScale, std::int16_t style, double period,
                             double patternLength, double sweep, double length);

}  // namespace canvas
