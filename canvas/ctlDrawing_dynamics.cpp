// ctlDrawing: rubber bands (line, box, circle drawn in invert mode from a first point to the
// cursor) and the dynamic and cursor-dynamic lists.
#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "kernel/lineStyles.h"
#include "platform/Error.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {
constexpr const char* kObject = "ctlDrawing";
}  // namespace

void ctlDrawing::ShowArea() { displayArea_->update(); }

// The first point is kept in world units and converted at each use, so the pixels follow the
// current view.
void ctlDrawing::FirstPointPixels(float& fx, float& fy) {
  GetCursorValuesFromReal(pointer_.dblFirstPointX, pointer_.dblFirstPointY, fx, fy);
}

// Draws by inverting, so a second call with the same four values removes the figure. One figure is
// drawn per call, the line before the box before the circle.
void ctlDrawing::DrawRubberFigure(float fx, float fy, float x, float y) {
  QImage& image = displayArea_->buffer();
  if (pointer_.blnRubberLine) {
    InvertLine(image, fx, fy, x, y);
  } else if (pointer_.blnRubberBox) {
    InvertRectangle(image, fx, fy, x, y);
  } else if (pointer_.blnRubberCircle) {
    // The radius is the pixel distance to the cursor: from (10, 10) to (13, 14) it is 5. The line
    // drawn next shows that radius.
    InvertCircle(image, fx, fy, static_cast<float>(std::hypot(double(x) - fx, double(y) - fy)));
    InvertLine(image, fx, fy, x, y);
  }
}

// Offsets are in world units; the list draws relative to them. A large cursor-dynamic
// list is drawn from its picture, which draws it whole whether it starts or rubs out; its
// first draw only starts the picture, and the draw that takes it off waits for it.
void ctlDrawing::RedrawList(IDisplayList* list, bool start, double worldX, double worldY) {
  const std::int32_t px = GetListValueFromReal(worldX), py = GetListValueFromReal(worldY);
  // Only the cursor-dynamic list can be drawn from a picture. When DrawFromPicture returns false,
  // control falls through to the ordinary draw below.
  if (list == lists_.objCursorDynamicList.get()) {
    const auto& o = v_.origin;
    const ListView view{*RedrawRect(), o.orgX, o.orgY, o.div};
    QImage& buffer = displayArea_->buffer();
    if (lists_.objCursorDynamicList.DrawFromPicture(buffer, view, px, py)) return;
  }
  RedrawListAtOffset(list, start, px, py);
}

void ctlDrawing::RedrawListAtOffset(IDisplayList* list, bool start, std::int32_t px, std::int32_t py) {
  const auto& o = v_.origin;
  if (start)
    list->StartDynRedraw(displayArea_->hDCValue(), RedrawRect(), o.orgX, o.orgY, o.div, px, py);
  else
    list->EraseDynRedraw(displayArea_->hDCValue(), RedrawRect(), o.orgX, o.orgY, o.div, px, py);
}

// The dynamic list does not follow the cursor, hence the offset 0, 0.
void ctlDrawing::InvertShownFigures() {
  DrawShownSnap();
  if (lists_.objDynamicList) RedrawListAtOffset(lists_.objDynamicList.get(), false, 0, 0);
}

// Draws the list once more at the stored position, which removes it. That position must not change
// while the list is shown, or the second draw misses the first. Returns true when something was
// taken off, so a caller can tell whether to put it back.
bool ctlDrawing::TakeOffCursorDynamic() {
  if (!lists_.objCursorDynamicList || !lists_.cursorDynamicShown) return false;
  RedrawList(lists_.objCursorDynamicList.get(), false, pointer_.dblCursorDynamicX, pointer_.dblCursorDynamicY);
  lists_.cursorDynamicShown = false;
  return true;
}

// The same draw as in TakeOffCursorDynamic, since drawing toggles the picture. The flag is what
// keeps a second call from removing the list again.
void ctlDrawing::PutOnCursorDynamic() {
  if (!lists_.objCursorDynamicList || lists_.cursorDynamicShown) return;
  RedrawList(lists_.objCursorDynamicList.get(), false, pointer_.dblCursorDynamicX, pointer_.dblCursorDynamicY);
  lists_.cursorDynamicShown = true;
}

