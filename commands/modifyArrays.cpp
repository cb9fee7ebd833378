// The rectangular and polar arrays: copies of the working set placed by the previews' rules
// (arrayRules.h), so that they stand where the preview showed them.
#include <cmath>

#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "canvas/ctlDrawing.h"
#include "commands/entityTransforms.h"
#include "commands/modifyCommands.h"
#include "commands/workingSet.h"
#include "engine/commandStart.h"
#include "engine/events/entityEdits.h"
#include "engine/mainControls.h"
#include "kernel/planeGeometry.h"
#include "previews/arrayRules.h"

namespace modDrawingModify {

using modDrawing::engine;
using namespace workingSet;

namespace {

// One copy of the working set, added and recorded, each copy changed by place and drawn.
template <class Place>
void AddPlacedCopies(Place&& place) {
  const std::shared_ptr<EntityCollection> copies = entityEdits::AddCopies(Set());
  for (const EntityRef& copy : *copies) {
    place(*copy);
    RedrawAndShow(*copy);
  }
}

}  // namespace

void RectangularArray(double dblToX, double dblToY) {
  const modDynamics::RectArrayGrid grid =
      modDynamics::RectArrayGridAt(engine.dblBasePointX, engine.dblBasePointY, dblToX, dblToY);
  entityEdits::Document().StartNewUndoCollection();
  for (int32_t i = 0; i < grid.nx; ++i)
    for (int32_t j = 0; j < grid.ny; ++j) {
      if (i == 0 && j == 0) continue;  // where the selection itself stands
      double ox = 0, oy = 0;
      grid.Offset(i, j, ox, oy);
      AddPlacedCopies([&](clsDrgEntity& e) { TranslateEntity(e, ox, oy); });
    }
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
  if (!engine.objAcquiredSnap && mainControls::Get().ctlCoordinateBar->UnitEntry() == kEntryTyped) {
    // A typed angle counts from the reference direction, a typed distance from the centre.
    const double baseAngle = modCalcs::QelAngle(centre, reference) * modCalcs::RadToDeg();
    commandSteps::ApplyCoordinateEntry(baseAngle, centre[0], centre[1], dblXPos, dblYPos, nullptr, dblXPos, dblYPos);
  }
  const double itemAngle = modDynamics::PolarItemAngle(centre, reference, dblXPos, dblYPos);
  const ctlPArray& bar = *mainControls::Get().ctlPArray;
  const int32_t n = bar.No();
  const bool turn = bar.RotateItems();
  entityEdits::Document().StartNewUndoCollection();
  // On the reference ray every copy would lie on the selection: the preview shows none and
  // none is made.
  const int32_t copies = modDynamics::PolarItemAngleIsNull(itemAngle) ? 1 : n;
  const double step = modDynamics::PolarStep(itemAngle, turn);
  if (turn) {
    engine.dblBasePointX = centre[0];
    engine.dblBasePointY = centre[1];
  }
  for (int32_t k = 1; k < copies; ++k) {
    if (turn) {
      const double a = k * step;
      const double c = std::cos(a), s = std::sin(a);
      AddPlacedCopies([&](clsDrgEntity& e) { TurnEntity(e, centre[0], centre[1], c, s, a * modCalcs::RadToDeg()); });
    } else {
      double ox = 0, oy = 0;
      modDynamics::PolarShift(centre, reference, k, step, ox, oy);
      AddPlacedCopies([&](clsDrgEntity& e) { TranslateEntity(e, ox, oy); });
    }
  }
  modDrawing::EndCommand();
  modDrawing::blnDrawingChanged = true;
}

}  // namespace modDrawingModify
