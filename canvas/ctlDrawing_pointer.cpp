// ctlDrawing: the drawing area's pointer notifications and the input state machine they
// drive (rubber bands, zoom-window corners, selection box, pan, snaps and grip hover).
//
// Qt reports press, release, double-click, release; the canvas expects the platform's
// press, release, click, double-click, release. A click is made after every release but
// the one that ends a double click.
#include <QMouseEvent>
#include <cmath>
#include <cstdio>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "model/clsSnap.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/keyState.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {

constexpr const char* kObject = "ctlDrawing";

std::int16_t ButtonBits(Qt::MouseButtons b) {
  return static_cast<std::int16_t>(((b & Qt::LeftButton) ? 1 : 0) | ((b & Qt::RightButton) ? 2 : 0) |
                                   ((b & Qt::MiddleButton) ? 4 : 0));
}

}  // namespace

bool ctlDrawing::eventFilter(QObject* watched, QEvent* event) {
  if (watched == displayArea_) {
    if (PointerEvent(event) || KeyEvent(event)) return true;
  }
  return QWidget::eventFilter(watched, event);
}

bool ctlDrawing::PointerEvent(QEvent* event) {
  switch (event->type()) {
    case QEvent::MouseButtonPress: {
      auto* e = static_cast<QMouseEvent*>(event);
      // A press from the window system has had its focus pass already: a second try would
      // check a refused entry box again, with a second box for the one fault.
      if (!e->spontaneous()) displayArea_->setFocus(Qt::MouseFocusReason);
      if (e->button() == Qt::LeftButton)
        PointerAtPress(ButtonBits(e->buttons() & ~e->button()), keystate::ShiftState(e->modifiers()),
                       float(e->position().x()), float(e->position().y()));
      displayArea_MouseDown(ButtonBits(e->button()), keystate::ShiftState(e->modifiers()), float(e->position().x()),
                            float(e->position().y()));
      return true;
    }
    case QEvent::MouseMove: {
      auto* e = static_cast<QMouseEvent*>(event);
      displayArea_MouseMove(ButtonBits(e->buttons()), keystate::ShiftState(e->modifiers()), float(e->position().x()),
                            float(e->position().y()));
      return true;
    }
    case QEvent::MouseButtonRelease: {
      auto* e = static_cast<QMouseEvent*>(event);
      displayArea_MouseUp(ButtonBits(e->button()), keystate::ShiftState(e->modifiers()), float(e->position().x()),
                          float(e->position().y()));
      if (pointer_.blnReleaseEndsDoubleClick)
        pointer_.blnReleaseEndsDoubleClick = false;
      else
        displayArea_Click();
      // A release tells only its own click not to pick: one it left unread (a chain closed by
      // a key, a double click's last release, a click the rubber kept) must not eat the next.
      pointer_.blnIgnoreNextClick = pointer_.blnBoxSelected = false;
      return true;
    }
    case QEvent::MouseButtonDblClick: {
      auto* e = static_cast<QMouseEvent*>(event);
      pointer_.blnReleaseEndsDoubleClick = true;
      // The second press of a double click gives its point at its release as any press does.
      if (e->button() == Qt::LeftButton)
        PointerAtPress(ButtonBits(e->buttons() & ~e->button()), keystate::ShiftState(e->modifiers()),
                       float(e->position().x()), float(e->position().y()));
      displayArea_DblClick();
      return true;
    }
    default:
      return false;
  }
}

void ctlDrawing::SnapPixels(float& x, float& y) {
  if (marks_.objShownSnap) GetCursorValuesFromReal(marks_.objShownSnap->dblX, marks_.objShownSnap->dblY, x, y);
}

// A snap's pixel position holds its point only to a Single's precision: every point taken
// where a snap is shown is the snap's own. An aligned point that left the snap is the
// pointer's.
void ctlDrawing::PointerReal(float x, float y, double& RealX, double& RealY) {
  if (const SnapRef& snap = marks_.objShownSnap) {
    float sx = 0, sy = 0;
    GetCursorValuesFromReal(snap->dblX, snap->dblY, sx, sy);
    if (sx == x && sy == y) {
      RealX = snap->dblX;
      RealY = snap->dblY;
      return;
    }
  }
  GetRealValuesFromCursor(x, y, RealX, RealY);
}

