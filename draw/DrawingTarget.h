#pragma once
// The drawing members through which geometry reaches an output: the canvas (display
// lists), the print control (printer or preview page) and the metafile control.
// Entities draw themselves through them; the dimension builder, handed a target by a
// dimension member, calls the target's line, arc and text members back.
//
// Coordinates are world millimetres (x right, y up), angles in degrees. The four extents
// that end the plain line, arc, ellipse, text and dimension members are in/out: the canvas
// writes the bounding box of what it drew into them and widens its drawing extents; the
// print and metafile targets ignore them. Pictures and solids have no extents.
//
// Header only and free of widgets, so the model, the dimension builder and every target
// can include it.
#include <cstdint>
#include <string>
#include <vector>

#include "draw/DimensionCodes.h"

class DrawingTarget {
 public:
  virtual ~DrawingTarget() = default;

  // varLayers: one byte per layer, not 0 = shown.
  virtual void CreateLayerTable(int16_t intNum, const std::vector<uint8_t>& varLayers) = 0;
  virtual void SetExtents(double MinX, double MinY, double MaxX, double MaxY) = 0;

  virtual void DrawLine(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                        double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                        double& dblLeftExtent, double& dblRightExtent, double& dblBottomExtent,
                        double& dblTopExtent) = 0;
  virtual void DrawLineNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle,
                                 int16_t intLayer, double dblStartX, double dblStartY,
                                 double dblEndX, double dblEndY) = 0;

  // Counter-clockwise about the centre at the start's radius, from the start's direction to
  // the end's; an end in the start's direction draws the full circle.
  virtual void DrawArc(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                       double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                       double dblEndX, double dblEndY, double& dblLeftExtent, double& dblRightExtent,
                       double& dblBottomExtent, double& dblTopExtent) = 0;
  virtual void DrawArcNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle,
                                int16_t intLayer, double dblCentreX, double dblCentreY,
                                double dblStartX, double dblStartY, double dblEndX,
                                double dblEndY) = 0;

  virtual void DrawEllipse(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                           double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                           double dblEndX, double dblEndY, double dblMajorX, double dblMajorY,
                           double dblMinorX, double dblMinorY, double& dblLeftExtent,
                           double& dblRightExtent, double& dblBottomExtent, double& dblTopExtent) = 0;
  virtual void DrawEllipseNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle,
                                    int16_t intLayer, double dblCentreX, double dblCentreY,
                                    double dblStartX, double dblStartY, double dblEndX,
                                    double dblEndY, double dblMajorX, double dblMajorY,
                                    double dblMinorX, double dblMinorY) = 0;

  // intJustX: 0 the caption starts at the point, 1 centred on it, 2 ends at it.
  // intJustY: 0 base line through the point, 1 half the cap height, 2 the cap height.
  virtual void DrawText(int32_t lngEntID, int16_t intColour, int16_t intLayer, double dblXPos,
                        double dblYPos, const std::string& mFontName, double mFontSize,
                        int32_t mFontWeight, uint8_t mFontItalic, double mFontWidth,
                        double dblRotation, int16_t intJustX, int16_t intJustY,
                        const std::string& mCaption, double& dblLeftExtent, double& dblRightExtent,
                        double& dblBottomExtent, double& dblTopExtent) = 0;
  virtual void DrawTextNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLayer,
                                 double dblXPos, double dblYPos, const std::string& mFontName,
                                 double mFontSize, int32_t mFontWeight, uint8_t mFontItalic,
                                 double mFontWidth, double dblRotation, int16_t intJustX,
                                 int16_t intJustY, const std::string& mCaption) = 0;

  // dblDimAngle: direction of the dimension line in degrees; exactly -1 means aligned
  // with the measured points. intDimTermType: DimTermType.
  virtual void DrawLinearDimension(
      int32_t lngEntID, int16_t intLayer, double dblStartX, double dblStartY, double dblEndX,
      double dblEndY, double dblDimX, double dblDimY, double dblDimAngle, bool blnShow1stLine,
      bool blnShow2ndLine, double dblDimOff, double dblDimExt, double dblDimTermLen,
      double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
      const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
      const std::string& strPrefix, const std::string& strOverride, const std::string& strSuffix,
      bool blnDrawFirstArrow, bool blnDrawSecondArrow, bool blnDrawText, double& dblLeftExtent,
      double& dblRightExtent, double& dblBottomExtent, double& dblTopExtent) = 0;
  virtual void DrawLinearDimensionNoExtents(
      int32_t lngEntID, int16_t intLayer, double dblStartX, double dblStartY, double dblEndX,
      double dblEndY, double dblDimX, double dblDimY, double dblDimAngle, bool blnShow1stLine,
      bool blnShow2ndLine, double dblDimOff, double dblDimExt, double dblDimTermLen,
      double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
      const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
      const std::string& strPrefix, const std::string& strOverride, const std::string& strSuffix,
      bool blnDrawFirstArrow, bool blnDrawSecondArrow, bool blnDrawText) = 0;

  // The arc from start to end (counter-clockwise) about the centre, dimensioned at dblDim.
  virtual void DrawRadialDimension(
      int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY, double dblStartX,
      double dblStartY, double dblEndX, double dblEndY, double dblDimX, double dblDimY,
      double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
      double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
      const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
      const std::string& strPrefix, const std::string& strOverride, const std::string& strSuffix,
      double& dblLeftExtent, double& dblRightExtent, double& dblBottomExtent,
      double& dblTopExtent) = 0;
  virtual void DrawRadialDimensionNoExtents(
      int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY, double dblStartX,
      double dblStartY, double dblEndX, double dblEndY, double dblDimX, double dblDimY,
      double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
      double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
      const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
      const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix) = 0;

  // The circle about the centre through the start point; no dblDimOff.
  virtual void DrawDiameterDimension(
      int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY, double dblStartX,
      double dblStartY, double dblDimX, double dblDimY, double dblDimExt, double dblDimTermLen,
      double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
      const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
      const std::string& strPrefix, const std::string& strOverride, const std::string& strSuffix,
      double& dblLeftExtent, double& dblRightExtent, double& dblBottomExtent,
      double& dblTopExtent) = 0;
  virtual void DrawDiameterDimensionNoExtents(
      int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY, double dblStartX,
      double dblStartY, double dblDimX, double dblDimY, double dblDimExt, double dblDimTermLen,
      double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
      const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
      const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix) = 0;

  // The counter-clockwise angle at the centre from the arm through start to the arm
  // through end, on the arc through dblDim.
  virtual void DrawAngularDimension(
      int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY, double dblStartX,
      double dblStartY, double dblEndX, double dblEndY, double dblDimX, double dblDimY,
      bool blnShow1stLine, bool blnShow2ndLine, double dblDimOff, double dblDimExt,
      double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
      int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound,
      int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix, double& dblLeftExtent, double& dblRightExtent,
      double& dblBottomExtent, double& dblTopExtent) = 0;
  virtual void DrawAngularDimensionNoExtents(
      int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY, double dblStartX,
      double dblStartY, double dblEndX, double dblEndY, double dblDimX, double dblDimY,
      bool blnShow1stLine, bool blnShow2ndLine, double dblDimOff, double dblDimExt,
      double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
      int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound,
      int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix) = 0;

  // pntArray: polygon corners x0, y0, x1, y1, ... in world units.
  virtual void DrawSolid(int32_t lngEntID, int16_t intColour, int16_t intLayer,
                         const std::vector<double>& pntArray) = 0;
  virtual void DrawImage(int32_t lngEntID, int16_t intLayer, double dblX, double dblY,
                         double dblWidth, double dblHeight, const std::string& strFilename) = 0;

 protected:
  DrawingTarget() = default;
  DrawingTarget(const DrawingTarget&) = default;
  DrawingTarget& operator=(const DrawingTarget&) = default;
};

