// ctlDrawing: arcs and ellipses as chains of chords, their line styles laid out along the
// angle (arcs) or the ellipse parameter (ellipses).
#include <cmath>
#include <vector>

#include "canvas/arcChords.h"
#include "canvas/canvasCurves.h"
#include "canvas/ctlDrawing.h"
#include "canvas/ctlDrawingDraw.h"
#include "canvas/displayBudget.h"
#include "kernel/modCalcs.h"
#include "kernel/modMisc.h"
#include "platform/Error.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {


// Turns an arc or ellipse, given by its centre and the points that fix its shape and ends, into
// short straight lines in a display list. The Draw members choose the list, the pen, the line
// style and whether extents are wanted, then hand over to RecordArc or RecordEllipse. Those work
// out a start and a sweep, split the curve into dashes where a style is given, and record each
// stretch as chords. Both call ReserveDisplay before recording and draw nothing further when it
// refuses. Arcs may get their angles and chord points from chordFeed_, while ellipses are worked
// out on the spot.
void CheckStyle(int16_t intLineStyle) {
  // The style indexes the five-element dblStyleSegLen, so a value outside 0 to 4 has to raise
  // here, before the lookup.
  if (intLineStyle < 0 || intLineStyle > 4) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
}

}  // namespace

// Returns the angle from one chord to the next and gives the number of chords through lngCount.
// The recorders need that count first, to reserve display memory before they record.
double ctlDrawing::CalculateArcIncrement(double dblLength, double dblSweep, std::int32_t& lngCount) {
  return platform::Trap(kCanvasObject, "CalculateArcIncrement", 0.0, [&] {
    return ChordIncrement(s_.dblViewRes, s_.dblDrgScale, dblLength, dblSweep, lngCount);
  });
}

// Copies the current values into a plain struct, so chords can be worked out without reading the
// canvas. A later change of resolution, scale or style length does not reach a struct already
// handed out.
canvas::ArcChordSettings ctlDrawing::ChordSettings() const {
  canvas::ArcChordSettings c;
  c.viewRes = s_.dblViewRes;
  c.drgScale = s_.dblDrgScale;
  c.listScale = v_.dblListScale;
  for (size_t i = 0; i < 5; ++i) c.styleSegLen[i] = s_.dblStyleSegLen[i];
  c.displayLimit = target_.budget.Limit();
  return c;
}

// Records one unbroken stretch from angle a0 over sweep, both in radians. A dashed arc calls this
// once for each dash, a plain one once for the whole sweep.
void ctlDrawing::RecordArcChords(IDisplayList* list, double cx, double cy, double r, double a0, double sweep) {
  std::int32_t n = 0;
  const std::int32_t* xy = chordFeed_ != nullptr ? chordFeed_->Take(cx, cy, r, a0, sweep, n) : nullptr;
  // Kept between calls so that a drawing with many arcs does not allocate for each one. The points
  // in it hold only until the next arc on the same thread overwrites them.
  thread_local std::vector<std::int32_t> own;
  const double d = xy == nullptr ? CalculateArcIncrement(r * sweep, sweep, n) : 0;
  // A negative count is taken as 0, since the cast to unsigned would otherwise ask for an enormous
  // number of bytes.
  if (!ReserveDisplay(list, std::uint64_t(std::max(n, 0)) * kPieceBytes)) return;
  if (xy == nullptr) {
    // n chords have n + 1 points, stored as all the x values and then all the y values. For n = 8
    // that is 18 numbers, with x at 0 to 8 and y at 9 to 17, which is why Draw is given xy +
    // points.
    own.resize(2 * (size_t(std::max(n, 0)) + 1));
    ArcChordPoints(cx, cy, r, a0, d, std::max(n, 0), v_.dblListScale, own.data());
    xy = own.data();
  }
  if (n <= 0) return;
  const std::size_t points = std::size_t(n) + 1;
  ListPolyline(list).Draw(points, xy, xy + points);
}

