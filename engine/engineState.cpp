/*
 * Sorts command ids into groups by fixed lists, reading no engine state, so an unlisted id,
 * cmdNone included, answers false.
 */
#include "engine/engineState.h"

#include <algorithm>
#include <initializer_list>

namespace modDrawing {

namespace {

bool In(int32_t id, std::initializer_list<int32_t> ids) { return std::find(ids.begin(), ids.end(), id) != ids.end(); }

}  // namespace

// Stretch is left out: its row clears the selection at the start.
bool NeedsSelection(int32_t id) {
  return In(id, {cmdCopy, cmdRotate, cmdScale, cmdMirror, cmdMove, cmdRectangularArray, cmdPolarArray});
}

// The same ids carry CanvasFlags::Entity in kSetups; keep both in step.
bool MakesEntityAtStart(int32_t id) {
  return In(id, {cmdArc, cmdCircle, cmdLine, cmdRectangle, cmdEllipse, cmdLeaderArrow, cmdDoubleArrow});
}

bool RightButtonCancels(int32_t id) {
  return In(id, {cmdScale, cmdStretch, cmdFillet, cmdOffset, cmdRadialDimension, cmdDiameterDimension});
}

bool IgnoresPausedSnap(int32_t id) {
  return In(id, {cmdScale, cmdTrimExtend, cmdFillet, cmdChamfer, cmdOffset, cmdLinearDimension, cmdRadialDimension,
                 cmdAngularDimension, cmdLeaderArrow, cmdDoubleArrow, cmdDiameterDimension});
}

// These ids have no row in kSetups, so SetupOf gives them kNothing.
bool HasNoEngineHandling(int32_t id) {
  return In(id, {cmdPaste, cmdAreaFill, cmdHatch, cmdInsertSymbol, cmdPolygon, cmdPolyline});
}

}  // namespace modDrawing
