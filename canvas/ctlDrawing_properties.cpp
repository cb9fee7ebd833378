// ctlDrawing: the published properties. A setter stores, tells the host the property's
// persistence key, then does its further effect.
#include <cmath>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "platform/Error.h"
#include "platform/NumberText.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {
constexpr const char* kObject = "ctlDrawing";
// DrgScale raises this number for a scale it refuses, before anything is stored or announced.
constexpr int kInvalidPropertyValue = 380;
}  // namespace

// With no callback set, a change is stored without notice. The key goes out as a string of its
// own, so the host may keep it after the setter's temporary text is gone. Most setters call this
// before their repaint or resize, so a host that reacts at once finds the new value stored but the
// old picture still up.
void ctlDrawing::PropertyChanged(std::string_view key) {
  if (propertyChanged_) propertyChanged_(std::string(key));
}

// A mouse move takes the old rubber figure off by drawing it a second time. After a repaint there
// is no old figure left, and that second drawing would put a stray one on the screen, so the flag
// is cleared and the next move draws only the new figure.
void ctlDrawing::RepaintForgettingRubber() {
  Repaint();
  pointer_.blnRubberShown = false;
}

// Only stored and announced; the Parts that read them use the new value next time.
void ctlDrawing::ShiftAlignAngle(double v) { s_.dblShiftAlignAngle = v; PropertyChanged("ShiftAlignAngle"); }
// AlignSettings reads both angles afresh at each move, press and release, so a change made while a
// rubber band is open counts from the next of these.
void ctlDrawing::ControlAlignAngle(double v) { s_.dblControlAlignAngle = v; PropertyChanged("ControlAlignAngle"); }
// The slot matches the number in the key: 01 goes to element 1 and 04 to element 4. Element 0 is
// not set by these four.
void ctlDrawing::StyleSegLen01(double v) { s_.dblStyleSegLen[1] = v; PropertyChanged("StyleSegLen01"); }
void ctlDrawing::StyleSegLen02(double v) { s_.dblStyleSegLen[2] = v; PropertyChanged("StyleSegLen02"); }
void ctlDrawing::StyleSegLen03(double v) { s_.dblStyleSegLen[3] = v; PropertyChanged("StyleSegLen03"); }
void ctlDrawing::StyleSegLen04(double v) { s_.dblStyleSegLen[4] = v; PropertyChanged("StyleSegLen04"); }
void ctlDrawing::DisplaySheetBorder(bool v) { s_.blnDisplaySheetBorder = v; PropertyChanged("DisplaySheetBorder"); }
void ctlDrawing::UseIntersectionSnap(bool v) { s_.blnUseIntersectionSnap = v; PropertyChanged("UseIntersectionSnap"); }
void ctlDrawing::AllowShiftAlign(bool v) { s_.blnAllowShiftAlign = v; PropertyChanged("AllowShiftAlign"); }
void ctlDrawing::AllowControlAlign(bool v) { s_.blnAllowControlAlign = v; PropertyChanged("AllowControlAlign"); }
void ctlDrawing::PresetsOpen(bool v) { s_.blnPresetsOpen = v; PropertyChanged("PresetsOpen"); }
void ctlDrawing::NoColoursInUse(std::int16_t v) { s_.intNoColoursInUse = v; PropertyChanged("NoColoursInUse"); }
// Stops only the drawing of the rubber figure; its points are still snapped, aligned and taken.
void ctlDrawing::SurpessDynLine(bool v) { s_.blnSurpessDynLine = v; PropertyChanged("SurpessDynLine"); }
// Not the only switch: SnapsFollowPointer also lets snaps follow the pointer while a rubber band
// or a cursor list is active, even when this is false.
void ctlDrawing::EnableSnaps(bool v) { s_.blnEnableSnaps = v; PropertyChanged("EnableSnaps"); }
void ctlDrawing::ShowSnapCaption(bool v) { s_.blnShowSnapCaption = v; PropertyChanged("ShowSnapCaption"); }
// Overrides EnableSnaps and the rubber band and cursor list cases: while true, SnapsFollowPointer
// returns false.
void ctlDrawing::SurpressSnaps(bool v) { s_.blnSurpressSnaps = v; PropertyChanged("SurpressSnaps"); }
void ctlDrawing::SnapColour(std::int32_t v) { s_.lngSnapColour = v; PropertyChanged("SnapColour"); }
void ctlDrawing::GridSnapColour(std::int32_t v) { s_.lngGridSnapColour = v; PropertyChanged("GridSnapColour"); }
void ctlDrawing::SnapSize(std::int16_t v) { s_.intSnapSize = v; PropertyChanged("SnapSize"); }
void ctlDrawing::GridSnapSize(std::int16_t v) { s_.intGridSnapSize = v; PropertyChanged("GridSnapSize"); }
void ctlDrawing::SnapThick(std::int16_t v) { s_.intSnapThick = v; PropertyChanged("SnapThick"); }
void ctlDrawing::GridSnapThick(std::int16_t v) { s_.intGridSnapThick = v; PropertyChanged("GridSnapThick"); }
void ctlDrawing::GripSize(std::int16_t v) { s_.intGripSize = v; PropertyChanged("GripSize"); }
void ctlDrawing::MaxNoGrips(std::int16_t v) { s_.intMaxNoGrips = v; PropertyChanged("MaxNoGrips"); }
void ctlDrawing::GripHilightPen(std::int16_t v) { s_.intGripHilightPen = v; PropertyChanged("GripHilightPen"); }
void ctlDrawing::GripThick(std::int16_t v) { s_.intGripThick = v; PropertyChanged("GripThick"); }
void ctlDrawing::SnapToGrid(bool v) { s_.blnSnapToGrid = v; PropertyChanged("SnapToGrid"); }
void ctlDrawing::GridSnapType(std::int32_t v) { s_.lngGridSnapType = v; PropertyChanged("GridSnapType"); }
void ctlDrawing::SerTol(double v) { s_.dblSerTol = v; PropertyChanged("SerTol"); }
// Takes effect at the next SetSheetSize.
void ctlDrawing::DisplayUnits(std::int32_t v) { s_.lngDisplayUnits = v; PropertyChanged("DisplayUnits"); }

