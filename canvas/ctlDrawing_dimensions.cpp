// ctlDrawing: the dimension members. The dimension builder works the dimension out and
// draws it by calling this canvas's line, arc and text members back; the main forms then
// fold the construction points into the extents.
#include <array>

#include "canvas/ctlDrawing.h"
#include "canvas/ctlDrawingDraw.h"
#include "dims/dimensionDraw.h"
#include "dims/modDims.h"
#include "kernel/modCalcs.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {

// The rubber-band forms pass placeholders that the builder does not use in its dynamic modes.
constexpr modDims::DimPens kRubberLinearPens{1, 0, 7, 7};
// The order is that of the main forms' pens: entity 1, layer 0, line colour 7, text colour 1. Only
// the text colour differs from the linear set. The radial and diameter rubber forms share this
// one; the angular form takes the linear set.
constexpr modDims::DimPens kRubberRadialPens{1, 0, 7, 1};

// The extents of the main forms: widened over the construction points [first, last).
template <class It>
void FoldPoints(It first, It last, double& l, double& r, double& b, double& t) {
  // Widens and cannot shrink: the four bounds must hold real values on entry, as a starting 0
  // stays in the result unless a point passes it. With l 0, r 10, b 0 and t 5, the point (12, -3)
  // gives r 12 and b -3 and leaves l and t. An empty range changes nothing, and a point's third
  // value is not read.
  for (It p = first; p != last; ++p) {
    l = modCalcs::MinDouble(l, (*p)[0]);
    r = modCalcs::MaxDouble(r, (*p)[0]);
    b = modCalcs::MinDouble(b, (*p)[1]);
    t = modCalcs::MaxDouble(t, (*p)[1]);
  }
}

}  // namespace

// The drawing members use the result as a test for null before they call the builder. The builder
// is handed the canvas and the mode, not this pointer, so the mode tested and the mode passed on
// must be the same.
IDisplayList* ctlDrawing::DimensionList(DimDrawMode mode) {
  switch (mode) {
    case DimDrawMode::Final: return lists_.objMainList.get();
    case DimDrawMode::Dynamic: return lists_.objDynamicList.get();
    case DimDrawMode::CursorDynamic: return RubberList(true);
  }
  // Reached when the mode matches no case above. Null makes the caller return before the builder
  // runs, just as a list that does not exist does.
  return nullptr;
}

// ---- Linear ----

void ctlDrawing::DrawLinearDimension(int32_t lngEntID, int16_t intLayer, double dblStartX, double dblStartY,
                                     double dblEndX, double dblEndY, double dblDimX, double dblDimY,
                                     double dblDimAngle, bool blnShow1stLine, bool blnShow2ndLine, double dblDimOff,
                                     double dblDimExt, double dblDimTermLen, double dblDimTextOff,
                                     double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
                                     const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                                     const std::string& strPrefix, const std::string& strOverride,
                                     const std::string& strSuffix, bool blnDrawFirstArrow, bool blnDrawSecondArrow,
                                     bool blnDrawText, double& dblLeftExtent, double& dblRightExtent,
                                     double& dblBottomExtent, double& dblTopExtent) {
  // The body is a lambda that captures by reference, so the assignments below change the caller's
  // four extents directly. A return inside it leaves the lambda, which here also ends the member's
  // work.
  platform::TrapVoid(kCanvasObject, "DrawLinearDimension", [&] {
    // With no main list the caller's extents stay as they came in and ModifyExtents is not called.
    if (DimensionList(DimDrawMode::Final) == nullptr) return;
    // The builder's construction points, handed to the call below and then read by the restart and
    // the fold. The braces zero them first, and a zeroed slot would count as the origin in the
    // fold, so the builder has to write each slot that is folded.
    std::array<Point, 11> p{};
    // The pens take the line colour before the text colour, the reverse of this member's
    // parameters. Both are int16_t, so swapping them compiles without complaint and exchanges the
    // colours.
    modDims::Linear(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblStartX, dblStartY,
           dblEndX, dblEndY, dblDimX, dblDimY, dblDimAngle, blnShow1stLine, blnShow2ndLine, dblDimOff, dblDimExt,
           dblDimTermLen, dblDimTextOff, dblDimTextHgt, strDimFont, dblDimRound, intDimTermType, strPrefix,
           strOverride, strSuffix, blnDrawFirstArrow, blnDrawSecondArrow, blnDrawText, {dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent}, p);
    // Extents that sum to 0 start from the first extension line's start.
    if (dblLeftExtent + dblRightExtent + dblBottomExtent + dblTopExtent == 0) {
      // Extents that are still all 0 collapse onto p[0], so the fold grows from the dimension and
      // not from the origin. With p[0] at (100, 50) and the other points reaching (140, 60), the
      // box becomes 100 to 140 by 50 to 60; without this step its left and bottom would stay at 0.
      dblLeftExtent = dblRightExtent = p[0][0];
      dblBottomExtent = dblTopExtent = p[0][1];
    }
    // The end is exclusive: p[0] to p[9] are folded and p[10] is left out. It has to come after
    // the restart above, which would otherwise overwrite the widened values.
    FoldPoints(p.begin(), p.begin() + 10, dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent);
    // Comes last so that the canvas is given the box with the construction points in it. The
    // caller sees the same four values through the reference parameters.
    ModifyExtents(dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent);
  });
}

