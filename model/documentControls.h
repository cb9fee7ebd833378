#pragma once
// Everything the document shows in, or reads back from, the controls it does not own: the
// unit settings, the canvas, the pickers and bars, and the main window's Undo and Redo
// controls, recent-file menu and caption. The document goes through these functions only,
// so each control is joined here, in one place per direction.
#include <string>

#include "model/drawingSettings.h"
#include "model/recentFiles.h"

namespace documentControls {

// Puts a drawing's settings into the controls (a new document, a loaded file).
void PushSettings(const ControlSettings& s);
// Reads the settings of the open drawing back from the controls (saving).
ControlSettings ReadBackSettings();

// The main window's Undo and Redo buttons and menu items.
void EnableUndo(bool enabled);
void EnableRedo(bool enabled);
// The main window's recent-file menu and caption.
void ShowRecentFiles(const recentFiles::Menu& menu);
void ShowCaption(const std::string& caption);

// What was last put into the controls that do not stand yet (the canvas, the pickers and
// bars, the main window). Each part leaves this record when its control takes it over.
struct Held {
  ControlSettings settings;
  bool undoEnabled = false;
  bool redoEnabled = false;
  bool gridButtonPressed = false;
  recentFiles::Menu recentMenu;
  std::string caption;
};
const Held& HeldValues();

}  // namespace documentControls
