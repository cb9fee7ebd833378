/*
 * Turns drawing calls without extents into calls with them, and dimensions into work for the
 * modDims builders. A twin sets up four local zeros, calls the full member with them and drops
 * whatever comes back. A full dimension member asks LayerShown first, then hands its measurements
 * to the builder for its kind, with this object as the place to draw. A dimension asked for
 * through its twin thus passes through the full member, where the layer is tested once. Nothing is
 * kept here between calls.
 */
#include "output/outputTarget.h"

#include <array>

#include "dims/dimensionDraw.h"
#include "kernel/Point.h"

// --- The twins without extents -------------------------------------------------------------

void OutputTarget::DrawLineNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                                 double dblStartX, double dblStartY, double dblEndX, double dblEndY) {
  // The extents are taken by reference, and a double reference cannot bind to a literal, so the
  // call needs real variables. They start at zero each time, so nothing carries over from an
  // earlier line.
  double l = 0, r = 0, b = 0, t = 0;
  DrawLine(lngEntID, intColour, intLineStyle, intLayer, dblStartX, dblStartY, dblEndX, dblEndY, l, r, b, t);
}

// Hands centre, start and end to DrawArc in that order. Neither this twin nor the other plain ones
// test the layer; that is left to the member they call.
void OutputTarget::DrawArcNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                                double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                double dblEndX, double dblEndY) {
  double l = 0, r = 0, b = 0, t = 0;
  DrawArc(lngEntID, intColour, intLineStyle, intLayer, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY,
          l, r, b, t);
}

// Ten coordinates go through as pairs: centre, start, end, major, minor. All are doubles, so the
// compiler accepts two pairs in the wrong order; keep the list in step with DrawEllipse.
void OutputTarget::DrawEllipseNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                                    double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                    double dblEndX, double dblEndY, double dblMajorX, double dblMajorY,
                                    double dblMinorX, double dblMinorY) {
  double l = 0, r = 0, b = 0, t = 0;
  DrawEllipse(lngEntID, intColour, intLineStyle, intLayer, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX,
              dblEndY, dblMajorX, dblMajorY, dblMinorX, dblMinorY, l, r, b, t);
}

// Text has no line style, so the third argument is the layer here, while in the line, arc and
// ellipse twins it is the style and the layer comes fourth.
void OutputTarget::DrawTextNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLayer, double dblXPos,
                                 double dblYPos, const std::string& mFontName, double mFontSize, int32_t mFontWgt,
                                 uint8_t mFontItalic, double mFontWidth, double dblRotation, int16_t intJustX,
                                 int16_t intJustY, const std::string& mCaption) {
  double l = 0, r = 0, b = 0, t = 0;
  DrawText(lngEntID, intColour, intLayer, dblXPos, dblYPos, mFontName, mFontSize, mFontWgt, mFontItalic, mFontWidth,
           dblRotation, intJustX, intJustY, mCaption, l, r, b, t);
}

// --- Dimensions --------------------------------------------------------------------------

void OutputTarget::DrawLinearDimension(int32_t lngEntID, int16_t intLayer, double dblStartX, double dblStartY,
                                   double dblEndX, double dblEndY, double dblDimX, double dblDimY, double dblDimAngle,
                                   bool blnShow1stLine, bool blnShow2ndLine, double dblDimOff, double dblDimExt,
                                   double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                                   int16_t intDimTextCol, int16_t intDimLineCol, const std::string& strDimFont,
                                   double dblDimRound, int32_t intDimTermType, const std::string& strPrefix,
                                   const std::string& strOverride, const std::string& strSuffix,
                                   bool blnDrawFirstArrow, bool blnDrawSecondArrow, bool blnDrawText, double&,
                                   double&, double&, double&) {
  // A layer that is not shown ends the call before the builder runs, so no part of the dimension
  // is drawn.
  if (!LayerShown(intLayer)) return;
  // Working points for the builder, new for each call and dropped on return. The count goes with
  // the kind of dimension: 11 here, 8 for radial, 10 for diameter and 12 for angular.
  std::array<Point, 11> p{};
  // These locals stand in for the caller's extents, whose four references are unnamed above and so
  // keep the values they came with.
  double l = 0, r = 0, b = 0, t = 0;
  // The braces take the line colour before the text colour, the reverse of this member's
  // parameters. Both are int16_t, so a swap would still compile: with text colour 2 and line
  // colour 5 the braces must end in 5, 2.
  modDims::Linear(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblStartX, dblStartY,
                  dblEndX, dblEndY, dblDimX, dblDimY, dblDimAngle, blnShow1stLine, blnShow2ndLine, dblDimOff,
                  dblDimExt, dblDimTermLen, dblDimTextOff, dblDimTextHgt, strDimFont, dblDimRound, intDimTermType,
                  strPrefix, strOverride, strSuffix, blnDrawFirstArrow, blnDrawSecondArrow, blnDrawText, {l, r, b, t},
                  p);
}

