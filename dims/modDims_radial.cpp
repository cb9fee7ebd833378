// The radial dimension.
#include <cmath>

#include "dims/dimensionFrame.h"
#include "dims/leaderShoulder.h"
#include "dims/modDims.h"
#include "kernel/modCalcs.h"
#include "kernel/modMisc.h"

namespace modDims {

using namespace modCalcs;

namespace {

// The extension arc from the arc's nearer end (a gap of dblDimOff along the circle) to
// dblDimExt past the arrow point a, which lies beside the arc. A circle of no radius has no
// such arc: its angles would divide by zero.
void ExtensionArc(DimStrokes& pen, const Point& c, const Point& s, const Point& e,
                  const Point& a, double radius, double dblDimOff, double dblDimExt) {
  if (!(radius > 0)) return;
  const double gap = dblDimOff / radius;
  const double overrun = dblDimExt / radius;
  if (!std::isfinite(gap) || !std::isfinite(overrun)) return;
  const double arrow = QelAngle(c, a);
  if (QelDist(s, a) > QelDist(e, a))
    pen.Arc(c, QelPolar(c, QelAngle(c, e) + gap, radius), QelPolar(c, arrow + overrun, radius));
  else
    pen.Arc(c, QelPolar(c, arrow - overrun, radius), QelPolar(c, QelAngle(c, s) - gap, radius));
}

}  // namespace

void DrawRadialDim(DrawingTarget& target, DimDrawMode mode, int32_t lngEntID,
                   int16_t intDimLineCol, int16_t intLayer, double dblCentreX, double dblCentreY,
                   double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                   double dblDimX, double dblDimY, Point& varP1, Point& varP2, Point& varP3,
                   Point& varP4, Point& varP5, Point& varP6, Point& varP7, Point& varP8,
                   double dblDimOff, double dblDimExt, int32_t intDimTermType,
                   double dblDimTermLen, double dblDimTextOff, double dblDimRound,
                   int16_t intDimTextCol, const std::string& strDimFont, double dblDimTextHgt,
                   const std::string& strPrefix, const std::string& strOverride,
                   const std::string& strSuffix, double& dblLeftExtent, double& dblRightExtent,
                   double& dblBottomExtent, double& dblTopExtent) {
  DimStrokes pen(target, mode, lngEntID, intDimLineCol, intLayer);
  const Point c{dblCentreX, dblCentreY, 0};
  const Point s{dblStartX, dblStartY, 0};
  const Point e{dblEndX, dblEndY, 0};
  const Point d{dblDimX, dblDimY, 0};
  const double t = dblDimTermLen;

  varP1 = c;
  varP2 = s;
  varP6 = d;
  const double radius = QelDist(c, s);
  bool besideArc = false;
  const Point a = RadialDimArrowPoint(c, s, e, d, besideArc);
  varP3 = a;
  if (besideArc) ExtensionArc(pen, c, s, e, a, radius, dblDimOff, dblDimExt);

  int16_t justX = 0;
  varP7 = ShoulderEnd(d, a, dblDimExt, justX);
  pen.Line(a, d);
  pen.Line(d, varP7);

  // The terminator at the arrow point, lying along the leader.
  const double leader = QelAngle(a, d);
  const Point u = UnitVector(leader);
  const Point n = UnitVector(leader + Pi() / 2);
  switch (intDimTermType) {
    case DimTermClosedArrow:
      ArrowHeadCorners(a, u, n, t, varP4, varP5);
      pen.ArrowHead(a, varP4, varP5, t);
      break;
    case DimTermObliqueTick:
      TickEnds(a, u, n, t, varP4, varP5);
      pen.Tick(varP4, varP5, t);
      break;
    case DimTermDot:
      varP4 = Offset(a, Point{1, 0, 0}, t / 2);
      varP5 = varP4;
      pen.Dot(a, varP4, t);
      break;
    default:
      break;
  }

  varP8 = Offset(varP7, Point{0, 1, 0}, dblDimTextOff);
  DimCaption caption{intDimTextCol, strDimFont, dblDimTextHgt, strPrefix, strOverride,
                     strSuffix, dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent};
  pen.Caption(caption, varP8, 0, justX, 0, [&] {
    return modMisc::GetDimensionTextFromValueLinear(radius, dblDimRound);
  });
}

}  // namespace modDims
