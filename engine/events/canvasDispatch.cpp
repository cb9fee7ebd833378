#include "engine/events/canvasDispatch.h"

#include <algorithm>
#include <optional>
#include <vector>

#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlPromptArea.h"
#include "canvas/ctlDrawing.h"
#include "engine/commandStart.h"
#include "entitydraw/chordsAhead.h"
#include "engine/events/entityEdits.h"
#include "engine/redrawScope.h"
#include "engine/events/snapSearch.h"
#include "engine/events/typedEntry.h"
#include "engine/mainControls.h"
#include "engine/modStringTable.h"
#include "kernel/planeGeometry.h"
#include "model/clsGrip.h"
#include "model/clsSnap.h"
#include "platform/ui/busyCursor.h"
#include "platform/ui/trap.h"

namespace modMainEvents {
namespace {

using modDrawing::engine;
using namespace modDrawing;

const mainControls::Controls& C() { return mainControls::Get(); }

void Prompt(int index) { C().ctlPromptArea->AddLine(modStringTable::strStringTable.at(static_cast<size_t>(index))); }

bool HasWorkingSet() { return engine.colWorkSelection && engine.colWorkSelection->Count() > 0; }

// A step over this many entities of the working set and the drawing together takes long
// enough (about half a second) to show the busy cursor for it.
constexpr long kBusyEntities = 40000;

// Shows the busy cursor in `busy` for a step of the working set's drag when it is large.
void BusyForDrag(std::optional<platform::BusyCursor>& busy) {
  const long set = engine.colWorkSelection ? engine.colWorkSelection->Count() : 0;
  if (set + entityEdits::Document().colDrgEntitys.Count() >= kBusyEntities) busy.emplace();
}

// The origin of typed relative coordinates: the acquired snap, else the base point.
void Base(double& x, double& y) {
  if (engine.objAcquiredSnap) {
    x = engine.objAcquiredSnap->dblX;
    y = engine.objAcquiredSnap->dblY;
  } else {
    x = engine.dblBasePointX;
    y = engine.dblBasePointY;
  }
}

// The effective point of (x, y) from the base with the given base angle.
void Effective(double angle, double x, double y, const SnapRef& snap, double& ex, double& ey) {
  double bx = 0, by = 0;
  Base(bx, by);
  commandSteps::ApplyCoordinateEntry(angle, bx, by, x, y, snap, ex, ey);
}

// The base angle of typed entry at the command's step: the rotate reference, the polar
// array's centre-to-reference direction (both at step 2 in distance-angle entry), the
// rectangular array's rotation.
double StepBaseAngle() {
  const bool typed = C().ctlCoordinateBar->UnitEntry() == kEntryTyped;
  switch (engine.lngCommand) {
    case cmdRotate:
      return engine.intCommandStep == 2 && typed ? engine.dblRotateRefAngle * modCalcs::RadToDeg() : 0;
    case cmdPolarArray:
      return engine.intCommandStep == 2 && typed
                 ? modCalcs::QelAngle(engine.varCmdPoint1, engine.varCmdPoint2) * modCalcs::RadToDeg()
                 : 0;
    case cmdRectangularArray: return C().ctlRArray->Rotation();
    default: return 0;
  }
}

// True for the commands whose preview is the entity under construction: their completions
// take the points the preview set in the entity.
bool IsEntityPreview(int32_t c) {
  return c == cmdCircle || c == cmdLine || c == cmdRectangle || c == cmdLeaderArrow || c == cmdDoubleArrow;
}

// The entity under construction as the preview: its first point until the first point is
// given, then its second point, drawn into the dynamic list.
void EntityPreview(double x, double y) {
  if (!engine.objNewEntity) return;
  clsDrgEntity& e = *engine.objNewEntity;
  ctlDrawing& canvas = *C().picDrawing;
  if (engine.intCommandStep == 0) {
    e.dblP1X = x;
    e.dblP1Y = y;
    if (engine.objAcquiredSnap)
      commandSteps::DrawEntryDimensions(0, engine.objAcquiredSnap->dblX, engine.objAcquiredSnap->dblY, x, y);
    return;
  }
  e.dblP2X = x;
  e.dblP2Y = y;
  double bx = e.dblP1X, by = e.dblP1Y;
  if (engine.objAcquiredSnap) bx = engine.objAcquiredSnap->dblX, by = engine.objAcquiredSnap->dblY;
  commandSteps::DrawEntryDimensions(0, bx, by, x, y);
  if (engine.lngCommand == cmdCircle) canvas.DrawDynamicLine(e.dblP1X, e.dblP1Y, x, y);
  e.DrawMeDynamic(canvas, 0, 0, 1);
}

// The prompt after a first point, by command (0: none).
int FirstPointPrompt(int32_t c) {
  switch (c) {
    case cmdCopy: return 38;
    case cmdMirror: return 44;
    case cmdStretch: return 35;
    case cmdMove: return 34;
    case cmdRectangularArray: return 73;
    case cmdPolarArray: return 37;
    case cmdArc: return 3;
    case cmdCircle: return 17;
    case cmdLine: return 18;
    case cmdRectangle: return 19;
    case cmdEllipse: return 81;
    case cmdLinearDimension: return 23;
    case cmdAngularDimension: return 30;
    case cmdLeaderArrow: return 4;
    case cmdDoubleArrow: return 32;
    default: return 0;
  }
}

bool IsAnyOf(int32_t c, std::initializer_list<int32_t> ids) {
  for (int32_t id : ids)
    if (c == id) return true;
  return false;
}

// Draws the working-set entities carried whole into the cursor-dynamic list, placed
// relative to the base point; a large set's chords are worked out ahead on other threads.
template <class Carried>
void DrawCarried(ctlDrawing& canvas, Carried carried) {
  std::vector<EntityRef> drawn;
  drawn.reserve(static_cast<std::size_t>(engine.colWorkSelection->Count()));
  for (const EntityRef& e : *engine.colWorkSelection)
    if (carried(*e)) drawn.push_back(e);
  const double x = -engine.dblBasePointX, y = -engine.dblBasePointY;
  entityDraw::DrawInTurn(canvas, drawn, {x, y, 1}, [&](const EntityRef& e) { e->DrawMeCursorDynamic(canvas, x, y, 1); });
}

// The entities the working set's second point changes or makes: the rectangular array makes a
// copy of the set for each item of its grid but the first.
long Placed(int32_t c) {
  const long set = engine.colWorkSelection->Count();
  if (c != cmdRectangularArray) return set;
  const ctlRArray& bar = *C().ctlRArray;
  return set * std::max(1L, long(bar.NoX()) * long(bar.NoY()) - 1);
}

// The point a click or a rubber band's point gives the running command: the current point,
// through the coordinate entry where a preview follows the pointer, so that the point taken is
// the one the preview was drawn at. With an acquired snap the current point is that point
// already.
void GivenPoint(double& x, double& y) {
  x = engine.dblCursorX;
  y = engine.dblCursorY;
  if (!engine.objAcquiredSnap && C().picDrawing->DrawDynamic()) StepPoint(x, y, nullptr, x, y);
}

// Rubs the working set off the screen and out of the main list before it is changed and drawn
// again. The canvas erases its selection, which a click of the command may have grown past the
// set (stretch's box corners pick): the selection is made the set first, so nothing is erased
// that is not drawn again.
void EraseWorkingSet(ctlDrawing& canvas) {
  std::vector<int32_t> set, selected;
  for (const EntityRef& e : *engine.colWorkSelection) set.push_back(e->lngDrawnID);
  if (const EntityIds now = canvas.GetSelection())
    for (const int32_t id : *now) selected.push_back(id);
  std::sort(set.begin(), set.end());
  std::sort(selected.begin(), selected.end());
  if (set != selected) {
    canvas.ClearSelection();
    auto ids = std::make_shared<modMisc::EntityIdCollection>();
    for (const int32_t id : set) ids->Add(id);
    canvas.AddGroupToSelection(ids);
  }
  canvas.EraseSelection();
}

// True when the running command refuses the point (x, y) at its step; it has told the user.
bool PointRefused(const commandSteps::Row* row, double x, double y) {
  return row != nullptr && row->pointRefused && row->pointRefused(x, y);
}

}  // namespace

void StepPoint(double x, double y, const SnapRef& snap, double& ex, double& ey) {
  Effective(engine.objAcquiredSnap ? 0 : StepBaseAngle(), x, y, snap, ex, ey);
}

bool PreviewedSecondPoint() {
  return C().picDrawing->DrawDynamic() && !IsEntityPreview(engine.lngCommand);
}

int32_t MoveGripOf(int32_t intEntityType) {
  switch (intEntityType) {
    case entLine:
    case entLeaderArrow:
    case entDoubleArrow: return 3;
    case entRectangle: return 5;
    case entArc:
    case entCircle:
    case entEllipse:
    case entImage:
    case entSymbol:
    case entText:
    case entRadialDim:
    case entAngularDim:
    case entDiameterDim: return 1;
    default: return 0;
  }
}

void Drawing_Click(EntityIds& colEntities) {
  platform::TrapVoid("modMainEvents", "Drawing_Click", [&] {
    if (engine.intLastMouseButton != 1) return;
    const commandSteps::Row* row = commandSteps::Find(engine.lngCommand);
    if (row != nullptr && row->click && TypedEntryRefused()) return;
    if (row != nullptr && row->click) {
      GivenPoint(engine.dblCursorX, engine.dblCursorY);
      // A click without a pick gives a point, checked as a rubber band's point is.
      if (!colEntities && PointRefused(row, engine.dblCursorX, engine.dblCursorY)) return;
      if (engine.lngCommand == cmdPolarArray) ++engine.intCommandStep;
      row->click(colEntities);
    }
    PointBookkeeping();
  });
}

void picDrawing_AcceptPoint(bool& blnAccept) {
  blnAccept = false;
  platform::TrapVoid("modMainEvents", "picDrawing_AcceptPoint", [&] {
    if (TypedEntryRefused()) return;
    const commandSteps::Row* row = commandSteps::Find(engine.lngCommand);
    if (row != nullptr && row->pointRefused) {
      double x = 0, y = 0;
      GivenPoint(x, y);
      if (PointRefused(row, x, y)) return;
    }
    blnAccept = true;
  });
}

void picDrawing_DrawDynamics(float& /*x*/, float& /*y*/, double& RealX, double& RealY, SnapRef& objSnap) {
  double X = 0, Y = 0;
  StepPoint(RealX, RealY, objSnap, X, Y);
  const commandSteps::Row* row = commandSteps::Find(engine.lngCommand);
  if (IsEntityPreview(engine.lngCommand))
    EntityPreview(X, Y);
  else if (row != nullptr && row->preview)
    row->preview(X, Y);
  if (HasWorkingSet() && row != nullptr && row->setPreview) row->setPreview(X, Y);
}

void picDrawing_FirstPointSelected(double& dblX1Pos, double& dblY1Pos, SnapRef& objSnap) {
  const int32_t c = engine.lngCommand;
  ctlDrawing& canvas = *C().picDrawing;
  if (IsAnyOf(c, {cmdCopy, cmdMirror, cmdStretch, cmdMove, cmdRectangularArray, cmdPolarArray})) {
    if (engine.objAcquiredSnap)
      commandSteps::ApplyCoordinateEntry(0, engine.objAcquiredSnap->dblX, engine.objAcquiredSnap->dblY, dblX1Pos,
                                         dblY1Pos, objSnap, engine.dblBasePointX, engine.dblBasePointY);
    else
      engine.dblBasePointX = dblX1Pos, engine.dblBasePointY = dblY1Pos;
    canvas.SurpessDynLine(true);
  } else if (((c >= cmdArc && c <= cmdEllipse) || c == cmdLeaderArrow || c == cmdDoubleArrow) && engine.objNewEntity) {
    engine.dblBasePointX = engine.objNewEntity->dblP1X;
    engine.dblBasePointY = engine.objNewEntity->dblP1Y;
  }
  if (IsAnyOf(c, {cmdCopy, cmdMirror, cmdMove, cmdRectangularArray, cmdPolarArray})) canvas.DrawDynamic(true);
  if ((c == cmdCopy || c == cmdMove) && engine.colWorkSelection) {
    std::optional<platform::BusyCursor> busy;
    BusyForDrag(busy);
    canvas.RecordCursorDynamics([&] { DrawCarried(canvas, [](const clsDrgEntity&) { return true; }); });
  }
  if (IsAnyOf(c, {cmdCopy, cmdMirror, cmdStretch, cmdMove, cmdRectangularArray, cmdPolarArray}) ||
      (c >= cmdArc && c <= cmdEllipse)) {
    ctlCoordinateBar& bar = *C().ctlCoordinateBar;
    bar.setVisible(true);
    bar.UnlockValues();
    if (engine.lngSavedUnitEntry > -1) bar.UnitEntry(engine.lngSavedUnitEntry);
    engine.lngSavedUnitEntry = -1;
  }
  if (const int prompt = FirstPointPrompt(c); prompt != 0) Prompt(prompt);
  if (const commandSteps::Row* row = commandSteps::Find(c); row != nullptr && row->firstPoint)
    row->firstPoint(dblX1Pos, dblY1Pos, objSnap);
  ++engine.intCommandStep;
  PointBookkeeping();
}

void picDrawing_FixDynamicPos(double& dblXPos, double& dblYPos) {
  if (!(engine.blnMoveGrip || engine.blnStretchGrip) || !engine.objAcquiredSnap) return;
  double bx = engine.dblBasePointX, by = engine.dblBasePointY;
  if (C().ctlCoordinateBar->UnitEntry() != kEntrySnap) bx = engine.objAcquiredSnap->dblX, by = engine.objAcquiredSnap->dblY;
  commandSteps::ApplyCoordinateEntry(0, bx, by, dblXPos, dblYPos, nullptr, dblXPos, dblYPos);
}

bool WorkingSetSecondPoint(double& dblX1Pos, double& dblY1Pos, double& dblX2Pos, double& dblY2Pos,
                           SnapRef& objSnap) {
  const int32_t c = engine.lngCommand;
  if (!HasWorkingSet() || (c == cmdPolarArray && engine.intCommandStep >= 1)) return false;
  std::optional<platform::BusyCursor> busy;
  BusyForDrag(busy);
  const bool copy = c == cmdCopy || c == cmdMirror ||
                    (c == cmdNone && engine.blnMoveGrip && !engine.blnStretchGrip && engine.blnCtrlDown);
  // A Ctrl drag of a move grip copies as the copy command does.
  const commandSteps::Row* row = commandSteps::Find(copy && c == cmdNone ? cmdCopy : c);
  ctlDrawing& canvas = *C().picDrawing;
  // Move, Copy, Mirror, Stretch and the rectangular array end in a repaint (EndCommand): when
  // they change or make many entities the repaints, the drawing of those and the re-selection
  // before it wait for that one.
  std::optional<redrawScope::OneRepaint> repaint;
  if (IsAnyOf(c, {cmdMove, cmdCopy, cmdMirror, cmdStretch, cmdRectangularArray}) && row != nullptr &&
      row->setSecondPoint)
    repaint.emplace(Placed(c), entityEdits::Document().colDrgEntitys.Count());
  canvas.DrawDynamic(false);
  canvas.EndDynamics();
  canvas.SurpessDynLine(false);
  canvas.SurpressGrips(false);
  canvas.EnableWindow(true);
  canvas.EnableSnaps(false);
  StepPoint(dblX2Pos, dblY2Pos, objSnap, dblX2Pos, dblY2Pos);
  // A command with no completion yet takes no point, and a completion that could not place
  // every point it makes takes none: nothing is recorded or erased.
  if (row != nullptr && row->setSecondPoint &&
      !(row->setRefused && row->setRefused(dblX1Pos, dblY1Pos, dblX2Pos, dblY2Pos))) {
    clsJobData& doc = entityEdits::Document();
    const bool movesGrips = !copy && !IsAnyOf(c, {cmdStretch, cmdMirror, cmdRectangularArray});
    // The moved set is selected again on top of the rest, so a rebuild of the display shows
    // what rubbing it out and drawing it again would.
    std::optional<redrawScope::Rebuild> rebuild;
    if (movesGrips) rebuild.emplace(engine.colWorkSelection->Count(), doc.colDrgEntitys.Count());
    if (copy) {
      doc.StartNewUndoCollection();
      engine.colWorkSelection = entityEdits::AddCopies(*engine.colWorkSelection);
    } else if (c != cmdRectangularArray) {
      doc.StartNewUndoCollection();
      for (const EntityRef& e : *engine.colWorkSelection) doc.AddUndoEntity(*e, undoChanged);
      if (!rebuild || !rebuild->Active()) EraseWorkingSet(canvas);
    }
    auto colMoved = std::make_shared<modMisc::EntityIdCollection>();
    const bool acquired = bool(engine.objAcquiredSnap);
    row->setSecondPoint(dblX1Pos, dblY1Pos, dblX2Pos, dblY2Pos, colMoved);
    rebuild.reset();  // the display rebuilt, before the moved set is selected
    if (movesGrips && acquired) C().ctlCoordinateBar->UnitEntry(kEntrySnap);
    if (!(c == cmdCopy || c == cmdStretch || (copy && c == cmdNone))) canvas.AddGroupToSelection(colMoved);
    modDrawing::blnDrawingChanged = true;
  }
  EndCommand();
  return true;
}

void PolarArraySecondPoint() {
  ++engine.intCommandStep;
  Prompt(73);
}

void picDrawing_GripSelected(std::shared_ptr<GripCollection>& colGrips) {
  if (!colGrips || colGrips->Count() == 0) return;
  const auto& c = C();
  ctlDrawing& canvas = *c.picDrawing;
  engine.dblBasePointX = colGrips->Item(1)->dblX;
  engine.dblBasePointY = colGrips->Item(1)->dblY;
  auto set = std::make_shared<EntityCollection>();
  const EntityCollection& entities = entityEdits::Document().colDrgEntitys;
  if (const EntityIds selection = canvas.GetSelection())
    for (const int32_t id : *selection) {
      const EntityRef& e = entities.Item(EntityKey(id));
      e->lngSelectedGrip = -1;
      set->Add(e, EntityKey(id));
    }
  engine.colWorkSelection = set;
  engine.blnMoveGrip = engine.blnStretchGrip = false;
  for (const std::shared_ptr<clsGrip>& grip : *colGrips) {
    // The canvas offers only grips of selected entities; another grip grabs nothing.
    const std::string key = EntityKey(grip->lngEntID);
    if (!set->Exists(key)) continue;
    set->Item(key)->lngSelectedGrip = grip->lngGripID;
    if (grip->intColour == 5) engine.blnStretchGrip = true;
    if (grip->intColour == 1) engine.blnMoveGrip = true;
  }
  if (engine.blnMoveGrip || engine.blnStretchGrip || engine.lngCommand == cmdCopy || engine.lngCommand == cmdMove) {
    c.ctlCoordinateBar->setVisible(true);
    c.ctlCoordinateBar->UnlockValues();
  }
  if (!engine.blnMoveGrip && !engine.blnStretchGrip) return;
  engine.intCommandStep = 1;
  std::optional<platform::BusyCursor> busy;
  BusyForDrag(busy);
  canvas.DrawDynamic(true);
  canvas.SurpessDynLine(true);
  canvas.StartDynamicLine(false, engine.dblBasePointX, engine.dblBasePointY);
  canvas.RecordCursorDynamics([&] {
    DrawCarried(canvas, [](const clsDrgEntity& e) {
      return (e.lngSelectedGrip == -1 && engine.blnMoveGrip) ||
             (e.lngSelectedGrip != -1 && e.lngSelectedGrip == MoveGripOf(e.intEntityType));
    });
  });
  Prompt(engine.blnMoveGrip && engine.blnStretchGrip ? 36 : engine.blnMoveGrip ? 34 : 35);
}

void picDrawing_SnapCalc(double& dblXPos, double& dblYPos, EntityIds& colEntities, bool& blnFound,
                         std::int32_t& intSnapType, std::string& strCaption, double& dblXIPos, double& dblYIPos) {
  blnFound = false;
  intSnapType = snapSearch::kIntersection;
  if (!colEntities || !modDrawing::objJobData) return;
  Point base{0, 0, 0};
  const bool fromBase = snapSearch::SeesFromBase(engine.lngCommand, engine.intCommandStep) && engine.objNewEntity;
  if (fromBase) base = {engine.objNewEntity->dblP1X, engine.objNewEntity->dblP1Y, 0};
  const snapSearch::Answer answer = snapSearch::Search(dblXPos, dblYPos, *colEntities, modDrawing::objJobData->colDrgEntitys,
                                                       fromBase ? &base : nullptr);
  blnFound = answer.blnFound;
  intSnapType = answer.intSnapType;
  if (!answer.blnFound) return;
  strCaption = answer.strCaption;
  dblXIPos = answer.point[0];
  dblYIPos = answer.point[1];
}

}  // namespace modMainEvents