// Calls the builder as DrawLinearDimension does, but the extents and points land in locals, and
// neither FoldPoints nor ModifyExtents follows. A caller that wants the construction points
// counted has to use the other form or widen the extents itself.
void ctlDrawing::DrawLinearDimensionNoExtents(
    int32_t lngEntID, int16_t intLayer, double dblStartX, double dblStartY, double dblEndX, double dblEndY,
    double dblDimX, double dblDimY, double dblDimAngle, bool blnShow1stLine, bool blnShow2ndLine, double dblDimOff,
    double dblDimExt, double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
    int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
    const std::string& strPrefix, const std::string& strOverride, const std::string& strSuffix,
    bool blnDrawFirstArrow, bool blnDrawSecondArrow, bool blnDrawText) {
  platform::TrapVoid(kCanvasObject, "DrawLinearDimensionNoExtents", [&] {
    // The mode is Final here too, so the main list is what must exist; leaving out the extents
    // does not change where the dimension goes.
    if (DimensionList(DimDrawMode::Final) == nullptr) return;
    std::array<Point, 11> p{};
    // The builder takes extents whether or not the caller wants them. These start at 0 and are
    // dropped when the lambda ends, as are the points.
    double l = 0, r = 0, b = 0, t = 0;
    // Apart from the extents, the arguments match those in DrawLinearDimension, in the same order.
    // A parameter added to the builder has to be carried through both calls and the macro below,
    // or the final and rubber-band pictures drift apart.
    modDims::Linear(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblStartX, dblStartY,
           dblEndX, dblEndY, dblDimX, dblDimY, dblDimAngle, blnShow1stLine, blnShow2ndLine, dblDimOff, dblDimExt,
           dblDimTermLen, dblDimTextOff, dblDimTextHgt, strDimFont, dblDimRound, intDimTermType, strPrefix,
           strOverride, strSuffix, blnDrawFirstArrow, blnDrawSecondArrow, blnDrawText, {l, r, b, t}, p);
  });
}

