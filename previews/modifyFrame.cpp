/*
 * Draws the working set as a modify command would leave it, without changing the entities
 * themselves. DrawTransformedSet walks the set against the counter's budget and passes each entity
 * to DrawTransformedEntity, which maps its points through the transform and calls the canvas
 * member for its type. PreviewStyle adjusts the arguments, and texts go through a scratch copy
 * that the transform may adjust further. The last two functions draw the rubber line and
 * annotation dimensions from the engine's base point or acquired snap.
 */
#include "previews/modifyFrame.h"

#include <array>

#include "canvas/ctlDrawing.h"
#include "engine/engineState.h"
#include "model/entityTypes.h"
#include "previews/entryDimensions.h"

namespace modDynamics {
namespace {

// The five defining points after the transform.
struct Moved {
  std::array<double, 5> x{};
  std::array<double, 5> y{};
};

// Maps all five points whatever the type, so Map also receives points the entity does not use; the
// drawing switch reads just those its type needs.
Moved MapPoints(const clsDrgEntity& e, const PreviewTransform& t) {
  Moved m;
  const double px[] = {e.dblP1X, e.dblP2X, e.dblP3X, e.dblP4X, e.dblP5X};
  const double py[] = {e.dblP1Y, e.dblP2Y, e.dblP3Y, e.dblP4Y, e.dblP5Y};
  for (size_t i = 0; i < 5; ++i) t.Map(px[i], py[i], m.x[i], m.y[i]);
  return m;
}

// Arrows are not counted as detail, although DrawArrowForm draws them through the linear dimension
// member, so they still appear in large sets.
bool IsDetail(int32_t type) {
  return type == entText || type == entLinearDim || type == entRadialDim || type == entAngularDim ||
         type == entDiameterDim;
}

// The mapped insertion point is set before AdjustText runs, so the transform sees it on the copy
// and can still replace it. The original is passed too, for values to compare with or derive from.
void DrawText(ctlDrawing& canvas, const clsDrgEntity& e, const Moved& m, const PreviewTransform& t) {
  clsDrgEntity copy = clsDrgEntity::Scratch();  // temporary, outside the id sequence
  copy.CopyFrom(e);
  copy.dblP1X = m.x[0], copy.dblP1Y = m.y[0];
  if (t.AdjustText(copy, e)) copy.DrawMeDynamic(canvas, 0, 0, 1);
}

}  // namespace

// Rotation -1 aligns the dimension with its two points, and zero offsets, extensions and text
// height leave just the line and its terminators. Length and type of the terminators come from the
// entity.
void DrawArrowForm(ctlDrawing& canvas, const clsDrgEntity& e, double x1, double y1, double x2, double y2,
                   double dimX, double dimY) {
  canvas.DrawDynamicLinearDimension(x1, y1, x2, y2, dimX, dimY, -1, false, false, 0, 0, e.dblDimTermLen, 0, 1,
                                    "Arial", 1, e.intDimTermType, "", "", "", true,
                                    e.intEntityType == entDoubleArrow, false);
}

void DrawTransformedEntity(ctlDrawing& canvas, const clsDrgEntity& e, const PreviewTransform& transform,
                           const PreviewStyle& style, bool detailed) {
  const int32_t type = e.intEntityType;
  if (IsDetail(type) && !detailed) return;
  const Moved m = MapPoints(e, transform);
  const auto& x = m.x;
  const auto& y = m.y;
  // A reflection reverses the sense of rotation, while arcs are drawn counter-clockwise from start
  // to end. Mirrored in the y axis, a quarter arc from (1, 0) to (0, 1) about the origin gets the
  // ends (-1, 0) and (0, 1); drawn in that order it would cover 270 degrees, swapped it covers 90
  // again.
  const size_t s = style.swapEnds ? 2 : 1;  // the start point's index
  const size_t f = style.swapEnds ? 1 : 2;  // the end point's index
  const std::string overrideText = style.blankOverride ? std::string(" ") : e.strText.str();
  switch (type) {
    case entArc: canvas.DrawDynamicArc(x[0], y[0], x[s], y[s], x[f], y[f]); break;
    // The same point as start and end makes the arc a full circle through P2.
    case entCircle: canvas.DrawDynamicArc(x[0], y[0], x[1], y[1], x[1], y[1]); break;
    case entLine: canvas.DrawDynamicLine(x[0], y[0], x[1], y[1]); break;
    case entEllipse:
      canvas.DrawDynamicEllipse(x[0], y[0], x[s], y[s], x[f], y[f], x[3], y[3], x[4], y[4]);
      break;
    case entText: DrawText(canvas, e, m, transform); break;
    case entLinearDim:
      // The angle is asked of the transform because moving the points does not turn it: a
      // dimension at 0 or 90 degrees stays so unless DimAngle says otherwise.
      canvas.DrawDynamicLinearDimension(x[0], y[0], x[1], y[1], x[2], y[2], transform.DimAngle(e), e.blnLeader1,
                                        e.blnLeader2, e.dblDimOff, e.dblDimExt, e.dblDimTermLen, e.dblDimTextOff,
                                        e.dblHeight, e.strFont, e.dblDimRound, e.intDimTermType, e.strPrefix,
                                        overrideText, e.strSuffix, true, true, true);
      break;
    case entRadialDim:
      canvas.DrawDynamicRadialDimension(x[0], y[0], x[s], y[s], x[f], y[f], x[3], y[3], e.dblDimOff, e.dblDimExt,
                                        e.dblDimTermLen, e.dblDimTextOff, e.dblHeight, e.strFont, e.dblDimRound,
                                        e.intDimTermType, e.strPrefix, overrideText, e.strSuffix);
      break;
    case entAngularDim:
      // The angular dimension passes its own strText, so blankOverride has no effect on it.
      canvas.DrawDynamicAngularDimension(x[0], y[0], x[s], y[s], x[f], y[f], x[3], y[3], e.blnLeader1, e.blnLeader2,
                                         e.dblDimOff, e.dblDimExt, e.dblDimTermLen, e.dblDimTextOff, e.dblHeight,
                                         e.strFont, e.dblDimRound, e.intDimTermType, e.strPrefix, e.strText,
                                         e.strSuffix);
      break;
    case entDiameterDim:
      canvas.DrawDynamicDiameterDimension(x[0], y[0], x[1], y[1], x[2], y[2], e.dblDimExt, e.dblDimTermLen,
                                          e.dblDimTextOff, e.dblHeight, e.strFont, e.dblDimRound, e.intDimTermType,
                                          e.strPrefix, overrideText, e.strSuffix);
      break;
    case entLeaderArrow:
    case entDoubleArrow:
      // With the second end as dimension point, the dimension line falls on the arrow itself.
      if (style.arrowForm)
        DrawArrowForm(canvas, e, x[0], y[0], x[1], y[1], x[1], y[1]);
      else
        canvas.DrawDynamicLine(x[0], y[0], x[1], y[1]);
      break;
    default: break;  // rectangles, images, symbols: nothing
  }
}

void DrawTransformedSet(ctlDrawing& canvas, const EntityCollection& set, const PreviewTransform& transform,
                        const PreviewStyle& style, PreviewCounter& counter) {
  for (const EntityRef& e : set) {
    // The first entity over the budget ends the walk. A later walk sharing the counter then stops
    // at its first entity, unless Reset is called in between.
    if (!counter.Take()) return;
    // The limit is on the size of the whole set, not on its number of texts and dimensions: in a
    // set of 501 entities none of these is drawn, yet each still uses up budget.
    const bool detailed = !IsDetail(e->intEntityType) || set.Count() <= kPreviewDetailLimit;
    DrawTransformedEntity(canvas, *e, transform, style, detailed);
  }
}

void EntryDimensionsFromBase(double dblBaseAngle, double x, double y) {
  using modDrawing::engine;
  // With a snap acquired, dblBaseAngle is ignored and the values are measured from the snap along
  // the x axis.
  if (engine.objAcquiredSnap)
    SnapEntryDimensions(x, y);
  else
    DrawEntryDimensions(dblBaseAngle, engine.dblBasePointX, engine.dblBasePointY, x, y);
}

void RubberLineAndEntryDimensions(double dblBaseAngle, double x, double y) {
  using modDrawing::engine;
  // The line starts at the base point even while a snap is acquired; only the dimensions then
  // switch to the snap.
  PreviewCanvas().DrawDynamicLine(engine.dblBasePointX, engine.dblBasePointY, x, y);
  EntryDimensionsFromBase(dblBaseAngle, x, y);
}

}  // namespace modDynamics