AlignRule ctlDrawing::AlignSettings() const {
  return {s_.blnAllowShiftAlign, s_.blnAllowControlAlign, s_.dblShiftAlignAngle, s_.dblControlAlignAngle};
}

void ctlDrawing::DrawBoxOutline(float x, float y) {
  const bool solid = pointer_.blnBoxArmed && pointer_.dblBoxStartX < x;
  InvertRectangle(displayArea_->buffer(), float(pointer_.dblBoxStartX), float(pointer_.dblBoxStartY), x, y, !solid);
}

void ctlDrawing::displayArea_MouseDown(std::int16_t Button, std::int16_t Shift, float x, float y) {
  if (s_.blnDisplayOnly) return;
  platform::TrapVoid(kObject, "displayArea_MouseDown", [&] {
    const bool cursorDynamic = bool(lists_.objCursorDynamicList);
    if (Button == 4 && !cursorDynamic && !pointer_.blnZoomWindowMode) {
      pointer_.blnPanning = true;
      pointer_.sngLastMouseX = x;
      pointer_.sngLastMouseY = y;
    }
    if (!cursorDynamic && Button == 1 && !pointer_.blnZoomWindowMode && !pointer_.AnyRubber() &&
        s_.blnEnableWindow) {
      pointer_.blnBoxArmed = pointer_.blnBoxTracking = true;
      pointer_.blnBoxDrawn = false;
      pointer_.dblBoxStartX = x;
      pointer_.dblBoxStartY = y;
    }
    SnapPixels(x, y);
    double RealX = 0, RealY = 0;
    PointerReal(x, y, RealX, RealY);
    SnapRef snap = ShownSnap();
    if (events_ != nullptr) events_->MouseDown(Button, Shift, x, y, RealX, RealY, snap);
  });
}

void ctlDrawing::PanStep(float x, float y) {
  const double ppu = v_.display.pixelsPerUnit;
  const double dx = double(x) - pointer_.sngLastMouseX, dy = double(y) - pointer_.sngLastMouseY;
  const canvas::ZoomRect& z = v_.zoom;
  const canvas::ZoomRect moved{z.left - dx / ppu, z.bottom + dy / ppu, z.right - dx / ppu, z.top + dy / ppu};
  if (!WindowHolds(moved)) {
    // At the edge of what the list holds: the view stops there.
    const clsView now = CurrentView();
    AddPreviousZoom(now.lngLeft, now.lngRight, now.lngTop, now.lngBottom, true);
    ShowWindow(moved);
    Repaint();
    return;
  }
  const std::int32_t lx = GetListValueFromReal(dx / ppu), ly = GetListValueFromReal(dy / ppu);
  auto shift = [](std::int32_t v, std::int32_t by) {
    const std::int64_t r = std::int64_t(v) + by;
    if (r > INT32_MAX || r < INT32_MIN) platform::Raise(platform::ErrNo::Overflow);
    return static_cast<std::int32_t>(r);
  };
  v_.list.left = shift(v_.list.left, -lx);
  v_.list.right = shift(v_.list.right, -lx);
  v_.list.top = shift(v_.list.top, ly);
  v_.list.bottom = shift(v_.list.bottom, ly);
  SetWindow(AreaWidth(), AreaHeight());
  const clsView now = CurrentView();
  AddPreviousZoom(now.lngLeft, now.lngRight, now.lngTop, now.lngBottom, true);
  v_.zoom.left -= dx / ppu;
  v_.zoom.right -= dx / ppu;
  v_.zoom.bottom += dy / ppu;
  v_.zoom.top += dy / ppu;
  GetDisplaySize();
  Repaint();
}

