// ctlDrawing: lines, cut into the dashes of their line style in list units.
#include <algorithm>
#include <cmath>

#include "canvas/ctlDrawing.h"
#include "canvas/ctlDrawingDraw.h"
#include "canvas/displayBudget.h"
#include "kernel/lineStyles.h"
#include "kernel/modCalcs.h"
#include "kernel/modMisc.h"
#include "platform/Error.h"
#include "platform/ui/trap.h"

using namespace canvas;

// Records straight lines in the display lists, converting real coordinates to whole list units.
// DrawLine and DrawLineNoExtents set the colour and entity on the main list and leave the geometry
// to RecordLine, which cuts styles 1 to 4 into pieces. The two dynamic methods go through
// RecordRubberLine, which records one uncut piece in a rubber list. Both recorders reserve display
// space before they draw and drop a line that is out of reach or refused space.
void ctlDrawing::RecordLine(IDisplayList* list, int16_t intLineStyle, double x1, double y1, double x2, double y2) {
  // The style indexes dblStyleSegLen below, so it is checked before anything else, even for a line
  // that would be left out.
  if (intLineStyle < 0 || intLineStyle > 4) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  // The pattern is laid out in list units: the pieces do not depend on the zoom.
  // A line reaching past the lists' reach is left out, never recorded with an end at 0.
  if (!InReach({std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)})) return;
  // The dash length grows with the drawing scale: a length of 3 at scale 50 gives a period of 150
  // real units, then converted to list units.
  const std::int32_t period = GetListValueFromReal(s_.dblStyleSegLen[size_t(intLineStyle)] * s_.dblDrgScale);
  const std::int32_t lx1 = GetListValueFromReal(x1), ly1 = GetListValueFromReal(y1);
  const std::int32_t lx2 = GetListValueFromReal(x2), ly2 = GetListValueFromReal(y2);
  if (!ReserveDisplay(list, kPieceBytes)) return;
  if (intLineStyle == 0) {  // one piece, end to end
    Check(list->DrawLine(lx1, ly1, lx2, ly2));
    return;
  }
  // Counted before they are cut: a long line of a short period is many pieces.
  const modMisc::StylePieceCount count =
      modMisc::CountStylePieces(intLineStyle, period, std::hypot(double(lx2) - lx1, double(ly2) - ly1));
  // Space for the whole line is reserved before the segments are built, so a refused line costs no
  // memory and leaves no half-drawn dashes. The count is widened to 64 bits first, since the
  // product could overflow 32.
  if (!ReserveDisplay(list, std::uint64_t(count.pieces) * (kSegmentBytes + kPieceBytes))) return;
  const std::vector<clsSegment> pieces = modMisc::LineStyleSegments(intLineStyle, period, lx1, ly1, lx2, ly2);
  // The cuts fall at fractional positions, and the list takes whole units, so each end is rounded
  // on its own.
  for (const clsSegment& piece : pieces)
    Check(list->DrawLine(RoundLong(piece.dblXS), RoundLong(piece.dblYS), RoundLong(piece.dblXE),
                         RoundLong(piece.dblYE)));
}

// Without a main list the four extents are left as the caller passed them. A line that RecordLine
// leaves out still returns its extents and passes them to ModifyExtents; a style out of range
// raises before that point.
void ctlDrawing::DrawLine(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                          double dblStartX, double dblStartY, double dblEndX, double dblEndY, double& dblLeftExtent,
                          double& dblRightExtent, double& dblBottomExtent, double& dblTopExtent) {
  platform::TrapVoid(kCanvasObject, "DrawLine", [&] {
    IDisplayList* list = lists_.objMainList.get();
    if (list == nullptr) return;
    // The list's DrawLine takes neither colour nor entity, so both must be set before the pieces
    // are recorded.
    Check(list->SetColor(intColour));
    SetListEntity(list, lngEntID, intLayer);
    RecordLine(list, intLineStyle, dblStartX, dblStartY, dblEndX, dblEndY);
    // The box of the end points, whatever the style.
    modCalcs::SegmentExtents({dblStartX, dblStartY, 0}, {dblEndX, dblEndY, 0}, dblLeftExtent, dblRightExtent,
                             dblBottomExtent, dblTopExtent);
    ModifyExtents(dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent);
  });
}

// Records just as DrawLine does, but works out no box and does not call ModifyExtents.
void ctlDrawing::DrawLineNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                                   double dblStartX, double dblStartY, double dblEndX, double dblEndY) {
  platform::TrapVoid(kCanvasObject, "DrawLineNoExtents", [&] {
    IDisplayList* list = lists_.objMainList.get();
    if (list == nullptr) return;
    Check(list->SetColor(intColour));
    SetListEntity(list, lngEntID, intLayer);
    RecordLine(list, intLineStyle, dblStartX, dblStartY, dblEndX, dblEndY);
  });
}

// A null list is accepted and records nothing. No style applies here, so a single reservation
// covers the line.
void ctlDrawing::RecordRubberLine(IDisplayList* list, double x1, double y1, double x2, double y2) {
  if (list == nullptr || !ReserveDisplay(list, kPieceBytes)) return;
  if (!InReach({std::min(x1, x2), std::max(x1, x2), std::min(y1, y2), std::max(y1, y2)})) return;
  Check(list->DrawLine(GetListValueFromReal(x1), GetListValueFromReal(y1), GetListValueFromReal(x2),
                       GetListValueFromReal(y2)));
}

// The flag passed to RubberList is the one difference from DrawCursorDynamicLine.
void ctlDrawing::DrawDynamicLine(double dblStartX, double dblStartY, double dblEndX, double dblEndY) {
  platform::TrapVoid(kCanvasObject, "DrawDynamicLine", [&] {
    RecordRubberLine(RubberList(false), dblStartX, dblStartY, dblEndX, dblEndY);
  });
}

void ctlDrawing::DrawCursorDynamicLine(double dblStartX, double dblStartY, double dblEndX, double dblEndY) {
  platform::TrapVoid(kCanvasObject, "DrawCursorDynamicLine", [&] {
    RecordRubberLine(RubberList(true), dblStartX, dblStartY, dblEndX, dblEndY);
  });
}
