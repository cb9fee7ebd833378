// The angular dimension.
#include "dims/dimensionFrame.h"
#include "dims/modDims.h"
#include "kernel/modCalcs.h"
#include "kernel/modMisc.h"

namespace modDims {

using namespace modCalcs;

namespace {

constexpr char kDegreeSign[] = "\xC2\xB0";

// The extension line along the arm through armPoint: from dblDimOff beyond the arm point to
// dblDimExt beyond the arc; none (both ends on the arc's end) when the arm point plus the
// gap reaches past the arc.
void ArmExtension(const Point& c, const Point& armPoint, const Point& arcEnd, double radius,
                  double dblDimOff, double dblDimExt, Point& start, Point& end) {
  double direction = QelAngle(c, armPoint);
  if (QelDist(c, armPoint) + dblDimOff > radius) {
    start = arcEnd;
    end = arcEnd;
    return;
  }
  start = QelPolar(armPoint, direction, dblDimOff);
  end = QelPolar(c, direction, radius + dblDimExt);
}

// Caption justification by the middle direction of the arc in degrees (0 to 540).
void CaptionJustification(double middle, int16_t& justX, int16_t& justY) {
  if (middle <= 45 || middle >= 315) {
    justX = 0, justY = 1;
  } else if (middle < 135) {
    justX = 1, justY = 0;
  } else if (middle <= 225) {
    justX = 2, justY = 1;
  } else {
    justX = 1, justY = 2;
  }
}

}  // namespace

void DrawAngularDim(DrawingTarget& target, DimDrawMode mode, int32_t lngEntID,
                    int16_t intDimLineCol, int16_t intLayer, double dblCentreX, double dblCentreY,
                    double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                    double dblDimX, double dblDimY, bool blnShow1stLine, bool blnShow2ndLine,
                    Point& varP1, Point& varP2, Point& varP3, Point& varP4, Point& varP5,
                    Point& varP6, Point& varP7, Point& varP8, Point& varP9, Point& varP10,
                    Point& varP11, Point& varP12, double dblDimOff, double dblDimExt,
                    int32_t intDimTermType, double dblDimTermLen, double dblDimTextOff,
                    double dblDimRound, int16_t intDimTextCol, const std::string& strDimFont,
                    double dblDimTextHgt, const std::string& strPrefix,
                    const std::string& strOverride, const std::string& strSuffix,
                    double& dblLeftExtent, double& dblRightExtent, double& dblBottomExtent,
                    double& dblTopExtent) {
  DimStrokes pen(target, mode, lngEntID, intDimLineCol, intLayer);
  const Point c{dblCentreX, dblCentreY, 0};
  const Point x{dblStartX, dblStartY, 0};
  const Point y{dblEndX, dblEndY, 0};
  const Point d{dblDimX, dblDimY, 0};
  const double t = dblDimTermLen;

  varP1 = d;
  const double radius = QelDist(c, d);
  AngularDimArcEnds(c, x, y, d, varP2, varP3);
  ArmExtension(c, x, varP2, radius, dblDimOff, dblDimExt, varP4, varP5);
  ArmExtension(c, y, varP3, radius, dblDimOff, dblDimExt, varP6, varP7);

  pen.Arc(c, varP2, varP3);
  if (blnShow1stLine) pen.Line(varP4, varP5);
  if (blnShow2ndLine) pen.Line(varP6, varP7);

  // At each end of the arc: r the outward radial unit vector, tangent the counter-clockwise one.
  const double startDirection = QelAngle(c, varP2);
  const double endDirection = QelAngle(c, varP3);
  const Point r1 = UnitVector(startDirection), t1 = UnitVector(startDirection + Pi() / 2);
  const Point r2 = UnitVector(endDirection), t2 = UnitVector(endDirection + Pi() / 2);
  switch (intDimTermType) {
    case DimTermClosedArrow:
      // Both heads lie along the tangent on the arc's side of their tips.
      ArrowHeadCorners(varP2, t1, Negated(r1), t, varP8, varP9);
      ArrowHeadCorners(varP3, Negated(t2), Negated(r2), t, varP10, varP11);
      pen.ArrowHead(varP2, varP8, varP9, t);
      pen.ArrowHead(varP3, varP10, varP11, t);
      break;
    case DimTermObliqueTick:
      TickEnds(varP2, Negated(t1), r1, t, varP8, varP9);
      TickEnds(varP3, Negated(t2), r2, t, varP10, varP11);
      pen.Tick(varP8, varP9, t);
      pen.Tick(varP10, varP11, t);
      break;
    case DimTermDot: {
      const Point xAxis{1, 0, 0};
      varP8 = Offset(varP2, xAxis, t / 2);
      varP9 = varP2;
      varP10 = Offset(varP3, xAxis, t / 2);
      varP11 = varP3;
      pen.Dot(varP2, varP8, t);
      pen.Dot(varP3, varP10, t);
      break;
    }
    default:
      break;
  }

  // The counter-clockwise sweep from the first arm to the second, 0 < sweep <= 2π.
  const double b1 = AngleXY(dblCentreX, dblCentreY, dblStartX, dblStartY);
  const double b2 = AngleXY(dblCentreX, dblCentreY, dblEndX, dblEndY);
  double sweep = b2 - b1;
  if (sweep <= 0) sweep += 2 * Pi();
  const double middle = b1 + sweep / 2;
  int16_t justX = 0, justY = 0;
  CaptionJustification(middle * RadToDeg(), justX, justY);
  varP12 = QelPolar(c, middle, radius + dblDimTextOff);

  DimCaption caption{intDimTextCol, strDimFont, dblDimTextHgt, strPrefix, strOverride,
                     strSuffix, dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent};
  pen.Caption(caption, varP12, 0, justX, justY, [&] {
    return modMisc::GetDimensionTextFromValueAngular(sweep * RadToDeg(), dblDimRound) + kDegreeSign;
  });
}

}  // namespace modDims
