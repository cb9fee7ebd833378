// The radial dimension.
#include "dims/dimensionFrame.h"
#include "dims/leaderShoulder.h"
#include "dims/modDims.h"
#include "kernel/modCalcs.h"
#include "kernel/modMisc.h"

namespace modDims {

using namespace modCalcs;

// Draws a radius dimension as a leader from an arrow point to the dimension point, a shoulder, one
// terminator and a caption. The points are handed back through varP1 to varP8 as they are worked
// out. The shoulder has to come before the caption, which takes its position and justification
// from it.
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
  // The start point alone sets the measured value; the end point only helps to place the arrow
  // point and the extension arc.
  const double radius = QelDist(c, s);
  bool besideArc = false;
  const Point a = RadialDimArrowPoint(c, s, e, d, besideArc);
  varP3 = a;
  Point arcStart, arcEnd;
  // The arc ends are worked out only for an arrow point beside the arc, and used only if that call
  // succeeds.
  if (besideArc && RadialDimExtensionArc(c, s, e, a, dblDimOff, dblDimExt, arcStart, arcEnd))
    pen.Arc(c, arcStart, arcEnd);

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
      // The dot ignores the leader's direction: with t = 3 its rim point lies 1.5 to the right of
      // a.
      varP4 = Offset(a, Point{1, 0, 0}, t / 2);
      varP5 = varP4;
      pen.Dot(a, varP4, t);
      break;
    // Any other terminator type draws nothing and leaves varP4 and varP5 as the caller passed
    // them.
    default:
      break;
  }

  // The offset is straight up because the caption is drawn at rotation 0, whatever the leader's
  // slope.
  varP8 = Offset(varP7, Point{0, 1, 0}, dblDimTextOff);
  DimCaption caption{intDimTextCol, strDimFont, dblDimTextHgt, strPrefix, strOverride,
                     strSuffix, dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent};
  pen.Caption(caption, varP8, 0, justX, 0, [&] {
    return modMisc::GetDimensionTextFromValueLinear(radius, dblDimRound);
  });
}

}  // namespace modDims
