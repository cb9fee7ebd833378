#pragma once
// The start and the end of every interactive command.
#include <cstdint>
#include <string>

namespace modDrawing {

// Cancels what runs (the key handler with Esc), then sets up the command with this id:
// working set, prompts, bars, canvas flags, the entity under construction, the rubber band.
// Traps its errors ("modDrawing:StartCommand: ..."). An id with no set-up runs with none.
void StartCommand(int32_t lngCommandID);
// The cancel, as the key handler does it with Esc (27): " **Cancel**" appended to the last
// prompt line, then the end of a command, also when idle. Traps as the key handler does
// ("modMainEvents:picDrawing_KeyPress: ..."). What every routine that must stop the running
// command calls.
void CancelCommand();
// The Text command started with a given text (as Paste does with the clipboard's text):
// the cancel, the text from the pickers and the text bar on the cursor, its point asked.
// Traps nothing.
void StartTextWith(const std::string& strText);
// What an edit of the drawing made from outside the running command (Delete, the double
// click on a text) calls before it changes anything: when a command runs, a grip drag is in
// progress or a grip click left a working set, they end with the cancel, as Esc ends them,
// so that no later step of theirs takes an entity the edit removes or changes. Idle, it does
// nothing (the prompt area is left as it is). The menu edits (Undo, Redo, Cut, Copy, Paste,
// Select All, New, Open) cancel on every call instead.
void EndBeforeOutsideEdit();
// Puts the canvas, the bars and the state block back into the idle state. Traps nothing.
void EndCommand();
// Lets go of the entity under construction. When nothing else holds it and no id was taken
// after its own, its id goes back to the counter: entities dropped unstored use up no ids.
void DropNewEntity();

}  // namespace modDrawing
