/*
 * Keeps grips in parallel arrays by registration place, each entity's places linked into a chain
 * found by its id. Add appends and extends the chain, and records in side maps only what the place
 * does not imply: an odd id, a gap, a look past the table's room. Removal marks places dead
 * without moving the others, so places stay valid until CompactIfSparse re-adds the live grips to
 * a fresh store. Reading walks the places or the chains and builds records from these pieces.
 */
#include "canvas/gripStore.h"

#include <algorithm>
#include <utility>

#include "canvas/idTable.h"

namespace canvas {

namespace {
// Ids below this, or below twice the number of grips, index a table (drawings number
// their entities from 1 up); the others a map.
constexpr std::size_t kDenseFloor = 1 << 16;
}  // namespace

void GripStore::const_iterator::Skip() {
  while (at_ < store_->points_.size() && store_->looks_[at_] == kGone) ++at_;
}

GripStore::const_iterator GripStore::begin() const {
  if (live_ == 0) return end();
  return {this, 0, std::make_shared<const std::vector<std::int32_t>>(Owners())};
}

const GripStore::Chain* GripStore::Find(std::int32_t id) const {
  if (id >= 0 && std::size_t(id) < dense_.size()) return &dense_[std::size_t(id)];
  const auto it = sparse_.find(id);
  return it == sparse_.end() ? nullptr : &it->second;
}

// Large or negative ids go to the map. The limit grows with the store: id 70000 is over the floor
// of 65536 and stays in the map at least until more than 35000 places exist. The reference lasts
// only until the next Make, which may reallocate the table.
GripStore::Chain& GripStore::Make(std::int32_t id) {
  if (id >= 0 && std::size_t(id) < dense_.size()) return dense_[std::size_t(id)];
  const std::size_t limit = std::max(kDenseFloor, 2 * points_.size());
  if (id < 0 || std::size_t(id) >= limit) return sparse_[id];
  GrowToCover(dense_, std::size_t(id), limit);
  // Ids the table now covers leave the map.
  for (auto it = sparse_.begin(); it != sparse_.end();) {
    // Find looks in the table first, so a chain left in the map would be hidden.
    if (it->first >= 0 && std::size_t(it->first) < dense_.size()) {
      dense_[std::size_t(it->first)] = it->second;
      it = sparse_.erase(it);
    } else {
      ++it;
    }
  }
  return dense_[std::size_t(id)];
}

std::int32_t GripStore::Next(const Chain& chain, std::int32_t at) const {
  if (at == chain.last) return kNone;
  const auto gap = gaps_.find(at);
  return gap == gaps_.end() ? at + 1 : gap->second;
}

std::uint8_t GripStore::LookIndex(const Look& look, std::int32_t at) {
  const auto index = static_cast<std::uint8_t>(lookTable_.Find(look));
  if (index == kOwnLook) lookOf_[at] = look;
  return index;
}

void GripStore::Add(const GripRecord& grip) {
  // Room in both arrays first, so that a failed allocation leaves them side by side.
  points_.Room();
  looks_.Room();
  const auto at = static_cast<std::int32_t>(points_.size());
  Chain& chain = Make(grip.lngEntID);
  const std::uint8_t look = LookIndex({grip.intType, grip.intColour, grip.blnSelectable}, at);
  Chain grown = chain;
  // An entity's grips at places 40, 41 and 45 have implied ids 1, 2 and 6; if the third is
  // numbered 3, ids_[45] keeps 3, and gaps_[41] keeps 45.
  if (grown.last == kNone) grown.first = at;
  if (ImpliedId(grown, at) != grip.lngGripID) ids_[at] = grip.lngGripID;
  if (grown.last != kNone && grown.last != at - 1) gaps_[grown.last] = at;
  grown.last = at;
  points_.PushInRoom({grip.dblX, grip.dblY});
  looks_.PushInRoom(look);
  // The chain gets its new end only once both arrays hold the grip.
  chain = grown;
  ++live_;
}

void GripStore::RemoveEntity(std::int32_t id) {
  RemoveChain(id);
  CompactIfSparse();
}

void GripStore::RemoveEntities(const std::vector<std::int32_t>& ids) {
  for (std::int32_t id : ids) RemoveChain(id);
  CompactIfSparse();
}

void GripStore::RemoveChain(std::int32_t id) {
  Chain* chain = const_cast<Chain*>(Find(id));
  if (chain == nullptr || chain->first == kNone) return;
  for (std::int32_t i = chain->first; i != kNone;) {
    // The link is read before it is erased below.
    const std::int32_t next = Next(*chain, i);
    if (next != kNone && next != i + 1) gaps_.erase(i);
    if (looks_[std::size_t(i)] == kOwnLook) lookOf_.erase(i);
    if (!ids_.empty()) ids_.erase(i);
    looks_[std::size_t(i)] = kGone;
    --live_;
    i = next;
  }
  *chain = Chain{};
}

void GripStore::clear() { *this = GripStore{}; }

GripRecord GripStore::Record(std::size_t at, std::int32_t entity) const {
  const auto place = static_cast<std::int32_t>(at);
  const Point2& p = points_[at];
  const std::uint8_t index = looks_[at];
  const Look& look = index == kOwnLook ? lookOf_.at(place) : lookTable_[index];
  const auto own = ids_.empty() ? ids_.end() : ids_.find(place);
  const std::int32_t id = own != ids_.end() ? own->second : static_cast<std::int32_t>(ImpliedId(*Find(entity), place));
  return GripRecord{entity, id, p.x, p.y, look.intType, look.intColour, look.blnSelectable};
}

std::vector<std::int32_t> GripStore::Owners() const {
  std::vector<std::int32_t> owners(points_.size());
  auto mark = [&](std::int32_t id, const Chain& chain) {
    if (chain.first != kNone)
      for (std::int32_t i = chain.first; i != kNone; i = Next(chain, i)) owners[std::size_t(i)] = id;
  };
  for (std::size_t id = 0; id < dense_.size(); ++id) mark(static_cast<std::int32_t>(id), dense_[id]);
  for (const auto& [id, chain] : sparse_) mark(id, chain);
  return owners;
}

std::vector<GripRecord> GripStore::Of(const std::vector<std::int32_t>& sortedIds) const {
  std::vector<std::pair<std::int32_t, std::int32_t>> places;  // place, entity
  for (std::size_t k = 0; k < sortedIds.size(); ++k) {
    if (k > 0 && sortedIds[k] == sortedIds[k - 1]) continue;
    if (const Chain* chain = Find(sortedIds[k]))
      for (std::int32_t i = chain->first; i != kNone; i = Next(*chain, i)) places.emplace_back(i, sortedIds[k]);
  }
  // Restores registration order across entities, as the chains were read one entity at a time.
  std::sort(places.begin(), places.end());
  std::vector<GripRecord> out;
  out.reserve(places.size());
  for (const auto& [at, entity] : places) out.push_back(Record(std::size_t(at), entity));
  return out;
}

// Rebuilds the store once most of it is dropped, keeping the order.
void GripStore::CompactIfSparse() {
  const std::size_t dead = points_.size() - live_;
  // With 3000 places, 1499 dead are kept and 1500 cause a rebuild; under 1024 dead none happens.
  if (dead < 1024 || dead < points_.size() / 2) return;
  GripStore fresh;
  // Records carry their ids, so closing the places up keeps them: if 42 to 44 are dead, 40, 41 and
  // 45 become neighbours and id 3 is then implied.
  for (const GripRecord grip : *this) fresh.Add(grip);
  *this = std::move(fresh);
}

}  // namespace canvas
