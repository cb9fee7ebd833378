// Offset: the pick makes the copy the preview draws; the point moves the copy to the
// offset through that point and stores it.
#include "bars/ctlDistanceBar.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingModify.h"
#include "commands/storeEntity.h"
#include "engine/engineState.h"
#include "entitydraw/placeable.h"
#include "previews/offsetPreview.h"

namespace modDrawingModify {

namespace {

using modDrawing::engine;
using storeEntity::C;

void PickToOffset(const commandSteps::EntityIds& colEntities) {
  const EntityRef picked = storeEntity::PickedOne(colEntities);
  if (!picked) return;
  switch (picked->intEntityType) {
    case entArc:
    case entCircle:
    case entLine:
    case entEllipse:
      break;
    default:
      storeEntity::Refuse({82, 61});
      return;
  }
  ctlDistanceBar& bar = *C().ctlDistanceBar;
  bar.setVisible(true);
  bar.UnitEntry(bar.UnitEntry());  // the bar's mode-change event sets the snap flags
  auto copy = std::make_shared<clsDrgEntity>();
  copy->CopyFrom(*picked);
  engine.objNewEntity = copy;
  C().picDrawing->SurpessDynLine(true);
  C().picDrawing->DrawDynamic(true);
  storeEntity::Prompt(63);
  engine.intCommandStep = 1;
}

void PlaceOffset() {
  const EntityRef copy = storeEntity::NewEntity();
  const Point q{engine.dblCursorX, engine.dblCursorY, 0};
  // The distance of this point (or the typed one), not what the last mouse move left.
  engine.dblOffsetDist = modDynamics::OffsetDistance(*copy, q);
  // Worked out on a copy: the picked entity's copy stays the preview's base until it is placed.
  clsDrgEntity placed = clsDrgEntity::Scratch();
  placed.CopyFrom(*copy);
  if (!modDynamics::ApplyOffset(placed, q, engine.dblOffsetDist)) {
    storeEntity::Refuse({63});  // no radius or axis would be left: give another point
    return;
  }
  if (!placeable::Entity(*C().picDrawing, placed)) {
    placeable::Refuse("OffsetEntity");
    storeEntity::Prompt(63);
    return;
  }
  copy->CopyFrom(placed);
  storeEntity::PickersStyle(*copy);
  storeEntity::Store(storeEntity::TakeAndEnd());
}

}  // namespace

void OffsetEntity(commandSteps::EntityIds& colEntities) {
  C().picDrawing->ClearSelection();
  if (engine.intCommandStep == 0)
    PickToOffset(colEntities);
  else
    PlaceOffset();
}

}  // namespace modDrawingModify
