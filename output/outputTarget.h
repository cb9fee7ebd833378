/*
 * Puts a shared layer between DrawingTarget and the concrete output targets, and gives them a
 * default pen palette. Control goes from a twin to its full member, then to LayerShown and, if
 * that answers true, to a builder that draws by calling back into the same object. LayerShown and
 * the plain drawing members must therefore be ready for use before a dimension is asked for.
 */
#pragma once
// What the print and metafile controls share of the drawing members: the twins without
// extents call their member with throw-away extents, and the dimension members apply the
// layer rule and hand the dimension to the builder, whose lines, arcs and texts come back
// through the target's own members.
#include <cstdint>

#include "draw/DrawingTarget.h"

// The pens of an output target: 0 the background, 1 to 15 drawing colours, 16 to 19 the
// point, highlight, print-window and print-limits colours; colour numbers 0x00BBGGRR.
inline constexpr int kOutputPens = 20;
// Indexed by pen number, so the order is part of the meaning. The low byte is red: pen 1,
// 0x0000FF, is pure red and pen 5, 0xFF0000, is pure blue. Pen 0 is white and pen 7 black. If
// kOutputPens grows without new entries here, the added pens become 0, which is black; if it
// shrinks, the list no longer compiles.
inline constexpr int32_t kDefaultPenColours[kOutputPens] = {
    0xFFFFFF, 0x0000FF, 0x00FFFF, 0x00FF00, 0xFFFF00, 0xFF0000, 0xFF00FF, 0x000000, 0x808080, 0xC0C0C0,
    0x000080, 0x008080, 0x008000, 0x808000, 0x800000, 0x800080, 0xC0C000, 0xBFBFBF, 0x00007F, 0x007F7F};

