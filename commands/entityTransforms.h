#pragma once
// What the modify commands do to one entity: which of its defining points a turn, a scale,
// a stretch, a shift or a mirror moves, and what else changes with them (a text's angle or
// height, a linear dimension's angle, the order of an arc's ends). Every point goes through
// the previews' point transforms, so a result stands where its preview showed it.
#include <cstdint>

#include "model/clsDrgEntity.h"

class ctlDrawing;

namespace modDrawingModify {

// Defining point n (1 to 5) of an entity.
double& PX(clsDrgEntity& e, int n);
double& PY(clsDrgEntity& e, int n);

// The defining points P1 .. Pn that each kind of change moves, by entity type (0: none).
enum class PointSet { Turn, Stretch, Translate };
int MovedPoints(int32_t intEntityType, PointSet kind);

// Turned about (cx, cy) by the angle of the given cosine, sine and degrees; a text's angle
// and a linear dimension's (unless aligned) turn with it.
void TurnEntity(clsDrgEntity& e, double cx, double cy, double dblCos, double dblSin, double dblDegrees);
// Scaled about (cx, cy) by the engine's scale factor; a text's height with it.
void ScaleEntity(clsDrgEntity& e, double cx, double cy);
// True when the scale of ScaleEntity would make a size of e that can be told from zero too
// small to tell (as for a corner's size): a defining point moved to within 1e-9 on both axes
// of P1, or a text's height under 1e-9.
bool ScaleCollapses(const clsDrgEntity& e, double cx, double cy);
// The points inside the engine's stretch box shifted by (dx, dy).
void StretchEntity(clsDrgEntity& e, double dx, double dy);
// Every defining point shifted by (dx, dy).
void TranslateEntity(clsDrgEntity& e, double dx, double dy);
// Mirrored in the line through A and B (the text's box measured on the canvas).
void MirrorEntity(ctlDrawing& canvas, clsDrgEntity& e, double ax, double ay, double bx, double by);

// A grip drag's change: grip -1 moves the entity whole by (dx, dy) when blnMoveGrip, any
// other grip moves or sets the points it stands for; (toX, toY) is the target.
void MoveGripOfEntity(clsDrgEntity& e, double dx, double dy, double toX, double toY, bool blnMoveGrip);

}  // namespace modDrawingModify
