// Fillet and chamfer: two line picks, the size from the last click, the corner piece
// stored, and each line trimmed or extended to it as its trim box says, all one undo step.
#include <QCheckBox>

#include "bars/ctlDistanceBar.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingModify.h"
#include "commands/storeEntity.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "kernel/intersections.h"
#include "kernel/kernelTraps.h"
#include "kernel/planeGeometry.h"
#include "model/clsJobData.h"
#include "previews/cornerPreviews.h"

namespace modDrawingModify {

namespace {

using modCalcs::QelDist;
using modCalcs::QelPntSideLine;
using modDrawing::engine;
using storeEntity::C;

// The prompt indexes of one command.
struct CornerPrompts {
  int firstLine;
  int secondLine;
  int size;
};
constexpr CornerPrompts kFillet{46, 47, 51};
constexpr CornerPrompts kChamfer{65, 66, 67};
constexpr int kNotALine = 48;
constexpr int kSameLine = 49;
constexpr int kParallel = 50;
constexpr int kSecondSize = 68;  // the chamfer's second size

Point P1(const clsDrgEntity& e) { return {e.dblP1X, e.dblP1Y, 0}; }
Point P2(const clsDrgEntity& e) { return {e.dblP2X, e.dblP2Y, 0}; }

// Erased and drawn again, highlighted or plainly, into the main list and on screen.
void Highlight(const EntityRef& line) {
  ctlDrawing& canvas = *C().picDrawing;
  canvas.EraseEntity(line->lngDrawnID);
  line->DrawMeDrawing(canvas, 0.0, 0.0, 1.0, false, true);
  canvas.DrawEntity(line->lngDrawnID);
}

// Steps 0 and 1: the two lines.
void PickLine(const commandSteps::EntityIds& colEntities, const CornerPrompts& p) {
  const EntityRef line = storeEntity::PickedOne(colEntities);
  if (!line) return;
  if (line->intEntityType != entLine) {
    storeEntity::Refuse({kNotALine, engine.intCommandStep == 0 ? p.firstLine : p.secondLine});
    return;
  }
  if (engine.intCommandStep == 0) {
    storeEntity::Prompt(p.secondLine);
    Highlight(line);
    engine.objFirstLine = line;
    engine.intCommandStep = 1;
    return;
  }
  if (line == engine.objFirstLine) {
    storeEntity::Refuse({kSameLine, p.secondLine});
    return;
  }
  // Lines that do not cross, or cross out of the canvas's reach (a hair off parallel), are
  // refused alike: no corner piece between them can be worked out and drawn.
  Point x{0, 0, 0};
  if (!modCalcs::QelIntLineLine(P1(*engine.objFirstLine), P2(*engine.objFirstLine), P1(*line), P2(*line), x) ||
      !modDynamics::Drawable(x)) {
    storeEntity::Refuse({kParallel, p.secondLine});
    return;
  }
  storeEntity::Prompt(p.size);
  Highlight(line);
  engine.objSecondLine = line;
  engine.intCommandStep = 2;
  C().picDrawing->DrawDynamic(true);
  ctlDistanceBar& bar = *C().ctlDistanceBar;
  bar.setVisible(true);
  bar.UnitEntry(bar.UnitEntry());  // the bar's mode-change event sets the snap flags
  C().fraTrim->setVisible(true);
}

bool Ticked(const QCheckBox* box) { return box->checkState() == Qt::Checked; }

// The side of a line, seen along it from its first point to its second.
enum class LineSide { Right = -1, On = 0, Left = 1 };

// A side told by its sign, as QelPntSideLine tells it and the previews leave it in
// dblLineSide1 and dblLineSide2: +1 left, -1 right, 0 on the line (or no preview yet).
LineSide SideBySign(double sign) { return sign > 0 ? LineSide::Left : sign < 0 ? LineSide::Right : LineSide::On; }

// Moves one end of line l to its new end n (on l's line), as a corner piece at x with the
// other line m1-m2 needs: recorded first in the open undo step. The part of l kept lies on
// side kept of m1-m2 (the side the corner piece was built on), so the end that moves never
// depends on n's own side, which a small piece puts within the side test's tolerance of
// the line. Nothing when n lies on neither part of l between an end and x, or both ends
// lie at x.
void TrimToCorner(clsDrgEntity& l, const Point& n, const Point& m1, const Point& m2, const Point& x, LineSide kept) {
  const Point p1 = P1(l);
  const Point p2 = P2(l);
  const auto reaches = [&](const Point& end) {
    return !modCalcs::IsNearlyEqual(QelDist(end, x), 0, 0.0001) && modCalcs::QelPerpPntOnLine(end, x, n);
  };
  if (!reaches(p2) && !reaches(p1)) return;
  storeEntity::Document().AddUndoEntity(l, undoChanged);
  const LineSide s1 = SideBySign(QelPntSideLine(m1, m2, p1));
  const LineSide s2 = SideBySign(QelPntSideLine(m1, m2, p2));
  const bool moveP2 = s1 != s2 ? s2 != kept : QelDist(p1, x) >= QelDist(p2, x);
  if (moveP2) {
    l.dblP2X = n[0], l.dblP2Y = n[1];
  } else {
    l.dblP1X = n[0], l.dblP1Y = n[1];
  }
}

// The corner piece is stored with its undo step open; each line whose box is ticked is
// cut or extended to its new end; the command ends, which draws both lines plainly.
void FinishCorner(const EntityRef& piece, const modDynamics::Corner& k, const Point& end1, const Point& end2) {
  storeEntity::PickersStyle(*piece);
  storeEntity::Show(piece);
  storeEntity::Record(piece);
  // The piece lies on side dblLineSide2 of the second line, on which the first keeps its
  // part, and on side dblLineSide1 of the first.
  if (Ticked(C().chkTrim1))
    TrimToCorner(*engine.objFirstLine, end1, k.A2, k.B2, k.X, SideBySign(engine.dblLineSide2));
  if (Ticked(C().chkTrim2))
    TrimToCorner(*engine.objSecondLine, end2, k.A1, k.B1, k.X, SideBySign(engine.dblLineSide1));
  modDrawing::EndCommand();
}

void PlaceFillet() {
  const modDynamics::Corner k = modDynamics::PickedCorner();
  // The radius and sides of this click's point (or the typed radius), never a stale one.
  modDynamics::FilletValues(k, {engine.dblCursorX, engine.dblCursorY, 0});
  const double r = engine.dblFilletRadius;
  if (!(r > 0)) {
    modDrawing::EndCommand();
    return;
  }
  const modDynamics::Tangency t = modDynamics::OffsetConstruction(k, r, engine.dblLineSide1, engine.dblLineSide2);
  if (!modDynamics::FilletDrawable(t, r)) {
    storeEntity::Refuse({kParallel, kFillet.size});  // another point may give one
    return;
  }
  // A radius too small to tell the tangent points from the corner gives no fillet the lines
  // can be trimmed to: the size is asked again, as for a size that gives none.
  if (!modDynamics::FilletResolvable(t)) {
    storeEntity::Refuse({kFillet.size});
    return;
  }
  auto arc = std::make_shared<clsDrgEntity>();
  arc->intEntityType = entArc;
  arc->dblP1X = t.Z[0], arc->dblP1Y = t.Z[1];
  Point start, end;
  modDynamics::ArcEnds(t, start, end);
  arc->dblP2X = start[0], arc->dblP2Y = start[1];
  arc->dblP3X = end[0], arc->dblP3Y = end[1];
  FinishCorner(arc, k, t.T1, t.T2);
}

void PlaceChamfer() {
  const Point c{engine.dblCursorX, engine.dblCursorY, 0};
  // The sizes of this click's point (or the typed ones), never a stale preview's. A size so
  // far that the geometry routines overflow gives ends the canvas cannot draw: refused as
  // such, without their boxes.
  modDynamics::ChamferSize size;
  {
    const modCalcs::NestedTraps held;
    size = modDynamics::ChamferValues(c);
    if (held.Failed()) size.drawable = false;
  }
  if (!size.drawable) {
    storeEntity::Refuse({kParallel, engine.intCommandStep == 2 ? kChamfer.size : kSecondSize});
    return;
  }
  if (!size.resolvable) {
    storeEntity::Refuse({engine.intCommandStep == 2 ? kChamfer.size : kSecondSize});
    return;
  }
  if (engine.intCommandStep == 2) {
    storeEntity::Prompt(kSecondSize);
    engine.intCommandStep = 3;
    return;
  }
  const modDynamics::Corner k = modDynamics::PickedCorner();
  if (modCalcs::IsNearlyEqual(QelDist(engine.varCmdPoint1, engine.varCmdPoint2), 0, 0.000001)) {
    modDrawing::EndCommand();  // a chamfer of no length: nothing made or changed
    return;
  }
  auto line = std::make_shared<clsDrgEntity>();
  line->intEntityType = entLine;
  line->dblP1X = engine.varCmdPoint1[0], line->dblP1Y = engine.varCmdPoint1[1];
  line->dblP2X = engine.varCmdPoint2[0], line->dblP2Y = engine.varCmdPoint2[1];
  // Each line is cut at the end that lies on it.
  Point f{0, 0, 0};
  modCalcs::QelPerp(k.A1, k.B1, engine.varCmdPoint2, f);
  if (modCalcs::IsNearlyEqual(QelDist(engine.varCmdPoint2, f), 0, 0.00001))
    std::swap(engine.varCmdPoint1, engine.varCmdPoint2);
  FinishCorner(line, k, engine.varCmdPoint1, engine.varCmdPoint2);
}

void CornerStep(commandSteps::EntityIds& colEntities, const CornerPrompts& p, void (*place)()) {
  C().picDrawing->ClearSelection();
  if (engine.intCommandStep < 2)
    PickLine(colEntities, p);
  else
    place();
}

}  // namespace

void Fillet(commandSteps::EntityIds& colEntities) { CornerStep(colEntities, kFillet, PlaceFillet); }

void Chamfer(commandSteps::EntityIds& colEntities) { CornerStep(colEntities, kChamfer, PlaceChamfer); }

}  // namespace modDrawingModify
