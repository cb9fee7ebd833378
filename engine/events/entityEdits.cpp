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
  return entities.Exists(key) ? entities.Item(key) : nullptr;
}

}  // namespace entityEdits
