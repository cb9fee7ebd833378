#pragma once
// Copy, cut and paste through the clipboard: the selection goes there as a metafile
// picture, as entities of this program and, for one text, as plain text; Paste hangs the
// clipboard's entities on the cursor (command 2006) and the placing click adds them, or
// starts the Text command with the clipboard's text. They trap nothing: the menu handlers
// and the engine's click handler do.
namespace modMenuCommands {

// Ends a running command and puts the selection on the clipboard, all at once. With
// nothing selected it only beeps (true). False when nothing could be copied (a text
// holding a NUL character, a failed metafile): the clipboard is then unchanged.
bool CopyToClipboard();
// Ends a running command, then starts the paste command with the clipboard's entities,
// or the Text command with its text. A damaged clipboard raises an error and starts nothing.
void PasteFromClipboard();

}  // namespace modMenuCommands

namespace modDrawingModify {

// The click of the paste command: ends it and adds the clipboard's entities, the first
// one's first point at the current point, as one undo step; all or none.
void PasteAtPoint();

}  // namespace modDrawingModify

namespace commands {

// Enters the paste command's click in the command-step table.
void RegisterClipboard();

}  // namespace commands
