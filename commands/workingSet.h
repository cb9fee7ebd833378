#pragma once
// What the modify commands share: the main window's canvas and prompt area, the working set
// and its ids, and drawing an entity back into the canvas's main list.
#include <functional>
#include <string_view>
#include <vector>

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
// Each of entities, in order, changed by change (when given), drawn into the canvas's main list
// and shown: the one way the commands show the entities they add or change. Few of the
// drawing (redrawScope::FewChanges) are shown one by one as each is drawn. More, or any while a
// OneRepaint holds the canvas's painting, are all changed before any is drawn (the chords
// worked out ahead on other threads read the new points), recorded in turn and shown at once
// as the main list's last records (by the held repaint, when one holds). Nothing is drawn
// while a rebuild of the display is pending. A change that fails leaves those before it
// changed and shown, as one by one would.
void ChangeAndShow(const std::vector<EntityRef>& entities, const std::function<void(clsDrgEntity&)>& change = {});
// Each entity of the working set, likewise.
void ChangeAndRedrawEach(const std::function<void(clsDrgEntity&)>& change);
// A copy of the working set for each change, in turn, added at the end of the document and
// recorded as added on the open undo step, each copy changed by its set's change; the copies
// are shown as ChangeAndShow shows them.
void AddChangedCopies(const std::vector<std::function<void(clsDrgEntity&)>>& changes);

// True when change, made to a copy of each entity of the working set, would leave one that
// cannot be stored and drawn, or an ellipse with an axis of no length: the user has then been
// told once (placeable::Refuse) and nothing is changed.
bool Refused(std::string_view procedure, const std::function<void(clsDrgEntity&)>& change);

}  // namespace workingSet
