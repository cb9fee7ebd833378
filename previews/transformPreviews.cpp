// The rotate, mirror, stretch and scale previews.
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDistanceBar.h"
#include "canvas/ctlDrawing.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "kernel/planeGeometry.h"
#include "previews/entryDimensions.h"
#include "previews/modifyPreviews.h"
#include "previews/previewTransforms.h"
#include "previews/transformRules.h"

namespace modDynamics {
namespace {

using modDrawing::engine;

// The working set, or an empty set while there is none.
const EntityCollection& WorkingSet() {
  // Static, because a reference is returned: a local empty set would be gone when the caller reads
  // it.
  static const EntityCollection none;
  return engine.colWorkSelection ? *engine.colWorkSelection : none;
}

// The counter starts anew on each call, so what one mouse move drew does not count towards the
// next.
void DrawWorkingSet(const PreviewTransform& transform, const PreviewStyle& style = {}) {
  PreviewCounter counter;
  DrawTransformedSet(PreviewCanvas(), WorkingSet(), transform, style, counter);
}

}  // namespace

// Only step 2 turns the working set, as it needs both the centre and the reference angle.
void DynamicRotate(double& dblXPos, double& dblYPos) {
  switch (engine.intCommandStep) {
    case 0: SnapEntryDimensions(dblXPos, dblYPos); return;
    case 1: RubberLineAndEntryDimensions(0, dblXPos, dblYPos); return;
    case 2: break;
    default: return;
  }
  // In distance / angle entry the typed angle is measured from the reference direction.
  const bool typed = mainControls::Get().ctlCoordinateBar->UnitEntry() == kEntryTyped;
  RubberLineAndEntryDimensions(typed ? engine.dblRotateRefAngle * modCalcs::RadToDeg() : 0, dblXPos, dblYPos);
  const Point centre{engine.dblBasePointX, engine.dblBasePointY, 0};
  // Radians, not wrapped: with the reference at 350 degrees and the point at 10, the difference of
  // -340 has the same cosine and sine as a turn of 20.
  const double r = modCalcs::QelAngle(centre, Point{dblXPos, dblYPos, 0}) - engine.dblRotateRefAngle;
  DrawWorkingSet(TurnTransform(centre[0], centre[1], r));
}

void DynamicMirror(double& dblXPos, double& dblYPos) {
  if (engine.intCommandStep == 0) {
    SnapEntryDimensions(dblXPos, dblYPos);
    return;
  }
  if (engine.intCommandStep != 1) return;
  RubberLineAndEntryDimensions(0, dblXPos, dblYPos);
  // Without this, coinciding points would make MirrorPoint reflect through the point, and nearly
  // coinciding ones would give a line of arbitrary direction.
  if (MirrorLineIsNull(dblXPos, dblYPos, engine.dblBasePointX, engine.dblBasePointY)) return;
  const MirrorTransform mirror(PreviewCanvas(), dblXPos, dblYPos, engine.dblBasePointX, engine.dblBasePointY);
  DrawWorkingSet(mirror, PreviewStyle{false, false, true});
}

// The base point has two roles: the box's first corner in step 1 and the origin of the shift in
// step 3. By then the box is read from the engine's stretch limits.
void DynamicStretch(double& dblXPos, double& dblYPos) {
  switch (engine.intCommandStep) {
    case 0:
    case 2: SnapEntryDimensions(dblXPos, dblYPos); return;
    case 1:
      // The box runs from the first corner whatever the annotation's origin.
      EntryDimensionsFromBase(0, dblXPos, dblYPos);
      PreviewCanvas().DrawDynamicCrossingBox(engine.dblBasePointX, engine.dblBasePointY, dblXPos, dblYPos);
      return;
    case 3: break;
    default: return;
  }
  RubberLineAndEntryDimensions(0, dblXPos, dblYPos);
  // From base (10, 10) to (25, 5) the shift is (15, -5); an entity with one end in the box is
  // stretched, one with both ends inside moves whole.
  DrawWorkingSet(StretchTransform(dblXPos - engine.dblBasePointX, dblYPos - engine.dblBasePointY));
}

void DynamicScale(double& dblXPos, double& dblYPos) {
  if (engine.intCommandStep <= 0) return;
  PreviewCanvas().DrawDynamicLine(engine.dblBasePointX, engine.dblBasePointY, dblXPos, dblYPos);
  // The scale command keeps the reference distance at 5e-6 or more from step 2 on.
  if (engine.intCommandStep < 2 || !(engine.dblScaleRefDist > 0)) return;
  // Left in the engine because ScaleTransform reads it there: a reference distance of 40 and a
  // point 100 away give 2.5.
  engine.dblScaleFactor =
      modCalcs::Distance(engine.dblBasePointX, engine.dblBasePointY, dblXPos, dblYPos) / engine.dblScaleRefDist;
  ctlFactorBar& bar = *mainControls::Get().ctlFactorBar;
  if (bar.UnitEntry() == kEntryTyped) {
    bar.SetValues(engine.dblScaleFactor);
    // The value read back replaces the measured one, for the drawing and the engine alike.
    engine.dblScaleFactor = bar.FirstValue();
  }
  // With the point on the base point the factor is 0, which would collapse the set; it still stays
  // in the engine.
  if (!ScaleFactorUsable(engine.dblScaleFactor)) return;
  DrawWorkingSet(ScaleTransform(engine.dblBasePointX, engine.dblBasePointY));
}

}  // namespace modDynamics
