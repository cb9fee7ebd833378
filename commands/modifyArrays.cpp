// The rectangular and polar arrays: copies of the working set placed by the previews' rules
// (arrayRules.h), so that they stand where the preview showed them.
#include <cmath>
#include <functional>
#include <vector>

#include "bars/ctlArrayBars.h"
#include "canvas/ctlDrawing.h"
#include "commands/entityTransforms.h"
#include "commands/modifyCommands.h"
#include "commands/workingSet.h"
#include "engine/commandStart.h"
#include "engine/events/entityEdits.h"
#include "engine/mainControls.h"
#include "engine/redrawScope.h"
#include "entitydraw/placeable.h"
#include "kernel/planeGeometry.h"
#include "previews/arrayRules.h"

namespace modDrawingModify {

using modDrawing::engine;
using namespace workingSet;

namespace {

using Place = std::function<void(clsDrgEntity&)>;

// True when every copy, each placed by its own change, could be stored and drawn; else the
// user is told once under the procedure's name.
bool AllPlaceable(const char* procedure, const std::vector<Place>& places) {
  for (const Place& place : places)
    if (!placeable::All(Canvas(), Set(), place)) {
      placeable::Refuse(procedure);
      return false;
    }
  return true;
}

// The shift of each copy of the rectangular grid, column by column.
std::vector<Place> GridPlaces(double dblToX, double dblToY) {
  const modDynamics::RectArrayGrid grid =
      modDynamics::RectArrayGridAt(engine.dblBasePointX, engine.dblBasePointY, dblToX, dblToY);
  std::vector<Place> places;
  for (int32_t i = 0; i < grid.nx; ++i)
    for (int32_t j = 0; j < grid.ny; ++j) {
      if (i == 0 && j == 0) continue;  // where the selection itself stands
      double ox = 0, oy = 0;
      grid.Offset(i, j, ox, oy);
      places.push_back([ox, oy](clsDrgEntity& e) { TranslateEntity(e, ox, oy); });
    }
  return places;
}

}  // namespace

void RectangularArray(double dblToX, double dblToY) {
  const std::vector<Place> places = GridPlaces(dblToX, dblToY);
  entityEdits::Document().StartNewUndoCollection();
  AddChangedCopies(places);
}

bool RectangularArrayRefused(double dblToX, double dblToY) {
  return !AllPlaceable("RectangularArray", GridPlaces(dblToX, dblToY));
}

void PolarArray(double& dblXPos, double& dblYPos) {
  if (engine.intCommandStep == 2) {
    engine.varCmdPoint1 = {engine.dblBasePointX, engine.dblBasePointY, 0};
    engine.varCmdPoint2 = {dblXPos, dblYPos, 0};
    Canvas().EnableSnaps(true);
    return;
  }
  if (engine.intCommandStep != 3) return;
  const Point centre = engine.varCmdPoint1;
  const Point reference = engine.varCmdPoint2;
  // The point is the engine's effective point of the click: a typed angle counts from the
  // reference direction, a typed distance from the centre, as the preview showed.
  const double itemAngle = modDynamics::PolarItemAngle(centre, reference, dblXPos, dblYPos);
  const ctlPArray& bar = *mainControls::Get().ctlPArray;
  const int32_t n = bar.No();
  const bool turn = bar.RotateItems();
  // On the reference ray every copy would lie on the selection: the preview shows none and
  // none is made.
  const int32_t copies = modDynamics::PolarItemAngleIsNull(itemAngle) ? 1 : n;
  const double step = modDynamics::PolarStep(itemAngle, turn);
  std::vector<Place> places;
  for (int32_t k = 1; k < copies; ++k) {
    if (turn) {
      const double a = k * step;
      const double c = std::cos(a), s = std::sin(a);
      places.push_back([=](clsDrgEntity& e) { TurnEntity(e, centre[0], centre[1], c, s, a * modCalcs::RadToDeg()); });
    } else {
      double ox = 0, oy = 0;
      modDynamics::PolarShift(centre, reference, k, step, ox, oy);
      places.push_back([ox, oy](clsDrgEntity& e) { TranslateEntity(e, ox, oy); });
    }
  }
  if (!AllPlaceable("PolarArray", places)) {
    modDrawing::EndCommand();  // nothing made: no undo step
    return;
  }
  EndPreview();
  entityEdits::Document().StartNewUndoCollection();
  if (turn) {
    engine.dblBasePointX = centre[0];
    engine.dblBasePointY = centre[1];
  }
  {
    // Many copies are shown by the end's repaint.
    const redrawScope::OneRepaint repaint(long(places.size()) * Set().Count(),
                                          entityEdits::Document().colDrgEntitys.Count());
    AddChangedCopies(places);
    modDrawing::EndCommand();
  }
  modDrawing::blnDrawingChanged = true;
}

}  // namespace modDrawingModify
