#pragma once
// The main window's controls as the engine, the previews and the commands reach them: the
// canvas, the bars and pickers, the prompt area, the trim boxes, and (through Window) the
// menu items, toolbar buttons and help context. The main window fills this at load and
// clears it when it goes; the engine never includes the main window.
#include <cstdint>
#include <string>
#include <vector>

#include "model/clsDrgEntity.h"

class QCheckBox;
class QWidget;
class ctlDrawing;
class ctlPromptArea;
class ctlCoordinateBar;
class ctlDistanceBar;
class ctlFactorBar;
class ctlDimBarFull;
class ctlTextBar;
class ctlRArray;
class ctlPArray;
class ctlColourCombo;
class ctlStyleCombo;
class ctlTerminatorCombo;
class ctlWMFBase;

namespace mainControls {

// What only the main window itself can do.
class Window {
 public:
  virtual ~Window() = default;
  // The help topic F1 opens: the running command's id, 0 when idle.
  virtual int32_t HelpContextID() const = 0;
  virtual void HelpContextID(int32_t id) = 0;
  // Menu items by name ("mnuMove", "mnuPaste", ...); an unknown name does nothing / false.
  virtual void EnableMenuItem(const std::string& name, bool enabled) = 0;
  virtual bool MenuItemEnabled(const std::string& name) const = 0;
  // Toolbar buttons by bar name ("tlbDraw", "tlbModify", "tlbMain") and key ("Move", ...).
  virtual void EnableButton(const std::string& bar, const std::string& key, bool enabled) = 0;
  virtual bool ButtonEnabled(const std::string& bar, const std::string& key) const = 0;
  // The main toolbar's "Grid" button, pressed or not.
  virtual void GridButtonPressed(bool pressed) = 0;
  virtual bool GridButtonPressed() const = 0;
  // The document commands the engine's edits run: the whole display rebuilt from the
  // drawing, and the drawing's extents recomputed from its entities.
  virtual void RedrawAll() = 0;
  // RedrawAll once every entity has left the drawing: the display is kept aside for an Undo
  // that brings them back.
  virtual void RedrawAllEmptied(const std::vector<EntityRef>& left) = 0;
  virtual void ResetExtents() = 0;
};

struct Controls {
  ctlDrawing* picDrawing = nullptr;
  ::ctlPromptArea* ctlPromptArea = nullptr;
  ::ctlCoordinateBar* ctlCoordinateBar = nullptr;
  ::ctlDistanceBar* ctlDistanceBar = nullptr;
  ::ctlFactorBar* ctlFactorBar = nullptr;
  ctlDimBarFull* ctlDimBar = nullptr;
  ::ctlTextBar* ctlTextBar = nullptr;
  ::ctlRArray* ctlRArray = nullptr;
  ::ctlPArray* ctlPArray = nullptr;
  ctlColourCombo* cmbColour = nullptr;      // entity colour
  ctlStyleCombo* cmbStyle = nullptr;        // entity line style
  ctlColourCombo* ctlTextColour = nullptr;  // dimension text colour
  ::ctlTerminatorCombo* ctlTerminatorCombo = nullptr;
  QWidget* fraTrim = nullptr;  // the trim frame and its two boxes
  QCheckBox* chkTrim1 = nullptr;
  QCheckBox* chkTrim2 = nullptr;
  ::ctlWMFBase* ctlWMFBase = nullptr;  // the metafile target Copy records into
  Window* window = nullptr;
};

// The main window hands its controls over at load (and an empty set when it goes).
void Set(const Controls& controls);
void Clear();
// True while a main window has handed its controls over.
bool Available();
// The controls; error 91 when no main window has handed them over.
const Controls& Get();

}  // namespace mainControls
