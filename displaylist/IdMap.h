#pragma once
// A small open-addressing map from 32-bit ids to values: the membership index of the
// entity hash and the id index of the entity headers.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace vyntra {

template <class V>
class IdMap {
 public:
  V* Find(std::int32_t key) {
    if (slots_.empty()) return nullptr;
    for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
      Slot& s = slots_[i];
      if (!s.used) return nullptr;
      if (s.key == key) return &s.value;
    }
  }
  const V* Find(std::int32_t key) const { return const_cast<IdMap*>(this)->Find(key); }

  // Makes room for n entries, so that the next inserts up to n cannot allocate.
  // May throw std::bad_alloc.
  // The table stays at most half full, which keeps the probes for a missing key short.
  void Reserve(std::size_t n) {
    if (n * 2 <= slots_.size()) return;
    std::size_t cap = slots_.empty() ? 16 : slots_.size();
    while (n * 2 > cap) cap *= 2;
    std::vector<Slot> old(cap);
    old.swap(slots_);
    mask_ = cap - 1;
    for (Slot& s : old)
      if (s.used) Place(s.key) = s.value;
  }

  // The value of key, inserted value-initialised when missing. May throw std::bad_alloc.
  V& operator[](std::int32_t key) {
    if (!slots_.empty()) {
      for (std::size_t i = Home(key);; i = (i + 1) & mask_) {
        Slot& s = slots_[i];
        if (s.used) {
          if (s.key == key) return s.value;
          continue;
        }
        if ((count_ + 1) * 2 > slots_.size()) break;  // full enough: grow first
        s.used = true;
        s.key = key;
        s.value = V{};
        ++count_;
        return s.value;
      }
    }
    Reserve(count_ + 1);
    ++count_;
    V& v = Place(key);
    v = V{};
    return v;
  }

  std::size_t size() const { return count_; }
  std::size_t Bytes() const { return slots_.capacity() * sizeof(Slot); }
  // Empties the map. A table of moderate size is kept for the next fill (a selection
  // is emptied and filled again on every pick); a large one is given back.
  void Clear() {
    if (slots_.size() <= kKeptSlots) {
      if (count_ != 0)
        for (Slot& s : slots_) s.used = false;
    } else {
      std::vector<Slot>().swap(slots_);
      mask_ = 0;
    }
    count_ = 0;
  }

 private:
  static constexpr std::size_t kKeptSlots = 1 << 16;
  struct Slot {
    std::int32_t key = 0;
    bool used = false;
    V value{};
  };
  std::size_t Home(std::int32_t key) const {
    std::uint32_t h = static_cast<std::uint32_t>(key);
    h ^= h >> 16;
    h *= 0x85EBCA6Bu;
    h ^= h >> 13;
    h *= 0xC2B2AE35u;
    h ^= h >> 16;
    return h & mask_;
  }
  // The slot for a key known to be missing.
  V& Place(std::int32_t key) {
    std::size_t i = Home(key);
    while (slots_[i].used) i = (i + 1) & mask_;
    slots_[i].used = true;
    slots_[i].key = key;
    return slots_[i].value;
  }

  std::vector<Slot> slots_;
  std::size_t count_ = 0;
  std::size_t mask_ = 0;
};

}  // namespace vyntra