// Mode goes to both the list test and the builder, which keeps the two on the same list; #Member
// turns the function's name into the text given to the trap. There are no entity, layer or colour
// parameters, hence the placeholder pens. Each line but the last needs its trailing backslash, and
// a // comment inside would swallow the lines after it.
#define KV_RUBBER_LINEAR(Member, Mode)                                                                               \
  void ctlDrawing::Member(double dblStartX, double dblStartY, double dblEndX, double dblEndY, double dblDimX,       \
                          double dblDimY, double dblDimAngle, bool blnShow1stLine, bool blnShow2ndLine,            \
                          double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,          \
                          double dblDimTextHgt, const std::string& strDimFont, double dblDimRound,                 \
                          int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,    \
                          const std::string& strSuffix, bool blnDrawFirstArrow, bool blnDrawSecondArrow,           \
                          bool blnDrawText) {                                                                      \
    platform::TrapVoid(kCanvasObject, #Member, [&] {                                                               \
      if (DimensionList(Mode) == nullptr) return;                                                                  \
      std::array<Point, 11> p{};                                                                                   \
      double l = 0, r = 0, b = 0, t = 0;                                                                           \
      modDims::Linear(*this, Mode, kRubberLinearPens, dblStartX, dblStartY, dblEndX, dblEndY, dblDimX, dblDimY,             \
             dblDimAngle, blnShow1stLine, blnShow2ndLine, dblDimOff, dblDimExt, dblDimTermLen, dblDimTextOff,      \
             dblDimTextHgt, strDimFont, dblDimRound, intDimTermType, strPrefix, strOverride, strSuffix,            \
             blnDrawFirstArrow, blnDrawSecondArrow, blnDrawText, {l, r, b, t}, p);                                   \
    });                                                                                                            \
  }
// Two complete members come from these two lines, differing in name and mode: the first needs
// objDynamicList, the second whatever RubberList(true) returns. A change to their parameters
// belongs in the macro and in the class declaration.
KV_RUBBER_LINEAR(DrawDynamicLinearDimension, DimDrawMode::Dynamic)
KV_RUBBER_LINEAR(DrawCursorDynamicLinearDimension, DimDrawMode::CursorDynamic)
#undef KV_RUBBER_LINEAR

// ---- Radial ----

void ctlDrawing::DrawRadialDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                     double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                                     double dblDimX, double dblDimY, double dblDimOff, double dblDimExt,
                                     double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                                     int16_t intDimTextCol, int16_t intDimLineCol, const std::string& strDimFont,
                                     double dblDimRound, int32_t intDimTermType, const std::string& strPrefix,
                                     const std::string& strOverride, const std::string& strSuffix,
                                     double& dblLeftExtent, double& dblRightExtent, double& dblBottomExtent,
                                     double& dblTopExtent) {
  // Unlike the linear form, this one has no restart from p[0] when the extents sum to 0: the fold
  // widens the four values as they stand after the builder returns.
  platform::TrapVoid(kCanvasObject, "DrawRadialDimension", [&] {
    if (DimensionList(DimDrawMode::Final) == nullptr) return;
    // Eight points here against 11 for the linear form. The size is part of the std::array type
    // and must suit the builder's parameter, and the fold below takes its end from it.
    std::array<Point, 8> p{};
    // The points go in as centre, start, end and dimension point, each as two plain doubles, so
    // the compiler cannot catch two that change places. There is no angle, and there are no flags
    // for extension lines, arrows or text.
    modDims::Radial(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblCentreX, dblCentreY,
           dblStartX, dblStartY, dblEndX, dblEndY, dblDimX, dblDimY, dblDimOff, dblDimExt, dblDimTermLen,
           dblDimTextOff, dblDimTextHgt, strDimFont, dblDimRound, intDimTermType, strPrefix, strOverride, strSuffix,
           {dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent}, p);
    // p[0] and p[1] are passed over and the six points p[2] to p[7] are folded. The linear form
    // drops its last point instead, so a range cannot be copied from one kind of dimension to
    // another.
    FoldPoints(p.begin() + 2, p.end(), dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent);
    ModifyExtents(dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent);
  });
}

