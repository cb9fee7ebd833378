#pragma once
// Menu commands of the main window: Undo, Redo, Select All, Entity Info, and the grid and units
// dialogs of the Settings menu, filled from the canvas and the unit settings and written back
// on OK. They trap nothing: the menu and toolbar handlers do.
namespace modMenuCommands {

// Cancel the running command as Esc does, then replay the top step of the undo (redo) stack
// and push its inverse onto the other; an empty stack beeps. The drawing is marked changed
// and shown again; the entities keep their ids. Entities brought back beyond the sheet's
// reach (a sheet changed since) are kept whole, not drawn, and told once.
void Undo();
void Redo();

// Ends a running command and puts the selection on the clipboard, all at once: a metafile
// picture, the entities of this program and, for one text, plain text. With nothing
// selected it only beeps (true). False when nothing could be copied (a text holding a NUL
// character, a failed metafile): the clipboard is then unchanged; false too when an entity
// could not be drawn into the picture (its error told): the rest is on the clipboard, and a
// Cut deletes nothing.
bool CopyToClipboard();
// Ends a running command, then starts the paste command (2006) with the clipboard's entities
// hanging on the cursor, or the Text command with its text. A damaged clipboard raises an
// error and starts nothing.
void PasteFromClipboard();

// Ends a running command, then selects every entity of the drawing.
void SelectAll();
// Describes the first selected entity in the "Entity Information" window and clears the
// selection; with nothing selected it only beeps.
void ShowEntityInfo();

// Grid lines or dots, grid on, and the grid and snap spacings of the canvas; on OK the
// main toolbar's "Grid" button follows "Grid On" and grid display and snap follow the button.
// Both dialogs mark the drawing changed when their OK changes what the drawing file holds.
void GridSetup();
// The display unit, precisions and cursor increments. The property bars' text and dimension
// sizes are kept in the document per unit family (metric, imperial) and swapped when the
// family changes. The drawing is redrawn after OK and after Cancel.
void UnitsSetup();

}  // namespace modMenuCommands
