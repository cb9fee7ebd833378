#pragma once
// An ordered, 1-based collection with optional unique string keys compared without
// (ASCII) case. A duplicate key raises error 457; a missing key or index raises error 5.
// Key lookup, adding at the end and removing by key take constant time on average;
// the first call by index after a removal, and inserting before the end, are linear.
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Error.h"

namespace platform {

// Where to insert in a collection: nowhere in particular, a 1-based index or a key.
class CollectionPos {
 public:
  CollectionPos() = default;
  CollectionPos(long index) : kind_(Kind::Index), index_(index) {}
  CollectionPos(int index) : kind_(Kind::Index), index_(index) {}
  CollectionPos(std::string_view key) : kind_(Kind::Key), key_(key) {}
  CollectionPos(const char* key) : kind_(Kind::Key), key_(key) {}
  CollectionPos(const std::string& key) : kind_(Kind::Key), key_(key) {}

  bool IsSet() const { return kind_ != Kind::None; }
  bool IsKey() const { return kind_ == Kind::Key; }
  long Index() const { return index_; }
  const std::string& Key() const { return key_; }

 private:
  enum class Kind { None, Index, Key };
  Kind kind_ = Kind::None;
  long index_ = 0;
  std::string key_;
};

template <class T>
class Collection {
  struct Entry {
    T item;
    std::string key;  // folded; empty when the item has none
    size_t slot = 0;  // where the entry stands in slots_
  };
  // Entries in order; a removed entry leaves a null hole until the next positional call.
  using Slots = std::vector<std::unique_ptr<Entry>>;

  template <class SlotIt, class Ref>
  class Iter {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = T;
    using difference_type = std::ptrdiff_t;
    using pointer = std::remove_reference_t<Ref>*;
    using reference = Ref;

    Iter() = default;
    Iter(SlotIt it, SlotIt end) : it_(it), end_(end) { SkipHoles(); }
    Ref operator*() const { return (*it_)->item; }
    pointer operator->() const { return &(*it_)->item; }
    Iter& operator++() {
      ++it_;
      SkipHoles();
      return *this;
    }
    Iter operator++(int) {
      Iter old = *this;
      ++*this;
      return old;
    }
    bool operator==(const Iter& other) const { return it_ == other.it_; }

   private:
    void SkipHoles() {
      while (it_ != end_ && !*it_) ++it_;
    }
    SlotIt it_{};
    SlotIt end_{};
  };

 public:
  using iterator = Iter<typename Slots::iterator, T&>;
  using const_iterator = Iter<typename Slots::const_iterator, const T&>;

  Collection() = default;
  Collection(Collection&&) noexcept = default;
  Collection& operator=(Collection&&) noexcept = default;
  // A copy holds copies of the items under the same keys.
  Collection(const Collection& other) { *this = other; }
  Collection& operator=(const Collection& other) {
    if (this == &other) return *this;
    Collection copy;
    for (const auto& e : other.slots_)
      if (e) copy.Append(std::make_unique<Entry>(*e));
    *this = std::move(copy);
    return *this;
  }

  // Adds an item at the end, or before or after the item given by index or key
  // (at most one of them). An empty key adds the item without a key.
  void Add(T item, std::string_view key = {}, const CollectionPos& before = {},
           const CollectionPos& after = {}) {
    if (before.IsSet() && after.IsSet()) Raise(ErrNo::InvalidProcedureCall);
    std::optional<size_t> at;
    if (before.IsSet()) at = PositionOf(before);
    if (after.IsSet()) at = PositionOf(after) + 1;
    auto entry = std::make_unique<Entry>(Entry{std::move(item), Fold(key)});
    Entry* added = entry.get();
    // The key is claimed with one lookup, and given up again if the item cannot be placed.
    bool keyed = !added->key.empty();
    if (keyed && !byKey_.try_emplace(added->key, added).second) Raise(ErrNo::KeyExists);
    try {
      if (!at) {
        added->slot = slots_.size();
        slots_.push_back(std::move(entry));
        return;
      }
      // PositionOf compacted the slots, so positions and slots agree.
      slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(*at), std::move(entry));
    } catch (...) {
      if (keyed) byKey_.erase(added->key);
      throw;
    }
    for (size_t i = *at; i < slots_.size(); ++i) slots_[i]->slot = i;
  }

  T& Item(long index) { return slots_[PositionOfIndex(index)]->item; }
  const T& Item(long index) const { return slots_[PositionOfIndex(index)]->item; }
  T& Item(std::string_view key) { return EntryOfKey(key)->item; }
  const T& Item(std::string_view key) const { return EntryOfKey(key)->item; }

  void Remove(long index) { RemoveSlot(PositionOfIndex(index)); }
  void Remove(std::string_view key) { RemoveSlot(EntryOfKey(key)->slot); }

  long Count() const { return static_cast<long>(slots_.size() - holes_); }
  // Makes room for n items in all, so that adding them up to n does not reallocate.
  void Reserve(size_t n) {
    slots_.reserve(n);
    byKey_.reserve(n);
  }
  bool Exists(std::string_view key) const {
    std::string folded = Fold(key);
    return !folded.empty() && byKey_.count(folded) != 0;
  }

  iterator begin() { return iterator(slots_.begin(), slots_.end()); }
  iterator end() { return iterator(slots_.end(), slots_.end()); }
  const_iterator begin() const { return const_iterator(slots_.begin(), slots_.end()); }
  const_iterator end() const { return const_iterator(slots_.end(), slots_.end()); }

 private:
  static std::string Fold(std::string_view key) {
    std::string folded(key);
    for (char& c : folded)
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return folded;
  }

  void Append(std::unique_ptr<Entry> entry) {
    entry->slot = slots_.size();
    if (!entry->key.empty()) byKey_.emplace(entry->key, entry.get());
    slots_.push_back(std::move(entry));
  }

  // Closes the holes left by removals, so that slot = position - 1.
  void Compact() const {
    if (holes_ == 0) return;
    size_t out = 0;
    for (auto& e : slots_) {
      if (!e) continue;
      e->slot = out;
      slots_[out++] = std::move(e);
    }
    slots_.resize(out);
    holes_ = 0;
  }

  size_t PositionOfIndex(long index) const {
    if (index < 1 || index > Count()) Raise(ErrNo::InvalidProcedureCall);
    Compact();
    return static_cast<size_t>(index - 1);
  }

  Entry* EntryOfKey(std::string_view key) const {
    auto it = byKey_.find(Fold(key));
    if (it == byKey_.end()) Raise(ErrNo::InvalidProcedureCall);
    return it->second;
  }

  size_t PositionOf(const CollectionPos& pos) const {
    if (!pos.IsKey()) return PositionOfIndex(pos.Index());
    Entry* entry = EntryOfKey(pos.Key());
    Compact();
    return entry->slot;
  }

  void RemoveSlot(size_t slot) {
    if (!slots_[slot]->key.empty()) byKey_.erase(slots_[slot]->key);
    slots_[slot].reset();
    ++holes_;
    // Holes at the end cost nothing to drop.
    while (!slots_.empty() && !slots_.back()) {
      slots_.pop_back();
      --holes_;
    }
  }

  // Compacting changes no item, order or key, so the const calls may do it.
  mutable Slots slots_;
  mutable size_t holes_ = 0;
  std::unordered_map<std::string, Entry*> byKey_;
};

}  // namespace platform
