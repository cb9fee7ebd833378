/*
 * Rewrites the moving point of the one entity held in engine.objNewEntity on each call and redraws
 * it, so preview and command work on the same object. engine.intCommandStep picks the point for
 * the angular dimension, the arc and the ellipse; the other previews do not look at it. Points set
 * at earlier steps are read back from the entity, so the steps have to run in order. At step 0 an
 * arc or ellipse has only its first point, and nothing but annotation dimensions can appear.
 */
#include "previews/drawPreviews.h"

#include <algorithm>

#include "canvas/ctlDrawing.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "model/clsDrgEntity.h"
#include "model/clsSnap.h"
#include "platform/Error.h"
#include "previews/entryDimensions.h"
#include "previews/previewSupport.h"

namespace modDynamics {
namespace {

using modDrawing::engine;

ctlDrawing& Canvas() { return *mainControls::Get().picDrawing; }

// The entity under construction; error 91 when the command made none.
clsDrgEntity& NewEntity() { return Required(engine.objNewEntity); }

void Draw(clsDrgEntity& e) { e.DrawMeDynamic(Canvas(), 0, 0, 1); }

// The bounds may come in either order and both count as inside, so 5 lies between 10 and 5.
bool Between(double v, double a, double b) { return v >= std::min(a, b) && v <= std::max(a, b); }

// The annotation dimensions from the acquired snap, else from the entity's first point.
void EntryDimensionsFromP1(const clsDrgEntity& e, double x, double y) {
  if (engine.objAcquiredSnap)
    DrawEntryDimensions(0, engine.objAcquiredSnap->dblX, engine.objAcquiredSnap->dblY, x, y);
  else
    DrawEntryDimensions(0, e.dblP1X, e.dblP1Y, x, y);
}

}  // namespace

double LinearDimensionRotation(double x1, double y1, double x2, double y2, double x, double y) {
  // The x test comes first, so a point within both ranges gives 0. Between (0, 0) and (10, 5), the
  // point (4, 20) gives 0, (20, 3) gives 90 and (20, 20) gives -1.
  if (Between(x, x1, x2)) return 0;
  if (Between(y, y1, y2)) return 90;
  return -1;
}

void DynamicLinearDimension(double& dblXPos, double& dblYPos) {
  clsDrgEntity& e = NewEntity();
  e.dblRotation = LinearDimensionRotation(e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, dblXPos, dblYPos);
  e.dblP3X = dblXPos, e.dblP3Y = dblYPos;
  Draw(e);
}

void DynamicAngularDimension(double& dblXPos, double& dblYPos) {
  clsDrgEntity& e = NewEntity();
  // At step 2 P3 and P4 follow the cursor together; at step 3 only P4 moves and P3 keeps its
  // stored place. Any other step returns before the entity is drawn.
  if (engine.intCommandStep == 2) {
    e.dblP3X = dblXPos, e.dblP3Y = dblYPos;
  } else if (engine.intCommandStep != 3) {
    return;
  }
  e.dblP4X = dblXPos, e.dblP4Y = dblYPos;
  Draw(e);
}

void DynamicDiameterDimension(double& dblXPos, double& dblYPos) {
  clsDrgEntity& e = NewEntity();
  e.dblP3X = dblXPos, e.dblP3Y = dblYPos;
  Draw(e);
}

void DynamicRadialDimension(double& dblXPos, double& dblYPos) {
  clsDrgEntity& e = NewEntity();
  e.dblP4X = dblXPos, e.dblP4Y = dblYPos;
  Draw(e);
}

void DynamicText(double& dblXPos, double& dblYPos) {
  clsDrgEntity& e = NewEntity();
  e.dblP1X = dblXPos, e.dblP1Y = dblYPos;
  SnapEntryDimensions(dblXPos, dblYPos);
  Draw(e);
}

void DynamicArc(double& dblXPos, double& dblYPos) {
  clsDrgEntity& e = NewEntity();
  switch (engine.intCommandStep) {
    case 0:
      e.dblP1X = dblXPos, e.dblP1Y = dblYPos;
      SnapEntryDimensions(dblXPos, dblYPos);
      return;
    case 1:  // still a circle: the full circle through the start point
      e.dblP2X = dblXPos, e.dblP2Y = dblYPos;
      EntryDimensionsFromP1(e, dblXPos, dblYPos);
      Draw(e);
      Canvas().DrawDynamicLine(e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y);
      return;
    case 2:  // the arc from the start point counter-clockwise to the end point
      e.dblP3X = dblXPos, e.dblP3Y = dblYPos;
      EntryDimensionsFromP1(e, dblXPos, dblYPos);
      Draw(e);
      Canvas().DrawDynamicLine(e.dblP1X, e.dblP1Y, e.dblP3X, e.dblP3Y);
      return;
    default: return;
  }
}

void DynamicEllipse(double& dblXPos, double& dblYPos) {
  clsDrgEntity& e = NewEntity();
  switch (engine.intCommandStep) {
    case 0:
      e.dblP1X = dblXPos, e.dblP1Y = dblYPos;
      SnapEntryDimensions(dblXPos, dblYPos);
      return;
    case 1:  // the major axis only
      // P3 and P4 are set along with P2, so they hold defined values before step 2 draws the whole
      // ellipse, where only P5 moves.
      e.dblP2X = e.dblP3X = e.dblP4X = dblXPos;
      e.dblP2Y = e.dblP3Y = e.dblP4Y = dblYPos;
      EntryDimensionsFromP1(e, dblXPos, dblYPos);
      Canvas().DrawDynamicLine(e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y);
      return;
    case 2:
      e.dblP5X = dblXPos, e.dblP5Y = dblYPos;
      EntryDimensionsFromP1(e, dblXPos, dblYPos);
      Draw(e);
      Canvas().DrawDynamicLine(e.dblP1X, e.dblP1Y, e.dblP5X, e.dblP5Y);
      return;
    default: return;
  }
}

}  // namespace modDynamics
