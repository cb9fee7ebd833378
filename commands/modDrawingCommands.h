#pragma once
// The document commands: new, open, save, save as, import, the question about unsaved
// changes, the reset to an empty document, the rebuild of the canvas from the document and
// the drawing extents.
#include <cstdint>
#include <string>
#include <vector>

#include "model/clsDrgEntity.h"

namespace modDrawing {

void ResetDrawing();
// Rebuilds the display; nothing stays selected, and when something was, the selection's
// items and bars are brought in line (the selection-changed handler runs).
void RedrawAll();
// RedrawAll for a new size of the window: the selection stays selected, highlighted with
// its grips, and the running command's previews are shown again.
void RedrawAllAtNewSize();
// RedrawAll once every entity has left the drawing (left: those entities, in drawing order,
// as they were drawn): the display they leave is kept aside.
void RedrawAllEmptied(const std::vector<EntityRef>& left);
// RedrawAll once the entities deleted last, every one, are back (Undo): the display kept
// aside is shown again where it holds them all, in the drawing's order.
void RedrawAllRestored();
void NewDrawing();
void OpenDrawing();
void ImportDrawing();
void SaveAsDrawing();
void SaveDrawing();
void ResetExtents();
// True when the caller may go on and discard the drawing.
bool SaveIfChanged();

// A fresh document named path and read from it, redrawn and zoomed to its extents (or to
// the full sheet). A file that cannot be read leaves an empty untitled drawing, so that a
// later Save never writes over it.
void OpenNamedDrawing(const std::string& path, bool zoomFullSheet);

// The drawing's extents from its entities' extents; an axis of no entity is 0 to 0. An
// entity without width or height still counts on that axis.
struct Extents {
  double left = 0, right = 0, bottom = 0, top = 0;
};
Extents DrawingExtents(const EntityCollection& entities);

// Said once at the end of a redraw in which entities failed and boxes were held back, or
// in which the display's memory limit (given when it was reached, else 0) stopped drawing,
// or (opening a drawing) of which beyondReach entities lie beyond the sheet's reach.
std::string NotDrawnText(int entities, uint64_t displayLimit = 0, int beyondReach = 0);

// The text of the Help items: there is no help file.
inline constexpr const char* kNoHelpText = "There is no help file for Kelvaro.";
// The text of File > Import: no format can be read.
inline constexpr const char* kImportNotSupported = "Importing drawings is not supported.";

}  // namespace modDrawing
