#pragma once
// modDims: the dimension builders. Each constructs one dimension from its defining points
// and style values, returns its construction points and draws it onto the target it is
// handed, by calling the target's line, arc and text members back (DimDrawMode). They keep
// no state and trap no errors: an error reaches the target member that called them.
//
// Points are world millimetres (x, y, 0); angles in degrees. Every point output receives a
// new point; a terminator output of an unknown terminator type keeps the caller's value.
// In final mode the caption's DrawText writes the four extents; nothing else does.
#include <cstdint>
#include <string>

#include "draw/DimensionCodes.h"
#include "draw/DrawingTarget.h"
#include "dims/dimensionPoints.h"
#include "kernel/Point.h"

namespace modDims {

// The distance between (dblStartX, dblStartY) and (dblEndX, dblEndY) along the dimension
// line through (dblDimX, dblDimY) at dblDimAngle degrees (-1: aligned). Outputs: 1, 2 the
// extension lines' starts, 3, 4 the drawn dimension line's ends, 5, 6 the extension lines'
// far ends, 7, 8 and 9, 10 the terminators' points, 11 the caption point.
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
                   double& dblBottomExtent, double& dblTopExtent);

// The counter-clockwise angle at the centre from the arm through start to the arm through
// end, on the arc through the dimension point. Outputs: 1 the dimension point, 2, 3 the
// arc's ends, 4, 5 and 6, 7 the extension lines, 8, 9 and 10, 11 the terminators' points,
// 12 the caption point.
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
                    double& dblTopExtent);

// The radius of the arc from start to end (counter-clockwise) about the centre. Outputs:
// 1 the centre, 2 the start, 3 the arrow point, 4, 5 the terminator's points, 6 the
// dimension point, 7 the shoulder's end, 8 the caption point.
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
                   double& dblBottomExtent, double& dblTopExtent);

// The diameter of the circle about the centre through the start point. Outputs: 1 the
// centre, 2 the start, 3 the circle point toward the dimension point, 4, 5 the terminator
// points of the far end, 6 the dimension point, 7 the shoulder's end (the dimension point
// inside the circle), 8 the caption point, 9 the far circle point, 10 the dimension line's
// far end.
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
                     double& dblRightExtent, double& dblBottomExtent, double& dblTopExtent);

}  // namespace modDims
