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

// A step's records are unkeyed.
void Reserve(UndoStep& step, size_t more) { step.Reserve(static_cast<size_t>(step.Count()) + more, false); }

// The record of a deleted entity: the entity itself when nothing else holds it and it has no
// sub-entities (a symbol's keep the extents they drew), its extents cleared so that it equals
// the copy a record would be; else a copy (the entity left as it was).
EntityRef DeletedRecord(EntityRef& entity) {
  if (entity.use_count() != 1 || entity->colSubEntities.Count() != 0) return Record(*entity, undoDeleted);
  clsDrgEntity& record = *entity;
  record.dblLeftExtent = record.dblRightExtent = record.dblBottomExtent = record.dblTopExtent = 0;
  record.intUndoStatus = undoDeleted;
  return std::move(entity);
}

// The last step of the undo log (or, onRedo, the redo log), one opened where there is none.
UndoStep& LastStep(clsJobData& job, bool onRedo) {
  platform::Collection<UndoStep>& log = onRedo ? job.colRedoEntitys : job.colUndoEntitys;
  if (log.Count() == 0) {
    if (onRedo)
      job.StartNewRedoCollection();
    else
      job.StartNewUndoCollection();
  }
  return log.Item(log.Count());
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
  LastStep(*this, false).Add(std::move(record));
}

void clsJobData::AddDeletedEntity(EntityRef entity) {
  EntityRef record = DeletedRecord(entity);
  LastStep(*this, false).Add(std::move(record));
}

void clsJobData::StartNewRedoCollection() {
  colRedoEntitys.Add(UndoStep{});
  documentControls::EnableRedo(true);
}

void clsJobData::AddRedoEntity(const clsDrgEntity& objDrgEntity, int32_t intRedoStatus) {
  EntityRef record = Record(objDrgEntity, intRedoStatus);
  LastStep(*this, true).Add(std::move(record));
}

void clsJobData::AddDeletedEntities(std::vector<EntityRef>& entities, bool onRedo) {
  if (entities.empty()) return;
  UndoStep& step = LastStep(*this, onRedo);
  Reserve(step, entities.size());
  // Each entity is read from memory a few ahead of its turn: a large delete's are far from
  // the cache.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < entities.size(); ++i) {
    if (i + kAhead < entities.size()) __builtin_prefetch(entities[i + kAhead].get(), 1);
    step.Add(DeletedRecord(entities[i]));
  }
}

EntityRef clsJobData::UndoRecord(const clsDrgEntity& objDrgEntity, int32_t intUndoStatus) {
  return Record(objDrgEntity, intUndoStatus);
}

EntityRef clsJobData::AddedRecord(int32_t lngDrawnID) {
  EntityRef record = clsDrgEntity::StandInOf(lngDrawnID);
  record->intUndoStatus = undoAdded;
  return record;
}

void clsJobData::AddRecords(std::vector<EntityRef>& records, bool onRedo) {
  if (records.empty()) return;
  UndoStep& step = LastStep(*this, onRedo);
  Reserve(step, records.size());
  for (EntityRef& r : records) step.Add(std::move(r));
}
