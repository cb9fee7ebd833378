/*
 * Fills the modify commands' rows of the command-step table, so that a click or the end of a
 * rubber line reaches the function that completes the command. The columns pass different
 * arguments; a lambda stands between wherever the completion takes fewer, or needs the cursor's
 * position from the engine instead. A set completion and its refusal check are given the same
 * points, and the two have to stay matched when either is changed.
 */
#include "commands/registerModify.h"

#include "commands/modifyCommands.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"

namespace commands {

void RegisterModify() {
  using namespace modDrawing;
  using namespace modDrawingModify;
  using commandSteps::EntityIds;
  using commandSteps::Ensure;
  Ensure(cmdRotate).click = RotateSelection;
  Ensure(cmdScale).click = [](EntityIds&) { ScaleSelection(); };
  // The box corners come as clicks (the current point), the target as the rubber line's end.
  Ensure(cmdStretch).click = [](EntityIds&) { StretchSelection(engine.dblCursorX, engine.dblCursorY); };
  Ensure(cmdStretch).setSecondPoint = [](double&, double&, double& x, double& y, EntityIds&) {
    StretchSelection(x, y);
  };
  Ensure(cmdStretch).setRefused = [](double, double, double x, double y) { return StretchRefused(x, y); };
  Ensure(cmdCopy).setSecondPoint = [](double& x1, double& y1, double& x2, double& y2, EntityIds&) {
    TranslateSelection(x1, y1, x2, y2);
  };
  Ensure(cmdCopy).setRefused = TranslateRefused;
  Ensure(cmdMirror).setSecondPoint = [](double& x1, double& y1, double& x2, double& y2, EntityIds&) {
    MirrorSelection(x1, y1, x2, y2);
  };
  Ensure(cmdMirror).setRefused = MirrorRefused;
  for (int32_t id : {cmdMirror, cmdCopy, cmdNone}) Ensure(id).pointRefused = SecondPointRefused;
  // The grip drag and Move share one completion and one check, so a change to MoveGrips acts on
  // both.
  for (int32_t id : {cmdNone, cmdMove}) {
    Ensure(id).setSecondPoint = MoveGrips;
    Ensure(id).setRefused = MoveGripsRefused;
  }
  Ensure(cmdRectangularArray).setSecondPoint = [](double&, double&, double& x, double& y, EntityIds&) {
    RectangularArray(x, y);
  };
  Ensure(cmdRectangularArray).setRefused = [](double, double, double x, double y) {
    return RectangularArrayRefused(x, y);
  };
  // The reference point ends the rubber line (step 2), the angle point is a click (step 3).
  Ensure(cmdPolarArray).secondPoint = [](double&, double&, double& x, double& y) { PolarArray(x, y); };
  Ensure(cmdPolarArray).click = [](EntityIds&) { PolarArray(engine.dblCursorX, engine.dblCursorY); };
}

}  // namespace commands
