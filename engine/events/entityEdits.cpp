/*
 * Gives edits made outside a command their way into the open document: lookup and copying both go
 * through Document(), so either raises when no drawing is open.
 */
#include "engine/events/entityEdits.h"

#include "platform/Error.h"

namespace entityEdits {

clsJobData& Document() {
  if (!modDrawing::objJobData) platform::Raise(platform::ErrNo::ObjectNotSet);
  return *modDrawing::objJobData;
}

EntityRef Find(int32_t lngDrawnID) {
  const EntityCollection& entities = Document().colDrgEntitys;
  const std::string key = EntityKey(lngDrawnID);
  // Exists is asked first, so an unknown id gives null and never reaches Item.
  return entities.Exists(key) ? entities.Item(key) : nullptr;
}

std::shared_ptr<EntityCollection> AddCopies(const EntityCollection& set) {
  clsJobData& doc = Document();
  auto copies = std::make_shared<EntityCollection>();
  for (const EntityRef& e : set) {
    auto twin = std::make_shared<clsDrgEntity>();
    twin->CopyFrom(*e);
    copies->Add(twin);
    // The same twin goes into both collections, not a second copy; the caller opens the undo step
    // beforehand, since none is started here.
    doc.colDrgEntitys.Add(twin, twin->Key());
    doc.AddUndoEntity(*twin, undoAdded);
  }
  return copies;
}

}  // namespace entityEdits