void ctlDrawing::displayArea_MouseMove(std::int16_t Button, std::int16_t Shift, float x, float y) {
  if (s_.blnDisplayOnly) return;
  try {
    // Nothing beneath opens a box: the traps write their errors to standard error, and the
    // move goes on with the routines' fallbacks.
    const platform::QuietTraps quiet;
    auto& p = pointer_;
    if (p.blnBoxArmed && x == float(p.dblBoxStartX) && y == float(p.dblBoxStartY)) return;
    p.sngMovedX = x;
    p.sngMovedY = y;
    p.blnMoveShown = false;
    RuboutSnaps();
    if (SnapsFollowPointer()) SnapSearch(x, y);
    SnapPixels(x, y);
    double RealX = 0, RealY = 0;
    if (p.blnPanning) {
      PanStep(x, y);
    } else {
      QImage& image = displayArea_->buffer();
      if (p.blnBoxTracking) {
        if (p.blnBoxDrawn && !p.blnScreenRepainted) DrawBoxOutline(p.sngLastMouseX, p.sngLastMouseY);
        DrawBoxOutline(x, y);
        p.blnScreenRepainted = false;
        p.blnBoxDrawn = true;
      }
      if (p.AnyRubber() && p.blnFirstPointGiven && !p.blnZoomWindowMode) {
        float fx = 0, fy = 0;
        FirstPointPixels(fx, fy);
        const AlignRule rule = AlignSettings();
        if (AlignApplies(rule, Shift)) AlignToAngle(rule, Shift, fx, fy, x, y);
        if (!s_.blnSurpessDynLine) {
          if (p.blnRubberShown && !p.blnScreenRepainted) DrawRubberFigure(fx, fy, p.sngLastMouseX, p.sngLastMouseY);
          DrawRubberFigure(fx, fy, x, y);
          p.blnScreenRepainted = false;
        }
        p.blnRubberShown = true;
      }
      (void)image;
      PointerReal(x, y, RealX, RealY);
      if (events_ != nullptr) events_->FixDynamicPos(RealX, RealY);
      if (lists_.objCursorDynamicList) {
        IDisplayList* list = lists_.objCursorDynamicList.get();
        // Taken off the old point by drawing again just what the last start drew there, then
        // started at the new one: a start cut short by its time limit leaves nothing behind.
        if (lists_.cursorDynamicShown) RedrawList(list, false, p.dblCursorDynamicX, p.dblCursorDynamicY);
        RedrawList(list, true, RealX, RealY);
        lists_.cursorDynamicShown = true;
        p.dblCursorDynamicX = RealX;
        p.dblCursorDynamicY = RealY;
      }
      if (!p.blnZoomWindowMode && !p.blnBoxArmed && !p.blnIgnoreNextClick && !p.AnyRubber() &&
          marks_.colDrawnGrips && marks_.colDrawnGrips->Count() > 0)
        GripHover(RealX, RealY);
    }
    SnapRef snap = ShownSnap();
    DynamicsAt(x, y, RealX, RealY, snap);
    p.blnMoveShown = true;
    p.snapOfMove = marks_.objShownSnap.get();
    p.previewOfMove = s_.blnDrawDynamic ? lists_.objDynamicList.get() : nullptr;
    p.blnSnapsFollowedMove = SnapsFollowPointer();
    if (p.blnPanning) GetRealValuesFromCursor(x, y, RealX, RealY);
    ShowArea();
    if (events_ != nullptr) events_->MouseMove(Button, Shift, x, y, RealX, RealY, snap);
    p.sngLastMouseX = x;
    p.sngLastMouseY = y;
    p.intLastShift = Shift;
    p.intLastButton = Button;
  } catch (const std::exception& e) {
    // Nothing on a mouse-move path opens a modal box: the error is reported on the
    // standard error stream and the next move starts afresh.
    std::fprintf(stderr, "%s\n", platform::TrapText(kObject, "displayArea_MouseMove", e).c_str());
    ShowArea();
  }
}

bool ctlDrawing::SnapsFollowPointer() const {
  const auto& p = pointer_;
  return !s_.blnSurpressSnaps && (lists_.objCursorDynamicList || s_.blnEnableSnaps || p.AnyRubber()) && !p.blnPanning &&
         !p.blnBoxArmed && !p.blnZoomWindowMode;
}

// No release and no repaint (a zoom, a pan, a redraw) came since the last move, and no command
// started, ended or went on a step so that the shown snap, the preview or whether snaps follow
// the pointer changed: what the move showed is what a move there would show now.
bool ctlDrawing::MoveStillShown() const {
  const auto& p = pointer_;
  const IDisplayList* preview = s_.blnDrawDynamic ? lists_.objDynamicList.get() : nullptr;
  return p.blnMoveShown && marks_.objShownSnap.get() == p.snapOfMove && preview == p.previewOfMove &&
         (preview != nullptr || !s_.blnDrawDynamic) && SnapsFollowPointer() == p.blnSnapsFollowedMove;
}

