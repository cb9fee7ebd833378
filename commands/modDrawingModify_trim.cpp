// Trim/extend: the pick chooses the end that moves and starts a rubber line from the end
// that stays; the point moves the end where the preview showed it.
#include "bars/ctlDistanceBar.h"
#include "canvas/ctlDrawing.h"
#include "commands/entityTransforms.h"
#include "commands/modDrawingModify.h"
#include "commands/storeEntity.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "entitydraw/placeable.h"
#include "kernel/planeGeometry.h"
#include "model/clsJobData.h"
#include "platform/ui/dialogs.h"
#include "previews/trimPreview.h"

namespace modDrawingModify {

namespace {

using modCalcs::QelDist;
using modDrawing::engine;
using storeEntity::C;

Point P(double x, double y) { return {x, y, 0}; }

// The end nearer k moves (the second of the two at equal distances).
void ChooseEnds(const Point& k, const Point& first, const Point& second) {
  const bool firstMoves = QelDist(k, second) > QelDist(k, first);
  engine.intTrimEnd = firstMoves ? 1 : 2;
  engine.varCmdPoint1 = firstMoves ? first : second;
  engine.varCmdPoint2 = firstMoves ? second : first;
}

void PickToTrim(const Point& k, const commandSteps::EntityIds& colEntities) {
  C().picDrawing->ClearSelection();
  const EntityRef picked = storeEntity::PickedOne(colEntities);
  if (!picked) return;
  const Point p2 = P(picked->dblP2X, picked->dblP2Y);
  if (picked->intEntityType == entLine) {
    ChooseEnds(k, P(picked->dblP1X, picked->dblP1Y), p2);
  } else if (picked->intEntityType == entArc) {
    engine.varArcCentre = P(picked->dblP1X, picked->dblP1Y);
    const Point p3 = P(picked->dblP3X, picked->dblP3Y);
    if (modCalcs::IsNearlyEqual(QelDist(p2, p3), 0, 0.000001)) {  // a full circle opens at its end
      engine.intTrimEnd = 2;
      engine.varCmdPoint1 = p3;
      engine.varCmdPoint2 = p2;
    } else {
      ChooseEnds(k, p2, p3);
    }
  } else {
    storeEntity::Refuse({78, 77});
    return;
  }
  ctlDrawing& canvas = *C().picDrawing;
  engine.objTrimEntity = picked;
  canvas.EraseEntity(picked->lngDrawnID);  // off the screen and the main list while edited
  ctlDistanceBar& bar = *C().ctlDistanceBar;
  bar.setVisible(true);
  canvas.SurpessDynLine(true);
  canvas.DrawDynamic(true);
  canvas.StartDynamicLine(true, engine.varCmdPoint2[0], engine.varCmdPoint2[1]);
  bar.UnitEntry(bar.UnitEntry());  // snaps on in Snap mode, off in typed mode
  storeEntity::Prompt(79);
}

void MoveEnd(const Point& q) {
  const EntityRef e = std::move(engine.objTrimEntity);
  engine.objTrimEntity = nullptr;
  if (!e) return;
  // Where the preview shows the end for this point (typed mode: the typed change).
  const modDynamics::TrimmedEnd t = modDynamics::TrimEnd(*e, q);
  // The moving end: a line's P1 or P2, an arc's start P2 or end P3.
  const bool line = e->intEntityType == entLine;
  const int end = engine.intTrimEnd == 1 ? (line ? 1 : 2) : (line ? 2 : 3);
  const auto move = [&](clsDrgEntity& x) {
    PX(x, end) = t.end[0];
    PY(x, end) = t.end[1];
  };
  // An end the canvas cannot draw is refused as every modify command refuses one.
  const bool placed = t.leavesCurve && placeable::Changed(*C().picDrawing, *e, move);
  modDrawing::EndCommand();
  if (placed) {
    clsJobData& job = storeEntity::Document();
    job.StartNewUndoCollection();
    job.AddUndoEntity(*e, undoChanged);
    move(*e);
  } else if (t.leavesCurve) {
    placeable::Refuse("TrimExtend");
  } else {
    dialogs::Beep();  // nothing of the entity would be left: it stays as it was
  }
  storeEntity::Show(e);
}

}  // namespace

void TrimExtend(double& dblXPos, double& dblYPos, commandSteps::EntityIds& colEntities) {
  if (colEntities)
    PickToTrim(P(dblXPos, dblYPos), colEntities);
  else
    MoveEnd(P(dblXPos, dblYPos));
}

}  // namespace modDrawingModify
