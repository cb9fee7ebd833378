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

namespace platform {

template <class E>
class StableStore {
 public:
  StableStore() = default;
  StableStore(const StableStore&) = delete;
  StableStore& operator=(const StableStore&) = delete;
  StableStore(StableStore&& other) noexcept { *this = std::move(other); }
  // Takes the other's blocks; the objects still in this store must have been deleted.
  StableStore& operator=(StableStore&& other) noexcept {
    blocks_ = std::move(other.blocks_);
    next_ = std::exchange(other.next_, nullptr);
    room_ = std::exchange(other.room_, 0);
    free_ = std::exchange(other.free_, nullptr);
    spare_ = std::exchange(other.spare_, 0);
    cells_ = std::exchange(other.cells_, 0);
    other.blocks_.clear();
    return *this;
  }

  // Makes room for n more objects, in one block when a new one is needed.
  void Reserve(size_t n) {
    if (room_ + spare_ >= n) return;
    Retire();
    AddBlock(n - spare_);
  }

  // A new object made from value; on an exception nothing is kept.
  E* New(E&& value) {
    Cell* cell = Take();
    try {
      return ::new (static_cast<void*>(&cell->object)) E(std::move(value));
    } catch (...) {
      Give(cell);
      throw;
    }
  }

  void Delete(E* object) noexcept {
    object->~E();
    Give(reinterpret_cast<Cell*>(object));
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

  Cell* Take() {
    if (free_) {
      Cell* cell = free_;
      free_ = cell->nextFree;
      --spare_;
      return cell;
    }
    if (room_ == 0) AddBlock(std::clamp(cells_, kFirstBlock, kLargestBlock));
    --room_;
    return next_++;
  }

  void Give(Cell* cell) noexcept {
    cell->nextFree = free_;
    free_ = cell;
    ++spare_;
  }

  // The unused rest of the last block goes to the free cells.
  void Retire() noexcept {
    for (; room_ > 0; --room_) Give(next_++);
  }

  void AddBlock(size_t n) {
    blocks_.push_back(std::make_unique<Cell[]>(n));
    next_ = blocks_.back().get();
    room_ = n;
    cells_ += n;
  }

  std::vector<std::unique_ptr<Cell[]>> blocks_;
  Cell* next_ = nullptr;  // first never-used cell of the last block
  size_t room_ = 0;       // never-used cells from next_ on
  Cell* free_ = nullptr;  // cells of deleted objects
  size_t spare_ = 0;      // cells on the free list
  size_t cells_ = 0;      // cells in all blocks
};

}  // namespace platform
