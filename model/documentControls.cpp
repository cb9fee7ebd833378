#include "model/documentControls.h"

#include "kernel/units.h"

namespace documentControls {
namespace {

Held& held() {
  static Held values;
  return values;
}

}  // namespace

const Held& HeldValues() { return held(); }

void PushSettings(const ControlSettings& s) {
  // Unit settings.
  modMisc::DrawingUnit = s.DrawingUnit;
  modMisc::MinLinearPrecision = s.MinLinearPrecision;
  modMisc::MinAngularPrecision = s.MinAngularPrecision;
  modMisc::CursorRoundingLin = s.CursorRoundingLin;
  modMisc::CursorRoundingAng = s.CursorRoundingAng;
  // The canvas (sheet, scale, grid), the pickers, the text and dimension bars (then the
  // dimension bar's SetupLinearRounding), the trim boxes, the distance and factor bars
  // (typed entry, values unlocked) and the main toolbar's Grid button are set here once
  // the main window holds them; until then their values are held.
  held().settings = s;
  held().gridButtonPressed = s.ShowGrid;
}

ControlSettings ReadBackSettings() {
  // The held values stand for the canvas, pickers, bars and main window until they exist.
  ControlSettings s = held().settings;
  s.DrawingUnit = modMisc::DrawingUnit;
  s.MinLinearPrecision = modMisc::MinLinearPrecision;
  s.MinAngularPrecision = modMisc::MinAngularPrecision;
  s.CursorRoundingLin = modMisc::CursorRoundingLin;
  s.CursorRoundingAng = modMisc::CursorRoundingAng;
  return s;
}

// The main window's controls are set in these once it exists.
void EnableUndo(bool enabled) { held().undoEnabled = enabled; }
void EnableRedo(bool enabled) { held().redoEnabled = enabled; }
void ShowRecentFiles(const recentFiles::Menu& menu) { held().recentMenu = menu; }
void ShowCaption(const std::string& caption) { held().caption = caption; }

}  // namespace documentControls
