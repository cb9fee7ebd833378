#pragma once
// The grips entities register while they draw, in registration order, with the grips of
// each entity chained, so that dropping one entity's grips or reading those of a few
// selected entities costs those grips, not the whole store. An entity's grips mostly come
// one after another: a chain steps to the next grip unless a link says otherwise, and only
// the rare gaps keep a link.
//
// A grip is kept as its point and a one-byte index of its look (type, colour, selectable).
// An entity keeps only where its chain starts and ends: its grips are numbered 1, 2, ... by
// their distance from the start, and only a grip numbered otherwise keeps its id apart. The
// store hands out GripRecord values made from these.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "canvas/blockArray.h"
#include "canvas/gripRecord.h"
#include "canvas/lookTable.h"

namespace canvas {

class GripStore {
 public:
  // Walks the live grips in registration order, giving each as a record of its own; the
  // entity of each place is worked out once, when the walk starts.
  class const_iterator {
   public:
    const_iterator(const GripStore* store, std::size_t at, std::shared_ptr<const std::vector<std::int32_t>> owners)
        : store_(store), at_(at), owners_(std::move(owners)) {
      Skip();
    }
    GripRecord operator*() const { return store_->Record(at_, (*owners_)[at_]); }
    const_iterator& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator==(const const_iterator& o) const { return at_ == o.at_; }
    bool operator!=(const const_iterator& o) const { return at_ != o.at_; }

   private:
    void Skip();
    const GripStore* store_;
    std::size_t at_;
    std::shared_ptr<const std::vector<std::int32_t>> owners_;
  };
  using iterator = const_iterator;

  void Add(const GripRecord& grip);
  // Drops every grip of the entity.
  void RemoveEntity(std::int32_t id);
  // RemoveEntity of each id, the store compacted once at the end.
  void RemoveEntities(const std::vector<std::int32_t>& ids);
  void clear();
  std::size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }
  const_iterator begin() const;
  const_iterator end() const { return {this, points_.size(), nullptr}; }

  // The grips of the entities (ascending, each once), in registration order.
  std::vector<GripRecord> Of(const std::vector<std::int32_t>& sortedIds) const;

 private:
  static constexpr std::int32_t kNone = -1;
  struct Chain {
    std::int32_t first = kNone, last = kNone;
  };
  struct Point2 {
    double x, y;
  };
  struct Look {
    std::int32_t intType = 0;
    std::int16_t intColour = 0;
    bool blnSelectable = false;
    auto operator<=>(const Look&) const = default;
  };
  // Look indexes beside the points: one whose look is kept in lookOf_ by the grip's place,
  // and a dropped grip.
  static constexpr std::uint8_t kOwnLook = 0xFE;
  static constexpr std::uint8_t kGone = 0xFF;

  const Chain* Find(std::int32_t id) const;
  Chain& Make(std::int32_t id);
  // The grip after `at` in its chain, or kNone.
  std::int32_t Next(const Chain& chain, std::int32_t at) const;
  // The id a grip at `at` has unless kept apart: its distance from the chain's start, plus 1.
  static std::int64_t ImpliedId(const Chain& chain, std::int32_t at) { return std::int64_t{at} - chain.first + 1; }
  // The grip at `at` of the entity as a record.
  GripRecord Record(std::size_t at, std::int32_t entity) const;
  // The entity of each live place (anything at the others).
  std::vector<std::int32_t> Owners() const;
  std::uint8_t LookIndex(const Look& look, std::int32_t at);
  void CompactIfSparse();
  // RemoveEntity without the compaction.
  void RemoveChain(std::int32_t id);

  BlockArray<Point2, 10> points_;
  BlockArray<std::uint8_t, 10> looks_;  // beside points_; kGone once dropped
  LookTable<Look, kOwnLook> lookTable_;
  std::unordered_map<std::int32_t, Look> lookOf_;  // past the table's room: by place
  // Grips whose id is not the one their place implies: by place.
  std::unordered_map<std::int32_t, std::int32_t> ids_;
  // Where a chain does not go on at the next grip: the grip after the one named.
  std::unordered_map<std::int32_t, std::int32_t> gaps_;
  std::size_t live_ = 0;
  std::vector<Chain> dense_;  // by id, for the ids drawings use (1 up)
  std::unordered_map<std::int32_t, Chain> sparse_;
};

}  // namespace canvas
