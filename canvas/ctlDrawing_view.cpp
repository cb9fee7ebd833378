// ctlDrawing: the sheet, the three coordinate spaces and the drawing extents.
#include <cmath>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "kernel/modCalcs.h"
#include "platform/Error.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {
// Keeps the sheet size, the visible window and the drawing extents in v_, and converts between
// real, list and pixel coordinates. SetSheetSize derives the sheet and the list scale from the
// settings in s_. ShowWindow then turns a requested real rectangle into the zoom, display and list
// windows, and the cursor conversions read the display window it leaves. Repaint draws the current
// window, or only notes that a paint is owed while HoldPainting's count is above zero.
constexpr const char* kObject = "ctlDrawing";
}

std::int32_t ctlDrawing::GetListValueFromReal(double v) const { return ListValue(v, v_.dblListScale); }

bool ctlDrawing::Drawable(double x, double y) const {
  return ListValueFits(x, v_.dblListScale) && ListValueFits(y, v_.dblListScale);
}

bool ctlDrawing::Drawable(const Extents& box) const {
  return Drawable(box.left, box.bottom) && Drawable(box.right, box.top);
}

// A box that fails is also counted in beyondReach_, so testing the same box twice counts it twice;
// Drawable asks the same question without counting.
bool ctlDrawing::InReach(const Extents& box) {
  if (Drawable(box)) return true;
  ++beyondReach_;
  return false;
}

void ctlDrawing::SetSheetSize() {
  platform::TrapVoid(kObject, "SetSheetSize", [&] {
    // A scale that is not positive has no square root and no sheet.
    if (!(s_.dblDrgScale > 0)) platform::Raise(platform::ErrNo::InvalidProcedureCall);
    // Without a paper for this size and orientation the previous sheet width and height stay. With
    // one, a paper width of 420 at a scale of 50 gives a sheet 21000 wide.
    if (auto paper = SheetPaper(s_.lngSheetSize, s_.lngOrientation)) {
      v_.dblSheetWidth = paper->width * s_.dblDrgScale;
      v_.dblSheetHeight = paper->height * s_.dblDrgScale;
    }
    ClearViews();
    const double span = SheetListSpan(s_.lngDisplayUnits, s_.dblDrgScale);
    const std::int32_t n = RoundLong(span);
    // The list window's sides go left, right, top, bottom, while the zoom window below goes left,
    // bottom, right, top; mixing the two orders up would still compile.
    v_.list = {0, n, n, 0};
    SetWindow(RoundLong(AreaWidth()), RoundLong(AreaHeight()));
    v_.zoom = {0, 0, v_.dblSheetWidth, v_.dblSheetHeight};
    GetDisplaySize();
    const double longer = std::max(v_.dblSheetWidth, v_.dblSheetHeight);
    // List units per real unit, chosen so that the longer side fills the span: a span of 30000 on
    // a 21000 by 14850 sheet gives about 1.43.
    v_.dblListScale = Divide(span, longer);
  });
}

void ctlDrawing::SetWindow(std::int32_t w, std::int32_t h) {
  platform::TrapVoid(kObject, "SetWindow", [&] {
    DrawHeldFirst();
    // When no origin can be fitted, the previous one stays in use.
    if (auto origin = FitListWindow(v_.list, w, h)) v_.origin = *origin;
  });
}

// The zoom window is settled first, because the display and list windows are both derived from it,
// and SetWindow comes last because it fits the origin to the new list window. The window shown is
// the held one, which may differ from the one asked for.
void ctlDrawing::ShowWindow(const ZoomRect& asked) {
  v_.zoom = HeldZoomWindow(asked, v_.dblListScale, AreaWidth(), AreaHeight());
  GetDisplaySize();
  v_.list = {GetListValueFromReal(v_.zoom.left), GetListValueFromReal(v_.zoom.right),
             GetListValueFromReal(v_.zoom.top), GetListValueFromReal(v_.zoom.bottom)};
  SetWindow(RoundLong(AreaWidth()), RoundLong(AreaHeight()));
}

// The comparison is exact on purpose of the question asked: true means ShowWindow would take this
// window over without altering a side.
bool ctlDrawing::WindowHolds(const ZoomRect& w) const {
  const ZoomRect held = HeldZoomWindow(w, v_.dblListScale, AreaWidth(), AreaHeight());
  return held.left == w.left && held.right == w.right && held.bottom == w.bottom && held.top == w.top;
}

// The pixel conversions use v_.display and not v_.zoom, so this has to run after each change of
// the zoom window before they are called.
void ctlDrawing::GetDisplaySize() {
  platform::TrapVoid(kObject, "GetDisplaySize",
                     [&] { v_.display = FitZoomWindow(v_.zoom, AreaWidth(), AreaHeight()); });
}

void ctlDrawing::GetCursorValuesFromReal(double dblXPos, double dblYPos, float& sglXPos, float& sglYPos) {
  platform::TrapVoid(kObject, "GetCursorValuesFromReal",
                     [&] { WorldToPixel(v_.display, AreaHeight(), dblXPos, dblYPos, sglXPos, sglYPos); });
}