void ctlDrawing::StartDynamics() {
  platform::TrapVoid(kObject, "StartDynamics", [&] {
    pointer_.blnIgnoreNextClick = false;
    lists_.cursorDynamicShown = false;
    lists_.objCursorDynamicList = CreateDisplayList();
  });
}

void ctlDrawing::ShowDynamics() {
  platform::TrapVoid(kObject, "ShowDynamics", [&] {
    // Stores the cursor's position before drawing, because the later take-off draws at these
    // stored values.
    GetRealValuesFromCursor(pointer_.sngLastMouseX, pointer_.sngLastMouseY, pointer_.dblCursorDynamicX,
                            pointer_.dblCursorDynamicY);
    if (!lists_.objCursorDynamicList) platform::Raise(platform::ErrNo::ObjectNotSet);
    RedrawList(lists_.objCursorDynamicList.get(), true, pointer_.dblCursorDynamicX, pointer_.dblCursorDynamicY);
    lists_.cursorDynamicShown = true;
    ShowArea();
  });
}

void ctlDrawing::RecordCursorDynamics(const std::function<void()>& record) {
  StartDynamics();
  {
    // The inner block ends the quiet spell before ShowDynamics runs, so it covers the recording
    // alone.
    const platform::QuietTraps quiet;
    record();
  }
  ShowDynamics();
}

void ctlDrawing::StartDynamicLine(bool blnContinue, double dblXPos, double dblYPos) {
  platform::TrapVoid(kObject, "StartDynamicLine", [&] {
    pointer_.blnRubberLine = true;
    pointer_.blnFirstPointGiven = pointer_.blnRubberShown = pointer_.blnIgnoreNextClick = false;
    pointer_.blnRubberContinue = blnContinue;
    // The pair -99999, -99999 means no first point was given. Both must match: (-99999, 5) is
    // taken as a real point.
    if (!(dblXPos == -99999 && dblYPos == -99999)) {
      pointer_.dblFirstPointX = dblXPos;
      pointer_.dblFirstPointY = dblYPos;
      pointer_.blnFirstPointGiven = true;
    }
  });
}

void ctlDrawing::StartDynamicCircle() {
  platform::TrapVoid(kObject, "StartDynamicCircle", [&] {
    pointer_.blnRubberCircle = true;
    pointer_.blnFirstPointGiven = pointer_.blnRubberShown = pointer_.blnIgnoreNextClick = false;
    pointer_.blnRubberContinue = false;
  });
}

void ctlDrawing::StartDynamicBox() {
  platform::TrapVoid(kObject, "StartDynamicBox", [&] {
    pointer_.blnRubberBox = true;
    pointer_.blnFirstPointGiven = pointer_.blnRubberShown = pointer_.blnIgnoreNextClick = false;
    pointer_.blnRubberContinue = false;
  });
}

// Every mode that is on draws its shape once more, which removes it.
void ctlDrawing::RuboutRubberFigure() {
  // Inverting a figure that is not in the image would draw it instead of removing it, so the call
  // stops when none is shown or the screen was repainted since.
  if (s_.blnSurpessDynLine || !pointer_.blnRubberShown || pointer_.blnScreenRepainted) return;
  float fx = 0, fy = 0;
  FirstPointPixels(fx, fy);
  QImage& image = displayArea_->buffer();
  const float x = pointer_.sngLastMouseX, y = pointer_.sngLastMouseY;
  if (pointer_.blnRubberLine) InvertLine(image, fx, fy, x, y);
  if (pointer_.blnRubberBox) InvertRectangle(image, fx, fy, x, y);
  if (pointer_.blnRubberCircle) {
    InvertCircle(image, fx, fy, static_cast<float>(std::hypot(double(x) - fx, double(y) - fy)));
    InvertLine(image, fx, fy, x, y);
  }
}

