/*
 * Keeps snaps in two areas that only grow, one for general group 0 and one for the other groups.
 * Append is the way in: it finds or makes the group, stores the point and hangs it on the group's
 * chain. Removal only marks a place and counts it, until CompactIfSparse copies the live snaps
 * into a fresh store and renumbers them. The look, far id and general indexes are keyed by place
 * or entity, so they have to change together with the area.
 */
#include "canvas/snapStore.h"

#include <algorithm>
#include <new>
#include <stdexcept>
#include <utility>

#include "canvas/idTable.h"

namespace canvas {

namespace {
// Ids below this, or below a few times the number of groups, index a table; drawings number
// their entities from 1 up, so the table stays about as large as the drawing.
constexpr std::size_t kDenseFloor = 1 << 16;
}  // namespace

std::int32_t SnapStore::Find(std::int32_t group) const {
  // An empty slot holds 0 and so gives -1, the same answer as an id missing from sparse_.
  if (group >= 0 && std::size_t(group) < dense_.size()) return dense_[std::size_t(group)] - 1;
  const auto it = sparse_.find(group);
  return it == sparse_.end() ? -1 : it->second;
}

void SnapStore::Index(std::int32_t group, std::int32_t at) {
  // An id of 70,000 goes to sparse_ while there are 10 groups (limit 65,536), but into the table
  // once there are 20,000 (limit 80,000).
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

// Returns a position in groups_, which stays right because dropped entries are not erased. A
// dropped id is no longer found, so making it again appends a new entry at the end of the order.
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

// Entities register a handful of distinct captions, mostly the same one many times over: the
// few are compared where they are, no string is made or hashed for one already kept.
std::int32_t SnapStore::CaptionIndex(std::string_view caption) {
  if (lastCaption_ >= 0 && captions_[std::size_t(lastCaption_)] == caption) return lastCaption_;
  constexpr std::size_t kFew = 16;
  if (captions_.size() <= kFew) {
    for (std::size_t i = 0; i < captions_.size(); ++i)
      if (captions_[i] == caption) return lastCaption_ = static_cast<std::int32_t>(i);
  } else if (const auto it = captionIndex_.find(caption); it != captionIndex_.end()) {
    return lastCaption_ = it->second;
  }
  const auto index = static_cast<std::int32_t>(captions_.size());
  captions_.emplace_back(caption);
  try {
    // Filled even while the few are scanned, because once more than 16 captions are kept this map
    // is what finds them.
    captionIndex_.emplace(captions_.back(), index);
  } catch (...) {
    // The list and the map must hold the same captions, so a failed insert takes the new one back.
    captions_.pop_back();
    throw;
  }
  return lastCaption_ = index;
}

std::int32_t SnapStore::Area::Push(const Point2& p, std::uint8_t look, std::uint8_t id, bool owned,
                                   std::int32_t owner) {
  // The last place is INT32_MAX - 1, so the place + 1 kept in general_ still fits.
  if (size == INT32_MAX) throw std::length_error("too many snaps");
  const std::uint32_t o = std::uint32_t(size) & kMask;
  // With 1024 points a block, place 1024 has offset 0 and opens the second block; place 1025 goes
  // to its offset 1.
  if (o == 0) {
    blocks.push_back(std::make_unique_for_overwrite<Block>());
    if (owned) {
      try {
        owners.push_back(std::make_unique_for_overwrite<std::int32_t[]>(kBlock));
      } catch (...) {
        // Owner blocks are found by the same block number as point blocks, so neither list may get
        // ahead of the other.
        blocks.pop_back();
        throw;
      }
    }
  }
  Block& b = *blocks.back();
  b.points[o] = p;
  b.looks[o] = look;
  b.ids[o] = id;
  if (owned) owners.back()[o] = owner;
  return size++;
}

void SnapStore::ReadFar(SnapRecord& r) const {
  const Far& far = far_.at(OwnKey(r.area_, r.at_));
  r.lngEntID = far.entity;
  r.lngSnapID = far.snap;
}

std::int32_t SnapStore::AreaIndexOf(const SnapRecord& r) const {
  // A default-made record has area and place -1 and is refused here.
  if (r.area_ < 0 || r.area_ > 1 || r.at_ < 0 || r.at_ >= areas_[r.area_].size)
    throw std::invalid_argument("not a record of this snap store");
  return r.area_;
}

const SnapStore::Look& SnapStore::LookAt(std::int32_t area, std::int32_t at) const {
  const std::uint8_t index = areas_[area].Look(at);
  return index == kOwnLook ? lookOf_.at(OwnKey(area, at)) : looks_[index];
}

const SnapStore::Look& SnapStore::LookOf(const SnapRecord& r) const { return LookAt(AreaIndexOf(r), r.at_); }

std::uint8_t SnapStore::LookIndex(const Look& look, std::int32_t area, std::int32_t at) {
  const auto index = static_cast<std::uint8_t>(looks_.Find(look));
  // The key has the area in its high half: place 5 of area 1 is 4294967301.
  if (index == kOwnLook) lookOf_[OwnKey(area, at)] = look;
  return index;
}

void SnapStore::Add(std::int32_t group, const clsSnap& snap) {
  Append(group, snap.lngEntID, snap.lngSnapID, {snap.dblX, snap.dblY},
         {snap.intType, CaptionIndex(snap.strCaption), snap.lngColour, snap.intWidth, snap.intSize});
}

void SnapStore::Add(std::int32_t group, std::int32_t entity, std::int32_t snapId, double x, double y,
                    std::int32_t type, std::string_view caption) {
  static const clsSnap plain;
  Append(group, entity, snapId, {x, y}, {type, CaptionIndex(caption), plain.lngColour, plain.intWidth, plain.intSize});
}

void SnapStore::SetPen(const SnapRecord& snap, std::int32_t lngColour, std::int16_t intWidth, std::int16_t intSize) {
  const std::int32_t a = AreaIndexOf(snap);
  const std::int32_t at = snap.at_;
  Area& area = areas_[a];
  std::uint8_t& index = area.Look(at);
  if (index == kGone) return;
  // A copy, because the look may live in the lookOf_ entry that is erased below.
  Look look = LookAt(a, at);
  look.lngColour = lngColour;
  look.intWidth = intWidth;
  look.intSize = intSize;
  // Must come before LookIndex, which may store the new look under this same key.
  if (index == kOwnLook) lookOf_.erase(OwnKey(a, at));
  index = LookIndex(look, a, at);
}

void SnapStore::Append(std::int32_t group, std::int32_t entity, std::int32_t snapId, Point2 p, const Look& look) {
  const std::int32_t g = MakeGroup(group);
  const std::int32_t a = group == 0 ? 1 : 0;
  Area& area = areas_[a];
  const std::int32_t at = area.size;
  // An entity's group names its snaps' entity; the general group keeps each one's.
  const bool near = snapId >= 0 && snapId < kFarId && (a == 1 || entity == group);
  // Snap id 254 fits in the byte, 255 goes to far_. So does a snap whose entity differs from its
  // group, since Read would otherwise report the group's id as its entity.
  try {
    if (!near) far_[OwnKey(a, at)] = {entity, snapId};
    area.Push(p, LookIndex(look, a, at), near ? std::uint8_t(snapId) : kFarId, a == 1, entity);
  } catch (...) {
    // Push raises the size last, so after a failure the next append gets this same place and must
    // not find leftovers there.
    far_.erase(OwnKey(a, at));
    lookOf_.erase(OwnKey(a, at));
    throw;
  }
  Group& grp = groups_[std::size_t(g)];
  // If a group has places 0 and 1, another group takes 2 and the first gets 3, the link gaps[1] =
  // 3 is kept; neighbouring places need none.
  if (grp.last < 0) grp.first = at;
  else if (grp.last != at - 1) area.gaps[grp.last] = at;
  grp.last = at;
  ++grp.count;
  if (group == 0) IndexGeneral(at);
}

// The side entries go before the look byte is overwritten, as that byte tells whether there is
// one. The chain is left alone, so a caller walking it can still step on from this place.
void SnapStore::Gone(std::int32_t group, Group& grp, std::int32_t at) {
  const std::int32_t a = group == 0 ? 1 : 0;
  std::uint8_t& index = areas_[a].Look(at);
  if (index == kOwnLook) lookOf_.erase(OwnKey(a, at));
  if (areas_[a].Id(at) == kFarId) far_.erase(OwnKey(a, at));
  index = kGone;
  if (group == 0) Unindex(at);
  --grp.count;
  ++dead_;
}

void SnapStore::Unchain(Area& area, Group& grp) {
  for (std::int32_t i = grp.first; i >= 0;) {
    // Read before the link is erased, or the walk would go on into another group's places.
    const std::int32_t next = area.Next(grp, i);
    if (next >= 0 && next != i + 1) area.gaps.erase(i);
    i = next;
  }
  grp.first = grp.last = -1;
}

void SnapStore::IndexGeneral(std::int32_t at) {
  const std::int32_t id = areas_[1].Owner(at);
  // Bounded as the group index is: a general group much smaller than the drawing (few circles
  // among many lines) must not push ordinary ids out of the table, which makes every entity's
  // removal walk the whole group.
  const std::size_t limit = std::max({kDenseFloor, 4 * groups_.size(), 2 * std::size_t(areas_[1].size)});
  if (id < 0 || std::size_t(id) >= limit) {
    // Stays set until the store is rebuilt; from then on an empty slot no longer proves that an
    // entity has no general snap.
    generalOutside_ = true;
    return;
  }
  if (std::size_t(id) >= general_.size())
    GrowToCover(general_, std::size_t(id), limit);
  std::int32_t& slot = general_[std::size_t(id)];
  // The first snap of an id, at place 7, stores 8; a second one turns the slot to -1, and it stays
  // so for later ones.
  slot = slot == 0 ? at + 1 : -1;
}

void SnapStore::Unindex(std::int32_t at) {
  const std::int32_t id = areas_[1].Owner(at);
  // Only a slot naming this very place is cleared: a -1 stays, since other snaps of the entity may
  // remain.
  if (id >= 0 && std::size_t(id) < general_.size() && general_[std::size_t(id)] == at + 1) general_[std::size_t(id)] = 0;
}

void SnapStore::RemoveFromGeneral(std::int32_t entity) {
  const std::int32_t g = Find(0);
  if (g < 0) return;
  const bool inTable = entity >= 0 && std::size_t(entity) < general_.size();
  const std::int32_t slot = inTable ? general_[std::size_t(entity)] : 0;
  // Walks the group when the entity has several snaps, or when the empty slot may only mean that
  // its id did not fit the table.
  if (slot < 0 || (slot == 0 && generalOutside_)) {
    // Cleared first: the walk may compact the store, after which the table can be shorter.
    if (inTable) general_[std::size_t(entity)] = 0;
    RemoveIf(0, [&](const SnapRecord& snap) { return snap.lngEntID == entity; });
    return;
  }
  if (slot == 0) return;
  Group& grp = groups_[std::size_t(g)];
  Gone(0, grp, slot - 1);
  if (grp.count == 0) Unchain(areas_[1], grp);
  // Comes last because it may replace the whole store, after which grp no longer refers to
  // anything.
  CompactIfSparse();
}

clsSnap SnapStore::Make(const SnapRecord& r) const {
  clsSnap snap;
  snap.lngEntID = r.lngEntID;
  snap.lngSnapID = r.lngSnapID;
  snap.dblX = r.dblX;
  snap.dblY = r.dblY;
  const Look& look = LookOf(r);
  snap.intType = look.intType;
  snap.strCaption = captions_[std::size_t(look.caption)];
  snap.lngColour = look.lngColour;
  snap.intWidth = look.intWidth;
  snap.intSize = look.intSize;
  return snap;
}

std::optional<SnapRecord> SnapStore::First(std::int32_t group) const {
  const std::int32_t g = Find(group);
  if (g < 0) return std::nullopt;
  const Area& area = AreaOf(group);
  const Group& grp = groups_[std::size_t(g)];
  // Removed places stay on the chain until the group is emptied, so the head may be a gone one.
  for (std::int32_t i = grp.first; i >= 0; i = area.Next(grp, i))
    if (area.Look(i) != kGone) return Read(group, i);
  return std::nullopt;
}

long SnapStore::Count(std::int32_t group) const {
  const std::int32_t g = Find(group);
  return g < 0 ? 0 : groups_[std::size_t(g)].count;
}

// A list of its own, so DropIf can drop groups while going through it.
std::vector<std::int32_t> SnapStore::GroupIds() const {
  std::vector<std::int32_t> ids;
  for (const Group& g : groups_)
    if (g.Live()) ids.push_back(g.id);
  return ids;
}

void SnapStore::Drop(std::int32_t group) {
  DropGroup(group);
  CompactIfSparse();
}

void SnapStore::DropGroup(std::int32_t group) {
  const std::int32_t g = Find(group);
  if (g < 0) return;
  Area& area = AreaOf(group);
  Group& grp = groups_[std::size_t(g)];
  for (std::int32_t i = grp.first; i >= 0; i = area.Next(grp, i))
    if (area.Look(i) != kGone) Gone(group, grp, i);
  // Needs the chain's ends, so it runs before the entry is reset.
  Unchain(area, grp);
  // The entry stays as a dropped one, because erasing it would shift the positions other groups
  // are indexed by.
  grp = {grp.id, -1, -1, Group::kDropped};
  --live_;
  if (group >= 0 && std::size_t(group) < dense_.size()) dense_[std::size_t(group)] = 0;
  else sparse_.erase(group);
}

std::shared_ptr<SnapGroup> SnapStore::Copy(std::int32_t group) {
  auto out = std::make_shared<SnapGroup>();
  ForEach(group, [&](const SnapRecord& s) { out->Add(std::make_shared<clsSnap>(Make(s))); });
  return out;
}

// Rebuilds the store once most of what it holds is unreachable, keeping every order.
void SnapStore::CompactIfSparse() {
  // Of 3000 places 1500 must be gone; of 1500 places the floor of 1024 decides, not the half of
  // 750.
  if (dead_ < 1024 || dead_ < std::size_t(areas_[0].size + areas_[1].size) / 2) return;
  SnapStore fresh;
  // Moved whole, so the caption numbers inside the looks copied below keep their meaning.
  fresh.captions_ = std::move(captions_);
  fresh.captionIndex_ = std::move(captionIndex_);
  for (const Group& g : groups_) {
    if (!g.Live()) continue;
    // Made even when the group has no snaps, so that empty groups survive in their order.
    fresh.MakeGroup(g.id);
    const std::int32_t a = g.id == 0 ? 1 : 0;
    const Area& area = areas_[a];
    for (std::int32_t i = g.first; i >= 0; i = area.Next(g, i))
      if (area.Look(i) != kGone) {
        const SnapRecord r = Read(g.id, i);
        // Appending group by group lays each group's snaps side by side, which leaves the new
        // chains without gaps, and fills the general index anew.
        fresh.Append(g.id, r.lngEntID, r.lngSnapID, area.At(i), LookAt(a, i));
      }
  }
  *this = std::move(fresh);
}

}  // namespace canvas