// The rubber-band forms that only the canvas has: DrawDynamic... writes into its dynamic
// list, DrawCursorDynamic... into its cursor-dynamic list (drawn moved with the cursor).
// Both record the geometry alone (no pen, entity id, layer, line style or extents) and are
// shown in invert mode. The dimension builder needs them in its dynamic draw modes.
class DynamicDrawingTarget : public DrawingTarget {
 public:
  virtual void DrawDynamicLine(double dblStartX, double dblStartY, double dblEndX,
                               double dblEndY) = 0;
  virtual void DrawCursorDynamicLine(double dblStartX, double dblStartY, double dblEndX,
                                     double dblEndY) = 0;

  virtual void DrawDynamicArc(double dblCentreX, double dblCentreY, double dblStartX,
                              double dblStartY, double dblEndX, double dblEndY) = 0;
  virtual void DrawCursorDynamicArc(double dblCentreX, double dblCentreY, double dblStartX,
                                    double dblStartY, double dblEndX, double dblEndY) = 0;

  virtual void DrawDynamicEllipse(double dblCentreX, double dblCentreY, double dblStartX,
                                  double dblStartY, double dblEndX, double dblEndY,
                                  double dblMajorX, double dblMajorY, double dblMinorX,
                                  double dblMinorY) = 0;
  virtual void DrawCursorDynamicEllipse(double dblCentreX, double dblCentreY, double dblStartX,
                                        double dblStartY, double dblEndX, double dblEndY,
                                        double dblMajorX, double dblMajorY, double dblMinorX,
                                        double dblMinorY) = 0;

