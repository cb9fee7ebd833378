// ctlDrawing: zooms and the view history. Every change of view goes through ZoomWindow.
#include <cmath>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {
// Changes the visible window and keeps the history of views. The zoom commands work out a real
// rectangle and pass it to ZoomToWindow, which rounds it and enters ZoomWindow; that stores the
// current view, shows the new one, repaints and puts the dynamic lists back. ZoomPrevious and
// ZoomNext move views between the two stacks themselves and therefore call ZoomWindow with storing
// turned off.
constexpr const char* kObject = "ctlDrawing";

// Raises Overflow at the top of the range, where the addition would be undefined behaviour.
std::int32_t PlusOne(std::int32_t v) {
  if (v == INT32_MAX) platform::Raise(platform::ErrNo::Overflow);
  return v + 1;
}
}  // namespace

// Views are kept in whole real units, so going back to a window whose left side was 10.4 shows it
// from 10.
clsView ctlDrawing::CurrentView() const {
  return {RoundLong(v_.zoom.left), RoundLong(v_.zoom.right), RoundLong(v_.zoom.top), RoundLong(v_.zoom.bottom)};
}

void ctlDrawing::ZoomToWindow(const ZoomRect& w) {
  ZoomWindow(RoundLong(w.left), RoundLong(w.bottom), RoundLong(w.right), RoundLong(w.top), false);
}

void ctlDrawing::ZoomWindow(std::int32_t dblLeft, std::int32_t dblBottom, std::int32_t dblRight,
                            std::int32_t dblTop, bool blnDontStore) {
  platform::TrapVoid(kObject, "ZoomWindow", [&] {
    // A window without width or height would have no scale, so it is opened by one unit. Rounding
    // can cause this too: 10.1..10.4 arrives here as 10..10 and becomes 10..11.
    if (dblLeft == dblRight) dblRight = PlusOne(dblRight);
    if (dblBottom == dblTop) dblTop = PlusOne(dblTop);
    if (!blnDontStore) {
      // Has to be read before ShowWindow, which overwrites the zoom window this view is taken
      // from. A fresh zoom also empties the next views, as they no longer follow from here.
      const clsView now = CurrentView();
      AddPreviousZoom(now.lngLeft, now.lngRight, now.lngTop, now.lngBottom, true);
    }
    ShowWindow({double(dblLeft), double(dblBottom), double(dblRight), double(dblTop)});
    Repaint();
    pointer_.blnRubberShown = false;
    RedrawDynamicsAfterZoom();
  });
}

// The parked lists come back and are drawn again in invert mode, the cursor-dynamic one at
// the last mouse position.
void ctlDrawing::RedrawDynamicsAfterZoom() {
  TakeOffCursorDynamic();  // the repaint put it back where it was in the world
  lists_.objCursorDynamicList.Unpark();
  // As with Unpark above, the parked list only fills an empty place; a list set since the parking
  // is kept.
  if (!lists_.objDynamicList) lists_.objDynamicList = lists_.objParkedDynamicList;
  PutDynamicsBack();
}

void ctlDrawing::PutDynamicsBack() {
  const auto& o = v_.origin;
  if (lists_.objCursorDynamicList) {
    // The mouse has not moved in pixels, but the real point under it changed with the view. The
    // conversion therefore needs the display window already updated by ShowWindow.
    GetRealValuesFromCursor(pointer_.sngLastMouseX, pointer_.sngLastMouseY, pointer_.dblCursorDynamicX,
                            pointer_.dblCursorDynamicY);
    RedrawList(lists_.objCursorDynamicList.get(), false, pointer_.dblCursorDynamicX, pointer_.dblCursorDynamicY);
    lists_.cursorDynamicShown = true;
  }
  // This list is drawn at a zero offset, as it does not follow the cursor.
  if (lists_.objDynamicList)
    lists_.objDynamicList->EraseDynRedraw(displayArea_->hDCValue(), RedrawRect(), o.orgX, o.orgY, o.div,
                                          GetListValueFromReal(0), GetListValueFromReal(0));
  if (lists_.objCursorDynamicList || lists_.objDynamicList) displayArea_->Show();
}

void ctlDrawing::ZoomInToCursor() {
  platform::TrapVoid(kObject, "ZoomInToCursor", [&] {
    double x = 0, y = 0;
    GetRealValuesFromCursor(pointer_.sngLastMouseX, pointer_.sngLastMouseY, x, y);
    const ZoomRect& z = v_.zoom;
    // Each side moves half way to the cursor, which halves the window and keeps the cursor's point
    // at the same place in it. With 0..100 and x = 20 the new range is 10..60, and 20 is still a
    // fifth of the way along.
    ZoomRect w{z.left + (x - z.left) * 0.5, z.bottom + (y - z.bottom) * 0.5, z.right - (z.right - x) * 0.5,
               z.top - (z.top - y) * 0.5};
    // Below 1/65536 of the sheet in either direction the zoom goes no deeper: the current window
    // is shown again, which still stores a view and repaints.
    if (std::fabs(w.right - w.left) < v_.dblSheetWidth / 65536 ||
        std::fabs(w.top - w.bottom) < v_.dblSheetHeight / 65536)
      w = z;
    ZoomToWindow(w);
  });
}

