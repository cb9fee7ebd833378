#pragma once
// The handlers of the canvas's events that change the drawing without a running command.
// The others join with the command engine.
#include "canvas/ctlDrawingEvents.h"

namespace modMainEvents {

// Removes the entities with these ids from the drawing in one undo step and rubs the
// selection off the canvas; an empty collection only beeps. The Delete key and the Edit
// menu's Delete (with the canvas's selection) both come here. Every step runs even when
// one before it failed; the last failure is shown at the end.
void picDrawing_DeletePressed(EntityIds& colEntities);

}  // namespace modMainEvents
