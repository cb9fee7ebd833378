// The draw command completions. Storing is the same four steps for every entity: into the
// document, an undo step of its own, drawn into the canvas's main list, shown.
#include "commands/modDrawingModify.h"

#include "bars/ctlColourCombo.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlPromptArea.h"
#include "bars/ctlStyleCombo.h"
#include "canvas/ctlDrawing.h"
#include "commands/storeEntity.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"

namespace modDrawingModify {

using modDrawing::engine;
using storeEntity::C;

namespace {

// The next point's prompt, with the coordinate bar's locks cleared.
void PromptNext(int index) {
  storeEntity::Prompt(index);
  C().ctlCoordinateBar->UnlockValues();
}

}  // namespace

// The chain doesn't end here: the finished segment is stored and a new line starting at its end
// takes its place in engine.objNewEntity, so the next point completes that one in the same way.
void PlaceLine() {
  const EntityRef segment = storeEntity::NewEntity();
  ctlDrawing& canvas = *C().picDrawing;
  // Only the first segment sets the chain's start; the step count rises with each segment, so
  // later ones leave it alone.
  if (engine.intCommandStep == 1) {
    engine.dblChainStartX = segment->dblP1X;
    engine.dblChainStartY = segment->dblP1Y;
  }
  ++engine.intCommandStep;
  canvas.DrawDynamic(false);
  engine.dblBasePointX = segment->dblP2X;
  engine.dblBasePointY = segment->dblP2Y;
  // The style is read at the completing point, so a picker changed since the segment began still
  // applies to it.
  storeEntity::PickersStyle(*segment);
  storeEntity::Record(segment);
  auto next = std::make_shared<clsDrgEntity>();
  next->intEntityType = modDrawing::cmdLine;
  storeEntity::PickersStyle(*next);
  next->dblP1X = engine.dblBasePointX;
  next->dblP1Y = engine.dblBasePointY;
  // From here the engine holds the new line, and the local segment reference is what Show still
  // uses below.
  engine.objNewEntity = next;
  canvas.DrawDynamic(true);
  PromptNext(18);
  storeEntity::Show(segment);
}

void PlaceCircle() {
  const EntityRef circle = storeEntity::TakeAndEnd();
  circle->intEntityType = entArc;
  storeEntity::PickersStyle(*circle);
  // An arc whose end P3 equals its start P2 is a full circle: centre (0,0) with P2 at (5,0) gets
  // P3 (5,0).
  circle->dblP3X = circle->dblP2X;
  circle->dblP3Y = circle->dblP2Y;
  storeEntity::Store(circle);
}

void PlaceArc(double x, double y) {
  // The first call only fixes the type and moves to step 2; the entity stays under construction
  // until the second call supplies P3.
  if (engine.intCommandStep == 1) {
    storeEntity::NewEntity()->intEntityType = entArc;
    engine.intCommandStep = 2;
    PromptNext(4);
    return;
  }
  const EntityRef arc = storeEntity::TakeAndEnd();
  arc->dblP3X = x;
  arc->dblP3Y = y;
  storeEntity::PickersStyle(*arc);
  storeEntity::Store(arc);
}

void PlaceEllipse(double x, double y) {
  if (engine.intCommandStep == 1) {
    storeEntity::NewEntity();
    engine.intCommandStep = 2;
    PromptNext(4);
    return;
  }
  // Taken before the command ends, so the points gathered so far survive; only P5 is still to be
  // filled in.
  const EntityRef ellipse = storeEntity::TakeAndEnd();
  ellipse->dblP5X = x;
  ellipse->dblP5Y = y;
  storeEntity::PickersStyle(*ellipse);
  storeEntity::Store(ellipse);
}

void PlaceRectangle() {
  // The template is a copy outside the id sequence: the entity under construction gives
  // its id back when the command ends, so the four sides take it and the next three.
  clsDrgEntity corners = clsDrgEntity::Scratch();
  {
    // This reference ends with the block, so nothing here still holds the entity when EndCommand
    // runs.
    const EntityRef held = storeEntity::NewEntity();
    held->intEntityType = entLine;
    storeEntity::PickersStyle(*held);
    corners.CopyFrom(*held);
  }
  modDrawing::EndCommand();
  const double x1 = corners.dblP1X, y1 = corners.dblP1Y, x2 = corners.dblP2X, y2 = corners.dblP2Y;
  const auto side = [&](auto&& change) {
    auto line = std::make_shared<clsDrgEntity>();
    line->CopyFrom(corners);
    change(*line);
    storeEntity::Store(line);
  };
  // Each side changes one coordinate of the diagonal. For corners (0,0) and (4,3) they run
  // (0,0)-(4,0), (4,0)-(4,3), (0,0)-(0,3) and (0,3)-(4,3).
  side([&](clsDrgEntity& l) { l.dblP2Y = y1; });
  side([&](clsDrgEntity& l) { l.dblP1X = x2; });
  side([&](clsDrgEntity& l) { l.dblP2X = x1; });
  side([&](clsDrgEntity& l) { l.dblP1Y = y2; });
}

void PlaceImage(double x1, double y1, double x2, double y2) {
  modDrawing::EndCommand();
  auto image = std::make_shared<clsDrgEntity>();
  image->intEntityType = entImage;
  storeEntity::PickersStyle(*image, false);
  image->dblP1X = x1;
  image->dblP1Y = y1;
  image->dblP2X = x2;
  image->dblP2Y = y2;
  // Read after EndCommand, so ending the command must leave the chosen file name in place.
  image->strFilename = engine.strImageFilename;
  storeEntity::Store(image);
}

void PlaceArrow() {
  const EntityRef arrow = storeEntity::TakeAndEnd();
  storeEntity::PickersStyle(*arrow, false);
  storeEntity::Store(arrow);
}

void PlaceText() {
  const EntityRef text = storeEntity::TakeAndEnd();
  storeEntity::PickersStyle(*text);
  // The position comes from the engine's cursor after the command has ended, so EndCommand must
  // not move it.
  text->dblP1X = engine.dblCursorX;
  text->dblP1Y = engine.dblCursorY;
  storeEntity::Store(text);
}

}  // namespace modDrawingModify
