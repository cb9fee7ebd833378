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

// A deleted entity that nothing else holds, without sub-entities (a symbol's keep the extents
// they drew), made its own record: its extents cleared, so it equals the copy a record would
// be. False, and the entity untouched, otherwise.
bool OwnRecord(const EntityRef& entity) {
  if (entity.use_count() != 1 || entity->colSubEntities.Count() != 0) return false;
  clsDrgEntity& record = *entity;
  record.dblLeftExtent = record.dblRightExtent = record.dblBottomExtent = record.dblTopExtent = 0;
  record.intUndoStatus = undoDeleted;
  return true;
}

// The deleted entity into the last step of log (start opens one where there is none), as
// itself where OwnRecord allows, else copied by add.
template <class Start, class Add>
void AddDeleted(platform::Collection<UndoStep>& log, EntityRef entity, Start&& start, Add&& add) {
  if (!OwnRecord(entity)) {
    add(*entity);
    return;
  }
  if (log.Count() == 0) start();
  log.Item(log.Count()).Add(std::move(entity));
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
  AddDeleted(colUndoEntitys, std::move(entity), [this] { StartNewUndoCollection(); },
             [this](const clsDrgEntity& e) { AddUndoEntity(e, undoDeleted); });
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

void clsJobData::AddDeletedEntities(std::vector<EntityRef>& entities, bool onRedo) {
  if (entities.empty()) return;
  platform::Collection<UndoStep>& log = onRedo ? colRedoEntitys : colUndoEntitys;
  if (log.Count() == 0) {
    if (onRedo)
      StartNewRedoCollection();
    else
      StartNewUndoCollection();
  }
  UndoStep& step = log.Item(log.Count());
  // Each entity is read from memory a few ahead of its turn: a large delete's are far from
  // the cache.
  constexpr size_t kAhead = 8;
  for (size_t i = 0; i < entities.size(); ++i) {
    if (i + kAhead < entities.size()) __builtin_prefetch(entities[i + kAhead].get(), 1);
    EntityRef& e = entities[i];
    step.Add(OwnRecord(e) ? std::move(e) : Record(*e, undoDeleted));
  }
}
