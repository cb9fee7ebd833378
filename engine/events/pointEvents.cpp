// The point events' routing. The single path of the second point is here; the other
// handlers join with the canvas dispatch.
#include "engine/events/pointEvents.h"

#include "bars/ctlCoordinateBar.h"
#include "engine/events/canvasDispatch.h"
#include "engine/mainControls.h"

namespace modMainEvents {

using modDrawing::engine;

void PointBookkeeping() {
  if (engine.objAcquiredSnap) mainControls::Get().ctlCoordinateBar->UnitEntry(kEntrySnap);
  engine.objAcquiredSnap = nullptr;
  engine.objPausedSnap = nullptr;
  engine.blnPointTaken = true;
}

void picDrawing_DrawnDynamic2P(double& dblX1Pos, double& dblY1Pos, double& dblX2Pos, double& dblY2Pos,
                               SnapRef& objSnap) {
  if (WorkingSetSecondPoint(dblX1Pos, dblY1Pos, dblX2Pos, dblY2Pos, objSnap)) return;
  if (PreviewedSecondPoint()) StepPoint(dblX2Pos, dblY2Pos, objSnap, dblX2Pos, dblY2Pos);
  if (engine.lngCommand == modDrawing::cmdPolarArray && commandSteps::Has(modDrawing::cmdPolarArray))
    PolarArraySecondPoint();
  if (const commandSteps::Row* row = commandSteps::Find(engine.lngCommand); row != nullptr && row->secondPoint)
    row->secondPoint(dblX1Pos, dblY1Pos, dblX2Pos, dblY2Pos);
  modDrawing::blnDrawingChanged = true;
  PointBookkeeping();
}

}  // namespace modMainEvents
