#pragma once
// The snaps entities register while they draw, grouped by the id they were registered under
// (group 0 is the general group). Snaps are plain records in one flat array; each group is a
// chain through it in registration order, found from its id without a string key. What many
// snaps share (type, caption, marker colour, width and size) is kept once, as a look each
// record names by its index, so a record takes 32 bytes.
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/clsSnap.h"
#include "platform/Collection.h"

namespace canvas {

using SnapGroup = platform::Collection<std::shared_ptr<clsSnap>>;

// A snap as the store keeps it: clsSnap's own fields, the rest by the index of its look.
struct SnapRecord {
  std::int32_t lngEntID = 0;
  std::int32_t lngSnapID = 0;
  double dblX = 0;
  double dblY = 0;
  std::int32_t look = 0;   // SnapStore::Type, Caption, Make read it; kGone once removed
  std::int32_t next = -1;  // the next snap of the same group, or -1
};
static_assert(sizeof(SnapRecord) == 32);
// The look of a snap removed but still on its group's chain, which walks pass over.
constexpr std::int32_t kGone = -1;

class SnapStore {
 public:
  // Appends to the group, which is made (after the others) when it does not exist.
  void Add(std::int32_t group, const clsSnap& snap);
  const std::string& Caption(const SnapRecord& snap) const {
    return captions_[std::size_t(looks_[std::size_t(snap.look)].caption)];
  }
  std::int32_t Type(const SnapRecord& snap) const { return looks_[std::size_t(snap.look)].intType; }
  // The snap as an object of its own.
  clsSnap Make(const SnapRecord& snap) const;
  // Gives the snap the marker pen: colour, width and size.
  void SetPen(SnapRecord& snap, std::int32_t lngColour, std::int16_t intWidth, std::int16_t intSize);
  // Makes the group, empty, when it does not exist; its place in the order of groups.
  std::int32_t MakeGroup(std::int32_t group);
  bool Exists(std::int32_t group) const { return Find(group) >= 0; }
  long GroupCount() const { return live_; }
  long Count(std::int32_t group) const;
  // The ids of the groups in the order they were made.
  std::vector<std::int32_t> GroupIds() const;
  // Every snap of the group in registration order; f may change the snap.
  template <class F>
  void ForEach(std::int32_t group, F&& f) {
    const std::int32_t g = Find(group);
    if (g < 0) return;
    for (std::int32_t i = groups_[std::size_t(g)].first; i >= 0; i = snaps_[std::size_t(i)].next)
      if (snaps_[std::size_t(i)].look != kGone) f(snaps_[std::size_t(i)]);
  }
  // Removes the group's snaps for which drop holds, keeping the group.
  template <class P>
  void RemoveIf(std::int32_t group, P&& drop) {
    const std::int32_t g = Find(group);
    if (g < 0) return;
    Group& grp = groups_[std::size_t(g)];
    std::int32_t kept = -1;
    grp.count = 0;
    for (std::int32_t i = grp.first, n = 0; i >= 0; i = n) {
      n = snaps_[std::size_t(i)].next;
      if (snaps_[std::size_t(i)].look == kGone) continue;  // counted when it went
      if (drop(std::as_const(snaps_[std::size_t(i)]))) {
        if (group == 0) Unindex(i);
        ++dead_;
        continue;
      }
      (kept < 0 ? grp.first : snaps_[std::size_t(kept)].next) = i;
      kept = i;
      ++grp.count;
    }
    if (kept < 0) grp.first = -1;
    else snaps_[std::size_t(kept)].next = -1;
    grp.last = kept;
    CompactIfSparse();
  }
  void Empty(std::int32_t group) {
    RemoveIf(group, [](const SnapRecord&) { return true; });
  }
  // Removes the general group's snaps of one entity: found by an index when the entity
  // has one there (then marked gone where it lies), else by a walk of the group.
  void RemoveFromGeneral(std::int32_t entity);
  void Drop(std::int32_t group);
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
  std::int32_t Find(std::int32_t group) const;
  void Index(std::int32_t group, std::int32_t at);
  void Append(std::int32_t group, const SnapRecord& snap);
  std::int32_t CaptionIndex(const std::string& caption);
  std::int32_t LookIndex(const Look& look);
  void CompactIfSparse();
  // The general group's index: which snap an entity has there.
  void IndexGeneral(std::int32_t at);
  void Unindex(std::int32_t at);

  std::deque<SnapRecord> snaps_;  // grows without moving what it holds
  // By entity id: 1 + the place of its one snap in the general group, 0 none, -1 several.
  std::vector<std::int32_t> general_;
  bool generalOutside_ = false;  // a general snap of an id past general_ (found by a walk)
  std::vector<std::string> captions_;
  std::unordered_map<std::string, std::int32_t> captionIndex_;
  std::int32_t lastCaption_ = -1;
  std::vector<Look> looks_;
  std::map<Look, std::int32_t> lookIndex_;
  std::int32_t lastLook_ = -1;
  std::deque<Group> groups_;  // in the order made; grows without spare capacity
  long live_ = 0;
  std::size_t dead_ = 0;                  // snaps no group reaches any more
  std::vector<std::int32_t> dense_;       // small ids: group index + 1, or 0
  std::unordered_map<std::int32_t, std::int32_t> sparse_;  // the other ids
};

}  // namespace canvas