void ctlDrawing::RecordArc(IDisplayList* list, const int16_t* intLineStyle, double cx, double cy, double sx,
                           double sy, double ex, double ey, Extents* box) {
  if (!ReserveDisplay(list, 0)) return;  // nothing more once the budget is reached
  // Worked out ahead with the chords, or here by the same rule.
  const ArcHead* known = chordFeed_ != nullptr ? chordFeed_->Head(cx, cy, sx, sy, ex, ey) : nullptr;
  const ArcHead h = known != nullptr ? *known : WorkOutArcHead(cx, cy, sx, sy, ex, ey, false);
  const double a1 = h.a1, a2 = h.a2, sweep = h.sweep, r = h.r;
  // The sweep is in radians, so radius times sweep is the length along the curve: radius 100 over
  // a quarter turn gives about 157.
  const double length = r * sweep;
  Extents drawn;
  if (known != nullptr)
    drawn = {h.left, h.right, h.bottom, h.top};
  else
    modCalcs::ArcExtents({cx, cy, 0}, {sx, sy, 0}, r, sweep, drawn.left, drawn.right, drawn.bottom, drawn.top);
  // Only the caller's box is widened by ModifyExtents. The reach tests below use the arc's own
  // extents in drawn, and the box is filled even for an arc that is then left out.
  if (box != nullptr) {
    *box = drawn;
    ModifyExtents(box->left, box->right, box->bottom, box->top);
  }
  // An arc reaching past the lists' reach is left out (after its pieces are counted against
  // the display's budget), never recorded with points at 0.
  if (intLineStyle == nullptr) {
    if (InReach(drawn)) RecordArcChords(list, cx, cy, r, a1, sweep);
    return;
  }
  CheckStyle(*intLineStyle);
  // The style length grows with the drawing scale: style 2 at its default length of 10 and a scale
  // of 2 gives a period of 20.
  const double period = s_.dblStyleSegLen[size_t(*intLineStyle)] * s_.dblDrgScale;
  // A densely dashed arc takes memory by its pieces and chords: refused before, not after.
  if (!ReserveDisplay(list, CurveBytes(CountCurvePieces(s_.dblViewRes, s_.dblDrgScale, *intLineStyle, period,
                                                        length, sweep, length))))
    return;
  if (!InReach(drawn)) return;
  // For arcs, dblXS and dblXE of a piece hold its start and end angles, not x positions.
  for (const clsSegment& piece : modMisc::ArcStyleSegments(*intLineStyle, period, cx, cy, a1, a2, r, length))
    RecordArcChords(list, cx, cy, r, piece.dblXS, CcwSweep(piece.dblXS, piece.dblXE));
}

void ctlDrawing::DrawArc(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                         double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblEndX,
                         double dblEndY, double& dblLeftExtent, double& dblRightExtent, double& dblBottomExtent,
                         double& dblTopExtent) {
  platform::TrapVoid(kCanvasObject, "DrawArc", [&] {
    IDisplayList* list = lists_.objMainList.get();
    // Without a main list the caller's extents are left untouched.
    if (list == nullptr) return;
    SetListPen(list, {lngEntID, intColour, intLayer});
    // The extents are written (and widened) before the first chord.
    ExtentsOut out(dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent);
    RecordArc(list, &intLineStyle, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY, &out.box);
  });
}

// Records the same lines as DrawArc. The null box skips the extents, for callers that have no use
// for them.
void ctlDrawing::DrawArcNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                                  double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                  double dblEndX, double dblEndY) {
  platform::TrapVoid(kCanvasObject, "DrawArcNoExtents", [&] {
    IDisplayList* list = lists_.objMainList.get();
    if (list == nullptr) return;
    SetListPen(list, {lngEntID, intColour, intLayer});
    RecordArc(list, &intLineStyle, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY, nullptr);
  });
}

