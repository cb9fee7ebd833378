// The undo and redo log: steps of records, each record a snapshot standing for an entity.
#include "model/clsJobData.h"
#include "model/documentControls.h"

namespace {

// A record of objDrgEntity with the status; deleted and changed entities are copied whole.
EntityRef Record(const clsDrgEntity& objDrgEntity, int32_t status) {
  EntityRef record = clsDrgEntity::NewStandIn(objDrgEntity.lngDrawnID);
  record->intUndoStatus = status;
  if (status == undoDeleted || status == undoChanged) record->CopyFrom(objDrgEntity);
  return record;
}

}  // namespace

void clsJobData::StartNewUndoCollection() {
  colUndoEntitys.Add(UndoStep{});
  documentControls::EnableUndo(true);
  colRedoEntitys = platform::Collection<UndoStep>{};
  documentControls::EnableRedo(false);
}

void clsJobData::AddUndoEntity(const clsDrgEntity& objDrgEntity, int32_t intUndoStatus) {
  EntityRef record = Record(objDrgEntity, intUndoStatus);
  if (colUndoEntitys.Count() == 0) StartNewUndoCollection();
  colUndoEntitys.Item(colUndoEntitys.Count()).Add(std::move(record));
}

void clsJobData::AddDeletedEntity(EntityRef entity) {
  // A symbol's sub-entities keep the extents they drew: it is copied.
  if (entity.use_count() != 1 || entity->colSubEntities.Count() != 0) {
    AddUndoEntity(*entity, undoDeleted);
    return;
  }
  if (colUndoEntitys.Count() == 0) StartNewUndoCollection();
  UndoStep& step = colUndoEntitys.Item(colUndoEntitys.Count());
  clsDrgEntity& record = *entity;
  record.dblLeftExtent = record.dblRightExtent = record.dblBottomExtent = record.dblTopExtent = 0;
  record.intUndoStatus = undoDeleted;
  step.Add(std::move(entity));
}

void clsJobData::StartNewRedoCollection() {
  colRedoEntitys.Add(UndoStep{});
  documentControls::EnableRedo(true);
}

void clsJobData::AddRedoEntity(const clsDrgEntity& objDrgEntity, int32_t intRedoStatus) {
  EntityRef record = Record(objDrgEntity, intRedoStatus);
  if (colRedoEntitys.Count() == 0) StartNewRedoCollection();
  colRedoEntitys.Item(colRedoEntitys.Count()).Add(std::move(record));
}
