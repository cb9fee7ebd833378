#pragma once
// The snaps entities register while they draw, grouped by the id they were registered under
// (group 0 is the general group), found from the id without a string key. A snap is kept as
// its point in blocks that never move, with a 1-byte look index and a 1-byte snap id beside
// it; the general group keeps each snap's entity id too, while an entity's group has it in
// its own id. Ids that do not fit are kept apart by place. Each group is a chain through
// the points in registration order that steps to the next one unless a link says otherwise
// (the general group keeps blocks of its own, so that the entities' groups and it stay
// runs). What many snaps share (type, caption, marker colour, width and size) is kept once,
// as a look.
#include <cstdint>
#include <deque>
#include <memory>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "canvas/lookTable.h"
#include "canvas/snapIndex.h"
#include "model/clsSnap.h"
#include "platform/Collection.h"

namespace canvas {

using SnapGroup = platform::Collection<std::shared_ptr<clsSnap>>;

// A snap as the store hands it out: clsSnap's own fields, and where the store keeps the rest
// (its look). Valid until the store next changes.
class SnapRecord {
 public:
  std::int32_t lngEntID = 0;
  std::int32_t lngSnapID = 0;
  double dblX = 0;
  double dblY = 0;

 private:
  friend class SnapStore;
  std::int32_t area_ = -1;
  std::int32_t at_ = -1;
};

class SnapStore {
 public:
  // Appends to the group, which is made (after the others) when it does not exist.
  void Add(std::int32_t group, const clsSnap& snap);
  // The same for a snap with clsSnap's own marker pen, its caption read where it is.
  void Add(std::int32_t group, std::int32_t entity, std::int32_t snapId, double x, double y, std::int32_t type,
           std::string_view caption);
  // A record's look: only of a record this store handed out.
  const std::string& Caption(const SnapRecord& snap) const { return captions_[std::size_t(LookOf(snap).caption)]; }
  std::int32_t Type(const SnapRecord& snap) const { return LookOf(snap).intType; }
  // The snap as an object of its own.
  clsSnap Make(const SnapRecord& snap) const;
  // Gives the snap the marker pen: colour, width and size.
  void SetPen(const SnapRecord& snap, std::int32_t lngColour, std::int16_t intWidth, std::int16_t intSize);
  // Makes the group, empty, when it does not exist; its place in the order of groups.
  std::int32_t MakeGroup(std::int32_t group);
  bool Exists(std::int32_t group) const { return Find(group) >= 0; }
  long GroupCount() const { return live_; }
  long Count(std::int32_t group) const;
  // The ids of the groups in the order they were made.
  std::vector<std::int32_t> GroupIds() const;
  // Every snap of the group in registration order, each given as a record of its own.
  template <class F>
  void ForEach(std::int32_t group, F&& f) const {
    const std::int32_t g = Find(group);
    if (g < 0) return;
    const Area& area = AreaOf(group);
    const Group& grp = groups_[std::size_t(g)];
    for (std::int32_t i = grp.first; i >= 0; i = area.Next(grp, i))
      if (area.Look(i) != kGone) {
        SnapRecord r = Read(group, i);
        f(r);
      }
  }
  // The general group's snaps in the box (and maybe some near it), each with its place,
  // which grows with registration order.
  template <class F>
  void ForEachGeneralWithin(double x0, double y0, double x1, double y1, F&& f) const {
    if (Find(0) < 0) return;
    const Area& area = areas_[1];
    generalPlaces_.ForEachWithin(
        area.size, [&](std::int32_t at) -> const Point2& { return area.At(at); }, x0, y0, x1, y1,
        [&](std::int32_t at) {
          if (area.Look(at) != kGone) f(Read(0, at), at);
        });
  }
  // The group's first snap in registration order; none when it has none.
  std::optional<SnapRecord> First(std::int32_t group) const;
  // Removes the group's snaps for which drop holds, keeping the group.
  template <class P>
  void RemoveIf(std::int32_t group, P&& drop) {
    const std::int32_t g = Find(group);
    if (g < 0) return;
    Area& area = AreaOf(group);
    Group& grp = groups_[std::size_t(g)];
    for (std::int32_t i = grp.first; i >= 0; i = area.Next(grp, i))
      if (area.Look(i) != kGone) {
        const SnapRecord r = Read(group, i);
        if (drop(r)) Gone(group, grp, i);
      }
    if (grp.count == 0) Unchain(area, grp);
    CompactIfSparse();
  }
  void Empty(std::int32_t group) {
    RemoveIf(group, [](const SnapRecord&) { return true; });
  }
  // Removes the general group's snaps of one entity: found by an index when the entity
  // has one there, else by a walk of the group.
  void RemoveFromGeneral(std::int32_t entity);
  void Drop(std::int32_t group);
  // Drop of every group whose id `drop` holds for, the store compacted once at the end
  // (a delete of many entities shrank it by halves, rebuilding it at each).
  template <class P>
  void DropIf(P&& drop) {
    for (std::int32_t id : GroupIds())
      if (drop(id)) DropGroup(id);
    CompactIfSparse();
  }
  // The group's snaps as objects of their own; an empty collection when there is no group.
  std::shared_ptr<SnapGroup> Copy(std::int32_t group);

 private:
  struct Group {
    static constexpr std::int32_t kDropped = -1;
    std::int32_t id = 0;
    std::int32_t first = -1, last = -1;
    std::int32_t count = 0;  // kDropped once the group is dropped
    bool Live() const { return count != kDropped; }
  };
  struct Look {
    std::int32_t intType = 0;
    std::int32_t caption = 0;
    std::int32_t lngColour = 0xFFFF;
    std::int16_t intWidth = 3;
    std::int16_t intSize = 5;
    auto operator<=>(const Look&) const = default;
  };
  // Look indexes beside the records: a removed snap, and one whose look is kept by its place.
  static constexpr std::uint8_t kGone = 0xFF;
  static constexpr std::uint8_t kOwnLook = 0xFE;