void ctlDrawing::ZoomOutFromCursor() {
  platform::TrapVoid(kObject, "ZoomOutFromCursor", [&] {
    double x = 0, y = 0;
    GetRealValuesFromCursor(pointer_.sngLastMouseX, pointer_.sngLastMouseY, x, y);
    const ZoomRect& z = v_.zoom;
    // The reverse of zooming in: each side moves away by its own distance from the cursor,
    // doubling the window. With 0..100 and x = 20 the new range is -20..180, and 20 is still a
    // fifth of the way along.
    ZoomRect w{z.left - (x - z.left), z.bottom - (y - z.bottom), z.right + (z.right - x), z.top + (z.top - y)};
    const double s = v_.dblListScale;
    // The list window could not hold such a view.
    if (w.right * s - w.left * s > 2147483647.0 || w.top * s - w.bottom * s > 2147483647.0) return;
    if (std::fabs(w.right - w.left) > 120 * v_.dblSheetWidth || std::fabs(w.top - w.bottom) >= 120 * v_.dblSheetHeight)
      w = z;
    ZoomToWindow(w);
  });
}

void ctlDrawing::ZoomInX2() {
  platform::TrapVoid(kObject, "ZoomInX2", [&] {
    // The centre replaces the stored mouse position and stays there after the call, so a cursor
    // preview is also redrawn at the centre.
    pointer_.sngLastMouseX = static_cast<float>(AreaWidth() * 0.5);
    pointer_.sngLastMouseY = static_cast<float>(AreaHeight() * 0.5);
    ZoomInToCursor();
  });
}

void ctlDrawing::ZoomOutX2() {
  platform::TrapVoid(kObject, "ZoomOutX2", [&] {
    pointer_.sngLastMouseX = static_cast<float>(AreaWidth() * 0.5);
    pointer_.sngLastMouseY = static_cast<float>(AreaHeight() * 0.5);
    ZoomOutFromCursor();
  });
}

void ctlDrawing::ZoomFullSheet() {
  platform::TrapVoid(kObject, "ZoomFullSheet", [&] {
    // The margin is 5 paper units brought to drawing scale: at a scale of 50 it is 250 real units
    // on each side.
    const double m = 5 * s_.dblDrgScale;
    ZoomToWindow({-m, -m, v_.dblSheetWidth + m, v_.dblSheetHeight + m});
  });
}

void ctlDrawing::ZoomExtents() {
  platform::TrapVoid(kObject, "ZoomExtents", [&] {
    // Only extents degenerate on both axes fall back to the sheet. A horizontal line keeps its own
    // window, which gets its height from the margins alone.
    if (v_.dblExtentMinX == v_.dblExtentMaxX && v_.dblExtentMinY == v_.dblExtentMaxY) {
      ZoomFullSheet();
      return;
    }
    const double m = 5 * s_.dblDrgScale;
    ZoomToWindow({v_.dblExtentMinX - m, v_.dblExtentMinY - m, v_.dblExtentMaxX + m, v_.dblExtentMaxY + m});
  });
}

// Clears the screen of previews before a window is chosen. The cursor list comes off while it is
// still the live list, and only after the repaint are both lists parked; RedrawDynamicsAfterZoom
// brings them back once the zoom is done.
void ctlDrawing::StartZoomWindow() {
  platform::TrapVoid(kObject, "StartZoomWindow", [&] {
    TakeOffCursorDynamic();  // parked, it is not on the screen
    Repaint();
    lists_.objCursorDynamicList.Park();
    lists_.objParkedDynamicList = lists_.objDynamicList;
    lists_.objDynamicList.reset();
    pointer_.blnZoomWindowMode = true;
    pointer_.blnBoxTracking = pointer_.blnBoxDrawn = pointer_.blnIgnoreNextClick = false;
  });
}

void ctlDrawing::ZoomPrevious() {
  platform::TrapVoid(kObject, "ZoomPrevious", [&] {
    if (v_.colPreviousViews.empty()) {
      dialogs::Beep();
      return;
    }
    const clsView now = CurrentView();
    // The current view goes onto the next stack before the zoom replaces it. At view C with
    // previous views A, B, this leaves A as previous, shows B and makes C the next view.
    AddNextZoom(now.lngLeft, now.lngRight, now.lngTop, now.lngBottom);
    const clsView view = v_.colPreviousViews.back();
    v_.colPreviousViews.pop_back();
    ZoomWindow(view.lngLeft, view.lngBottom, view.lngRight, view.lngTop, true);
  });
}

void ctlDrawing::ZoomNext() {
  platform::TrapVoid(kObject, "ZoomNext", [&] {
    if (v_.colNextViews.empty()) {
      dialogs::Beep();
      return;
    }
    const clsView now = CurrentView();
    // The next views must survive this call: clearing them, as a fresh zoom does, would leave
    // nothing for back() to read just below.
    AddPreviousZoom(now.lngLeft, now.lngRight, now.lngTop, now.lngBottom, false);
    const clsView view = v_.colNextViews.back();
    v_.colNextViews.pop_back();
    ZoomWindow(view.lngLeft, view.lngBottom, view.lngRight, view.lngTop, true);
  });
}

// SetSheetSize calls this, since stored views are coordinates on the sheet being replaced.
void ctlDrawing::ClearViews() {
  v_.colPreviousViews.clear();
  v_.colNextViews.clear();
}

void ctlDrawing::AddPreviousZoom(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom,
                                 bool clearNext) {
  platform::TrapVoid(kObject, "AddPreviousZoom", [&] {
    v_.colPreviousViews.push_back({left, right, top, bottom});
    if (clearNext) v_.colNextViews.clear();
  });
}

void ctlDrawing::AddNextZoom(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom) {
  platform::TrapVoid(kObject, "AddNextZoom", [&] { v_.colNextViews.push_back({left, right, top, bottom}); });
}
