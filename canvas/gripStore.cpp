#include "canvas/gripStore.h"

#include <algorithm>

#include "canvas/idTable.h"

namespace canvas {

namespace {
// Ids below this, or below twice the number of grips, index a table (drawings number
// their entities from 1 up); the others a map.
constexpr std::size_t kDenseFloor = 1 << 16;
}  // namespace

GripStore::Chain* GripStore::Find(std::int32_t id) {
  if (id >= 0 && std::size_t(id) < dense_.size()) return &dense_[std::size_t(id)];
  const auto it = sparse_.find(id);
  return it == sparse_.end() ? nullptr : &it->second;
}

GripStore::Chain& GripStore::Make(std::int32_t id) {
  if (id >= 0 && std::size_t(id) < dense_.size()) return dense_[std::size_t(id)];
  const std::size_t limit = std::max(kDenseFloor, 2 * grips_.size());
  if (id < 0 || std::size_t(id) >= limit) return sparse_[id];
  GrowToCover(dense_, std::size_t(id), limit);
  // Ids the table now covers leave the map.
  for (auto it = sparse_.begin(); it != sparse_.end();) {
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

void GripStore::Add(const GripRecord& grip) {
  const auto at = static_cast<std::int32_t>(grips_.size());
  Chain& chain = Make(grip.lngEntID);
  grips_.push_back(grip);
  dead_.push_back(false);
  if (chain.last == kNone)
    chain.first = at;
  else if (chain.last != at - 1)
    gaps_[chain.last] = at;
  chain.last = at;
  ++live_;
}

void GripStore::RemoveEntity(std::int32_t id) {
  Chain* chain = Find(id);
  if (chain == nullptr || chain->first == kNone) return;
  for (std::int32_t i = chain->first; i != kNone;) {
    const std::int32_t next = Next(*chain, i);
    if (next != kNone && next != i + 1) gaps_.erase(i);
    dead_[std::size_t(i)] = true;
    --live_;
    i = next;
  }
  *chain = Chain{};
  CompactIfSparse();
}

void GripStore::clear() { *this = GripStore{}; }

std::vector<GripRecord*> GripStore::Of(const std::vector<std::int32_t>& sortedIds) {
  std::vector<std::int32_t> places;
  for (std::size_t k = 0; k < sortedIds.size(); ++k) {
    if (k > 0 && sortedIds[k] == sortedIds[k - 1]) continue;
    if (const Chain* chain = Find(sortedIds[k]))
      for (std::int32_t i = chain->first; i != kNone; i = Next(*chain, i)) places.push_back(i);
  }
  std::sort(places.begin(), places.end());
  std::vector<GripRecord*> out;
  out.reserve(places.size());
  for (std::int32_t i : places) out.push_back(&grips_[std::size_t(i)]);
  return out;
}

// Rebuilds the store once most of it is dropped, keeping the order.
void GripStore::CompactIfSparse() {
  const std::size_t dead = grips_.size() - live_;
  if (dead < 1024 || dead < grips_.size() / 2) return;
  GripStore fresh;
  for (const GripRecord& grip : *this) fresh.Add(grip);
  *this = std::move(fresh);
}

}  // namespace canvas
