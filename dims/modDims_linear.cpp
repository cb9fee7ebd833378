// The linear dimension, and the leader and double arrows drawn through it.
#include "dims/dimensionFrame.h"
#include "dims/modDims.h"
#include "kernel/modCalcs.h"
#include "kernel/modMisc.h"

namespace modDims {

using namespace modCalcs;

namespace {
// A measured point closer than this to the dimension line lies on it.
constexpr double kOnLineTolerance = 1e-5;
// Length of the normals through the feet that decide the side of the dimension point.
constexpr double kNormalLength = 10;

// Direction of the extension line from a measured point to its foot.
double ExtensionDirection(const Point& measured, const Point& foot, double normal) {
  if (IsNearlyEqual(QelDist(measured, foot), 0, kOnLineTolerance)) return normal;
  return QelAngle(measured, foot);
}
}  // namespace

void DrawLinearDim(DrawingTarget& target, DimDrawMode mode, int32_t lngEntID,
                   int16_t intDimLineCol, int16_t intLayer, double dblStartX, double dblStartY,
                   double dblEndX, double dblEndY, double dblDimX, double dblDimY,
                   double dblDimAngle, bool blnShow1stLine, bool blnShow2ndLine, Point& varP1,
                   Point& varP2, Point& varP3, Point& varP4, Point& varP5, Point& varP6,
                   Point& varP7, Point& varP8, Point& varP9, Point& varP10, Point& varP11,
                   double dblDimOff, double dblDimExt, int32_t intDimTermType,
                   double dblDimTermLen, double dblDimTextOff, double dblDimRound,
                   int16_t intDimTextCol, const std::string& strDimFont, double dblDimTextHgt,
                   const std::string& strPrefix, const std::string& strOverride,
                   const std::string& strSuffix, bool blnDrawFirstArrow, bool blnDrawSecondArrow,
                   bool blnDrawText, double& dblLeftExtent, double& dblRightExtent,
                   double& dblBottomExtent, double& dblTopExtent) {
  DimStrokes pen(target, mode, lngEntID, intDimLineCol, intLayer);
  const Point p1{dblStartX, dblStartY, 0};
  const Point p2{dblEndX, dblEndY, 0};
  const Point d{dblDimX, dblDimY, 0};
  const double t = dblDimTermLen;
  varP1 = p1;
  varP2 = p2;

  // Feet on the dimension line, and the side of the dimension point from each foot's normal.
  Point a1, a2;
  const double theta = LinearDimFeet(p1, p2, d, dblDimAngle, a1, a2);
  varP3 = a1;
  varP4 = a2;
  const Point a1Normal = QelPolar(a1, theta + Pi() / 2, kNormalLength);
  const Point a2Normal = QelPolar(a2, theta + Pi() / 2, kNormalLength);
  const int s1 = QelPntSideLine(a1, a1Normal, d);
  const int s2 = QelPntSideLine(a2, a2Normal, d);
  const double length = QelDist(a1, a2);
  const double along = QelAngle(a1, a2);

  // Extension lines: from dblDimOff off the measured point to dblDimExt past the line.
  const double e1 = ExtensionDirection(p1, a1, along + Pi() / 2);
  const double e2 = ExtensionDirection(p2, a2, along + Pi() / 2);
  varP1 = QelPolar(p1, e1, dblDimOff);
  varP2 = QelPolar(p2, e2, dblDimOff);
  varP5 = QelPolar(a1, e1, dblDimExt);
  varP6 = QelPolar(a2, e2, dblDimExt);

  // Beyond both extension lines on one side: two outward stubs of twice the terminator.
  const bool outside = s1 == s2;
  Point end1 = a1, end2 = a2;
  int stubSide = 0;
  if (outside) {
    end1 = QelPolar(a1, QelAngle(a2, a1), 2 * t);
    end2 = QelPolar(a2, QelAngle(end1, a2), 2 * t);
    stubSide = QelPntSideLine(a1, a1Normal, end1);
    pen.Line(a1, end1);
    pen.Line(a2, end2);
  } else {
    pen.Line(a1, a2);
  }
  if (blnShow1stLine) pen.Line(varP1, varP5);
  if (blnShow2ndLine) pen.Line(varP2, varP6);

  const Point u = UnitVector(along);
  const Point n = UnitVector(along + Pi() / 2);
  switch (intDimTermType) {
    case DimTermClosedArrow: {
      // Inside the heads point outward from within; outside they sit beyond the feet.
      const Point& tip1 = outside ? a2 : a1;
      const Point& tip2 = outside ? a1 : a2;
      ArrowHeadCorners(tip1, u, n, t, varP7, varP8);
      ArrowHeadCorners(tip2, Negated(u), Negated(n), t, varP9, varP10);
      pen.ArrowHead(tip1, varP7, varP8, t, blnDrawFirstArrow);
      pen.ArrowHead(tip2, varP9, varP10, t, blnDrawSecondArrow);
      break;
    }
    case DimTermObliqueTick:
      TickEnds(a1, u, n, t, varP7, varP8);
      TickEnds(a2, u, n, t, varP9, varP10);
      pen.Tick(varP7, varP8, t, blnDrawFirstArrow);
      pen.Tick(varP9, varP10, t, blnDrawSecondArrow);
      break;
    case DimTermDot:
      varP7 = Offset(a1, u, -t / 2);
      varP8 = a1;
      varP9 = Offset(a2, u, t / 2);
      varP10 = a2;
      pen.Dot(a1, varP7, t, blnDrawFirstArrow);
      pen.Dot(a2, varP9, t, blnDrawSecondArrow);
      break;
    default:
      break;
  }

  // Caption: centred over the line inside; outside at the end of the stub on the dimension
  // point's side, running away from the line.
  const double rotation = ReadableRotation(along);
  int16_t justX = 1;
  if (outside) {
    const bool firstStub = stubSide == s1;
    const Point& foot = firstStub ? a1 : a2;
    varP11 = firstStub ? end1 : end2;
    const Point reading = UnitVector(rotation * DegToRad());
    const double runs = reading[0] * (varP11[0] - foot[0]) + reading[1] * (varP11[1] - foot[1]);
    justX = runs > 0 ? 0 : 2;
  } else {
    varP11 = QelPolar(a1, along, length / 2);
  }
  varP11 = QelPolar(varP11, (rotation + 90) * DegToRad(), dblDimTextOff);
  if (blnDrawText) {
    DimCaption caption{intDimTextCol, strDimFont, dblDimTextHgt, strPrefix, strOverride,
                       strSuffix, dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent};
    pen.Caption(caption, varP11, rotation, justX, 0, [&] {
      return modMisc::GetDimensionTextFromValueLinear(length, dblDimRound);
    });
  }

  varP3 = end1;
  varP4 = end2;
}

}  // namespace modDims