// Makes the builder call of DrawRadialDimension with local extents in place of the caller's. The
// points that the other form folds are received here as well, but nothing reads them.
void ctlDrawing::DrawRadialDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblCentreX,
                                              double dblCentreY, double dblStartX, double dblStartY, double dblEndX,
                                              double dblEndY, double dblDimX, double dblDimY, double dblDimOff,
                                              double dblDimExt, double dblDimTermLen, double dblDimTextOff,
                                              double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
                                              const std::string& strDimFont, double dblDimRound,
                                              int32_t intDimTermType, const std::string& strPrefix,
                                              const std::string& strOverride, const std::string& strSuffix) {
  platform::TrapVoid(kCanvasObject, "DrawRadialDimensionNoExtents", [&] {
    if (DimensionList(DimDrawMode::Final) == nullptr) return;
    std::array<Point, 8> p{};
    double l = 0, r = 0, b = 0, t = 0;
    // The entity id, layer and colours are the caller's own, not placeholders: the dimension is
    // still drawn in Final mode, and just the extents are thrown away.
    modDims::Radial(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblCentreX, dblCentreY,
           dblStartX, dblStartY, dblEndX, dblEndY, dblDimX, dblDimY, dblDimOff, dblDimExt, dblDimTermLen,
           dblDimTextOff, dblDimTextHgt, strDimFont, dblDimRound, intDimTermType, strPrefix, strOverride, strSuffix,
           {l, r, b, t}, p);
  });
}

// Built like the linear macro, but with the radial argument list and kRubberRadialPens. A null
// list for the mode ends the call before the builder works anything out. The local extents restart
// at 0 on each call, so nothing carries over from one cursor position to the next.
#define KV_RUBBER_RADIAL(Member, Mode)                                                                               \
  void ctlDrawing::Member(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblEndX, \
                          double dblEndY, double dblDimX, double dblDimY, double dblDimOff, double dblDimExt,      \
                          double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,                        \
                          const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,               \
                          const std::string& strPrefix, const std::string& strOverride,                            \
                          const std::string& strSuffix) {                                                          \
    platform::TrapVoid(kCanvasObject, #Member, [&] {                                                               \
      if (DimensionList(Mode) == nullptr) return;                                                                  \
      std::array<Point, 8> p{};                                                                                    \
      double l = 0, r = 0, b = 0, t = 0;                                                                           \
      modDims::Radial(*this, Mode, kRubberRadialPens, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY,       \
             dblDimX, dblDimY, dblDimOff, dblDimExt, dblDimTermLen, dblDimTextOff, dblDimTextHgt, strDimFont,      \
             dblDimRound, intDimTermType, strPrefix, strOverride, strSuffix, {l, r, b, t}, p);                       \
    });                                                                                                            \
  }
// Compared with DrawRadialDimension, these members lack the entity id, the layer, the two colours
// and the four extents; the other parameters keep their order.
KV_RUBBER_RADIAL(DrawDynamicRadialDimension, DimDrawMode::Dynamic)
KV_RUBBER_RADIAL(DrawCursorDynamicRadialDimension, DimDrawMode::CursorDynamic)
#undef KV_RUBBER_RADIAL

// ---- Diameter ----

void ctlDrawing::DrawDiameterDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                       double dblStartX, double dblStartY, double dblDimX, double dblDimY,
                                       double dblDimExt, double dblDimTermLen, double dblDimTextOff,
                                       double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
                                       const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                                       const std::string& strPrefix, const std::string& strOverride,
                                       const std::string& strSuffix, double& dblLeftExtent, double& dblRightExtent,
                                       double& dblBottomExtent, double& dblTopExtent) {
  // Takes a centre and a start point but no end point, and no dblDimOff. Otherwise the steps are
  // those of the radial form: test the list, build, fold, then report the box to the canvas.
  platform::TrapVoid(kCanvasObject, "DrawDiameterDimension", [&] {
    if (DimensionList(DimDrawMode::Final) == nullptr) return;
    std::array<Point, 10> p{};
    modDims::Diameter(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblCentreX,
             dblCentreY, dblStartX, dblStartY, dblDimX, dblDimY, dblDimExt, dblDimTermLen, dblDimTextOff,
             dblDimTextHgt, strDimFont, dblDimRound, intDimTermType, strPrefix, strOverride, strSuffix,
             {dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent}, p);
    // Eight of the ten points count, p[2] to p[9]. Moving the start of this range would change
    // both what the caller gets back and what ModifyExtents is told.
    FoldPoints(p.begin() + 2, p.end(), dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent);
    ModifyExtents(dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent);
  });
}