void ctlDrawing::DynamicsAt(float& x, float& y, double& RealX, double& RealY, SnapRef& snap) {
  if (lists_.objDynamicList) {
    RedrawListAtOffset(lists_.objDynamicList.get(), true, 0, 0);
    lists_.objDynamicList.reset();
  }
  if (s_.blnDrawDynamic && !pointer_.blnZoomWindowMode) {
    lists_.objDynamicList = CreateDisplayList();
    PointerReal(x, y, RealX, RealY);
    if (events_ != nullptr) events_->DrawDynamics(x, y, RealX, RealY, snap);
    if (lists_.objDynamicList) RedrawListAtOffset(lists_.objDynamicList.get(), false, 0, 0);
  }
}

// The command takes a left press's point at its release from the shown snap and from what its
// preview worked out for the point. A press that no move brought the pointer to is taken as a
// move there first. A press where the last move ended, when what that move showed no longer
// stands (a second click in place, a double click, a command started by any way, a zoom, a pan
// or a redraw since), has the snap searched and the preview made afresh as a move there would
// for the command's step; no MouseMove is raised for it. Otherwise nothing is done.
void ctlDrawing::PointerAtPress(std::int16_t Button, std::int16_t Shift, float x, float y) {
  if (s_.blnDisplayOnly) return;
  auto& p = pointer_;
  if (x != p.sngMovedX || y != p.sngMovedY) {
    displayArea_MouseMove(Button, Shift, x, y);
    return;
  }
  if (MoveStillShown()) return;
  try {
    // As on a move, nothing beneath opens a box.
    const platform::QuietTraps quiet;
    RuboutSnaps();
    if (SnapsFollowPointer()) SnapSearch(x, y);
    SnapPixels(x, y);
    if (p.AnyRubber() && p.blnFirstPointGiven && !p.blnZoomWindowMode) {
      float fx = 0, fy = 0;
      FirstPointPixels(fx, fy);
      const AlignRule rule = AlignSettings();
      if (AlignApplies(rule, Shift)) AlignToAngle(rule, Shift, fx, fy, x, y);
    }
    double RealX = 0, RealY = 0;
    SnapRef snap = ShownSnap();
    DynamicsAt(x, y, RealX, RealY, snap);
    ShowArea();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s\n", platform::TrapText(kObject, "displayArea_MouseDown", e).c_str());
    ShowArea();
  }
}

