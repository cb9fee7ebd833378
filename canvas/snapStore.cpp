#include "canvas/snapStore.h"

#include <algorithm>
#include <utility>

#include "canvas/idTable.h"

namespace canvas {

namespace {
// Ids below this, or below a few times the number of groups, index a table; drawings number
// their entities from 1 up, so the table stays about as large as the drawing.
constexpr std::size_t kDenseFloor = 1 << 16;
}  // namespace

std::int32_t SnapStore::Find(std::int32_t group) const {
  if (group >= 0 && std::size_t(group) < dense_.size()) return dense_[std::size_t(group)] - 1;
  const auto it = sparse_.find(group);
  return it == sparse_.end() ? -1 : it->second;
}

void SnapStore::Index(std::int32_t group, std::int32_t at) {
  const std::size_t limit = std::max(kDenseFloor, 4 * groups_.size());
  if (group >= 0 && std::size_t(group) < limit) {
    if (std::size_t(group) >= dense_.size()) {
      GrowToCover(dense_, std::size_t(group), limit);
      // Ids kept apart while the table was smaller now belong in it, where Find looks first.
      for (auto it = sparse_.begin(); it != sparse_.end();) {
        if (it->first >= 0 && std::size_t(it->first) < dense_.size()) {
          dense_[std::size_t(it->first)] = it->second + 1;
          it = sparse_.erase(it);
        } else {
          ++it;
        }
      }
    }
    dense_[std::size_t(group)] = at + 1;
    sparse_.erase(group);
  } else {
    sparse_[group] = at;
  }
}

std::int32_t SnapStore::MakeGroup(std::int32_t group) {
  std::int32_t g = Find(group);
  if (g < 0) {
    g = static_cast<std::int32_t>(groups_.size());
    groups_.push_back({group});
    ++live_;
    Index(group, g);
  }
  return g;
}

// Entities register a handful of distinct captions, mostly the same one many times over.
std::int32_t SnapStore::CaptionIndex(const std::string& caption) {
  if (lastCaption_ >= 0 && captions_[std::size_t(lastCaption_)] == caption) return lastCaption_;
  const auto [it, made] = captionIndex_.try_emplace(caption, static_cast<std::int32_t>(captions_.size()));
  if (made) captions_.push_back(caption);
  return lastCaption_ = it->second;
}

// A drawing's snaps take a handful of looks, one after another in a few patterns.
std::int32_t SnapStore::LookIndex(const Look& look) {
  if (lastLook_ >= 0 && looks_[std::size_t(lastLook_)] == look) return lastLook_;
  const auto [it, made] = lookIndex_.try_emplace(look, static_cast<std::int32_t>(looks_.size()));
  if (made) looks_.push_back(look);
  return lastLook_ = it->second;
}

void SnapStore::Add(std::int32_t group, const clsSnap& snap) {
  SnapRecord r;
  r.lngEntID = snap.lngEntID;
  r.lngSnapID = snap.lngSnapID;
  r.dblX = snap.dblX;
  r.dblY = snap.dblY;
  r.look = LookIndex({snap.intType, CaptionIndex(snap.strCaption), snap.lngColour, snap.intWidth, snap.intSize});
  Append(group, r);
}

void SnapStore::SetPen(SnapRecord& snap, std::int32_t lngColour, std::int16_t intWidth, std::int16_t intSize) {
  if (snap.look == kGone) return;
  Look look = looks_[std::size_t(snap.look)];
  look.lngColour = lngColour;
  look.intWidth = intWidth;
  look.intSize = intSize;
  snap.look = LookIndex(look);
}

void SnapStore::Append(std::int32_t group, const SnapRecord& snap) {
  const std::int32_t g = MakeGroup(group);
  const auto at = static_cast<std::int32_t>(snaps_.size());
  Group& grp = groups_[std::size_t(g)];
  snaps_.push_back(snap);
  snaps_.back().next = -1;
  (grp.last < 0 ? grp.first : snaps_[std::size_t(grp.last)].next) = at;
  grp.last = at;
  ++grp.count;
  if (group == 0) IndexGeneral(at);
}

void SnapStore::IndexGeneral(std::int32_t at) {
  const std::int32_t id = snaps_[std::size_t(at)].lngEntID;
  const std::size_t limit = std::max(kDenseFloor, 2 * snaps_.size());
  if (id < 0 || std::size_t(id) >= limit) {
    generalOutside_ = true;
    return;
  }
  if (std::size_t(id) >= general_.size())
    GrowToCover(general_, std::size_t(id), limit);
  std::int32_t& slot = general_[std::size_t(id)];
  slot = slot == 0 ? at + 1 : -1;
}

void SnapStore::Unindex(std::int32_t at) {
  const std::int32_t id = snaps_[std::size_t(at)].lngEntID;
  if (id >= 0 && std::size_t(id) < general_.size() && general_[std::size_t(id)] == at + 1) general_[std::size_t(id)] = 0;
}

void SnapStore::RemoveFromGeneral(std::int32_t entity) {
  const std::int32_t g = Find(0);
  if (g < 0) return;
  const bool inTable = entity >= 0 && std::size_t(entity) < general_.size();
  const std::int32_t slot = inTable ? general_[std::size_t(entity)] : 0;
  if (slot < 0 || (slot == 0 && generalOutside_)) {
    RemoveIf(0, [&](const SnapRecord& snap) { return snap.lngEntID == entity; });
    if (inTable) general_[std::size_t(entity)] = 0;
    return;
  }
  if (slot == 0) return;
  // Left on the group's chain, which walks and the next compaction pass over.
  const std::int32_t at = slot - 1;
  snaps_[std::size_t(at)].look = kGone;
  --groups_[std::size_t(g)].count;
  general_[std::size_t(entity)] = 0;
  ++dead_;
  CompactIfSparse();
}

clsSnap SnapStore::Make(const SnapRecord& r) const {
  clsSnap snap;
  snap.lngEntID = r.lngEntID;
  snap.lngSnapID = r.lngSnapID;
  snap.dblX = r.dblX;
  snap.dblY = r.dblY;
  const Look& look = looks_[std::size_t(r.look)];
  snap.intType = look.intType;
  snap.strCaption = captions_[std::size_t(look.caption)];
  snap.lngColour = look.lngColour;
  snap.intWidth = look.intWidth;
  snap.intSize = look.intSize;
  return snap;
}

long SnapStore::Count(std::int32_t group) const {
  const std::int32_t g = Find(group);
  return g < 0 ? 0 : groups_[std::size_t(g)].count;
}

std::vector<std::int32_t> SnapStore::GroupIds() const {
  std::vector<std::int32_t> ids;
  for (const Group& g : groups_)
    if (g.Live()) ids.push_back(g.id);
  return ids;
}

void SnapStore::Drop(std::int32_t group) {
  const std::int32_t g = Find(group);
  if (g < 0) return;
  Group& grp = groups_[std::size_t(g)];
  if (group == 0)
    for (std::int32_t i = grp.first; i >= 0; i = snaps_[std::size_t(i)].next) Unindex(i);
  dead_ += std::size_t(grp.count);
  grp = {grp.id, -1, -1, Group::kDropped};
  --live_;
  if (group >= 0 && std::size_t(group) < dense_.size()) dense_[std::size_t(group)] = 0;
  else sparse_.erase(group);
  CompactIfSparse();
}

std::shared_ptr<SnapGroup> SnapStore::Copy(std::int32_t group) {
  auto out = std::make_shared<SnapGroup>();
  ForEach(group, [&](const SnapRecord& s) { out->Add(std::make_shared<clsSnap>(Make(s))); });
  return out;
}

// Rebuilds the arrays once most of what they hold is unreachable, keeping every order.
void SnapStore::CompactIfSparse() {
  if (dead_ < 1024 || dead_ < snaps_.size() / 2) return;
  SnapStore fresh;
  fresh.captions_ = std::move(captions_);
  fresh.captionIndex_ = std::move(captionIndex_);
  fresh.looks_ = std::move(looks_);
  fresh.lookIndex_ = std::move(lookIndex_);
  for (const Group& g : groups_) {
    if (!g.Live()) continue;
    fresh.MakeGroup(g.id);
    for (std::int32_t i = g.first; i >= 0; i = snaps_[std::size_t(i)].next)
      if (snaps_[std::size_t(i)].look != kGone) fresh.Append(g.id, snaps_[std::size_t(i)]);
  }
  *this = std::move(fresh);
}

}  // namespace canvas