// Stands to DrawDiameterDimension as the other forms without extents stand to theirs: same list,
// same pens, same builder. It suits a caller that has no use for the box, since no reference
// parameters have to be supplied.
void ctlDrawing::DrawDiameterDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblCentreX,
                                                double dblCentreY, double dblStartX, double dblStartY,
                                                double dblDimX, double dblDimY, double dblDimExt,
                                                double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                                                int16_t intDimTextCol, int16_t intDimLineCol,
                                                const std::string& strDimFont, double dblDimRound,
                                                int32_t intDimTermType, const std::string& strPrefix,
                                                const std::string& strOverride, const std::string& strSuffix) {
  platform::TrapVoid(kCanvasObject, "DrawDiameterDimensionNoExtents", [&] {
    if (DimensionList(DimDrawMode::Final) == nullptr) return;
    std::array<Point, 10> p{};
    double l = 0, r = 0, b = 0, t = 0;
    // dblDimExt follows the dimension point directly, because Diameter takes no offset. The radial
    // call cannot be pasted here: its end point and offset would shift the whole run of doubles.
    modDims::Diameter(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblCentreX,
             dblCentreY, dblStartX, dblStartY, dblDimX, dblDimY, dblDimExt, dblDimTermLen, dblDimTextOff,
             dblDimTextHgt, strDimFont, dblDimRound, intDimTermType, strPrefix, strOverride, strSuffix, {l, r, b, t},
             p);
  });
}

// Shares kRubberRadialPens with the radial macro, so a change to that constant reaches four rubber
// members. As there, the points and extents are locals that end with the call.
#define KV_RUBBER_DIAMETER(Member, Mode)                                                                             \
  void ctlDrawing::Member(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblDimX, \
                          double dblDimY, double dblDimExt, double dblDimTermLen, double dblDimTextOff,            \
                          double dblDimTextHgt, const std::string& strDimFont, double dblDimRound,                 \
                          int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,    \
                          const std::string& strSuffix) {                                                          \
    platform::TrapVoid(kCanvasObject, #Member, [&] {                                                               \
      if (DimensionList(Mode) == nullptr) return;                                                                  \
      std::array<Point, 10> p{};                                                                                   \
      double l = 0, r = 0, b = 0, t = 0;                                                                           \
      modDims::Diameter(*this, Mode, kRubberRadialPens, dblCentreX, dblCentreY, dblStartX, dblStartY, dblDimX, dblDimY,     \
               dblDimExt, dblDimTermLen, dblDimTextOff, dblDimTextHgt, strDimFont, dblDimRound, intDimTermType,    \
               strPrefix, strOverride, strSuffix, {l, r, b, t}, p);                                                  \
    });                                                                                                            \
  }
// The pair differs in the list that must exist. When it does not, the member returns having drawn
// nothing, so a caller has to set up the list before asking for a preview.
KV_RUBBER_DIAMETER(DrawDynamicDiameterDimension, DimDrawMode::Dynamic)
KV_RUBBER_DIAMETER(DrawCursorDynamicDiameterDimension, DimDrawMode::CursorDynamic)
#undef KV_RUBBER_DIAMETER

// ---- Angular ----