void ctlDrawing::displayArea_MouseUp(std::int16_t Button, std::int16_t Shift, float x, float y) {
  if (s_.blnDisplayOnly) return;
  // This handler's message has no colon after its name.
  try {
    auto& p = pointer_;
    p.intUpShift = Shift;
    p.intUpButton = Button;
    p.blnMoveShown = false;
    if (p.blnPanning) return;
    SnapPixels(x, y);
    const bool cursorDynamic = bool(lists_.objCursorDynamicList);
    bool used = false;
    if (Button == 1 && Shift == 0 && !cursorDynamic && p.blnZoomWindowMode) {
      if (!p.blnBoxTracking) {
        p.dblBoxStartX = x;
        p.dblBoxStartY = y;
        p.blnBoxTracking = true;
      } else {
        const clsView now = CurrentView();
        AddPreviousZoom(now.lngLeft, now.lngRight, now.lngTop, now.lngBottom, true);
        double sxw = 0, syw = 0, exw = 0, eyw = 0;
        GetRealValuesFromCursor(float(std::min<double>(p.dblBoxStartX, x)), float(std::max<double>(p.dblBoxStartY, y)),
                                sxw, syw);
        GetRealValuesFromCursor(float(std::max<double>(p.dblBoxStartX, x)), float(std::min<double>(p.dblBoxStartY, y)),
                                exw, eyw);
        v_.zoom = {sxw, syw, exw, eyw};
        p.blnZoomWindowMode = p.blnBoxTracking = false;
        p.blnIgnoreNextClick = true;
        ZoomWindow(RoundLong(sxw), RoundLong(syw), RoundLong(exw), RoundLong(eyw), true);
      }
      used = true;
    }
    if (Button == 2 && p.AnyRubber()) {
      std::int16_t esc = 27;
      displayArea_KeyPress(esc);
      return;
    }
    SnapRef snap = ShownSnap();
    bool accept = true;
    if (Button == 1 && p.AnyRubber() && !p.blnZoomWindowMode && !used && events_ != nullptr)
      events_->AcceptPoint(accept);
    if (Button == 1 && p.AnyRubber() && !p.blnZoomWindowMode && !used && accept) {
      if (!p.blnFirstPointGiven) {
        PointerReal(x, y, p.dblFirstPointX, p.dblFirstPointY);
        p.blnFirstPointGiven = true;
        if (events_ != nullptr) events_->FirstPointSelected(p.dblFirstPointX, p.dblFirstPointY, snap);
      } else {
        float fx = 0, fy = 0;
        FirstPointPixels(fx, fy);
        PointerReal(x, y, p.dblSecondPointX, p.dblSecondPointY);
        const AlignRule rule = AlignSettings();
        if (AlignApplies(rule, Shift)) {
          AlignToAngle(rule, Shift, fx, fy, x, y);
          PointerReal(x, y, p.dblSecondPointX, p.dblSecondPointY);
        }
        if (!s_.blnSurpessDynLine && p.blnRubberShown && !p.blnScreenRepainted)
          DrawRubberFigure(fx, fy, p.sngLastMouseX, p.sngLastMouseY);
        ShowArea();
        if (events_ != nullptr)
          events_->DrawnDynamic2P(p.dblFirstPointX, p.dblFirstPointY, p.dblSecondPointX, p.dblSecondPointY, snap);
        if (p.blnRubberLine && p.blnRubberContinue) {
          p.dblFirstPointX = p.dblSecondPointX;
          p.dblFirstPointY = p.dblSecondPointY;
        } else {
          p.blnRubberLine = p.blnRubberBox = p.blnRubberCircle = p.blnFirstPointGiven = false;
        }
        p.blnIgnoreNextClick = true;
      }
    }
    if (Button == 1 && p.blnBoxArmed && !lists_.objCursorDynamicList) {
      if (std::hypot(p.dblBoxStartX - x, p.dblBoxStartY - y) >= 10) {
        BoxSelection(x, y);
      } else if (p.blnBoxDrawn && !p.blnScreenRepainted) {
        DrawBoxOutline(p.sngLastMouseX, p.sngLastMouseY);
      }
      p.blnBoxArmed = p.blnBoxTracking = p.blnBoxDrawn = false;
      ShowArea();
    }
    double RealX = 0, RealY = 0;
    snap = ShownSnap();
    PointerReal(x, y, RealX, RealY);
    if (events_ != nullptr) events_->MouseUp(Button, Shift, x, y, RealX, RealY, snap);
    RuboutSnaps();
    p.intUpButton = Button;
  } catch (const std::exception& e) {
    dialogs::MsgBox("ctlDrawing:displayArea_MouseUp " + platform::DescriptionOf(e), dialogs::OkOnly);
  }
}

void ctlDrawing::displayArea_Click() {
  if (s_.blnDisplayOnly) return;
  platform::TrapVoid(kObject, "displayArea_Click", [&] {
    auto& p = pointer_;
    if (p.blnPanning) {
      p.blnPanning = false;
      return;
    }
    if (lists_.objCursorDynamicList) {
      EntityIds none;
      if (events_ != nullptr) events_->Click(none);
      return;
    }
    if (p.blnZoomWindowMode || p.AnyRubber()) return;
    if (p.blnIgnoreNextClick) {
      p.blnIgnoreNextClick = false;
      return;
    }
    if (p.intUpButton == 2) return;
    if (p.blnBoxSelected) {
      p.blnBoxSelected = false;
      return;
    }
    if (!GripClick()) Pick();
  });
}

void ctlDrawing::displayArea_DblClick() {
  if (s_.blnDisplayOnly) return;
  platform::TrapVoid(kObject, "displayArea_DblClick", [&] {
    const auto& p = pointer_;
    if (p.blnPanning || lists_.objCursorDynamicList || p.blnZoomWindowMode || p.AnyRubber() ||
        p.blnIgnoreNextClick || p.blnBoxSelected)
      return;
    if (p.intUpButton == 4) {
      ZoomExtents();
      return;
    }
    EntityIds ids = GetHashEntities();
    if (events_ != nullptr) events_->DblClick(ids);
  });
}
