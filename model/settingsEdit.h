#pragma once
// A settings dialog whose OK changes what the drawing file holds besides its entities (the
// sheet, units, grid, print options, the bars' sizes) marks the drawing changed, as an
// entity change does, so that New, Open and Exit ask before it is lost. Cancel, or OK with
// everything as it was, marks nothing. What counts is the text a save would write.
#include <functional>

class clsJobData;

namespace settingsEdit {

// Runs edit (a dialog and what its OK stores) and marks the drawing changed when what a save
// of the document would write besides the entities differs afterwards; also when edit
// raises, whose error then goes on. Without a document edit only runs.
void Run(const clsJobData* document, const std::function<void()>& edit);

}  // namespace settingsEdit
