#include "model/entityCells.h"

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

#include "platform/sanitizer.h"

namespace model {

namespace {
// Below the size the C library serves from mappings of their own: a block comes from the
// reading thread's heap, where room was made for its records.
constexpr std::size_t kBlockBytes = std::size_t{60} << 10;
}  // namespace

struct CellPool::Shared {
  std::mutex mutex;
  void* free = nullptr;  // cells given back, linked through their first word
  std::atomic<std::size_t> spare{0};
};

// The part of a block the calling thread carves cells from; what is left of it when the
// thread ends goes to the cells given back.
struct CellPool::Carving {
  CellPool* pool = nullptr;
  char* next = nullptr;
  std::size_t left = 0;
  ~Carving() {
    for (; left > 0; --left, next += pool->bytes_) pool->Give(next);
  }
};

namespace {
// Every pool made, for SpareBytes (pools are never destroyed).
struct Pools {
  std::mutex mutex;
  std::vector<const CellPool*> all;
};
Pools& AllPools() {
  static Pools* pools = new Pools;
  return *pools;
}
}  // namespace

CellPool::CellPool(std::size_t bytes) : bytes_(bytes), shared_(new Shared) {
  Pools& pools = AllPools();
  std::lock_guard<std::mutex> lock(pools.mutex);
  pools.all.push_back(this);
}

std::size_t CellPool::SpareBytes() {
  Pools& pools = AllPools();
  std::lock_guard<std::mutex> lock(pools.mutex);
  std::size_t bytes = 0;
  for (const CellPool* pool : pools.all) bytes += pool->shared_->spare.load(std::memory_order_relaxed) * pool->bytes_;
  return bytes;
}

CellPool::Carving& CellPool::Mine() {
  // One carving for each pool a thread takes cells from.
  thread_local std::unordered_map<const CellPool*, Carving> carvings;
  Carving& c = carvings[this];
  c.pool = this;
  return c;
}

void* CellPool::Take() {
  if (shared_->spare.load(std::memory_order_relaxed) > 0) {
    std::lock_guard<std::mutex> lock(shared_->mutex);
    if (void* cell = shared_->free) {
      shared_->free = *static_cast<void**>(cell);
      shared_->spare.fetch_sub(1, std::memory_order_relaxed);
      return cell;
    }
  }
  Carving& c = Mine();
  if (c.left == 0) {
    const std::size_t cells = kBlockBytes / bytes_;
    void* block = std::malloc(cells * bytes_);
    if (block == nullptr) throw std::bad_alloc();
    c.next = static_cast<char*>(block);
    c.left = cells;
  }
  void* cell = c.next;
  c.next += bytes_;
  --c.left;
  return cell;
}

void CellPool::Give(void* cell) noexcept {
  std::lock_guard<std::mutex> lock(shared_->mutex);
  *static_cast<void**>(cell) = shared_->free;
  shared_->free = cell;
  shared_->spare.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace model
