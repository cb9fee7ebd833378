#pragma once
// The canvas's events that change the drawing without a command: Delete and the double
// click on a text.
#include "canvas/ctlDrawingEvents.h"

namespace modMainEvents {

// Removes the entities with these ids from the drawing in one undo step, opened only when
// one of them is in the drawing, and rubs the selection off the canvas; an empty collection
// only beeps. The Delete key and the Edit menu's Delete (with the canvas's selection) both
// come here. Every step runs even when one before it failed; the last failure is shown at
// the end ("modMainEvents:picDrawing_DeletePressed: ...").
void picDrawing_DeletePressed(EntityIds& colEntities);

// A double click on exactly one text opens its text for editing; a confirmed change is one
// undo step and the text is drawn again, unselected. On one entity of another type it
// beeps. Traps its errors ("modMainEvents:picDrawing_DblClick: ...").
void picDrawing_DblClick(EntityIds& colEntities);

}  // namespace modMainEvents
