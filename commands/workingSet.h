#pragma once
// What the modify commands share: the main window's canvas and prompt area, the working set
// and its ids, and drawing an entity back into the canvas's main list.
#include <functional>
#include <string_view>

#include "engine/commandSteps.h"
#include "engine/engineState.h"

class ctlDrawing;

namespace workingSet {

ctlDrawing& Canvas();
// Adds prompt index of the prompt table to the prompt area.
void Prompt(int index);

// The working set (error 91 when the command has none).
EntityCollection& Set();
// The ids of the working set, in order.
commandSteps::EntityIds Ids();
// The canvas selection made the given ids.
void SelectOnly(const commandSteps::EntityIds& ids);

// The command's preview rubbed out and dropped before the entities it showed are placed:
// each entity shown under a preview takes the whole preview off and puts it back.
void EndPreview();

// Into the canvas's main list at offset 0, scale 1, grips shown, not highlighted; nothing
// while a rebuild of the display is pending (redrawScope::Deferred).
void Redraw(clsDrgEntity& e);
// Redrawn and shown on the screen (likewise).
void RedrawAndShow(clsDrgEntity& e);
// Each entity of the working set, in order, changed by change and redrawn. Each is shown as
// it is redrawn, unless a OneRepaint holds the canvas's painting: then the set is changed
// whole, recorded whole (a large set's chords worked out ahead on other threads) and shown
// by the repaint.
void ChangeAndRedrawEach(const std::function<void(clsDrgEntity&)>& change);

// True when change, made to a copy of each entity of the working set, would leave one that
// cannot be stored and drawn: the user has then been told once (placeable::Refuse) and
// nothing is changed.
bool Refused(std::string_view procedure, const std::function<void(clsDrgEntity&)>& change);

}  // namespace workingSet
