#include "canvas/gripStore.h"

#include <algorithm>

#include "canvas/idTable.h"

namespace canvas {

namespace {
// Ids below this, or below twice the number of grips, index a table (drawings number
// their entities from 1 up); the others a map.
constexpr std::size_t kDenseFloor = 1 << 16;
}  // namespace

void GripStore::const_iterator::Skip() {
  while (at_ < store_->points_.size() && store_->dead_[at_]) ++at_;
}

const GripStore::Chain* GripStore::Find(std::int32_t id) const {
  if (id >= 0 && std::size_t(id) < dense_.size()) return &dense_[std::size_t(id)];
  const auto it = sparse_.find(id);
  return it == sparse_.end() ? nullptr : &it->second;
}

GripStore::Chain& GripStore::Make(std::int32_t id) {
  if (id >= 0 && std::size_t(id) < dense_.size()) return dense_[std::size_t(id)];
  const std::size_t limit = std::max(kDenseFloor, 2 * points_.size());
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

std::uint16_t GripStore::LookIndex(const Look& look, std::int32_t at) {
  const std::uint16_t index = lookTable_.Find(look);
  if (index == kOwnLook) lookOf_[at] = look;
  return index;
}

void GripStore::Add(const GripRecord& grip) {
  const auto at = static_cast<std::int32_t>(points_.size());
  Chain& chain = Make(grip.lngEntID);
  const std::uint16_t look = LookIndex({grip.intType, grip.intColour, grip.blnSelectable}, at);
  const bool goesOn = !runs_.empty() && runs_.back().entity == grip.lngEntID &&
                      std::int64_t{runs_.back().firstId} + (at - runs_.back().start) == grip.lngGripID;
  if (!goesOn) runs_.push_back({at, grip.lngEntID, grip.lngGripID});
  points_.push_back({grip.dblX, grip.dblY});
  looks_.push_back(look);
  dead_.push_back(false);
  if (chain.last == kNone)
    chain.first = at;
  else if (chain.last != at - 1)
    gaps_[chain.last] = at;
  chain.last = at;
  ++live_;
}

void GripStore::RemoveEntity(std::int32_t id) {
  Chain* chain = const_cast<Chain*>(Find(id));
  if (chain == nullptr || chain->first == kNone) return;
  for (std::int32_t i = chain->first; i != kNone;) {
    const std::int32_t next = Next(*chain, i);
    if (next != kNone && next != i + 1) gaps_.erase(i);
    if (looks_[std::size_t(i)] == kOwnLook) lookOf_.erase(i);
    dead_[std::size_t(i)] = true;
    --live_;
    i = next;
  }
  *chain = Chain{};
  CompactIfSparse();
}

void GripStore::clear() { *this = GripStore{}; }

std::size_t GripStore::RunOf(std::size_t at) const {
  const auto after = std::upper_bound(runs_.begin(), runs_.end(), at,
                                      [](std::size_t place, const Run& r) { return place < std::size_t(r.start); });
  return std::size_t(after - runs_.begin()) - 1;
}

GripRecord GripStore::Record(std::size_t at, std::size_t& run) const {
  while (run + 1 < runs_.size() && std::size_t(runs_[run + 1].start) <= at) ++run;
  const Run& r = runs_[run];
  const Point2& p = points_[at];
  const std::uint16_t index = looks_[at];
  const Look& look = index == kOwnLook ? lookOf_.at(static_cast<std::int32_t>(at)) : lookTable_[index];
  return GripRecord{r.entity, static_cast<std::int32_t>(r.firstId + std::int64_t(at) - r.start), p.x, p.y,
                    look.intType, look.intColour, look.blnSelectable};
}

std::vector<GripRecord> GripStore::Of(const std::vector<std::int32_t>& sortedIds) const {
  std::vector<std::int32_t> places;
  for (std::size_t k = 0; k < sortedIds.size(); ++k) {
    if (k > 0 && sortedIds[k] == sortedIds[k - 1]) continue;
    if (const Chain* chain = Find(sortedIds[k]))
      for (std::int32_t i = chain->first; i != kNone; i = Next(*chain, i)) places.push_back(i);
  }
  std::sort(places.begin(), places.end());
  std::vector<GripRecord> out;
  out.reserve(places.size());
  for (std::int32_t i : places) {
    std::size_t run = RunOf(std::size_t(i));
    out.push_back(Record(std::size_t(i), run));
  }
  return out;
}

// Rebuilds the store once most of it is dropped, keeping the order.
void GripStore::CompactIfSparse() {
  const std::size_t dead = points_.size() - live_;
  if (dead < 1024 || dead < points_.size() / 2) return;
  GripStore fresh;
  for (const GripRecord grip : *this) fresh.Add(grip);
  *this = std::move(fresh);
}

}  // namespace canvas