void ctlDrawing::DrawAngularDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                      double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                                      double dblDimX, double dblDimY, bool blnShow1stLine, bool blnShow2ndLine,
                                      double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
                                      double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
                                      const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                                      const std::string& strPrefix, const std::string& strOverride,
                                      const std::string& strSuffix, double& dblLeftExtent, double& dblRightExtent,
                                      double& dblBottomExtent, double& dblTopExtent) {
  // Has the two flags for the extension lines, like the linear form, but no dimension angle and no
  // flags for arrows or text. As in the radial and diameter forms, the extents are not restarted
  // when they sum to 0.
  platform::TrapVoid(kCanvasObject, "DrawAngularDimension", [&] {
    if (DimensionList(DimDrawMode::Final) == nullptr) return;
    std::array<Point, 12> p{};
    modDims::Angular(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblCentreX, dblCentreY,
            dblStartX, dblStartY, dblEndX, dblEndY, dblDimX, dblDimY, blnShow1stLine, blnShow2ndLine, dblDimOff,
            dblDimExt, dblDimTermLen, dblDimTextOff, dblDimTextHgt, strDimFont, dblDimRound, intDimTermType,
            strPrefix, strOverride, strSuffix, {dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent}, p);
    // The whole array is folded, 12 points with none passed over, unlike the other three kinds.
    // The builder must therefore set each of them: one left at its initial zeros would stretch the
    // box to the origin, pulling a left extent of 100 down to 0.
    FoldPoints(p.begin(), p.end(), dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent);
    ModifyExtents(dblLeftExtent, dblRightExtent, dblBottomExtent, dblTopExtent);
  });
}

// For a final angular dimension whose box is not wanted. The 12 points that DrawAngularDimension
// would fold are filled into a local array and dropped, so they do not reach ModifyExtents from
// here.
void ctlDrawing::DrawAngularDimensionNoExtents(
    int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
    double dblEndX, double dblEndY, double dblDimX, double dblDimY, bool blnShow1stLine, bool blnShow2ndLine,
    double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
    int16_t intDimTextCol, int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound,
    int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
    const std::string& strSuffix) {
  platform::TrapVoid(kCanvasObject, "DrawAngularDimensionNoExtents", [&] {
    if (DimensionList(DimDrawMode::Final) == nullptr) return;
    std::array<Point, 12> p{};
    double l = 0, r = 0, b = 0, t = 0;
    // Keep this argument list in step with the one in DrawAngularDimension. The two flags sit
    // between the dimension point and dblDimOff, and C++ converts silently between bool and
    // double, so a slip in the order can compile.
    modDims::Angular(*this, DimDrawMode::Final, {lngEntID, intLayer, intDimLineCol, intDimTextCol}, dblCentreX, dblCentreY,
            dblStartX, dblStartY, dblEndX, dblEndY, dblDimX, dblDimY, blnShow1stLine, blnShow2ndLine, dblDimOff,
            dblDimExt, dblDimTermLen, dblDimTextOff, dblDimTextHgt, strDimFont, dblDimRound, intDimTermType,
            strPrefix, strOverride, strSuffix, {l, r, b, t}, p);
  });
}

// Takes kRubberLinearPens and not the radial set, so the placeholder text colour is 7. The
// extension line flags stay in the parameter list because the preview can show or hide those lines
// as the final form does.
#define KV_RUBBER_ANGULAR(Member, Mode)                                                                              \
  void ctlDrawing::Member(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblEndX, \
                          double dblEndY, double dblDimX, double dblDimY, bool blnShow1stLine, bool blnShow2ndLine, \
                          double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,          \
                          double dblDimTextHgt, const std::string& strDimFont, double dblDimRound,                 \
                          int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,    \
                          const std::string& strSuffix) {                                                          \
    platform::TrapVoid(kCanvasObject, #Member, [&] {                                                               \
      if (DimensionList(Mode) == nullptr) return;                                                                  \
      std::array<Point, 12> p{};                                                                                   \
      double l = 0, r = 0, b = 0, t = 0;                                                                           \
      modDims::Angular(*this, Mode, kRubberLinearPens, dblCentreX, dblCentreY, dblStartX, dblStartY, dblEndX, dblEndY,      \
              dblDimX, dblDimY, blnShow1stLine, blnShow2ndLine, dblDimOff, dblDimExt, dblDimTermLen,               \
              dblDimTextOff, dblDimTextHgt, strDimFont, dblDimRound, intDimTermType, strPrefix, strOverride,       \
              strSuffix, {l, r, b, t}, p);                                                                           \
    });                                                                                                            \
  }
