#pragma once
// The grips entities register while they draw, in registration order, with the grips of
// each entity chained, so that dropping one entity's grips or reading those of a few
// selected entities costs those grips, not the whole store. An entity's grips mostly come
// one after another: a chain steps to the next grip unless a link says otherwise, and only
// the rare gaps keep a link.
//
// A grip is kept as its point and the index of its look (type, colour, selectable); the
// entity and grip ids are kept once per run of grips of one entity numbered one after
// another. The store hands out GripRecord values made from these.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "canvas/gripRecord.h"
#include "canvas/lookTable.h"

namespace canvas {

class GripStore {
 public:
  // Walks the live grips in registration order, giving each as a record of its own.
  class const_iterator {
   public:
    const_iterator(const GripStore* store, std::size_t at) : store_(store), at_(at) { Skip(); }
    GripRecord operator*() const { return store_->Record(at_, run_); }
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
    mutable std::size_t run_ = 0;  // the run holding at_, or one before it
  };
  using iterator = const_iterator;

  void Add(const GripRecord& grip);
  // Drops every grip of the entity.
  void RemoveEntity(std::int32_t id);
  void clear();
  std::size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, points_.size()}; }

  // The grips of the entities (ascending, each once), in registration order.
  std::vector<GripRecord> Of(const std::vector<std::int32_t>& sortedIds) const;

 private:
  static constexpr std::int32_t kNone = -1;
  struct Chain {
    std::int32_t first = kNone, last = kNone;
  };
  struct Point2 {
    double x = 0, y = 0;
  };
  // Grips from `start` up to the next run's start: one entity, ids firstId, firstId + 1, ...
  struct Run {
    std::int32_t start = 0;
    std::int32_t entity = 0;
    std::int32_t firstId = 0;
  };
  struct Look {
    std::int32_t intType = 0;
    std::int16_t intColour = 0;
    bool blnSelectable = false;
    auto operator<=>(const Look&) const = default;
  };
  // A look index that says the look is kept in lookOf_ by the grip's place.
  static constexpr std::uint16_t kOwnLook = 0xFFFF;

  const Chain* Find(std::int32_t id) const;
  Chain& Make(std::int32_t id);
  // The grip after `at` in its chain, or kNone.
  std::int32_t Next(const Chain& chain, std::int32_t at) const;
  // The grip at `at` as a record; `run` is a run at or before it, moved on to the one holding it.
  GripRecord Record(std::size_t at, std::size_t& run) const;
  std::size_t RunOf(std::size_t at) const;
  std::uint16_t LookIndex(const Look& look, std::int32_t at);
  void CompactIfSparse();

  std::deque<Point2> points_;
  std::deque<std::uint16_t> looks_;  // beside points_
  std::vector<bool> dead_;           // beside points_: dropped
  std::deque<Run> runs_;
  LookTable<Look, kOwnLook> lookTable_;
  std::unordered_map<std::int32_t, Look> lookOf_;  // past the table's room: by place
  // Where a chain does not go on at the next grip: the grip after the one named.
  std::unordered_map<std::int32_t, std::int32_t> gaps_;
  std::size_t live_ = 0;
  std::vector<Chain> dense_;  // by id, for the ids drawings use (1 up)
  std::unordered_map<std::int32_t, Chain> sparse_;
};

}  // namespace canvas
