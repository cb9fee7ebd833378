#include "model/documentControls.h"

#include <algorithm>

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

void PushScoped(const ControlSettings& s, Push scope) {
  // What the controls that do not stand yet now hold: a new drawing leaves the sheet's
  // orientation and the Grid button as they were.
  Held& h = held();
  const int32_t orientation = h.settings.Orientation;
  h.settings = s;
  if (scope == Push::NewDrawing) h.settings.Orientation = orientation;
  else h.gridButtonPressed = s.ShowGrid;
  h.pushed = h.pushed ? std::max(*h.pushed, scope) : scope;

  // In the order a new document sets them: the canvas's sheet, the unit settings, then the
  // canvas's grid, the pickers, the bars (the dimension bar's SetupLinearRounding among
  // them), the trim boxes and the distance and factor bars.
  if (window()) window()->PushSheet(s, scope);
  modMisc::DrawingUnit = s.DrawingUnit;
  modMisc::MinLinearPrecision = s.MinLinearPrecision;
  modMisc::MinAngularPrecision = s.MinAngularPrecision;
  modMisc::CursorRoundingLin = s.CursorRoundingLin;
  modMisc::CursorRoundingAng = s.CursorRoundingAng;
  if (window()) window()->PushControls(s, scope);
}

}  // namespace

const Held& HeldValues() { return held(); }

void ResetHeldValues() { held() = Held{}; }

void SetWindow(Window* w) { window() = w; }

void PushSettings(const ControlSettings& s) { PushScoped(s, Push::Everything); }
void PushNewDrawing(const ControlSettings& s) { PushScoped(s, Push::NewDrawing); }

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