// Takes what DrawLinearDimension takes, less the extents, so the list ends with the three flags
// for first arrow, second arrow and text.
void OutputTarget::DrawLinearDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblStartX, double dblStartY,
                                            double dblEndX, double dblEndY, double dblDimX, double dblDimY,
                                            double dblDimAngle, bool blnShow1stLine, bool blnShow2ndLine,
                                            double dblDimOff, double dblDimExt, double dblDimTermLen,
                                            double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
                                            int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound,
                                            int32_t intDimTermType, const std::string& strPrefix,
                                            const std::string& strOverride, const std::string& strSuffix,
                                            bool blnDrawFirstArrow, bool blnDrawSecondArrow, bool blnDrawText) {
  double l = 0, r = 0, b = 0, t = 0;
  // Calling the full member rather than modDims::Linear keeps the layer test in force and lets an
  // override in a derived class take part. The colours still go text first here; their order
  // changes only in the full member.
  DrawLinearDimension(lngEntID, intLayer, dblStartX, dblStartY, dblEndX, dblEndY, dblDimX, dblDimY, dblDimAngle,
                      blnShow1stLine, blnShow2ndLine, dblDimOff, dblDimExt, dblDimTermLen, dblDimTextOff,
                      dblDimTextHgt, intDimTextCol, intDimLineCol, strDimFont, dblDimRound, intDimTermType, strPrefix,
                      strOverride, strSuffix, blnDrawFirstArrow, blnDrawSecondArrow, blnDrawText, l, r, b, t);
}

// Follows the same steps as the linear member, with a centre added and with no dimension angle, no
// show-line flags and no arrow or text flags.
void OutputTarget::DrawRadialDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                   double dblStartX, double dblStartY, double dblEndX, double dblEndY, double dblDimX,
                                   double dblDimY, double dblDimOff, double dblDimExt, double dblDimTermLen,
                                   double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
                                   int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound,
                                   int32_t intDimTermType, const std::string& strPrefix,
                                   const std::string& strOverride, const std::string& strSuffix, double&, double&,
                                   double&, double&) {
  // Nothing here catches an error raised by LayerShown, so it goes straight to the caller, with
  // nothing drawn.
  if (!LayerShown(intLayer)) return;
  std::array<Point, 8> p{};
  double l = 0, r = 0, b = 0, t = 0;
  // The font comes right after the text height in this call, because the two colours that stand
  // between them in the parameter list have already gone into the braces.
  modDims::Radial(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblCentreX, dblCentreY,
                  dblStartX, dblStartY, dblEndX, dblEndY, dblDimX, dblDimY, dblDimOff, dblDimExt, dblDimTermLen,
                  dblDimTextOff, dblDimTextHgt, strDimFont, dblDimRound, intDimTermType, strPrefix, strOverride,
                  strSuffix, {l, r, b, t}, p);
}

// A change to the parameters of DrawRadialDimension has to be made here as well, and in the call
// below, since the arguments are passed on by position.
void OutputTarget::DrawRadialDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                            double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                                            double dblDimX, double dblDimY, double dblDimOff, double dblDimExt,
                                            double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                                            int16_t intDimTextCol, int16_t intDimLineCol,
                                            const std::string& strDimFont, double dblDimRound,
                                            int32_t intDimTermType, const std::string& strPrefix,
                                            const std::string& strOverride, const std::string& strSuffix) {
  double l = 0, r = 0, b = 0, t = 0;
  DrawRadialDimension(lngEntID, intLayer, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY, dblDimX,
                      dblDimY, dblDimOff, dblDimExt, dblDimTermLen, dblDimTextOff, dblDimTextHgt, intDimTextCol,
                      intDimLineCol, strDimFont, dblDimRound, intDimTermType, strPrefix, strOverride, strSuffix, l, r,
                      b, t);
}

