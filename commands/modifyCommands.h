#pragma once
// The modify commands' steps on the working set (the engine's colWorkSelection): rotate,
// scale, mirror, stretch, copy's translate, the grip drags and Move, and the two arrays. The
// engine calls them through the command-step table (commands::RegisterModify); they trap
// nothing: the engine's handlers do.
#include <cstdint>

#include "engine/commandSteps.h"

namespace modDrawingModify {

// Rotate (2002), one click each: centre, reference point, target point. The target turns
// the set (with Ctrl held, copies of it) about the centre; one undo step. Rotate and Scale
// refuse a target that would make a point that cannot be stored and drawn, and ask again;
// Rotate with Ctrl so refuses a target that turns by nothing (the copies would be duplicates).
void RotateSelection(commandSteps::EntityIds& colEntities);
// Scale (2003), one click each: base point, reference point, target point (factor from the
// scale preview).
void ScaleSelection();
// Mirror (2004): the set (the engine's copies) mirrored in the line from (fromX, fromY) to
// (toX, toY) and drawn.
void MirrorSelection(double dblFromX, double dblFromY, double dblToX, double dblToY);
// Stretch (2005): the box's corners, the reference point, then the target point, which
// shifts the points inside the box.
void StretchSelection(double dblPointX, double dblPointY);
// Copy (2001) and a Ctrl drag of a move grip: the set (the engine's copies) shifted from
// (fromX, fromY) to (toX, toY) and drawn.
void TranslateSelection(double dblFromX, double dblFromY, double dblToX, double dblToY);
// A grip drag and Move (2007): each entity changed by its grabbed grip, drawn, its id added
// to colReselect.
void MoveGrips(double dblFromX, double dblFromY, double dblToX, double dblToY, commandSteps::EntityIds& colReselect);
// Rectangular array (2008): the copies of the grid from the base point to (toX, toY); one
// undo step.
void RectangularArray(double dblToX, double dblToY);
// Polar array (2009): the reference point (step 2), then the angle point (step 3), which
// makes the copies; one undo step.
void PolarArray(double& dblXPos, double& dblYPos);

// The checks of the working-set drags, asked before the engine records or copies anything:
// true when the completion with these points would make a point that cannot be stored and
// drawn (not finite, or beyond the canvas's lists); the user has then been told once.
bool MirrorRefused(double dblFromX, double dblFromY, double dblToX, double dblToY);
bool StretchRefused(double dblPointX, double dblPointY);
bool TranslateRefused(double dblFromX, double dblFromY, double dblToX, double dblToY);
bool MoveGripsRefused(double dblFromX, double dblFromY, double dblToX, double dblToY);
bool RectangularArrayRefused(double dblToX, double dblToY);
// Mirror, Copy and a Ctrl drag of a move grip refuse a second point on the first (a beep and
// the prompt again; the command waits for another): all they could store is a duplicate of
// every entity of the set. Mirror and Copy also refuse such points at their completion.
bool SecondPointRefused(double dblX, double dblY);

}  // namespace modDrawingModify
