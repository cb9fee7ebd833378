#pragma once
// An ordered, 1-based collection with optional unique string keys compared without
// (ASCII) case. A duplicate key raises error 457; a missing key or index raises error 5.
// Key lookup, adding at the end and removing by key take constant time on average;
// the first call by index after a removal, and inserting before the end, are linear.
// An item stays at one address while it is in the collection. An empty collection is one
// pointer; an entry is its item and its key (short keys in place), and a keyed entry has a
// place in the key index that holds its position and its key's hash.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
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

// A folded key in 8 bytes: up to 7 characters in place, the last byte their count with its
// top bit set; a longer key on the heap, the 8 bytes then a pointer to its count and characters
// (the top byte of a user-space pointer is 0, which tells the two apart).
class CollectionKey {
 public:
  CollectionKey() noexcept { raw_[kTag] = kInPlace; }
  explicit CollectionKey(std::string_view key) {
    if (key.size() <= kTag) {
      std::memcpy(raw_, key.data(), key.size());
      raw_[kTag] = static_cast<unsigned char>(kInPlace | key.size());
      return;
    }
    if (key.size() > UINT32_MAX) Raise(7, "Out of memory");
    const auto n = static_cast<std::uint32_t>(key.size());
    char* heap = new char[sizeof n + key.size()];
    if (reinterpret_cast<std::uintptr_t>(heap) >> 56 != 0) {
      delete[] heap;
      Raise(7, "Out of memory");
    }
    std::memcpy(heap, &n, sizeof n);
    std::memcpy(heap + sizeof n, key.data(), key.size());
    std::memcpy(raw_, &heap, sizeof heap);
  }
  CollectionKey(const CollectionKey& other) : CollectionKey(other.View()) {}
  CollectionKey(CollectionKey&& other) noexcept {
    std::memcpy(raw_, other.raw_, sizeof raw_);
    other.raw_[kTag] = kInPlace;
  }
  CollectionKey& operator=(CollectionKey other) noexcept {
    std::swap(raw_, other.raw_);
    return *this;
  }
  ~CollectionKey() {
    if (OnHeap()) delete[] Heap();
  }
  bool empty() const noexcept { return raw_[kTag] == kInPlace; }
  std::string_view View() const noexcept {
    if (!OnHeap()) return {reinterpret_cast<const char*>(raw_), static_cast<size_t>(raw_[kTag] & ~kInPlace)};
    const char* heap = Heap();
    std::uint32_t n;
    std::memcpy(&n, heap, sizeof n);
    return {heap + sizeof n, n};
  }

 private:
  static_assert(sizeof(char*) == 8 && std::endian::native == std::endian::little,
                "a heap key is a 64-bit pointer whose top byte is the last");
  static constexpr size_t kTag = 7;  // in-place count | kInPlace, or a pointer's top byte
  static constexpr unsigned char kInPlace = 0x80;
  bool OnHeap() const noexcept { return (raw_[kTag] & kInPlace) == 0; }
  char* Heap() const noexcept {
    char* p;
    std::memcpy(&p, raw_, sizeof p);
    return p;
  }
  alignas(8) unsigned char raw_[8];
};

