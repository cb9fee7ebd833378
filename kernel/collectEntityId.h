#pragma once
// The callback through which the canvas collects the entity ids of a display list's
// selection set: handed to IterateHash with the address of a collection.
#include <cstdint>

#include "platform/Collection.h"

namespace modMisc {

using EntityIdCollection = platform::Collection<int32_t>;

// Appends lngID, without a key, to the EntityIdCollection at address lngData; always 0.
// The collection is only used for the call. A data word of 0 adds nothing.
int32_t CollectEntityID(std::intptr_t lngData, int32_t lngID);

}  // namespace modMisc