// Takes a centre and a single further point, where the radial member takes a start and an end. It
// has no dblDimOff either, so dblDimExt follows dblDimY directly.
void OutputTarget::DrawDiameterDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                     double dblStartX, double dblStartY, double dblDimX, double dblDimY,
                                     double dblDimExt, double dblDimTermLen, double dblDimTextOff,
                                     double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
                                     const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                                     const std::string& strPrefix, const std::string& strOverride,
                                     const std::string& strSuffix, double&, double&, double&, double&) {
  if (!LayerShown(intLayer)) return;
  std::array<Point, 10> p{};
  double l = 0, r = 0, b = 0, t = 0;
  // Copying the argument list of the radial call would not fit: without an end point and
  // dblDimOff, the measurements after the start point stand in other places.
  modDims::Diameter(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblCentreX,
                    dblCentreY, dblStartX, dblStartY, dblDimX, dblDimY, dblDimExt, dblDimTermLen, dblDimTextOff,
                    dblDimTextHgt, strDimFont, dblDimRound, intDimTermType, strPrefix, strOverride, strSuffix,
                    {l, r, b, t}, p);
}

// Has the shortest list of the four dimension twins, for the reasons given at the full member; the
// strings still come last as prefix, override, suffix.
void OutputTarget::DrawDiameterDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblCentreX,
                                              double dblCentreY, double dblStartX, double dblStartY, double dblDimX,
                                              double dblDimY, double dblDimExt, double dblDimTermLen,
                                              double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
                                              int16_t intDimLineCol, const std::string& strDimFont,
                                              double dblDimRound, int32_t intDimTermType,
                                              const std::string& strPrefix, const std::string& strOverride,
                                              const std::string& strSuffix) {
  double l = 0, r = 0, b = 0, t = 0;
  DrawDiameterDimension(lngEntID, intLayer, dblCentreX, dblCentreY, dblStartX, dblStartY, dblDimX, dblDimY, dblDimExt,
                        dblDimTermLen, dblDimTextOff, dblDimTextHgt, intDimTextCol, intDimLineCol, strDimFont,
                        dblDimRound, intDimTermType, strPrefix, strOverride, strSuffix, l, r, b, t);
}

// Combines the centre, start and end of the radial member with the two show-line flags of the
// linear one. There is no angle argument, and no flags for arrows or text.
void OutputTarget::DrawAngularDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                    double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                                    double dblDimX, double dblDimY, bool blnShow1stLine, bool blnShow2ndLine,
                                    double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
                                    double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
                                    const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                                    const std::string& strPrefix, const std::string& strOverride,
                                    const std::string& strSuffix, double&, double&, double&, double&) {
  if (!LayerShown(intLayer)) return;
  std::array<Point, 12> p{};
  double l = 0, r = 0, b = 0, t = 0;
  // The two flags stand between dblDimY and dblDimOff. Numbers and bools convert to each other
  // silently, so a misplaced argument could still compile: an offset of 2.5 read as a flag would
  // simply be true.
  modDims::Angular(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblCentreX,
                   dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY, dblDimX, dblDimY, blnShow1stLine,
                   blnShow2ndLine, dblDimOff, dblDimExt, dblDimTermLen, dblDimTextOff, dblDimTextHgt, strDimFont,
                   dblDimRound, intDimTermType, strPrefix, strOverride, strSuffix, {l, r, b, t}, p);
}

void OutputTarget::DrawAngularDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblCentreX,
                                             double dblCentreY, double dblStartX, double dblStartY, double dblEndX,
                                             double dblEndY, double dblDimX, double dblDimY, bool blnShow1stLine,
                                             bool blnShow2ndLine, double dblDimOff, double dblDimExt,
                                             double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                                             int16_t intDimTextCol, int16_t intDimLineCol,
                                             const std::string& strDimFont, double dblDimRound,
                                             int32_t intDimTermType, const std::string& strPrefix,
                                             const std::string& strOverride, const std::string& strSuffix) {
  double l = 0, r = 0, b = 0, t = 0;
  // The four locals go last, as left, right, bottom, top. This is the order of the extents in the
  // full members, not the left, top, right, bottom order often used for rectangles.
  DrawAngularDimension(lngEntID, intLayer, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY, dblDimX,
                       dblDimY, blnShow1stLine, blnShow2ndLine, dblDimOff, dblDimExt, dblDimTermLen, dblDimTextOff,
                       dblDimTextHgt, intDimTextCol, intDimLineCol, strDimFont, dblDimRound, intDimTermType,
                       strPrefix, strOverride, strSuffix, l, r, b, t);
}
