#pragma once
// Point transforms shared by the modify previews and the modify commands, so that a
// preview and the stored result come from the same arithmetic. Plain double arithmetic:
// no allocation, no trigonometry (the caller passes cosine and sine).
namespace modDynamics {

// Shifts (x, y) by (dx, dy) when it lies inside the engine's stretch box, edges included;
// otherwise the point itself.
void StretchPoint(double x, double y, double dx, double dy, double& newX, double& newY);
// Scales (x, y) about the centre by the engine's current scale factor.
void ScalePoint(double x, double y, double centreX, double centreY, double& newX, double& newY);
// Turns (x, y) about the centre by the angle whose cosine and sine are given
// (counter-clockwise for a positive angle).
void RotatePoint(double x, double y, double centreX, double centreY, double dblCos, double dblSin, double& newX,
                 double& newY);
// Reflects (x, y) in the line through A and B; with A = B, the point reflection through B.
// Exact to rounding of the point's distance from the nearer of A and B, however far the
// other lies; raises an overflow when the image is beyond the range of a Double.
void MirrorPoint(double ax, double ay, double bx, double by, double x, double y, double& newX, double& newY);

}  // namespace modDynamics