// Previews pass no style, so the arc is one unbroken run, and no pen is set here. A null list from
// RubberList means there is nothing to draw into.
void ctlDrawing::DrawDynamicArc(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                double dblEndX, double dblEndY) {
  platform::TrapVoid(kCanvasObject, "DrawDynamicArc", [&] {
    if (IDisplayList* list = RubberList(false))
      RecordArc(list, nullptr, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY, nullptr);
  });
}

void ctlDrawing::DrawCursorDynamicArc(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                      double dblEndX, double dblEndY) {
  platform::TrapVoid(kCanvasObject, "DrawCursorDynamicArc", [&] {
    if (IDisplayList* list = RubberList(true))
      RecordArc(list, nullptr, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY, nullptr);
  });
}

void ctlDrawing::RecordEllipse(IDisplayList* list, const ListPen* pen, const int16_t* intLineStyle, double cx,
                               double cy, double sx, double sy, double ex, double ey, double mx, double my,
                               double nx, double ny, Extents* box) {
  if (!ReserveDisplay(list, 0)) return;  // nothing more once the budget is reached
  double a = 0, b = 0, rot = 0;
  // This comes before the pen is set and before the box is started, so axes that give no curve
  // leave both the list and the box as they were.
  if (!EllipseAxes(cx, cy, mx, my, nx, ny, a, b, rot)) return;  // no curve: nothing, and no message
  if (pen != nullptr) SetListPen(list, *pen);
  // The direction to a point is not its ellipse parameter unless the axes are equal. With a = 20
  // and b = 10, a point seen at 45 degrees from the major axis has a parameter of about 63.4
  // degrees. The rotation is taken off first because the parameter is measured from the major
  // axis.
  const double t1 = EllipseParameter(modCalcs::AngleXY(cx, cy, sx, sy) - rot, a, b);
  const double t2 = EllipseParameter(modCalcs::AngleXY(cx, cy, ex, ey) - rot, a, b);
  const double sweep = CcwSweep(t1, t2);
  if (box != nullptr) box->Start(sx, sy);
  // An ellipse whose circle about its centre reaches past the lists' reach is left out (its
  // box that circle's; after its pieces are counted against the display's budget), never
  // recorded with points at 0.
  const Extents circle{cx - a, cx + a, cy - a, cy + a};
  // Returns true when the ellipse must be left out. It widens the box itself, because the caller
  // then returns without reaching the widening at the end of the member.
  auto beyond = [&] {
    if (InReach(circle)) return false;
    if (box != nullptr) {
      *box = circle;
      ModifyExtents(box->left, box->right, box->bottom, box->top);
    }
    return true;
  };

  // Records one stretch from parameter xs over s. Its box grows only by chords recorded, so gaps
  // between dashes add nothing to it.
  auto chords = [&](double xs, double s) {
    std::int32_t n = 0;
    const double d = CalculateArcIncrement(EllipsePieceLength(a, b, s), s, n);
    if (!ReserveDisplay(list, std::uint64_t(std::max(n, 0)) * kPieceBytes)) return;
    double x0, y0;
    EllipsePoint(cx, cy, a, b, rot, xs, x0, y0);
    for (std::int32_t i = 1; i <= n; ++i) {
      double x1, y1;
      // Each point is worked out from xs rather than from the point before, so rounding does not
      // build up along the curve.
      EllipsePoint(cx, cy, a, b, rot, xs + i * d, x1, y1);
      Check(list->DrawLine(GetListValueFromReal(x0), GetListValueFromReal(y0), GetListValueFromReal(x1),
                           GetListValueFromReal(y1)));
      if (box != nullptr) {
        box->Add(x0, y0);
        box->Add(x1, y1);
      }
      // The next chord starts at the very point where this one ended, which leaves no gap between
      // them.
      x0 = x1;
      y0 = y1;
    }
  };
  if (intLineStyle == nullptr) {
    if (beyond()) return;
    chords(t1, sweep);
  } else {
    CheckStyle(*intLineStyle);
    // Ellipses take the style's length as it is, not times the drawing scale.
    const double period = s_.dblStyleSegLen[size_t(*intLineStyle)];
    // The pieces are counted with sweep * a, the same length the dashes are laid out with below,
    // so the count matches what is drawn. The chords are counted from the length of the ellipse
    // piece instead.
    if (!ReserveDisplay(list, CurveBytes(CountCurvePieces(s_.dblViewRes, s_.dblDrgScale, *intLineStyle, period,
                                                          sweep * a, sweep, EllipsePieceLength(a, b, sweep)))))
      return;
    if (beyond()) return;
    // Dashes are laid out as on a circle of radius a, in steps of the parameter, so their real
    // length varies around the curve. With a = 100 and b = 50, a step of 0.1 covers about 5 units
    // near the ends of the major axis and about 10 near those of the minor axis.
    for (const clsSegment& piece : modMisc::ArcStyleSegments(*intLineStyle, period, cx, cy, t1, t2, a, sweep * a))
      chords(piece.dblXS, CcwSweep(piece.dblXS, piece.dblXE));
  }
  if (box != nullptr) ModifyExtents(box->left, box->right, box->bottom, box->top);
}

