// clsDrgEntity drawing onto the canvas: the four dimensions and the two arrows, built by the
// canvas's dimension members; the snaps lie where the canvas says the terminators sit.
#include "canvas/ctlDrawing.h"
#include "entitydraw/clsDrgEntity_draw.h"

namespace entityDraw {

namespace {

// Turns a dimension or arrow entity into canvas calls and then into its snap and grip points.
// DimArgsOf lays the entity out as one argument set with the points already transformed, and the
// output and preview drawing build on the same set. DrawDimension hands it to the canvas member
// for the type, with the entity's own extents as the variables to fill, and asks the canvas where
// the terminators of a true dimension sit. Snaps are then placed in transformed coordinates, while
// grips are given the stored ones.
constexpr int16_t kArrowTextPen = 7;  // arrows draw no text

bool IsArrow(int32_t type) { return type == entLeaderArrow || type == entDoubleArrow; }

}  // namespace

// Only the points go through t; the style lengths, the text height and the angle are handed on as
// stored. The initialiser is positional, so its order must follow the members of DimArgs. Rounding
// switched off is passed as 0.
DimArgs DimArgsOf(const clsDrgEntity& e, const Transform& t) {
  DimArgs d{{t.P(e.dblP1X, e.dblP1Y), t.P(e.dblP2X, e.dblP2Y), t.P(e.dblP3X, e.dblP3Y), t.P(e.dblP4X, e.dblP4Y)},
            {},
            e.dblRotation,
            e.blnLeader1,
            e.blnLeader2,
            e.dblDimOff,
            e.dblDimExt,
            e.dblDimTermLen,
            e.dblDimTextOff,
            e.dblHeight,
            e.strFont,
            e.blnUseRound ? e.dblDimRound : 0,
            e.intDimTermType,
            e.strPrefix,
            e.strText,
            e.strSuffix,
            true,
            true,
            true};
  // The dimension point is P3 for linear and diameter dimensions, but P4 for radial and angular
  // ones, where P3 already serves as the end point.
  switch (e.intEntityType) {
    case entLinearDim:
    case entDiameterDim: d.dim = d.p[2]; break;
    case entLeaderArrow:
    case entDoubleArrow:
      // Aligned, through P1, terminators alone: of the style only the terminator counts.
      d = DimArgs{{d.p[0], d.p[1], d.p[2], d.p[3]}, d.p[0], -1, false, false, 0, 0, e.dblDimTermLen, 0, 0,
                  "Arial", 1, e.intDimTermType, "", "", "", true, e.intEntityType == entDoubleArrow, false};
      break;
    default: d.dim = d.p[3]; break;
  }
  return d;
}

void DrawDimension(const Frame& f) {
  clsDrgEntity& e = f.e;
  const int32_t type = e.intEntityType;
  // Comes before DimArgsOf copies the points, so that a point moved in e also reaches the draw
  // call, the snaps and the grips.
  if (type == entRadialDim) EndOntoCircle(e);
  const DimArgs d = DimArgsOf(e, f.t);
  const int16_t textPen = IsArrow(type) ? kArrowTextPen : f.textPen;
  const Point *c = d.p, *s = d.p + 1, *en = d.p + 2;
  double &l = e.dblLeftExtent, &r = e.dblRightExtent, &b = e.dblBottomExtent, &t = e.dblTopExtent;
  Point q1{}, q2{}, q3{};
  ctlDrawing& cv = f.canvas;
  switch (type) {
    case entLinearDim:
    case entLeaderArrow:
    case entDoubleArrow:
      cv.DrawLinearDimension(e.lngDrawnID, 0, (*c)[0], (*c)[1], (*s)[0], (*s)[1], d.dim[0], d.dim[1], d.angle, d.show1,
                             d.show2, d.off, d.ext, d.termLen, d.textOff, d.textHeight, textPen, f.pen, d.font,
                             d.round, d.termType, d.prefix, d.override, d.suffix, d.firstArrow, d.secondArrow,
                             d.text, l, r, b, t);
      if (type == entLinearDim) {
        cv.GetLinearDimensionArrowPoints((*c)[0], (*c)[1], (*s)[0], (*s)[1], d.dim[0], d.dim[1], d.angle, q1, q2);
      } else {
        // An arrow has P1 as its dimension point, so its line runs from P1 to P2 and the canvas
        // need not be asked for the ends.
        q1 = *c, q2 = *s;
      }
      break;
    case entRadialDim:
      cv.DrawRadialDimension(e.lngDrawnID, 0, (*c)[0], (*c)[1], (*s)[0], (*s)[1], (*en)[0], (*en)[1], d.dim[0],
                             d.dim[1], d.off, d.ext, d.termLen, d.textOff, d.textHeight, textPen, f.pen, d.font,
                             d.round, d.termType, d.prefix, d.override, d.suffix, l, r, b, t);
      cv.GetRadialDimensionArrowPoints((*c)[0], (*c)[1], (*s)[0], (*s)[1], (*en)[0], (*en)[1], d.dim[0], d.dim[1],
                                       q1, q2);
      break;
    case entAngularDim:
      cv.DrawAngularDimension(e.lngDrawnID, 0, (*c)[0], (*c)[1], (*s)[0], (*s)[1], (*en)[0], (*en)[1], d.dim[0],
                              d.dim[1], d.show1, d.show2, d.off, d.ext, d.termLen, d.textOff, d.textHeight, textPen,
                              f.pen, d.font, d.round, d.termType, d.prefix, d.override, d.suffix, l, r, b, t);
      cv.GetAngularDimensionArrowPoints((*c)[0], (*c)[1], (*s)[0], (*s)[1], (*en)[0], (*en)[1], d.dim[0], d.dim[1],
                                        q1, q2);
      break;
    case entDiameterDim:
      cv.DrawDiameterDimension(e.lngDrawnID, 0, (*c)[0], (*c)[1], (*s)[0], (*s)[1], d.dim[0], d.dim[1], d.ext,
                               d.termLen, d.textOff, d.textHeight, textPen, f.pen, d.font, d.round, d.termType,
                               d.prefix, d.override, d.suffix, l, r, b, t);
      // Snap 2 is the dimension point, snap 3 the far end of the diameter.
      cv.GetDiameterDimensionArrowPoints((*c)[0], (*c)[1], (*s)[0], (*s)[1], d.dim[0], d.dim[1], q1, q3, q2);
      break;
    default: return;
  }
  f.SnapAt(1, q1, kSnapEnd, "End");
  f.SnapAt(2, q2, kSnapEnd, "End");
  if (type == entDiameterDim) f.SnapAt(3, q3, kSnapEnd, "End");
  if (!f.grips) return;
  // The flag marks the centre of the round dimensions and, further down, the middle of an arrow; a
  // linear dimension has no grip that carries it.
  const bool centreMoves = type == entRadialDim || type == entAngularDim || type == entDiameterDim;
  f.Grip(1, e.dblP1X, e.dblP1Y, centreMoves);
  f.Grip(2, e.dblP2X, e.dblP2Y, false);
  if (IsArrow(type)) {
    f.Grip(3, (e.dblP1X + e.dblP2X) / 2, (e.dblP1Y + e.dblP2Y) / 2, true);
    return;
  }
  f.Grip(3, e.dblP3X, e.dblP3Y, false);
  // For these two types grip 3 is the end point and grip 4 the dimension point; for the linear and
  // diameter types grip 3 already is the dimension point.
  if (type == entRadialDim || type == entAngularDim) f.Grip(4, e.dblP4X, e.dblP4Y, false);
}

}  // namespace entityDraw