// The index is used as given, so the caller must keep it inside the array. It is also written into
// the key without padding: index 3 announces PenWidth3, not PenWidth03.
void ctlDrawing::SetPenWidth(int index, double width) {
  s_.dblPenWidth[static_cast<size_t>(index)] = width;
  PropertyChanged("PenWidth" + std::to_string(index));
}

// The palette holds the new colour at once; the lists take it at their next redraw.
void ctlDrawing::SetPenColour(int index, std::int32_t colour) {
  s_.lngPenColour[static_cast<size_t>(index)] = colour;
  SetupMainPalette();
  PropertyChanged("PenColour" + std::to_string(index));
}

// Stored, announced, repainted.
void ctlDrawing::DisplayOnly(bool v) { s_.blnDisplayOnly = v; PropertyChanged("DisplayOnly"); Repaint(); }
// Read when the left button goes down, so a selection box already started runs on to its release.
void ctlDrawing::EnableWindow(bool v) { s_.blnEnableWindow = v; PropertyChanged("EnableWindow"); Repaint(); }
void ctlDrawing::ShowSolids(bool v) { s_.blnShowSolids = v; PropertyChanged("ShowSolids"); Repaint(); }
void ctlDrawing::GridSpaceX(double v) { s_.dblGridSpaceX = v; PropertyChanged("GridSpaceX"); Repaint(); }
// Each spacing setter repaints by itself, so setting X and then Y paints twice.
void ctlDrawing::GridSpaceY(double v) { s_.dblGridSpaceY = v; PropertyChanged("GridSpaceY"); Repaint(); }
void ctlDrawing::SnapSpaceX(double v) { s_.dblSnapSpaceX = v; PropertyChanged("SnapSpaceX"); Repaint(); }
void ctlDrawing::SnapSpaceY(double v) { s_.dblSnapSpaceY = v; PropertyChanged("SnapSpaceY"); Repaint(); }
void ctlDrawing::ViewRes(double v) { s_.dblViewRes = v; PropertyChanged("ViewRes"); Repaint(); }

