#pragma once
// Entities taken out of a collection keyed by id, for a removal of many at once.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "model/clsDrgEntity.h"

namespace model {

// The entities whose ids `goes` picks, taken out of entities in order (their ids into
// goneIds where given); the others stay in order under their keys. One pass finds those that
// go; when that is every entity, they are moved out and the collection emptied, else the
// collection is rebuilt from those that stay. Nothing changes on an exception.
template <class Goes>
std::vector<EntityRef> TakeEntities(EntityCollection& entities, Goes&& goes, std::vector<std::int32_t>* goneIds = nullptr) {
  // Each id is asked for a few entities ahead of its turn: a large drawing is far from the cache.
  constexpr std::size_t kAhead = 8;
  auto ahead = entities.begin();
  for (std::size_t k = 0; k < kAhead && ahead != entities.end(); ++k) ++ahead;
  std::vector<std::int32_t> ids;
  for (const EntityRef& e : entities) {
    if (ahead != entities.end()) __builtin_prefetch(&(ahead++)->get()->lngDrawnID);
    if (goes(e->lngDrawnID)) ids.push_back(e->lngDrawnID);
  }
  std::vector<EntityRef> gone;
  if (!ids.empty()) {
    gone.reserve(ids.size());
    if (ids.size() == static_cast<std::size_t>(entities.Count())) {
      for (EntityRef& e : entities) gone.push_back(std::move(e));
      entities = EntityCollection{};
    } else {
      EntityCollection kept;
      kept.Reserve(static_cast<std::size_t>(entities.Count()) - ids.size());
      for (const EntityRef& e : entities) {
        if (goes(e->lngDrawnID))
          gone.push_back(e);
        else
          kept.Add(e, EntityKey(e->lngDrawnID));
      }
      entities = std::move(kept);
    }
  }
  if (goneIds != nullptr) *goneIds = std::move(ids);
  return gone;
}

}  // namespace model
