// Undo and Redo: the top step of one stack is replayed onto the document and its inverse
// pushed onto the other stack, in two passes (its records, then the document's entities).
#include <algorithm>
#include <future>
#include <system_error>
#include <string>
#include <utility>
#include <vector>

#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
#include "commands/modMenuCommands.h"
#include "commands/storeEntity.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "engine/redrawScope.h"
#include "model/clsJobData.h"
#include "model/documentControls.h"
#include "model/takeEntities.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"

namespace modMenuCommands {
namespace {

enum class Way { Undo, Redo };

// What a replay changed, for the canvas.
struct Changes {
  std::vector<EntityRef> added;    // re-created, at the end of the drawing order
  std::vector<EntityRef> changed;  // restored in place
  std::vector<int32_t> removed;
};

// Refuses a step that does not fit the document before anything changes: a changed
// entity that is missing, or a deleted one whose id is in use. The ids are looked up a
// batch at a time (a large step's probes overlap), or, for a step that is not few (whose
// replay goes over the whole drawing anyway), marked off in one pass over the drawing; an
// added entity's record needs none.
void Check(const UndoStep& step, const EntityCollection& entities, bool few) {
  std::vector<const clsDrgEntity*> records;
  for (const EntityRef& r : step)
    if (r->intUndoStatus == undoChanged || r->intUndoStatus == undoDeleted) records.push_back(r.get());
  const auto fits = [](int32_t status, bool found) {
    if ((status == undoChanged && !found) || (status == undoDeleted && found))
      platform::Raise(platform::ErrNo::InvalidProcedureCall);
  };
  if (few) {
    entities.LookupEach(
        records.size(), [&](size_t i) { return EntityKey(records[i]->lngDrawnID); },
        [&](size_t i, const EntityRef* found) { fits(records[i]->intUndoStatus, found != nullptr); });
    return;
  }
  if (records.empty()) return;
  int32_t last = 0;
  for (const clsDrgEntity* r : records) last = std::max(last, r->lngDrawnID);
  std::vector<bool> inUse(static_cast<size_t>(last) + 1, false);
  for (const EntityRef& e : entities)
    if (e->lngDrawnID >= 0 && e->lngDrawnID <= last) inUse[static_cast<size_t>(e->lngDrawnID)] = true;
  for (const clsDrgEntity* r : records)
    fits(r->intUndoStatus, r->lngDrawnID >= 0 && inUse[static_cast<size_t>(r->lngDrawnID)]);
}

// The keys of entities, each made as it is read.
struct KeysOf {
  const std::vector<EntityRef>& entities;
  size_t size() const { return entities.size(); }
  std::string operator[](size_t i) const { return entities[i]->Key(); }
  const KeysOf& begin() const { return *this; }
};

// The entity a deleted record brings back under its own id (which takes none from the
// counter): the record itself when nothing else holds it, since its step is dropped after
// the replay (its status is put right then), else a copy.
EntityRef Restored(const EntityRef& record) {
  if (record.use_count() == 1) return record;
  EntityRef e = clsDrgEntity::NewStandIn(record->lngDrawnID);
  e->CopyFrom(*record);
  return e;
}

// The entities whose ids are marked leave the document, each recorded (deleted) in drawing
// order: one removal per id in the order of the marks, each copied by inverse (few), or all
// taken out at once, after which the entities are given back, to go onto the log as a
// Delete's do (each that nothing else holds as its own record).
template <class Inverse>
std::vector<EntityRef> RemoveMarked(clsJobData& job, const std::vector<int32_t>& ids, bool few, Inverse&& inverse,
                                    Changes& changes) {
  EntityCollection& entities = job.colDrgEntitys;
  if (few) {
    for (const int32_t id : ids) {
      const std::string key = EntityKey(id);
      if (!entities.Exists(key)) continue;
      inverse(*entities.Item(key), undoDeleted);
      entities.Remove(key);
      changes.removed.push_back(id);
    }
    return {};
  }
  const int32_t last = modDrawing::lngNextDrawnID;
  std::vector<bool> marks(static_cast<size_t>(std::max(last, 0)) + 1, false);
  for (const int32_t id : ids)
    if (id >= 1 && id <= last) marks[static_cast<size_t>(id)] = true;
  const auto marked = [&](int32_t id) { return id >= 1 && id <= last && marks[static_cast<size_t>(id)]; };
  return model::TakeEntities(entities, marked, &changes.removed);
}

// The records of the entities a step brings back, each holding only its id: a large step's
// are made on another thread while the drawing is changed and shown again (most of their
// time is the first touch of fresh memory), a small one's when they are taken.
std::future<std::vector<EntityRef>> AddedRecords(std::vector<int32_t> ids, bool aside) {
  if (ids.empty()) {
    aside = false;
  } else {
    clsDrgEntity::RaiseAtCounterTop();  // as the making of each record would
  }
  auto make = [ids = std::move(ids)] {
    std::vector<EntityRef> records;
    records.reserve(ids.size());
    for (const int32_t id : ids) records.push_back(clsJobData::AddedRecord(id));
    return records;
  };
  if (aside) {
    try {
      return std::async(std::launch::async, make);
    } catch (const std::system_error&) {
      // no thread to be had: made when taken
    }
  }
  return std::async(std::launch::deferred, std::move(make));
}

// Few changes are rubbed off and drawn again one by one; otherwise the whole display is
// rebuilt from the document.
void ShowChanges(const Changes& changes, bool few, long drawing, const std::vector<EntityRef>& gone) {
  if (!few) {
    // A step that empties the drawing keeps its display aside; one that brings every entity
    // back into an empty drawing may take that display back.
    if (drawing == 0)
      modDrawing::RedrawAllEmptied(gone);
    else if (changes.removed.empty() && changes.changed.empty() && size_t(drawing) == changes.added.size())
      modDrawing::RedrawAllRestored();
    else
      modDrawing::RedrawAll();
    return;
  }
  ctlDrawing& canvas = *storeEntity::C().picDrawing;
  for (const int32_t id : changes.removed) canvas.EraseEntity(id);
  for (const EntityRef& e : changes.changed) canvas.EraseEntity(e->lngDrawnID);
  for (const auto* list : {&changes.changed, &changes.added})
    for (const EntityRef& e : *list) {
      e->DrawMeDrawing(canvas, 0.0, 0.0, 1.0, false, false);
      canvas.DrawEntity(e->lngDrawnID);
    }
}

// Entities brought back that lie beyond the reach of the sheet (one changed since they
// went) are kept whole and not drawn; one box tells how many, as opening a drawing does.
void TellBeyondReach(const Changes& changes) {
  const ctlDrawing& canvas = *storeEntity::C().picDrawing;
  int beyond = 0;
  for (const auto* list : {&changes.added, &changes.changed})
    for (const EntityRef& e : *list)
      if (!canvas.Drawable(canvas::Extents{e->dblLeftExtent, e->dblRightExtent, e->dblBottomExtent, e->dblTopExtent}))
        ++beyond;
  if (beyond > 0)
    dialogs::MsgBox(modDrawing::NotDrawnText(beyond, 0, beyond), dialogs::OkOnly | dialogs::Exclamation);
}

void Replay(Way way) {
  modDrawing::CancelCommand();
  clsJobData& job = storeEntity::Document();
  platform::Collection<UndoStep>& from = way == Way::Undo ? job.colUndoEntitys : job.colRedoEntitys;
  if (from.Count() == 0) {
    dialogs::Beep();
    return;
  }
  storeEntity::C().picDrawing->ClearSelection();
  const UndoStep& step = from.Item(from.Count());
  // Few records are replayed entity by entity on the canvas and in the collection; more
  // rebuild both.
  const bool few = redrawScope::FewChanges(step.Count(), job.colDrgEntitys.Count());
  Check(step, job.colDrgEntitys, few);

  // The inverse step: Redo appends it to the undo stack itself, since opening a step the
  // usual way would empty the redo stack being replayed.
  if (way == Way::Undo) {
    job.StartNewRedoCollection();
  } else {
    job.colUndoEntitys.Add(UndoStep{});
    documentControls::EnableUndo(true);
  }
  // The inverse records in the step's order; those of the entities brought back come from
  // AddedRecords into their places (empty till then).
  std::vector<EntityRef> inverses;
  inverses.reserve(static_cast<size_t>(step.Count()));
  const auto inverse = [&](const clsDrgEntity& e, int32_t status) {
    inverses.push_back(clsJobData::UndoRecord(e, status));
  };

  Changes changes;
  std::vector<int32_t> marked;
  std::vector<int32_t> restoredIds;
  // The entities brought back go to the end of the document together, in the step's order
  // (nothing else is added meanwhile), under their keys.
  changes.added.reserve(static_cast<size_t>(step.Count()));
  for (const EntityRef& r : step)
    if (r->intUndoStatus == undoDeleted) restoredIds.push_back(r->lngDrawnID);
  std::future<std::vector<EntityRef>> added = AddedRecords(std::move(restoredIds), !few);
  for (const EntityRef& r : step) {
    switch (r->intUndoStatus) {
      case undoAdded:
        marked.push_back(r->lngDrawnID);
        break;
      case undoDeleted:
        changes.added.push_back(Restored(r));
        inverses.emplace_back();
        break;
      case undoChanged: {
        const EntityRef& e = job.colDrgEntitys.Item(EntityKey(r->lngDrawnID));
        inverse(*e, undoChanged);
        e->CopyFrom(*r);
        changes.changed.push_back(e);
        break;
      }
      default:
        break;
    }
  }
  if (!changes.added.empty()) job.colDrgEntitys.AddAll(std::as_const(changes.added), KeysOf{changes.added});
  std::vector<EntityRef> gone;
  if (!marked.empty()) gone = RemoveMarked(job, marked, few, inverse, changes);

  for (const EntityRef& e : changes.added) e->intUndoStatus = 0;
  // The step replayed goes once the drawing is shown: its records are many.
  const UndoStep replayed = std::move(from.Item(from.Count()));
  from.Remove(from.Count());
  if (from.Count() == 0) {
    if (way == Way::Undo)
      documentControls::EnableUndo(false);
    else
      documentControls::EnableRedo(false);
  }
  modDrawing::blnDrawingChanged = true;
  ShowChanges(changes, few, job.colDrgEntitys.Count(), gone);

  std::vector<EntityRef> made = added.get();
  auto next = made.begin();
  for (EntityRef& r : inverses)
    if (!r) r = std::move(*next++);
  const bool onRedo = way == Way::Undo;
  job.AddRecords(inverses, onRedo);
  job.AddDeletedEntities(gone, onRedo);
  // Told once the logs are whole again.
  TellBeyondReach(changes);
}

}  // namespace

void Undo() { Replay(Way::Undo); }

void Redo() { Replay(Way::Redo); }

}  // namespace modMenuCommands