// Repainted, and a rubber figure counts as gone.
void ctlDrawing::ShowGrid(bool v) { s_.blnShowGrid = v; PropertyChanged("ShowGrid"); RepaintForgettingRubber(); }
void ctlDrawing::GridType(std::int32_t v) { s_.lngGridType = v; PropertyChanged("GridType"); RepaintForgettingRubber(); }
void ctlDrawing::UseLineWeights(bool v) {
  s_.blnUseLineWeights = v;
  PropertyChanged("UseLineWeights");
  RepaintForgettingRubber();
}

void ctlDrawing::ShowScrollBars(bool v) {
  s_.blnShowScrollBars = v;
  PropertyChanged("ShowScrollBars");
  UserControl_Resize();
}

// The sheet is derived again (and the view history cleared).
void ctlDrawing::DrgScale(double v) {
  // A scale that is not a positive number would give an empty sheet or NaN coordinates.
  if (!(std::isfinite(v) && v > 0)) platform::Raise(kInvalidPropertyValue, "Invalid property value");
  // Reached only by a finite scale above zero: 0.5 passes, while 0, -2, infinity and NaN raise the
  // error and leave the old scale in place.
  s_.dblDrgScale = v;
  PropertyChanged("DrgScale");
  SetSheetSize();
}
// Besides the new size, this brings a DisplayUnits value stored earlier into effect, as DrgScale
// and Orientation also do.
void ctlDrawing::SheetSize(std::int32_t v) { s_.lngSheetSize = v; PropertyChanged("SheetSize"); SetSheetSize(); }
void ctlDrawing::Orientation(std::int32_t v) { s_.lngOrientation = v; PropertyChanged("Orientation"); SetSheetSize(); }

// No copy is kept in the settings; the drawing area holds the value, already narrowed to 16 bits
// by the setter.
std::int32_t ctlDrawing::MousePointer() const { return displayArea_->Pointer(); }
void ctlDrawing::MousePointer(std::int32_t v) {
  displayArea_->SetPointer(numtext::ToInt16(v));
  PropertyChanged("MousePointer");
}

// Turning it on draws nothing yet. DynamicsAt builds the preview at the next move, or at a left
// press without a move, since MoveStillShown is false while previews are on and no list exists.
void ctlDrawing::DrawDynamic(bool v) {
  platform::TrapVoid(kObject, "Let_DrawDynamic", [&] {
    s_.blnDrawDynamic = v;
    PropertyChanged("DrawDynamic");
    // Whatever the value, the current preview is rubbed out and dropped.
    if (lists_.objDynamicList) {
      const auto& o = v_.origin;
      // Drawn again at offset zero, where DynamicsAt put it, so that this pass falls exactly on
      // the first. It must come before the reset, because the list is what knows the figure to rub
      // out.
      lists_.objDynamicList->StartDynRedraw(displayArea_->hDCValue(), RedrawRect(), o.orgX, o.orgY, o.div,
                                            GetListValueFromReal(0), GetListValueFromReal(0));
      lists_.objDynamicList.reset();
      displayArea_->Show();
    }
  });
}

void ctlDrawing::SurpressGrips(bool v) {
  platform::TrapVoid(kObject, "Let_SurpressGrips", [&] {
    s_.blnSurpressGrips = v;
    // Grips left on the screen would stay clickable.
    if (v) RuboutGrips();
    // Announced after the grips are gone, so a host that reacts at once does not find them still
    // there.
    PropertyChanged("SurpressGrips");
  });
}

void ctlDrawing::DrawingAreaBackColor(std::int32_t v) {
  platform::TrapVoid(kObject, "Let_DrawingAreaBackColor", [&] {
    // Setting the same colour again must not swap the pens, or a repeated call would undo the
    // first. Any differing colour swaps them, whatever its value.
    if (v != s_.lngDrawingAreaBackColor) {
      // Background and default drawing colour change places.
      const std::int32_t held = Pen07();
      // The old Pen07 was saved first because this line overwrites it. With Pen00 at 0 and Pen07
      // at 255, the swap ends with Pen00 at 255 and Pen07 at 0.
      Pen07(Pen00());
      Pen00(held);
    }
    // Stored only after the comparison above, which needs the old colour.
    s_.lngDrawingAreaBackColor = v;
    PropertyChanged("DrawingAreaBackColor");
    UserControl_Resize();
    Repaint();
  });
}