void ctlDrawing::EndDynamics() {
  platform::TrapVoid(kObject, "EndDynamics", [&] {
    // The rubbing out reads the mode flags and the first point, so it has to come before they are
    // cleared.
    RuboutSnaps();
    RuboutRubberFigure();
    pointer_.blnRubberLine = pointer_.blnRubberBox = pointer_.blnRubberCircle = false;
    pointer_.blnFirstPointGiven = pointer_.blnRubberShown = false;
    // Inside a paint hold the previews are not rubbed out: the repaint that ends the hold
    // draws the picture without them.
    const bool wiped = paintHeld_ > 0 && (lists_.objCursorDynamicList || lists_.objDynamicList);
    if (wiped) paintOwed_ = true;
    if (!wiped) TakeOffCursorDynamic();
    if (lists_.objDynamicList && !wiped) RedrawListAtOffset(lists_.objDynamicList.get(), false, 0, 0);
  });
  // The lists go also when an earlier step failed.
  lists_.cursorDynamicShown = false;
  lists_.objCursorDynamicList.reset();
  lists_.objDynamicList.reset();
  lists_.objParkedDynamicList.reset();
  ShowArea();
}

void ctlDrawing::UpdateDynamics() {
  platform::TrapVoid(kObject, "UpdateDynamics", [&] {
    // Replays the last mouse position and button through the move handler, which brings the
    // previews up to date without a real movement.
    displayArea_MouseMove(pointer_.intLastButton, pointer_.intLastShift, pointer_.sngLastMouseX,
                          pointer_.sngLastMouseY);
  });
}

// Changes the stored point and nothing else: it neither redraws the figure nor marks the first
// point as given.
void ctlDrawing::ResetFirstDynamicPoint(double dblX, double dblY) {
  platform::TrapVoid(kObject, "ResetFirstDynamicPoint", [&] {
    pointer_.dblFirstPointX = dblX;
    pointer_.dblFirstPointY = dblY;
  });
}

// Line style 2 laid out in list units, each dash rounded to whole list units.
void ctlDrawing::RecordDashedLine(double x1, double y1, double x2, double y2) {
  // The dash period is scaled by the drawing scale and then turned into list units, as are the end
  // points. The list is used without a test, so callers must check that objDynamicList exists.
  const std::int32_t period = GetListValueFromReal(s_.dblStyleSegLen[2] * s_.dblDrgScale);
  for (const clsSegment& dash :
       modMisc::LineStyleSegments(2, period, GetListValueFromReal(x1), GetListValueFromReal(y1),
                                  GetListValueFromReal(x2), GetListValueFromReal(y2)))
    lists_.objDynamicList->DrawLine(RoundLong(dash.dblXS), RoundLong(dash.dblYS), RoundLong(dash.dblXE),
                                    RoundLong(dash.dblYE));
}

void ctlDrawing::DrawDynamicLineDashed(double dblStartX, double dblStartY, double dblEndX, double dblEndY) {
  platform::TrapVoid(kObject, "DrawDynamicLineDashed", [&] {
    if (lists_.objDynamicList) RecordDashedLine(dblStartX, dblStartY, dblEndX, dblEndY);
  });
}

void ctlDrawing::DrawDynamicCrossingBox(double dblStartX, double dblStartY, double dblEndX, double dblEndY) {
  platform::TrapVoid(kObject, "DrawDynamicCrossingBox", [&] {
    if (!lists_.objDynamicList) return;
    // Each side is dashed on its own, so the pattern starts afresh at each. For corners (0, 0) and
    // (4, 2) the sides are x = 0, x = 4, y = 0 and y = 2.
    RecordDashedLine(dblStartX, dblStartY, dblStartX, dblEndY);
    RecordDashedLine(dblEndX, dblStartY, dblEndX, dblEndY);
    RecordDashedLine(dblStartX, dblStartY, dblEndX, dblStartY);
    RecordDashedLine(dblStartX, dblEndY, dblEndX, dblEndY);
  });
}
