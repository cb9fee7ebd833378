#pragma once
// The grips entities register while they draw: plain records in registration order, with
// the grips of each entity chained, so that dropping one entity's grips or reading those
// of a few selected entities costs those grips, not the whole store. An entity's grips
// mostly come one after another: a chain steps to the next record unless a link says
// otherwise, and only the rare gaps keep a link.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <unordered_map>
#include <vector>

#include "canvas/gripRecord.h"

namespace canvas {

class GripStore {
 public:
  // Walks the live grips in registration order.
  template <class Store, class Grip>
  class Iter {
   public:
    Iter(Store* store, std::size_t at) : store_(store), at_(at) { Skip(); }
    Grip& operator*() const { return store_->grips_[at_]; }
    Grip* operator->() const { return &store_->grips_[at_]; }
    Iter& operator++() {
      ++at_;
      Skip();
      return *this;
    }
    bool operator==(const Iter& o) const { return at_ == o.at_; }
    bool operator!=(const Iter& o) const { return at_ != o.at_; }

   private:
    void Skip() {
      while (at_ < store_->grips_.size() && store_->dead_[at_]) ++at_;
    }
    Store* store_;
    std::size_t at_;
  };
  using iterator = Iter<GripStore, GripRecord>;
  using const_iterator = Iter<const GripStore, const GripRecord>;

  void Add(const GripRecord& grip);
  // Drops every grip of the entity.
  void RemoveEntity(std::int32_t id);
  void clear();
  std::size_t size() const { return live_; }
  bool empty() const { return live_ == 0; }
  iterator begin() { return {this, 0}; }
  iterator end() { return {this, grips_.size()}; }
  const_iterator begin() const { return {this, 0}; }
  const_iterator end() const { return {this, grips_.size()}; }

  // The grips of the entities (ascending, each once), in registration order.
  std::vector<GripRecord*> Of(const std::vector<std::int32_t>& sortedIds);

 private:
  static constexpr std::int32_t kNone = -1;
  struct Chain {
    std::int32_t first = kNone, last = kNone;
  };
  Chain* Find(std::int32_t id);
  Chain& Make(std::int32_t id);
  // The grip after `at` in its chain, or kNone.
  std::int32_t Next(const Chain& chain, std::int32_t at) const;
  void CompactIfSparse();

  std::deque<GripRecord> grips_;
  std::vector<bool> dead_;  // beside grips_: dropped
  // Where a chain does not go on at the next record: the grip after the one named.
  std::unordered_map<std::int32_t, std::int32_t> gaps_;
  std::size_t live_ = 0;
  std::vector<Chain> dense_;  // by id, for the ids drawings use (1 up)
  std::unordered_map<std::int32_t, Chain> sparse_;
};

}  // namespace canvas
