#include "model/documentControls.h"

#include "kernel/units.h"

namespace documentControls {
namespace {

Held& held() {
  static Held values;
  return values;
}

Window*& window() {
  static Window* w = nullptr;
  return w;
}

}  // namespace

const Held& HeldValues() { return held(); }

void SetWindow(Window* w) { window() = w; }

void PushSettings(const ControlSettings& s) {
  // Unit settings.
  modMisc::DrawingUnit = s.DrawingUnit;
  modMisc::MinLinearPrecision = s.MinLinearPrecision;
  modMisc::MinAngularPrecision = s.MinAngularPrecision;
  modMisc::CursorRoundingLin = s.CursorRoundingLin;
  modMisc::CursorRoundingAng = s.CursorRoundingAng;
  // The canvas (sheet, scale, grid), the pickers, the text and dimension bars (then the
  // dimension bar's SetupLinearRounding), the trim boxes, the distance and factor bars
  // (typed entry, values unlocked) and the main toolbar's Grid button: the main window's.
  held().settings = s;
  held().gridButtonPressed = s.ShowGrid;
  if (window()) window()->PushSettings(s);
}

ControlSettings ReadBackSettings() {
  // The held values stand for the canvas, pickers, bars and main window until they exist.
  ControlSettings s = window() ? window()->ReadBackSettings(held().settings) : held().settings;
  s.DrawingUnit = modMisc::DrawingUnit;
  s.MinLinearPrecision = modMisc::MinLinearPrecision;
  s.MinAngularPrecision = modMisc::MinAngularPrecision;
  s.CursorRoundingLin = modMisc::CursorRoundingLin;
  s.CursorRoundingAng = modMisc::CursorRoundingAng;
  return s;
}

void EnableUndo(bool enabled) {
  held().undoEnabled = enabled;
  if (window()) window()->EnableUndo(enabled);
}
void EnableRedo(bool enabled) {
  held().redoEnabled = enabled;
  if (window()) window()->EnableRedo(enabled);
}
void ShowRecentFiles(const recentFiles::Menu& menu) {
  held().recentMenu = menu;
  if (window()) window()->ShowRecentFiles(menu);
}
void ShowCaption(const std::string& caption) {
  held().caption = caption;
  if (window()) window()->ShowCaption(caption);
}

}  // namespace documentControls