void ctlDrawing::DrawEllipse(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                             double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblEndX,
                             double dblEndY, double dblMajorX, double dblMajorY, double dblMinorX, double dblMinorY,
                             double& dblLeftExtent, double& dblRightExtent, double& dblBottomExtent,
                             double& dblTopExtent) {
  platform::TrapVoid(kCanvasObject, "DrawEllipse", [&] {
    IDisplayList* list = lists_.objMainList.get();
    if (list == nullptr) return;
    // The pen is handed on rather than set here as DrawArc does, so that RecordEllipse can set it
    // once it knows there is a curve.
    const ListPen pen{lngEntID, intColour, intLayer};
    ExtentsOut out(dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent);
    RecordEllipse(list, &pen, &intLineStyle, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY,
                  dblMajorX, dblMajorY, dblMinorX, dblMinorY, &out.box);
  });
}

void ctlDrawing::DrawEllipseNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                                      double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                      double dblEndX, double dblEndY, double dblMajorX, double dblMajorY,
                                      double dblMinorX, double dblMinorY) {
  platform::TrapVoid(kCanvasObject, "DrawEllipseNoExtents", [&] {
    IDisplayList* list = lists_.objMainList.get();
    if (list == nullptr) return;
    const ListPen pen{lngEntID, intColour, intLayer};
    RecordEllipse(list, &pen, &intLineStyle, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY,
                  dblMajorX, dblMajorY, dblMinorX, dblMinorY, nullptr);
  });
}

void ctlDrawing::DrawDynamicEllipse(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                    double dblEndX, double dblEndY, double dblMajorX, double dblMajorY,
                                    double dblMinorX, double dblMinorY) {
  platform::TrapVoid(kCanvasObject, "DrawDynamicEllipse", [&] {
    if (IDisplayList* list = RubberList(false))
      RecordEllipse(list, nullptr, nullptr, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY,
                    dblMajorX, dblMajorY, dblMinorX, dblMinorY, nullptr);
  });
}

// Differs from DrawDynamicEllipse only in asking RubberList for the cursor's list. Neither passes
// a pen, a style or a box.
void ctlDrawing::DrawCursorDynamicEllipse(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                          double dblEndX, double dblEndY, double dblMajorX, double dblMajorY,
                                          double dblMinorX, double dblMinorY) {
  platform::TrapVoid(kCanvasObject, "DrawCursorDynamicEllipse", [&] {
    if (IDisplayList* list = RubberList(true))
      RecordEllipse(list, nullptr, nullptr, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY,
                    dblMajorX, dblMajorY, dblMinorX, dblMinorY, nullptr);
  });
}