void ctlDrawing::GetRealValuesFromCursor(float sglX, float sglY, double& dblX, double& dblY) {
  platform::TrapVoid(kObject, "GetRealValuesFromCursor",
                     [&] { PixelToWorld(v_.display, AreaWidth(), AreaHeight(), sglX, sglY, dblX, dblY); });
}

void ctlDrawing::GetViewSize(double& dblWidth, double& dblHeight) {
  platform::TrapVoid(kObject, "GetViewSize", [&] {
    const double sw = AreaWidth(), sh = AreaHeight();
    double p;
    // p is pixels per real unit along the axis that limits the view. With an 800 by 600 area and a
    // zoom window 100 by 50, 600/50 = 12 exceeds 800/100 = 8, so the width limits: p is 8 and the
    // visible size becomes 100 by 75.
    if (Divide(sh, v_.zoom.top - v_.zoom.bottom) > Divide(sw, v_.zoom.right - v_.zoom.left))
      p = Divide(sw, Divide(LongSpan(v_.list.right, v_.list.left), v_.dblListScale));
    else
      p = Divide(sh, Divide(LongSpan(v_.list.top, v_.list.bottom), v_.dblListScale));
    dblWidth = Divide(sw, p);
    dblHeight = Divide(sh, p);
  });
}

void ctlDrawing::GetExtents(double& MinX, double& MinY, double& MaxX, double& MaxY) {
  platform::TrapVoid(kObject, "GetExtents", [&] {
    // The extents count as unset only when both axes are degenerate, so a single vertical line
    // still reports its own range. Unset extents are answered with the whole sheet.
    if (v_.dblExtentMinX != v_.dblExtentMaxX || v_.dblExtentMinY != v_.dblExtentMaxY) {
      MinX = v_.dblExtentMinX;
      MinY = v_.dblExtentMinY;
      MaxX = v_.dblExtentMaxX;
      MaxY = v_.dblExtentMaxY;
    } else {
      MinX = MinY = 0;
      MaxX = v_.dblSheetWidth;
      MaxY = v_.dblSheetHeight;
    }
  });
}

void ctlDrawing::SetExtents(double MinX, double MinY, double MaxX, double MaxY) {
  platform::TrapVoid(kObject, "SetExtents", [&] {
    v_.dblExtentMinX = MinX;
    v_.dblExtentMinY = MinY;
    v_.dblExtentMaxX = MaxX;
    v_.dblExtentMaxY = MaxY;
  });
}

// The arguments come as left, right, bottom, top, unlike SetExtents, which takes both minimums
// before both maximums.
void ctlDrawing::ModifyExtents(const double& dblLeftExtent, const double& dblRightExtent,
                               const double& dblBottomExtent, const double& dblTopExtent) {
  platform::TrapVoid(kObject, "ModifyExtents", [&] {
    // Each axis by itself: a degenerate range is replaced, a real one widened.
    auto widen = [](double& lo, double& hi, double newLo, double newHi) {
      // For example, 0..0 given 10..50 becomes 10..50, and given 30..80 after that becomes 10..80.
      // Merging into the degenerate range would have dragged the 0 along.
      if (lo != hi) {
        lo = modCalcs::MinDouble(lo, newLo);
        hi = modCalcs::MaxDouble(hi, newHi);
      } else {
        lo = newLo;
        hi = newHi;
      }
    };
    widen(v_.dblExtentMinX, v_.dblExtentMaxX, dblLeftExtent, dblRightExtent);
    widen(v_.dblExtentMinY, v_.dblExtentMaxY, dblBottomExtent, dblTopExtent);
  });
}

void ctlDrawing::Repaint() {
  // However many repaints are asked for during a hold, they leave one flag and so cost one paint
  // at the release.
  if (paintHeld_ > 0) {
    paintOwed_ = true;
    return;
  }
  platform::TrapVoid(kObject, "Repaint", [&] {
    // The preview hanging on the cursor stays: off while the picture is made, then on again.
    const bool cursorDynamic = TakeOffCursorDynamic();
    const bool pass = PictureIsARepaints();
    // A repaint wipes the snap marker and the preview: off first, the picture may be one.
    if (!pass) InvertShownFigures();
    if (pass || KeptOverRepaint()) {
      platform::TrapVoid(kObject, "displayArea_Paint", [&] { PaintDone(); });
    } else {
      displayArea_->Clear();
      Paint();
    }
    KeepRepaintPicture(!pass);
    if (cursorDynamic) PutOnCursorDynamic();
    displayArea_->Show();
  });
}

// The release may paint: trapped, as it may run where nothing else would catch.
void ctlDrawing::PutOffShowing(bool putOff) {
  platform::TrapVoid(kObject, "PutOffShowing", [&] { displayArea_->PutOffShows(putOff); });
}

void ctlDrawing::HoldPainting(bool hold) {
  if (hold) {
    ++paintHeld_;
    return;
  }
  // Holds nest: after two holds and a Repaint, the first release brings the count from 2 to 1 and
  // returns, and the second brings it to 0 and paints. A release without a hold is ignored, so the
  // count cannot go negative.
  if (paintHeld_ == 0 || --paintHeld_ > 0 || !paintOwed_) return;
  paintOwed_ = false;
  Repaint();
}