  struct Point2 {  // no initialisers: blocks of them are not cleared when made
    double x, y;
  };
  // A snap id kept beside its point: small ids themselves, kFarId for one kept in far_.
  static constexpr std::uint8_t kFarId = 0xFF;
  struct Far {
    std::int32_t entity = 0, snap = 0;
  };

  // Points in blocks that stay where they are, each block with the look index and snap id
  // of each point beside it (and, in the general group's area, a block of entity ids); and
  // the links of the chains that do not go on at the next point.
  struct Area {
    static constexpr std::uint32_t kShift = 10, kBlock = 1u << kShift, kMask = kBlock - 1;
    struct Block {
      Point2 points[kBlock];
      std::uint8_t looks[kBlock];
      std::uint8_t ids[kBlock];
    };
    std::vector<std::unique_ptr<Block>> blocks;
    std::vector<std::unique_ptr<std::int32_t[]>> owners;  // the general group's area only
    std::int32_t size = 0;
    std::unordered_map<std::int32_t, std::int32_t> gaps;

    Block& BlockOf(std::int32_t i) const { return *blocks[std::uint32_t(i) >> kShift]; }
    const Point2& At(std::int32_t i) const { return BlockOf(i).points[std::uint32_t(i) & kMask]; }
    std::uint8_t& Look(std::int32_t i) const { return BlockOf(i).looks[std::uint32_t(i) & kMask]; }
    std::uint8_t Id(std::int32_t i) const { return BlockOf(i).ids[std::uint32_t(i) & kMask]; }
    std::int32_t Owner(std::int32_t i) const { return owners[std::uint32_t(i) >> kShift][std::uint32_t(i) & kMask]; }
    // Appends a point; the owner is kept only when owned is set (the general group's area).
    std::int32_t Push(const Point2& p, std::uint8_t look, std::uint8_t id, bool owned, std::int32_t owner);
    std::int32_t Next(const Group& grp, std::int32_t i) const {
      if (i == grp.last) return -1;
      const auto gap = gaps.find(i);
      return gap == gaps.end() ? i + 1 : gap->second;
    }
  };
  Area& AreaOf(std::int32_t group) { return areas_[group == 0 ? 1 : 0]; }
  const Area& AreaOf(std::int32_t group) const { return areas_[group == 0 ? 1 : 0]; }
  // The snap at `at` in the group's area, as a record.
  SnapRecord Read(std::int32_t group, std::int32_t at) const {
    const std::int32_t a = group == 0 ? 1 : 0;
    const Area& area = areas_[a];
    const Point2& p = area.At(at);
    SnapRecord r;
    r.dblX = p.x;
    r.dblY = p.y;
    r.area_ = a;
    r.at_ = at;
    const std::uint8_t id = area.Id(at);
    if (id == kFarId) {
      ReadFar(r);
    } else {
      r.lngEntID = a == 1 ? area.Owner(at) : group;
      r.lngSnapID = id;
    }
    return r;
  }
  void ReadFar(SnapRecord& r) const;
  // The area of a record this store handed out, its place checked.
  std::int32_t AreaIndexOf(const SnapRecord& r) const;
  static std::int64_t OwnKey(std::int32_t area, std::int32_t at) { return (std::int64_t{area} << 32) | std::uint32_t(at); }
  const Look& LookOf(const SnapRecord& r) const;
  const Look& LookAt(std::int32_t area, std::int32_t at) const;

  std::int32_t Find(std::int32_t group) const;
  void Index(std::int32_t group, std::int32_t at);
  void Append(std::int32_t group, std::int32_t entity, std::int32_t snapId, Point2 p, const Look& look);
  std::int32_t CaptionIndex(std::string_view caption);
  std::uint8_t LookIndex(const Look& look, std::int32_t area, std::int32_t at);
  // Marks the group's snap at `at` removed.
  void Gone(std::int32_t group, Group& grp, std::int32_t at);
  // Lets go of the links of an emptied group's chain.
  static void Unchain(Area& area, Group& grp);
  void CompactIfSparse();
  // Drop without the compaction.
  void DropGroup(std::int32_t group);
  // The general group's index: which snap an entity has there.
  void IndexGeneral(std::int32_t at);
  void Unindex(std::int32_t at);

  Area areas_[2];  // the entities' groups, the general group
  PointIndex generalPlaces_;  // the general group's places by point (removed ones too)
  // By entity id: 1 + the place of its one snap in the general group, 0 none, -1 several.
  std::vector<std::int32_t> general_;
  bool generalOutside_ = false;  // a general snap of an id past general_ (found by a walk)
  std::vector<std::string> captions_;
  struct CaptionHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, std::int32_t, CaptionHash, std::equal_to<>> captionIndex_;
  std::int32_t lastCaption_ = -1;
  LookTable<Look, kOwnLook> looks_;
  std::unordered_map<std::int64_t, Look> lookOf_;  // past the table's room: by area and place
  std::unordered_map<std::int64_t, Far> far_;      // ids that do not fit beside the point: by area and place
  std::deque<Group> groups_;  // in the order made; grows without spare capacity
  long live_ = 0;
  std::size_t dead_ = 0;                  // snaps no group reaches any more
  std::vector<std::int32_t> dense_;       // small ids: group index + 1, or 0
  std::unordered_map<std::int32_t, std::int32_t> sparse_;  // the other ids
};

}  // namespace canvas
