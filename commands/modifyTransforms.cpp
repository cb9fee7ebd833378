// Rotate, scale, mirror, stretch, translate and the grip moves.
#include <cmath>
#include <functional>

#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDistanceBar.h"
#include "canvas/ctlDrawing.h"
#include "commands/entityTransforms.h"
#include "commands/modDrawingCommands.h"
#include "commands/modifyCommands.h"
#include "commands/workingSet.h"
#include "engine/commandStart.h"
#include "engine/events/entityEdits.h"
#include "engine/mainControls.h"
#include "engine/redrawScope.h"
#include "kernel/planeGeometry.h"
#include "platform/ui/dialogs.h"
#include "previews/arrayRules.h"
#include "previews/transformRules.h"

namespace modDrawingModify {

using modDrawing::engine;
using namespace workingSet;

namespace {

Point Base() { return {engine.dblBasePointX, engine.dblBasePointY, 0}; }
Point Cursor() { return {engine.dblCursorX, engine.dblCursorY, 0}; }

// The first click of Rotate and Scale: the base point, the next prompt, the preview on.
void TakeBasePoint(int prompt) {
  engine.dblBasePointX = engine.dblCursorX;
  engine.dblBasePointY = engine.dblCursorY;
  Prompt(prompt);
  engine.intCommandStep = 1;
  Canvas().DrawDynamic(true);
}

// One undo step recording every entity of the set as changed, the set rubbed off the canvas
// unless the display is rebuilt after the change.
void RecordChangedAndErase(const redrawScope::Rebuild& rebuild) {
  clsJobData& doc = entityEdits::Document();
  doc.StartNewUndoCollection();
  for (const EntityRef& e : Set()) doc.AddUndoEntity(*e, undoChanged);
  if (!rebuild.Active()) Canvas().EraseSelection();
}

// The last click of Rotate and Scale: the set changed and shown. The common re-selection is
// left out when the display is rebuilt, as the rebuild shows nothing of it.
template <class Change>
void ChangeSet(const commandSteps::EntityIds& ids, Change&& change) {
  redrawScope::Rebuild rebuild(Set().Count(), entityEdits::Document().colDrgEntitys.Count());
  if (!rebuild.Active()) SelectOnly(ids);
  change(rebuild);
}

// True when the scale would make a size of an entity of the set too small to tell from zero.
bool ScaleCollapsesSet() {
  for (const EntityRef& e : Set())
    if (ScaleCollapses(*e, engine.dblBasePointX, engine.dblBasePointY)) return true;
  return false;
}

// The changes of the commands, one for the completion and its check alike.
std::function<void(clsDrgEntity&)> Turn(double angle) {
  const double c = std::cos(angle), s = std::sin(angle);
  return [=](clsDrgEntity& e) {
    TurnEntity(e, engine.dblBasePointX, engine.dblBasePointY, c, s, angle * modCalcs::RadToDeg());
  };
}
std::function<void(clsDrgEntity&)> Mirror(double ax, double ay, double bx, double by) {
  return [=](clsDrgEntity& e) { MirrorEntity(Canvas(), e, ax, ay, bx, by); };
}

// True when the two points of a command that copies the set lie in one place: a line of no
// length has no mirror image and a shift of none copies onto the set, so that all it could
// store are duplicates. Then the user hears a beep.
bool CopiesInPlace(double ax, double ay, double bx, double by) {
  if (!modDynamics::MirrorLineIsNull(ax, ay, bx, by)) return false;
  dialogs::Beep();
  return true;
}

std::function<void(clsDrgEntity&)> Stretch(double x, double y) {
  const double dx = x - engine.dblBasePointX, dy = y - engine.dblBasePointY;
  return [=](clsDrgEntity& e) { StretchEntity(e, dx, dy); };
}
std::function<void(clsDrgEntity&)> Translate(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  return [=](clsDrgEntity& e) { TranslateEntity(e, dx, dy); };
}
std::function<void(clsDrgEntity&)> MoveGrip(double x1, double y1, double x2, double y2) {
  const double dx = x2 - x1, dy = y2 - y1;
  const bool whole = engine.blnMoveGrip;
  return [=](clsDrgEntity& e) { MoveGripOfEntity(e, dx, dy, x2, y2, whole); };
}

// The end of a click-driven transform: the ids selected again, the command ended (it
// repaints the canvas), the drawing changed.
void Finish(const commandSteps::EntityIds& ids) {
  Canvas().AddGroupToSelection(ids);
  modDrawing::EndCommand();
  modDrawing::blnDrawingChanged = true;
}

}  // namespace

void RotateSelection(commandSteps::EntityIds& /*colEntities*/) {
  const commandSteps::EntityIds ids = Ids();
  if (engine.intCommandStep != 2) SelectOnly(ids);
  switch (engine.intCommandStep) {
    case 0: TakeBasePoint(70); return;
    case 1: {
      Prompt(41);
      engine.intCommandStep = 2;
      engine.dblRotateRefAngle = modCalcs::QelAngle(Base(), Cursor());
      ctlCoordinateBar& bar = *mainControls::Get().ctlCoordinateBar;
      bar.setVisible(true);
      bar.UnlockValues();
      bar.UnitEntry(kEntryTyped);
      return;
    }
    case 2: break;
    default: return;
  }
  const double angle = modCalcs::QelAngle(Base(), Cursor()) - engine.dblRotateRefAngle;
  // Copies turned by nothing (the target on the reference point or its ray) are duplicates.
  if (engine.blnCtrlDown && modDynamics::PolarItemAngleIsNull(angle * modCalcs::RadToDeg())) {
    dialogs::Beep();
    Prompt(41);  // another target point
    return;
  }
  const auto turn = Turn(angle);
  if (Refused("RotateSelection", turn)) {
    Prompt(41);  // another target point
    return;
  }
  if (engine.blnCtrlDown) EndPreview();  // the copies are placed as the preview showed them
  {
    const redrawScope::OneRepaint repaint(Set().Count(), entityEdits::Document().colDrgEntitys.Count());
    if (engine.blnCtrlDown) {
      // The copies are turned: one undo step that holds them as added removes them at once.
      SelectOnly(ids);
      entityEdits::Document().StartNewUndoCollection();
      AddChangedCopies({turn});
    } else {
      ChangeSet(ids, [&](const redrawScope::Rebuild& rebuild) {
        RecordChangedAndErase(rebuild);
        for (const EntityRef& e : Set()) {
          turn(*e);
          Redraw(*e);
        }
      });
    }
    Finish(ids);
  }
  modDrawing::ResetExtents();
}

void ScaleSelection() {
  engine.dblScaleRefDist = modCalcs::Distance(engine.dblBasePointX, engine.dblBasePointY, engine.dblCursorX,
                                              engine.dblCursorY);
  if (modCalcs::IsNearlyEqual(engine.dblScaleRefDist, 0, 0.00001) && engine.intCommandStep == 1) {
    dialogs::Beep();
    Prompt(83);
    Prompt(55);
    return;
  }
  // A factor of zero or less (a target on the base point, a typed 0) would collapse the set
  // or turn it inside out, and the preview shows nothing for it; a factor so small that a
  // size of the set could no longer be told from zero collapses it as well: the target is
  // asked again.
  if (engine.intCommandStep == 2 &&
      (!modDynamics::ScaleFactorUsable(engine.dblScaleFactor) || ScaleCollapsesSet())) {
    dialogs::Beep();
    Prompt(56);
    return;
  }
  const commandSteps::EntityIds ids = Ids();
  if (engine.intCommandStep != 2) SelectOnly(ids);
  switch (engine.intCommandStep) {
    case 0: TakeBasePoint(55); return;
    case 1: {
      Prompt(56);
      engine.intCommandStep = 2;
      ctlFactorBar& bar = *mainControls::Get().ctlFactorBar;
      bar.setVisible(true);
      bar.UnitEntry(bar.UnitEntry());  // the canvas's snapping follows the bar's mode
      return;
    }
    case 2: break;
    default: return;
  }
  const auto scale = [](clsDrgEntity& e) { ScaleEntity(e, engine.dblBasePointX, engine.dblBasePointY); };
  if (Refused("ScaleSelection", scale)) {
    Prompt(56);  // another target point or factor
    return;
  }
  const redrawScope::OneRepaint repaint(Set().Count(), entityEdits::Document().colDrgEntitys.Count());
  ChangeSet(ids, [&](const redrawScope::Rebuild& rebuild) {
    RecordChangedAndErase(rebuild);
    for (const EntityRef& e : Set()) {
      scale(*e);
      Redraw(*e);
    }
  });
  Finish(ids);
}

void MirrorSelection(double dblFromX, double dblFromY, double dblToX, double dblToY) {
  ChangeAndRedrawEach(Mirror(dblFromX, dblFromY, dblToX, dblToY));
}

bool MirrorRefused(double dblFromX, double dblFromY, double dblToX, double dblToY) {
  return CopiesInPlace(dblFromX, dblFromY, dblToX, dblToY) ||
         Refused("MirrorSelection", Mirror(dblFromX, dblFromY, dblToX, dblToY));
}

bool SecondPointRefused(double dblX, double dblY) {
  const int32_t c = engine.lngCommand;
  const bool gripCopy = c == modDrawing::cmdNone && engine.blnMoveGrip && !engine.blnStretchGrip && engine.blnCtrlDown;
  if (engine.intCommandStep < 1 || !(c == modDrawing::cmdMirror || c == modDrawing::cmdCopy || gripCopy)) return false;
  if (!CopiesInPlace(engine.dblBasePointX, engine.dblBasePointY, dblX, dblY)) return false;
  Prompt(c == modDrawing::cmdMirror ? 44 : c == modDrawing::cmdCopy ? 38 : 34);  // the point again
  return true;
}

void StretchSelection(double dblPointX, double dblPointY) {
  ctlDrawing& canvas = Canvas();
  switch (engine.intCommandStep) {
    case 0:
      engine.dblBasePointX = dblPointX;
      engine.dblBasePointY = dblPointY;
      Prompt(59);
      engine.intCommandStep = 1;
      return;
    case 1: {
      const commandSteps::EntityIds found =
          canvas.FindEntity(engine.dblBasePointX, engine.dblBasePointY, dblPointX, dblPointY, false);
      if (!found || found->Count() == 0) {
        modDrawing::EndCommand();
        modDrawing::StartCommand(modDrawing::cmdStretch);
        dialogs::Beep();
        return;
      }
      engine.dblStretchMinX = std::min(engine.dblBasePointX, dblPointX);
      engine.dblStretchMaxX = std::max(engine.dblBasePointX, dblPointX);
      engine.dblStretchMinY = std::min(engine.dblBasePointY, dblPointY);
      engine.dblStretchMaxY = std::max(engine.dblBasePointY, dblPointY);
      Prompt(37);
      canvas.SurpressGrips(true);
      canvas.AddGroupToSelection(found);
      const EntityCollection& entities = entityEdits::Document().colDrgEntitys;
      for (const int32_t id : *found) {
        const EntityRef& e = entities.Item(EntityKey(id));
        e->lngSelectedGrip = -1;
        Set().Add(e, e->Key());
      }
      canvas.StartDynamicLine();
      engine.intCommandStep = 2;
      return;
    }
    case 2:
      engine.dblBasePointX = dblPointX;
      engine.dblBasePointY = dblPointY;
      return;
    case 3: break;
    default: return;
  }
  ChangeAndRedrawEach(Stretch(dblPointX, dblPointY));
  modDrawing::ResetExtents();
}

bool StretchRefused(double dblPointX, double dblPointY) {
  // Only the target point (step 3) moves points.
  return engine.intCommandStep == 3 && Refused("StretchSelection", Stretch(dblPointX, dblPointY));
}

void TranslateSelection(double dblFromX, double dblFromY, double dblToX, double dblToY) {
  ChangeAndRedrawEach(Translate(dblFromX, dblFromY, dblToX, dblToY));
}

bool TranslateRefused(double dblFromX, double dblFromY, double dblToX, double dblToY) {
  return CopiesInPlace(dblFromX, dblFromY, dblToX, dblToY) ||
         Refused("TranslateSelection", Translate(dblFromX, dblFromY, dblToX, dblToY));
}

void MoveGrips(double dblFromX, double dblFromY, double dblToX, double dblToY, commandSteps::EntityIds& colReselect) {
  const auto move = MoveGrip(dblFromX, dblFromY, dblToX, dblToY);
  if (!colReselect) colReselect = std::make_shared<modMisc::EntityIdCollection>();
  for (const EntityRef& e : Set()) {
    move(*e);
    Redraw(*e);
    colReselect->Add(e->lngDrawnID);
  }
  modDrawing::ResetExtents();
}

bool MoveGripsRefused(double dblFromX, double dblFromY, double dblToX, double dblToY) {
  return Refused("MoveGrips", MoveGrip(dblFromX, dblFromY, dblToX, dblToY));
}

}  // namespace modDrawingModify