// The last of the four rubber pairs. As in the others, the mode chosen here settles which list is
// tested and which mode the builder works in.
KV_RUBBER_ANGULAR(DrawDynamicAngularDimension, DimDrawMode::Dynamic)
KV_RUBBER_ANGULAR(DrawCursorDynamicAngularDimension, DimDrawMode::CursorDynamic)
#undef KV_RUBBER_ANGULAR

// ---- Arrow points: the builder's own rules, so snaps and drawing agree ----

void ctlDrawing::GetLinearDimensionArrowPoints(double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                                               double dblDimX, double dblDimY, double dblDimAngle, Point& varP3,
                                               Point& varP4) {
  // No list is tested, as nothing is drawn: the points are worked out from the arguments alone.
  // Each flat input becomes a Point with a third value of 0.
  platform::TrapVoid(kCanvasObject, "GetLinearDimensionArrowPoints", [&] {
    modDims::LinearDimFeet({dblStartX, dblStartY, 0}, {dblEndX, dblEndY, 0}, {dblDimX, dblDimY, 0}, dblDimAngle,
                           varP3, varP4);
  });
}

// The two results come about differently: varP6 is the dimension point handed back unchanged,
// while varP3 is worked out from all four input points.
void ctlDrawing::GetRadialDimensionArrowPoints(double dblCentreX, double dblCentreY, double dblStartX,
                                               double dblStartY, double dblEndX, double dblEndY, double dblDimX,
                                               double dblDimY, Point& varP3, Point& varP6) {
  platform::TrapVoid(kCanvasObject, "GetRadialDimensionArrowPoints", [&] {
    varP6 = {dblDimX, dblDimY, 0};
    // RadialDimArrowPoint needs somewhere to put this second result. Nothing here reads it.
    bool beside = false;
    varP3 = modDims::RadialDimArrowPoint({dblCentreX, dblCentreY, 0}, {dblStartX, dblStartY, 0},
                                         {dblEndX, dblEndY, 0}, {dblDimX, dblDimY, 0}, beside);
  });
}

// Gives three points: varP6 repeats the dimension point, and DiameterDimCirclePoints fills varP3
// and varP4 from the centre, the start point and the dimension point. varP6 is set first, so it
// holds its value even if the calculation fails.
void ctlDrawing::GetDiameterDimensionArrowPoints(double dblCentreX, double dblCentreY, double dblStartX,
                                                 double dblStartY, double dblDimX, double dblDimY, Point& varP3,
                                                 Point& varP4, Point& varP6) {
  platform::TrapVoid(kCanvasObject, "GetDiameterDimensionArrowPoints", [&] {
    varP6 = {dblDimX, dblDimY, 0};
    modDims::DiameterDimCirclePoints({dblCentreX, dblCentreY, 0}, {dblStartX, dblStartY, 0}, {dblDimX, dblDimY, 0},
                                     varP3, varP4);
  });
}

// Both results come from AngularDimArcEnds. Here varP6 is one of the computed points and not a
// copy of the dimension point, as it is in the radial and diameter members.
void ctlDrawing::GetAngularDimensionArrowPoints(double dblCentreX, double dblCentreY, double dblStartX,
                                                double dblStartY, double dblEndX, double dblEndY, double dblDimX,
                                                double dblDimY, Point& varP5, Point& varP6) {
  platform::TrapVoid(kCanvasObject, "GetAngularDimensionArrowPoints", [&] {
    modDims::AngularDimArcEnds({dblCentreX, dblCentreY, 0}, {dblStartX, dblStartY, 0}, {dblEndX, dblEndY, 0},
                               {dblDimX, dblDimY, 0}, varP5, varP6);
  });
}
