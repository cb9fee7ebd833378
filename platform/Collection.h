#pragma once
// An ordered, 1-based collection with optional unique string keys compared without
// (ASCII) case. A duplicate key raises error 457; a missing key or index raises error 5.
// Key lookup, adding at the end and removing by key take constant time on average;
// the first call by index after a removal, and inserting before the end, are linear.
// An item stays at one address while it is in the collection.
#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/CollectionStore.h"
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
    size_t hash = 0;  // of the folded key
    size_t slot = 0;  // where the entry stands in slots_
  };
  // Entries in order; a removed entry leaves a null hole until the next positional call.
  using Slots = std::vector<Entry*>;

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
  ~Collection() { DeleteAll(); }
  Collection(Collection&& other) noexcept { *this = std::move(other); }
  Collection& operator=(Collection&& other) noexcept {
    if (this == &other) return *this;
    DeleteAll();
    store_ = std::move(other.store_);
    slots_ = std::move(other.slots_);
    holes_ = std::exchange(other.holes_, 0);
    byKey_ = std::move(other.byKey_);
    keyed_ = std::exchange(other.keyed_, 0);
    other.slots_.clear();
    other.byKey_.clear();
    return *this;
  }
  // A copy holds copies of the items under the same keys.
  Collection(const Collection& other) { *this = other; }
  Collection& operator=(const Collection& other) {
    if (this == &other) return *this;
    Collection copy;
    copy.store_.Reserve(static_cast<size_t>(other.Count()));
    for (const Entry* e : other.slots_)
      if (e) copy.Append(Entry(*e));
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
    size_t bucket = 0;
    size_t hash = 0;
    if (!key.empty()) {
      Grow(keyed_ + 1);
      hash = Hash(key);
      if (Find(key, hash, bucket)) Raise(ErrNo::KeyExists);
    }
    Entry* added = store_.New(Entry{std::move(item), Fold(key), hash});
    // The key is indexed only once the item is placed, so a failure leaves no trace.
    try {
      if (!at) {
        added->slot = slots_.size();
        slots_.push_back(added);
      } else {
        // PositionOf compacted the slots, so positions and slots agree.
        slots_.insert(slots_.begin() + static_cast<std::ptrdiff_t>(*at), added);
        for (size_t i = *at; i < slots_.size(); ++i) slots_[i]->slot = i;
      }
    } catch (...) {
      store_.Delete(added);
      throw;
    }
    if (!key.empty()) {
      byKey_[bucket] = {added, added->hash};
      ++keyed_;
    }
  }

  // Adds items[i] at the end under keys[i] (an empty key: none), in order, as Add would one
  // by one: a duplicate raises 457 with the items before it added (and moved out of
  // items). Error 5 when the two differ in length. Made for many keyed items at once: each
  // key's place in the index is fetched from memory a few items ahead of its turn.
  template <class Items, class Keys>
  void AddAll(Items&& items, const Keys& keys) {
    constexpr size_t kAhead = 8;
    const size_t n = std::size(items);
    if (std::size(keys) != n) Raise(ErrNo::InvalidProcedureCall);
    if (slots_.capacity() < slots_.size() + n) slots_.reserve(std::max(slots_.size() + n, 2 * slots_.capacity()));
    Grow(keyed_ + n);
    store_.Reserve(n);
    struct Pending {
      std::string key;
      size_t hash = 0;
    };
    std::array<Pending, kAhead> ahead;
    auto item = std::begin(items);
    auto key = std::begin(keys);
    auto prepare = [&](size_t i) {
      Pending& p = ahead[i % kAhead];
      p.key = key[i];
      FoldInPlace(p.key);
      p.hash = Hash(p.key);
      if (!p.key.empty()) __builtin_prefetch(&byKey_[p.hash & Mask()]);
    };
    for (size_t i = 0; i < n && i < kAhead; ++i) prepare(i);
    for (size_t i = 0; i < n; ++i) {
      Pending& p = ahead[i % kAhead];
      Append(Entry{std::move(item[i]), std::move(p.key), p.hash});
      if (i + kAhead < n) prepare(i + kAhead);
    }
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
    Grow(n);
    if (n > static_cast<size_t>(Count())) store_.Reserve(n - static_cast<size_t>(Count()));
  }
  bool Exists(std::string_view key) const {
    size_t bucket;
    return !key.empty() && Find(key, Hash(key), bucket);
  }

  iterator begin() { return iterator(slots_.begin(), slots_.end()); }
  iterator end() { return iterator(slots_.end(), slots_.end()); }
  const_iterator begin() const { return const_iterator(slots_.begin(), slots_.end()); }
  const_iterator end() const { return const_iterator(slots_.end(), slots_.end()); }

 private:
  static char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

  static void FoldInPlace(std::string& key) {
    for (char& c : key) c = Lower(c);
  }

  static std::string Fold(std::string_view key) {
    std::string folded(key);
    FoldInPlace(folded);
    return folded;
  }

  // FNV-1a over the folded key, so no folded copy is needed to look a key up.
  static size_t Hash(std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : key) {
      h ^= static_cast<unsigned char>(Lower(c));
      h *= 1099511628211ull;
    }
    return static_cast<size_t>(h ^ (h >> 32));
  }

  static bool SameKey(const std::string& folded, std::string_view key) {
    if (folded.size() != key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i)
      if (folded[i] != Lower(key[i])) return false;
    return true;
  }

  // The key index: open addressing with linear probing over a power-of-two table
  // of entries with their hashes (so a probe reads no entry whose hash differs), kept at
  // most half full; a bucket without an entry is free.
  size_t Mask() const { return byKey_.size() - 1; }

  // Finds key: true with its bucket, or false with the free bucket where it would go.
  bool Find(std::string_view key, size_t hash, size_t& bucket) const {
    if (byKey_.empty()) return false;
    for (bucket = hash & Mask();; bucket = (bucket + 1) & Mask()) {
      const Bucket& b = byKey_[bucket];
      if (!b.entry) return false;
      if (b.hash == hash && SameKey(b.entry->key, key)) return true;
    }
  }

  // Makes room for n keys in all.
  void Grow(size_t n) {
    if (2 * n <= byKey_.size()) return;
    size_t size = 16;
    while (size < 2 * n) size *= 2;
    std::vector<Bucket> table(size);
    for (const Bucket& old : byKey_)
      if (old.entry) {
        size_t b = old.hash & (size - 1);
        while (table[b].entry) b = (b + 1) & (size - 1);
        table[b] = old;
      }
    byKey_ = std::move(table);
  }

  // Takes entry out of the index, moving later entries of its run back into the gap.
  void Unindex(const Entry* entry) {
    size_t gap = entry->hash & Mask();
    while (byKey_[gap].entry != entry) gap = (gap + 1) & Mask();
    byKey_[gap] = {};
    --keyed_;
    for (size_t b = (gap + 1) & Mask(); byKey_[b].entry; b = (b + 1) & Mask()) {
      size_t home = byKey_[b].hash & Mask();
      // An entry may fill the gap unless its home lies cyclically in (gap, b].
      bool homeAfterGap = gap <= b ? (home > gap && home <= b) : (home > gap || home <= b);
      if (homeAfterGap) continue;
      byKey_[gap] = byKey_[b];
      byKey_[b] = {};
      gap = b;
    }
  }

  // Places entry at the end and indexes its key (error 457 when the key is held already).
  void Append(Entry&& entry) {
    size_t bucket = 0;
    const bool keyed = !entry.key.empty();
    if (keyed) {
      Grow(keyed_ + 1);
      if (Find(entry.key, entry.hash, bucket)) Raise(ErrNo::KeyExists);
    }
    entry.slot = slots_.size();
    Entry* added = store_.New(std::move(entry));
    try {
      slots_.push_back(added);
    } catch (...) {
      store_.Delete(added);
      throw;
    }
    if (keyed) {
      byKey_[bucket] = {added, added->hash};
      ++keyed_;
    }
  }

  // Closes the holes left by removals, so that slot = position - 1.
  void Compact() const {
    if (holes_ == 0) return;
    size_t out = 0;
    for (Entry* e : slots_) {
      if (!e) continue;
      e->slot = out;
      slots_[out++] = e;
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
    size_t bucket;
    if (key.empty() || !Find(key, Hash(key), bucket)) Raise(ErrNo::InvalidProcedureCall);
    return byKey_[bucket].entry;
  }

  size_t PositionOf(const CollectionPos& pos) const {
    if (!pos.IsKey()) return PositionOfIndex(pos.Index());
    Entry* entry = EntryOfKey(pos.Key());
    Compact();
    return entry->slot;
  }

  void RemoveSlot(size_t slot) {
    if (!slots_[slot]->key.empty()) Unindex(slots_[slot]);
    store_.Delete(std::exchange(slots_[slot], nullptr));
    ++holes_;
    // Holes at the end cost nothing to drop.
    while (!slots_.empty() && !slots_.back()) {
      slots_.pop_back();
      --holes_;
    }
  }

  void DeleteAll() noexcept {
    for (Entry* e : slots_)
      if (e) store_.Delete(e);
    slots_.clear();
  }

  // Where the entries live; declared before the slots that point into it.
  StableStore<Entry> store_;
  // Compacting changes no item, order or key, so the const calls may do it.
  mutable Slots slots_;
  mutable size_t holes_ = 0;
  struct Bucket {
    Entry* entry = nullptr;
    size_t hash = 0;
  };
  std::vector<Bucket> byKey_;
  size_t keyed_ = 0;  // entries in byKey_
};

}  // namespace platform