// Abstract because LayerShown is pure virtual, so a concrete target has to supply at least that.
// It holds no data of its own, which leaves pens, layers and the output surface to the derived
// class.
class OutputTarget : public DrawingTarget {
 public:
  // For callers that have no use for the extents; the line itself is drawn by DrawLine with the
  // same arguments.
  void DrawLineNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                         double dblStartX, double dblStartY, double dblEndX, double dblEndY) override;
  // Relies on DrawArc in the same way, so a target that changes how arcs are drawn does not need
  // to override this as well.
  void DrawArcNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                        double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblEndX,
                        double dblEndY) override;
  // The major and minor pairs come after the end point and are passed on unchanged; nothing is
  // derived or checked here.
  void DrawEllipseNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                            double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                            double dblEndX, double dblEndY, double dblMajorX, double dblMajorY, double dblMinorX,
                            double dblMinorY) override;
  // The font is described by five values, from mFontName to mFontWidth, and they travel together
  // with the rotation and justification to DrawText.
  void DrawTextNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLayer, double dblXPos, double dblYPos,
                         const std::string& mFontName, double mFontSize, int32_t mFontWgt, uint8_t mFontItalic,
                         double mFontWidth, double dblRotation, int16_t intJustX, int16_t intJustY,
                         const std::string& mCaption) override;
  // The extents are part of the signature that DrawingTarget sets, but this class does not write
  // to them. A caller must give them a value beforehand and must not read them as the size of the
  // dimension.
  void DrawLinearDimension(int32_t lngEntID, int16_t intLayer, double dblStartX, double dblStartY, double dblEndX,
                           double dblEndY, double dblDimX, double dblDimY, double dblDimAngle, bool blnShow1stLine,
                           bool blnShow2ndLine, double dblDimOff, double dblDimExt, double dblDimTermLen,
                           double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
                           int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound,
                           int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
                           const std::string& strSuffix, bool blnDrawFirstArrow, bool blnDrawSecondArrow,
                           bool blnDrawText, double& dblLeftExtent, double& dblRightExtent,
                           double& dblBottomExtent, double& dblTopExtent) override;
  // Draws the same as the member above, including the layer rule, because it calls that member.
  void DrawLinearDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblStartX, double dblStartY,
                                    double dblEndX, double dblEndY, double dblDimX, double dblDimY,
                                    double dblDimAngle, bool blnShow1stLine, bool blnShow2ndLine,
                                    double dblDimOff, double dblDimExt, double dblDimTermLen,
                                    double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
                                    int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound,
                                    int32_t intDimTermType, const std::string& strPrefix,
                                    const std::string& strOverride, const std::string& strSuffix,
                                    bool blnDrawFirstArrow, bool blnDrawSecondArrow, bool blnDrawText) override;
  // Text colour comes before line colour in the parameters of each dimension member, so callers
  // should name the two with care: they have the same type.
  void DrawRadialDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                           double dblStartX, double dblStartY, double dblEndX, double dblEndY, double dblDimX,
                           double dblDimY, double dblDimOff, double dblDimExt, double dblDimTermLen,
                           double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
                           int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound,
                           int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
                           const std::string& strSuffix, double& dblLeftExtent, double& dblRightExtent,
                           double& dblBottomExtent, double& dblTopExtent) override;
  // Needs no variables from the caller, and suits code that only wants the dimension drawn.
  void DrawRadialDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                    double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                                    double dblDimX, double dblDimY, double dblDimOff, double dblDimExt,
                                    double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                                    int16_t intDimTextCol, int16_t intDimLineCol, const std::string& strDimFont,
                                    double dblDimRound, int32_t intDimTermType, const std::string& strPrefix,
                                    const std::string& strOverride, const std::string& strSuffix) override;
  // There is one point besides the centre and the dimension position. The extents are left as they
  // were, as in the other dimension members.
  void DrawDiameterDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                             double dblStartX, double dblStartY, double dblDimX, double dblDimY, double dblDimExt,
                             double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                             int16_t intDimTextCol, int16_t intDimLineCol, const std::string& strDimFont,
                             double dblDimRound, int32_t intDimTermType, const std::string& strPrefix,
                             const std::string& strOverride, const std::string& strSuffix, double& dblLeftExtent,
                             double& dblRightExtent, double& dblBottomExtent, double& dblTopExtent) override;
  // Shares its layer test with the full member, so the two cannot disagree about which layers are
  // drawn.
  void DrawDiameterDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                      double dblStartX, double dblStartY, double dblDimX, double dblDimY,
                                      double dblDimExt, double dblDimTermLen, double dblDimTextOff,
                                      double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
                                      const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                                      const std::string& strPrefix, const std::string& strOverride,
                                      const std::string& strSuffix) override;
  // The flags blnShow1stLine and blnShow2ndLine exist only here and in the linear dimension; the
  // radial and diameter members have no counterpart.
  void DrawAngularDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                            double dblStartX, double dblStartY, double dblEndX, double dblEndY, double dblDimX,
                            double dblDimY, bool blnShow1stLine, bool blnShow2ndLine, double dblDimOff,
                            double dblDimExt, double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                            int16_t intDimTextCol, int16_t intDimLineCol, const std::string& strDimFont,
                            double dblDimRound, int32_t intDimTermType, const std::string& strPrefix,
                            const std::string& strOverride, const std::string& strSuffix, double& dblLeftExtent,
                            double& dblRightExtent, double& dblBottomExtent, double& dblTopExtent) override;
  // As with the other dimension twins, overriding DrawAngularDimension in a derived class changes
  // this call too, since the full member is reached by a virtual call.
  void DrawAngularDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                     double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                                     double dblDimX, double dblDimY, bool blnShow1stLine, bool blnShow2ndLine,
                                     double dblDimOff, double dblDimExt, double dblDimTermLen,
                                     double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
                                     int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound,
                                     int32_t intDimTermType, const std::string& strPrefix,
                                     const std::string& strOverride, const std::string& strSuffix) override;

 protected:
  // The layer rule: a layer above the table's count is drawn, else its entry decides;
  // error 9 outside 0 to 255.
  virtual bool LayerShown(int16_t intLayer) const = 0;
};
