#pragma once
// What the rotate, mirror and scale previews and their commands' last steps must do alike, so
// that the stored result stands where the preview showed it.
#include <cstdint>

class clsDrgEntity;
class ctlDrawing;

namespace modDynamics {

// A linear dimension's angle in degrees after a turn by dblDegrees. The aligned marker (-1)
// stays aligned; a turned angle that comes out at exactly -1 is a real direction and is
// given as 359, so that it is never read as the marker.
double TurnedDimensionAngle(double dblRotation, double dblDegrees);

// True when the mirror line from A to B has no length (both differences below 1e-9):
// there is no line to mirror in, and nothing is mirrored.
bool MirrorLineIsNull(double ax, double ay, double bx, double by);

// A linear dimension's angle in degrees after mirroring in the line through A and B: the
// mirror image of its direction at its first measured point, 0 to under 360; the aligned
// marker (-1) stays aligned.
double MirroredDimensionAngle(const clsDrgEntity& dim, double ax, double ay, double bx, double by);

// Mirrors a text's place and direction in the line through A and B, never its glyphs: the
// corners of its first line's box as the canvas draws it are mirrored, the text is set right
// and top justified at the image of its bottom-right corner, with the rotation of the
// mirrored base line. False, and nothing changed, for an empty text (it has no box).
bool MirrorText(ctlDrawing& canvas, clsDrgEntity& text, double ax, double ay, double bx, double by);

// True when a drag of grip 2 or 3 (start or end) of an arc or ellipse carries both ends:
// they meet (closer than 0.00005), so it is a full circle or a closed ellipse, and it stays
// closed with its seam at the target, dragged alone or with other entities.
bool GripMovesBothEnds(const clsDrgEntity& e, int32_t grip);

// True for a scale factor that can be applied: positive and finite. A factor of zero or
// less would collapse the entities onto the base point or turn them inside out.
bool ScaleFactorUsable(double dblFactor);

}  // namespace modDynamics
