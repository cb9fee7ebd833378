#pragma once
// Entity records made in cells of exactly their size. A record made by std::make_shared
// (the record and its 16-byte count block, 264 bytes) takes a 272-byte heap chunk; a drawing
// file of many entities makes them here instead, carved from blocks of many cells by the
// thread that reads them, each cell given back to be used again by the next record made.
// The blocks are kept for the records of the files read later, not handed back.
#include <cstddef>
#include <memory>
#include <utility>

#include "model/clsDrgEntity.h"
#include "platform/sanitizer.h"

namespace model {

// A cell pool for objects of one size; thread-safe.
class CellPool {
 public:
  explicit CellPool(std::size_t bytes);
  CellPool(const CellPool&) = delete;
  CellPool& operator=(const CellPool&) = delete;

  // A cell: one given back, else the next of the calling thread's block. Raises
  // std::bad_alloc when no memory is to be had.
  void* Take();
  void Give(void* cell) noexcept;

  // The bytes of the cells given back to every pool and not taken again: the heap counts
  // them in use, yet they hold no record.
  static std::size_t SpareBytes();

  // The pool of cells of `bytes` bytes (never destroyed: records may outlive static objects).
  template <std::size_t bytes>
  static CellPool& Of() {
    static CellPool* pool = new CellPool(bytes);
    return *pool;
  }

 private:
  struct Carving;
  Carving& Mine();

  const std::size_t bytes_;
  struct Shared;
  Shared* shared_;
};

// Hands single objects out of the pool of their size, arrays to the heap.
template <class T>
struct CellAllocator {
  using value_type = T;
  CellAllocator() = default;
  template <class U>
  CellAllocator(const CellAllocator<U>&) noexcept {}
  static constexpr std::size_t kCell = (sizeof(T) + alignof(void*) - 1) / alignof(void*) * alignof(void*);
  static_assert(alignof(T) <= alignof(void*));
  T* allocate(std::size_t n) {
    if (n == 1) return static_cast<T*>(CellPool::Of<kCell>().Take());
    return std::allocator<T>().allocate(n);
  }
  void deallocate(T* p, std::size_t n) noexcept {
    if (n == 1)
      CellPool::Of<kCell>().Give(p);
    else
      std::allocator<T>().deallocate(p, n);
  }
  template <class U>
  bool operator==(const CellAllocator<U>&) const noexcept {
    return true;
  }
};

// A new entity as std::make_shared<clsDrgEntity>(args...) would make it, in a cell. Under the
// address sanitizer it is made by std::make_shared, so that every use of a freed record is
// seen.
template <class... Args>
EntityRef NewEntityInCell(Args&&... args) {
#if defined(KELVARO_ADDRESS_SANITIZER)
  return std::make_shared<clsDrgEntity>(std::forward<Args>(args)...);
#else
  return std::allocate_shared<clsDrgEntity>(CellAllocator<clsDrgEntity>(), std::forward<Args>(args)...);
#endif
}

}  // namespace model