template <class T>
class Collection {
  struct Entry {
    T item;
    CollectionKey key;  // folded; empty when the item has none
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
  Collection(Collection&& other) noexcept = default;
  Collection& operator=(Collection&& other) noexcept = default;
  // A copy holds copies of the items under the same keys.
  Collection(const Collection& other) { *this = other; }
  Collection& operator=(const Collection& other) {
    if (this == &other) return *this;
    Collection copy;
    if (other.b_) {
      Body& b = copy.Made();
      b.store.Reserve(static_cast<size_t>(other.Count()));
      for (const Entry* e : other.b_->order)
        if (e) copy.Append(Entry(*e), e->key.empty() ? 0 : Hash(e->key.View()));
    }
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
    Body& b = Made();
    RoomForOneMore(b);
    size_t bucket = 0;
    std::uint32_t hash = 0;
    if (!key.empty()) {
      Grow(b.keyed + 1);
      hash = Hash(key);
      if (Find(key, hash, bucket)) Raise(ErrNo::KeyExists);
    }
    Entry* added = b.store.New(Entry{std::move(item), CollectionKey(Fold(key))});
    // The key is indexed only once the item is placed, so a failure leaves no trace.
    const auto slot = static_cast<std::uint32_t>(at ? *at : b.order.size());
    try {
      // PositionOf compacted the order, so positions and order agree.
      b.order.insert(b.order.begin() + static_cast<std::ptrdiff_t>(slot), added);
    } catch (...) {
      b.store.Delete(added);
      throw;
    }
    if (at)
      for (Bucket& k : b.byKey)
        if (k.slot != kFree && k.slot >= slot) ++k.slot;
    if (!key.empty()) {
      b.byKey[bucket] = {slot, hash};
      ++b.keyed;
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
    if (n == 0) return;
    Body& b = Made();
    if (b.order.capacity() < b.order.size() + n) ReserveOrder(b, std::max(b.order.size() + n, 2 * b.order.capacity()));
    Grow(b.keyed + n);
    b.store.Reserve(n);
    struct Pending {
      std::string key;
      std::uint32_t hash = 0;
    };
    std::array<Pending, kAhead> ahead;
    auto item = std::begin(items);
    auto key = std::begin(keys);
    auto prepare = [&](size_t i) {
      Pending& p = ahead[i % kAhead];
      p.key = key[i];
      FoldInPlace(p.key);
      p.hash = Hash(p.key);
      if (!p.key.empty()) __builtin_prefetch(&b.byKey[p.hash & Mask()]);
    };
    for (size_t i = 0; i < n && i < kAhead; ++i) prepare(i);
    for (size_t i = 0; i < n; ++i) {
      Pending& p = ahead[i % kAhead];
      Append(Entry{std::move(item[i]), CollectionKey(p.key)}, p.hash);
      if (i + kAhead < n) prepare(i + kAhead);
    }
  }

  // The index is checked first: an empty collection has no body to look into.
  T& Item(long index) {
    const size_t at = PositionOfIndex(index);
    return b_->order[at]->item;
  }
  const T& Item(long index) const {
    const size_t at = PositionOfIndex(index);
    return b_->order[at]->item;
  }
  // The key is looked up first: a missing one raises before the body is read.
  T& Item(std::string_view key) {
    const std::uint32_t slot = SlotOfKey(key);
    return b_->order[slot]->item;
  }
  const T& Item(std::string_view key) const {
    const std::uint32_t slot = SlotOfKey(key);
    return b_->order[slot]->item;
  }

  void Remove(long index) { RemoveSlot(PositionOfIndex(index)); }
  void Remove(std::string_view key) { RemoveSlot(SlotOfKey(key)); }

  long Count() const { return b_ ? static_cast<long>(b_->order.size() - b_->holes) : 0; }
  // Makes room for n items in all, so that adding them up to n does not reallocate; keyed
  // false where they are added without keys (no room in the key index then).
  void Reserve(size_t n, bool keyed = true) {
    if (n == 0) return;
    Body& b = Made();
    ReserveOrder(b, n);
    if (keyed) Grow(n);
    if (n > static_cast<size_t>(Count())) b.store.Reserve(n - static_cast<size_t>(Count()));
  }
  bool Exists(std::string_view key) const {
    size_t bucket;
    return !key.empty() && Find(key, Hash(key), bucket);
  }
  // The item of key, or null when there is none: one probe where Exists then Item take two.
  const T* Lookup(std::string_view key) const {
    size_t bucket;
    if (key.empty() || !Find(key, Hash(key), bucket)) return nullptr;
    return &b_->order[b_->byKey[bucket].slot]->item;
  }
  // Lookup of n keys, keyAt(i) the i-th: found(i, its item or null) for each in turn. The
  // keys are taken a batch at a time and the memory each probe reads is asked for ahead, so
  // that in an index far larger than the caches the probes' reads overlap instead of each
  // waiting for the one before.
  template <class KeyAt, class Found>
  void LookupEach(size_t n, KeyAt&& keyAt, Found&& found) const {
    constexpr size_t kBatch = 16;
    for (size_t start = 0; start < n; start += kBatch) {
      const size_t m = std::min(kBatch, n - start);
      std::array<std::string, kBatch> keys;
      std::array<std::uint32_t, kBatch> hashes{};
      for (size_t j = 0; j < m; ++j) {
        keys[j] = keyAt(start + j);
        hashes[j] = Hash(keys[j]);
        if (b_ && !b_->byKey.empty()) __builtin_prefetch(&b_->byKey[hashes[j] & Mask()]);
      }
      if (b_ && !b_->byKey.empty()) {
        for (size_t j = 0; j < m; ++j)
          if (const std::uint32_t slot = b_->byKey[hashes[j] & Mask()].slot; slot < b_->order.size())
            __builtin_prefetch(&b_->order[slot]);
        for (size_t j = 0; j < m; ++j)
          if (const std::uint32_t slot = b_->byKey[hashes[j] & Mask()].slot; slot < b_->order.size())
            __builtin_prefetch(b_->order[slot]);
      }
      for (size_t j = 0; j < m; ++j) {
        size_t bucket;
        const bool hit = !keys[j].empty() && Find(keys[j], hashes[j], bucket);
        found(start + j, hit ? &b_->order[b_->byKey[bucket].slot]->item : nullptr);
      }
    }
  }

  iterator begin() { return b_ ? iterator(b_->order.begin(), b_->order.end()) : iterator(); }
  iterator end() { return b_ ? iterator(b_->order.end(), b_->order.end()) : iterator(); }
  const_iterator begin() const {
    return b_ ? const_iterator(b_->order.cbegin(), b_->order.cend()) : const_iterator();
  }
  const_iterator end() const { return b_ ? const_iterator(b_->order.cend(), b_->order.cend()) : const_iterator(); }

 private:
  // A place in the key index: the entry's position in the order (holes counted) and the hash
  // of its key, which a probe compares before the key.
  static constexpr std::uint32_t kFree = UINT32_MAX;
  struct Bucket {
    std::uint32_t slot = kFree;
    std::uint32_t hash = 0;
  };

  // The index: open addressing with linear probing over a power-of-two table of buckets.
  struct Body {
    Body() = default;
    Body(const Body&) = delete;
    Body& operator=(const Body&) = delete;
    ~Body() {
      for (Entry* e : order)
        if (e) store.Delete(e);
    }
    // Where the entries live; declared before the order that point into it.
    StableStore<Entry> store;
    Slots order;
    size_t holes = 0;
    std::vector<Bucket> byKey;
    size_t keyed = 0;  // entries in byKey
  };

  Body& Made() {
    if (!b_) b_ = std::make_unique<Body>();
    return *b_;
  }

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
  static std::uint32_t Hash(std::string_view key) {
    std::uint64_t h = 14695981039346656037ull;
    for (char c : key) {
      h ^= static_cast<unsigned char>(Lower(c));
      h *= 1099511628211ull;
    }
    return static_cast<std::uint32_t>(h ^ (h >> 32));
  }

  static bool SameKey(std::string_view folded, std::string_view key) {
    if (folded.size() != key.size()) return false;
    for (size_t i = 0; i < key.size(); ++i)
      if (folded[i] != Lower(key[i])) return false;
    return true;
  }

  // Slots are numbered in 32 bits, kFree apart.
  static void RoomForOneMore(const Body& b) {
    if (b.order.size() >= kFree - 1) Raise(7, "Out of memory");
  }

  size_t Mask() const { return b_->byKey.size() - 1; }

  // Finds key: true with its bucket, or false with the free bucket where it would go.
  bool Find(std::string_view key, std::uint32_t hash, size_t& bucket) const {
    if (!b_ || b_->byKey.empty()) return false;
    const std::vector<Bucket>& byKey = b_->byKey;
    for (bucket = hash & Mask();; bucket = (bucket + 1) & Mask()) {
      const Bucket& k = byKey[bucket];
      if (k.slot == kFree) return false;
      if (k.hash == hash && SameKey(b_->order[k.slot]->key.View(), key)) return true;
    }
  }

  // Makes room for n keys in all, the index at most three quarters full: short probe runs
  // without a table of twice the keys.
  // Room for n entries in the order, its fresh pages faulted in at once.
  static void ReserveOrder(Body& b, size_t n) {
    if (n <= b.order.capacity()) return;
    b.order.reserve(n);
    FaultInFresh(b.order.data() + b.order.size(), (b.order.capacity() - b.order.size()) * sizeof(Entry*));
  }

  void Grow(size_t n) {
    Body& b = Made();
    if (4 * n <= 3 * b.byKey.size()) return;
    size_t size = 16;
    while (3 * size < 4 * n) size *= 2;
    std::vector<Bucket> table(size);
    for (const Bucket& old : b.byKey)
      if (old.slot != kFree) {
        size_t at = old.hash & (size - 1);
        while (table[at].slot != kFree) at = (at + 1) & (size - 1);
        table[at] = old;
      }
    b.byKey = std::move(table);
  }

  // The bucket that holds the entry at slot, whose key hashes to hash.
  size_t BucketOf(std::uint32_t slot, std::uint32_t hash) const {
    size_t at = hash & Mask();
    while (b_->byKey[at].slot != slot) at = (at + 1) & Mask();
    return at;
  }

  // Takes the entry at slot out of the index, moving later entries of its run back into the gap.
  void Unindex(std::uint32_t slot, std::uint32_t hash) {
    std::vector<Bucket>& byKey = b_->byKey;
    size_t gap = BucketOf(slot, hash);
    byKey[gap] = Bucket{};
    --b_->keyed;
    for (size_t at = (gap + 1) & Mask(); byKey[at].slot != kFree; at = (at + 1) & Mask()) {
      size_t home = byKey[at].hash & Mask();
      // An entry may fill the gap unless its home lies cyclically in (gap, at].
      bool homeAfterGap = gap <= at ? (home > gap && home <= at) : (home > gap || home <= at);
      if (homeAfterGap) continue;
      byKey[gap] = byKey[at];
      byKey[at] = Bucket{};
      gap = at;
    }
  }

  // Places entry at the end and indexes its key, whose hash is given (error 457 when the key
  // is held already).
  void Append(Entry&& entry, std::uint32_t hash) {
    Body& b = Made();
    RoomForOneMore(b);
    size_t bucket = 0;
    const bool keyed = !entry.key.empty();
    if (keyed) {
      Grow(b.keyed + 1);
      if (Find(entry.key.View(), hash, bucket)) Raise(ErrNo::KeyExists);
    }
    const auto slot = static_cast<std::uint32_t>(b.order.size());
    Entry* added = b.store.New(std::move(entry));
    try {
      b.order.push_back(added);
    } catch (...) {
      b.store.Delete(added);
      throw;
    }
    if (keyed) {
      b.byKey[bucket] = {slot, hash};
      ++b.keyed;
    }
  }

  // Closes the holes left by removals, so that slot = position - 1. Compacting changes no
  // item, order or key, so the const calls may do it. Entries move down in order, so the
  // bucket of an entry not yet moved is the one holding its old slot.
  void Compact() const {
    if (!b_ || b_->holes == 0) return;
    Slots& order = b_->order;
    size_t out = 0;
    for (size_t i = 0; i < order.size(); ++i) {
      Entry* e = order[i];
      if (!e) continue;
      if (!e->key.empty() && out != i) {
        const auto at = BucketOf(static_cast<std::uint32_t>(i), Hash(e->key.View()));
        b_->byKey[at].slot = static_cast<std::uint32_t>(out);
      }
      order[out++] = e;
    }
    order.resize(out);
    b_->holes = 0;
  }

  size_t PositionOfIndex(long index) const {
    if (index < 1 || index > Count()) Raise(ErrNo::InvalidProcedureCall);
    Compact();
    return static_cast<size_t>(index - 1);
  }

  std::uint32_t SlotOfKey(std::string_view key) const {
    size_t bucket;
    if (key.empty() || !Find(key, Hash(key), bucket)) Raise(ErrNo::InvalidProcedureCall);
    return b_->byKey[bucket].slot;
  }

  size_t PositionOf(const CollectionPos& pos) const {
    if (!pos.IsKey()) return PositionOfIndex(pos.Index());
    SlotOfKey(pos.Key());  // a missing key raises before anything changes
    Compact();
    return SlotOfKey(pos.Key());
  }

  void RemoveSlot(size_t slot) {
    Body& b = *b_;
    const CollectionKey& key = b.order[slot]->key;
    if (!key.empty()) Unindex(static_cast<std::uint32_t>(slot), Hash(key.View()));
    b.store.Delete(std::exchange(b.order[slot], nullptr));
    ++b.holes;
    // Holes at the end cost nothing to drop.
    while (!b.order.empty() && !b.order.back()) {
      b.order.pop_back();
      --b.holes;
    }
  }

  // Made at the first item (or reservation); moved-from and never-filled collections hold none.
  std::unique_ptr<Body> b_;
};

}  // namespace platform
