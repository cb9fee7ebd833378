/*
 * Carries a finished entity from the engine into the drawing. A completion can take it with
 * TakeAndEnd, and Store then records it before showing it, so the document holds the entity by the
 * time the canvas draws it. The controls, the document and the entity under construction are
 * looked up on each call, not kept here.
 */
#include "commands/storeEntity.h"

#include "platform/ui/trap.h"

#include "bars/ctlColourCombo.h"
#include "bars/ctlPromptArea.h"
#include "bars/ctlStyleCombo.h"
#include "canvas/ctlDrawing.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "engine/modStringTable.h"
#include "model/clsJobData.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"

namespace storeEntity {

const mainControls::Controls& C() { return mainControls::Get(); }

clsJobData& Document() {
  if (!modDrawing::objJobData) platform::Raise(platform::ErrNo::ObjectNotSet);
  return *modDrawing::objJobData;
}

void Prompt(int index) { C().ctlPromptArea->AddLine(modStringTable::strStringTable.at(static_cast<size_t>(index))); }

void Refuse(std::initializer_list<int> prompts) {
  dialogs::Beep();
  for (int index : prompts) Prompt(index);
}

// The list positions are stored unconverted, so reordering a picker's entries would change what
// the stored numbers mean.
void PickersStyle(clsDrgEntity& e, bool withStyle) {
  e.intColour = C().cmbColour->ListIndex();
  if (withStyle) e.intLineStyle = C().cmbStyle->ListIndex();
}

EntityRef PickedOne(const commandSteps::EntityIds& colEntities) {
  if (!colEntities || colEntities->Count() != 1) return nullptr;
  return Document().colDrgEntitys.Item(EntityKey(colEntities->Item(1)));
}

EntityRef NewEntity() {
  if (!modDrawing::engine.objNewEntity) platform::Raise(platform::ErrNo::ObjectNotSet);
  return modDrawing::engine.objNewEntity;
}

EntityRef TakeAndEnd() {
  // The reference is taken before EndCommand, so the entity lives on even if ending the command
  // lets go of it.
  EntityRef entity = NewEntity();
  modDrawing::EndCommand();
  return entity;
}

void Record(const EntityRef& entity) {
  clsJobData& job = Document();
  job.colDrgEntitys.Add(entity, entity->Key());
  // The step is opened before the record is added, so that one Undo takes out this entity alone.
  job.StartNewUndoCollection();
  job.AddUndoEntity(*entity, undoAdded);
  modDrawing::blnDrawingChanged = true;
}

void Show(const EntityRef& entity) {
  ctlDrawing& canvas = *C().picDrawing;
  // An entity too far to draw says so once, not once for each routine its drawing meets.
  platform::TrapBatch batch;
  entity->DrawMeDrawing(canvas, 0.0, 0.0, 1.0, false, false);
  canvas.DrawEntity(entity->lngDrawnID);
}

void Store(const EntityRef& entity) {
  Record(entity);
  Show(entity);
}

}  // namespace storeEntity
