#pragma once
// The main window's items and property bars brought in line with the selection: after every
// selection change of the canvas and at the end of every command.
#include <memory>

#include "kernel/collectEntityId.h"
#include "model/clsDrgEntity.h"

namespace modMainEvents {

// A text loads and shows the text bar; a dimension or arrow the dimension bar and its
// pickers; any other entity nothing.
void ShowInBars(const clsDrgEntity& e);

// Hides the text and array bars (and, unless a radial or diameter dimension is being placed,
// the dimension bar and its pickers); enables the selection's menu items and modify buttons
// by its size and Entity Info for exactly one entity; one selected text loads and shows the
// text bar, one dimension or arrow the dimension bar and its pickers. Traps nothing.
void picDrawing_SelectionChanged(std::shared_ptr<modMisc::EntityIdCollection>& colEntities);

}  // namespace modMainEvents
