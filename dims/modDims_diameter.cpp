// The diameter dimension.
#include "dims/dimensionFrame.h"
#include "dims/leaderShoulder.h"
#include "dims/modDims.h"
#include "kernel/modCalcs.h"
#include "kernel/modMisc.h"

namespace modDims {

using namespace modCalcs;

namespace {

// Direction of a closed arrowhead at the near circle point a and the far point b: outside
// the circle beyond both ends on a small circle, else inside.
void ArrowDirections(const Point& a, const Point& b, const Point& c, const Point& d,
                     bool dimOutside, bool smallCircle, double& atA, double& atB) {
  if (!dimOutside) {
    atA = QelAngle(a, c);
    atB = QelAngle(b, c);
  } else if (smallCircle) {
    atA = QelAngle(a, d);
    atB = QelAngle(d, b);
  } else {
    atA = QelAngle(d, a);
    atB = QelAngle(b, d);
  }
}

}  // namespace

void DrawDiameterDim(DrawingTarget& target, DimDrawMode mode, int32_t lngEntID,
                     int16_t intDimLineCol, int16_t intLayer, double dblCentreX,
                     double dblCentreY, double dblStartX, double dblStartY, double dblDimX,
                     double dblDimY, Point& varP1, Point& varP2, Point& varP3, Point& varP4,
                     Point& varP5, Point& varP6, Point& varP7, Point& varP8, Point& varP9,
                     Point& varP10, double dblDimExt, int32_t intDimTermType,
                     double dblDimTermLen, double dblDimTextOff, double dblDimRound,
                     int16_t intDimTextCol, const std::string& strDimFont, double dblDimTextHgt,
                     const std::string& strPrefix, const std::string& strOverride,
                     const std::string& strSuffix, double& dblLeftExtent,
                     double& dblRightExtent, double& dblBottomExtent, double& dblTopExtent) {
  DimStrokes pen(target, mode, lngEntID, intDimLineCol, intLayer);
  const Point c{dblCentreX, dblCentreY, 0};
  const Point s{dblStartX, dblStartY, 0};
  const Point d{dblDimX, dblDimY, 0};
  const double t = dblDimTermLen;

  varP1 = c;
  varP2 = s;
  varP6 = d;
  const double radius = QelDist(c, s);
  Point a, b;
  DiameterDimCirclePoints(c, s, d, a, b);
  varP3 = a;
  varP9 = b;

  // The dimension point on or outside the circle: the line runs from the far side through
  // the centre to it and ends in a shoulder; inside, it spans the circle.
  const bool dimOutside = QelDist(c, d) >= radius;
  const bool smallCircle = 3 * t > radius;
  int16_t justX = 1;
  double rotation = 0;
  varP10 = b;
  if (dimOutside) {
    varP7 = ShoulderEnd(d, a, dblDimExt, justX);
    if (smallCircle) varP10 = QelPolar(b, QelAngle(d, c), dblDimExt + t);
    pen.Line(varP10, d);
    pen.Line(d, varP7);
  } else {
    varP7 = d;
    pen.Line(a, b);
  }

  // One terminator at each end of the diameter; the outputs keep the far end's.
  const Point* ends[] = {&a, &b};
  double arrowAtA = 0, arrowAtB = 0;
  ArrowDirections(a, b, c, d, dimOutside, smallCircle, arrowAtA, arrowAtB);
  const double tickDirection = QelAngle(a, d);
  for (int i = 0; i < 2; ++i) {
    const Point& end = *ends[i];
    switch (intDimTermType) {
      case DimTermClosedArrow: {
        const double direction = i == 0 ? arrowAtA : arrowAtB;
        ArrowHeadCorners(end, UnitVector(direction), UnitVector(direction + Pi() / 2), t, varP4,
                         varP5);
        pen.ArrowHead(end, varP4, varP5, t);
        break;
      }
      case DimTermObliqueTick:
        TickEnds(end, UnitVector(tickDirection), UnitVector(tickDirection + Pi() / 2), t, varP4,
                 varP5);
        pen.Tick(varP4, varP5, t);
        break;
      case DimTermDot:
        varP4 = Offset(end, Point{1, 0, 0}, t / 2);
        varP5 = varP4;
        pen.Dot(end, varP4, t);
        break;
      default:
        break;
    }
  }

  if (dimOutside) {
    varP8 = Offset(varP7, Point{0, 1, 0}, dblDimTextOff);
  } else {
    // Along the line, never upside down; the caption's top faces the offset side.
    rotation = ReadableRotation(QelAngle(a, b));
    varP8 = QelPolar(c, (rotation + 90) * DegToRad(), dblDimTextOff);
  }
  DimCaption caption{intDimTextCol, strDimFont, dblDimTextHgt, strPrefix, strOverride,
                     strSuffix, dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent};
  pen.Caption(caption, varP8, rotation, justX, 0, [&] {
    return modMisc::GetDimensionTextFromValueLinear(2 * radius, dblDimRound);
  });
}

}  // namespace modDims
