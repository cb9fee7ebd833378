#pragma once
// Storage for the entries of a Collection: objects placed in blocks that never move, so
// each keeps its address until it is deleted; the place of a deleted object is used again.
// Saves one heap block per object and keeps objects added together side by side.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#include "platform/FreshPages.h"

namespace platform {

// Fresh memory of a large collection about to be written, faulted in with one request (a
// few pages are left to fault one by one: the request would cost more).
inline void FaultInFresh(void* data, std::size_t bytes) {
  constexpr std::size_t kWorthIt = std::size_t(256) << 10;
  if (bytes >= kWorthIt) FaultInForWriting(data, bytes);
}

template <class E>
class StableStore {
 public:
  StableStore() = default;
  StableStore(const StableStore&) = delete;
  StableStore& operator=(const StableStore&) = delete;
  StableStore(StableStore&& other) noexcept = default;
  // Takes the other's blocks; the objects still in this store must have been deleted.
  StableStore& operator=(StableStore&& other) noexcept = default;

  // Makes room for n more objects, in one block when a new one is needed.
  void Reserve(size_t n) {
    State& s = Made();
    if (s.room + s.spare >= n) return;
    Retire(s);
    AddBlock(s, n - s.spare);
  }

  // A new object made from value; on an exception nothing is kept.
  E* New(E&& value) {
    Cell* cell = Take(Made());
    try {
      return ::new (static_cast<void*>(&cell->object)) E(std::move(value));
    } catch (...) {
      Give(*s_, cell);
      throw;
    }
  }

  void Delete(E* object) noexcept {
    object->~E();
    Give(*s_, reinterpret_cast<Cell*>(object));
  }

 private:
  union Cell {
    Cell() {}
    ~Cell() {}
    E object;
    Cell* nextFree;
  };
  static constexpr size_t kFirstBlock = 4;
  static constexpr size_t kLargestBlock = 1024;  // unless reserved

  // The bookkeeping lives apart and is made at the first object, so an empty store (most
  // collections held in records stay empty) is one pointer.
  struct State {
    std::vector<std::unique_ptr<Cell[]>> blocks;
    Cell* next = nullptr;  // first never-used cell of the last block
    size_t room = 0;       // never-used cells from next on
    Cell* free = nullptr;  // cells of deleted objects
    size_t spare = 0;      // cells on the free list
    size_t cells = 0;      // cells in all blocks
  };

  State& Made() {
    if (!s_) s_ = std::make_unique<State>();
    return *s_;
  }

  static Cell* Take(State& s) {
    if (s.free) {
      Cell* cell = s.free;
      s.free = cell->nextFree;
      --s.spare;
      return cell;
    }
    if (s.room == 0) AddBlock(s, std::clamp(s.cells, kFirstBlock, kLargestBlock));
    --s.room;
    return s.next++;
  }

  static void Give(State& s, Cell* cell) noexcept {
    cell->nextFree = s.free;
    s.free = cell;
    ++s.spare;
  }

  // The unused rest of the last block goes to the free cells.
  static void Retire(State& s) noexcept {
    for (; s.room > 0; --s.room) Give(s, s.next++);
  }

  static void AddBlock(State& s, size_t n) {
    s.blocks.push_back(std::make_unique<Cell[]>(n));
    FaultInFresh(s.blocks.back().get(), n * sizeof(Cell));
    s.next = s.blocks.back().get();
    s.room = n;
    s.cells += n;
  }

  std::unique_ptr<State> s_;
};

}  // namespace platform
