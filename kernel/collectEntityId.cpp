/*
 * Gathers ids through a collection pointer carried as an integer.
 */
#include "kernel/collectEntityId.h"

namespace modMisc {

int32_t CollectEntityID(std::intptr_t lngData, int32_t lngID) {
  // A nonzero lngData must address a live EntityIdCollection.
  if (auto* ids = reinterpret_cast<EntityIdCollection*>(lngData)) ids->Add(lngID);
  return 0;
}

}  // namespace modMisc