  virtual void DrawDynamicText(double dblXPos, double dblYPos, const std::string& mFontName,
                               double mFontSize, int32_t mFontWeight, uint8_t mFontItalic,
                               double mFontWidth, double dblRotation, int16_t intJustX,
                               int16_t intJustY, const std::string& mCaption) = 0;
  virtual void DrawCursorDynamicText(double dblXPos, double dblYPos, const std::string& mFontName,
                                     double mFontSize, int32_t mFontWeight, uint8_t mFontItalic,
                                     double mFontWidth, double dblRotation, int16_t intJustX,
                                     int16_t intJustY, const std::string& mCaption) = 0;

  virtual void DrawDynamicLinearDimension(
      double dblStartX, double dblStartY, double dblEndX, double dblEndY, double dblDimX,
      double dblDimY, double dblDimAngle, bool blnShow1stLine, bool blnShow2ndLine,
      double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
      double dblDimTextHgt, const std::string& strDimFont, double dblDimRound,
      int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix, bool blnDrawFirstArrow, bool blnDrawSecondArrow,
      bool blnDrawText) = 0;
  virtual void DrawCursorDynamicLinearDimension(
      double dblStartX, double dblStartY, double dblEndX, double dblEndY, double dblDimX,
      double dblDimY, double dblDimAngle, bool blnShow1stLine, bool blnShow2ndLine,
      double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
      double dblDimTextHgt, const std::string& strDimFont, double dblDimRound,
      int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix, bool blnDrawFirstArrow, bool blnDrawSecondArrow,
      bool blnDrawText) = 0;

  virtual void DrawDynamicRadialDimension(
      double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblEndX,
      double dblEndY, double dblDimX, double dblDimY, double dblDimOff, double dblDimExt,
      double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
      const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
      const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix) = 0;
  virtual void DrawCursorDynamicRadialDimension(
      double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblEndX,
      double dblEndY, double dblDimX, double dblDimY, double dblDimOff, double dblDimExt,
      double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
      const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
      const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix) = 0;

  virtual void DrawDynamicDiameterDimension(
      double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblDimX,
      double dblDimY, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
      double dblDimTextHgt, const std::string& strDimFont, double dblDimRound,
      int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix) = 0;
  virtual void DrawCursorDynamicDiameterDimension(
      double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblDimX,
      double dblDimY, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
      double dblDimTextHgt, const std::string& strDimFont, double dblDimRound,
      int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix) = 0;

  virtual void DrawDynamicAngularDimension(
      double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblEndX,
      double dblEndY, double dblDimX, double dblDimY, bool blnShow1stLine, bool blnShow2ndLine,
      double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
      double dblDimTextHgt, const std::string& strDimFont, double dblDimRound,
      int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix) = 0;
  virtual void DrawCursorDynamicAngularDimension(
      double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblEndX,
      double dblEndY, double dblDimX, double dblDimY, bool blnShow1stLine, bool blnShow2ndLine,
      double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
      double dblDimTextHgt, const std::string& strDimFont, double dblDimRound,
      int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
      const std::string& strSuffix) = 0;
};
