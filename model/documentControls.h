#pragma once
// Everything the document shows in, or reads back from, the controls it does not own: the
// unit settings, the canvas, the pickers and bars, and the main window's Undo and Redo
// controls, recent-file menu and caption. The document goes through these functions only,
// so each control is joined here, in one place per direction.
#include <optional>
#include <string>

#include "model/drawingSettings.h"
#include "model/recentFiles.h"

namespace documentControls {

// How much of a drawing's settings a push puts into the controls.
enum class Push {
  // A new document's: all but the sheet's orientation, which stays as the canvas has it,
  // and the Grid button, which the New command sets itself.
  NewDrawing,
  // A loaded file's: every setting, and the Grid button then shows whether the grid is on.
  Everything,
};

// Puts a loaded drawing's settings into the controls, every one of them.
void PushSettings(const ControlSettings& s);
// Puts a new drawing's settings into the controls, only those a new document sets.
void PushNewDrawing(const ControlSettings& s);
// Reads the settings of the open drawing back from the controls (saving).
ControlSettings ReadBackSettings();

// The main window's Undo and Redo buttons and menu items.
void EnableUndo(bool enabled);
void EnableRedo(bool enabled);
// The main window's recent-file menu and caption.
void ShowRecentFiles(const recentFiles::Menu& menu);
void ShowCaption(const std::string& caption);

// The main window, which holds the canvas, the pickers, the bars, the Undo and Redo controls,
// the recent-file menu and the caption. While one is set, every value goes to it as well as
// into the held record, and the settings are read back from its controls.
class Window {
 public:
  virtual ~Window() = default;
  // A push comes in two calls, with the unit settings set between them: first the canvas's
  // sheet (size, the orientation with Push::Everything, scale), then the grid, the pickers,
  // the bars, the trim boxes and the entry bars (and the Grid button with Push::Everything).
  virtual void PushSheet(const ControlSettings& s, Push scope) = 0;
  virtual void PushControls(const ControlSettings& s, Push scope) = 0;
  // The settings its controls hold, over s for whatever they do not hold.
  virtual ControlSettings ReadBackSettings(ControlSettings s) const = 0;
  virtual void EnableUndo(bool enabled) = 0;
  virtual void EnableRedo(bool enabled) = 0;
  virtual void ShowRecentFiles(const recentFiles::Menu& menu) = 0;
  virtual void ShowCaption(const std::string& caption) = 0;
};
// Sets the window (nullptr when it goes).
void SetWindow(Window* window);

// What was last put into the controls that do not stand yet (the canvas, the pickers and
// bars, the main window). Each part leaves this record when its control takes it over.
struct Held {
  ControlSettings settings;
  // The widest push held in settings; none before the first.
  std::optional<Push> pushed;
  bool undoEnabled = false;
  bool redoEnabled = false;
  bool gridButtonPressed = false;
  recentFiles::Menu recentMenu;
  std::string caption;
};
const Held& HeldValues();
// Back to the values held before start-up (tests).
void ResetHeldValues();

}  // namespace documentControls
