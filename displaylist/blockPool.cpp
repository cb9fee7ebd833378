// Blocks are carved from 2 MB slabs: fresh memory costs one page fault per page on first
// touch, and a slab asked for as one huge page takes one. Freed blocks go back to their
// slab and are reused. A slab left wholly free is kept for a while (a big list dropped, as a
// preview at a command's end or the display cleared before it is drawn again, is mostly
// followed by another as big, which would otherwise wait for the system to zero as many
// fresh pages again); once it has been free that long it is given back, as long as enough
// blocks stay kept (the canvas makes and drops a list on every mouse move). Once a list grows
// large, the next slab is mapped while the last quarter of the current one fills (the last
// three quarters where the one before was not ready in time: zeroing fresh pages is slow
// where memory is first touched under a hypervisor), and its pages are faulted in on a
// helper thread, so that zeroing is not done on the recording thread. A list that stops
// growing leaves no more than that one slab unused, and gives it back once drawn.
// Under AddressSanitizer every block is its own allocation, so the sanitizer sees each
// reuse and each stale pointer.
#include "displaylist/blockPool.h"

#include <sys/mman.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <utility>

#include "displaylist/ListEngine.h"
#include "platform/FreshPages.h"
#include "platform/sanitizer.h"


namespace vyntra {

#if defined(KELVARO_ADDRESS_SANITIZER)

DisplayBlock* NewBlock() { return new (std::nothrow) DisplayBlock; }
void SettleSlabs() {}
void AdviseHugePages(void*, std::size_t) {}
void FreeBlock(DisplayBlock* b) { delete b; }

#else

namespace {

constexpr std::size_t kSlabBytes = std::size_t(2) << 20;
constexpr std::size_t kKeptBlocks = 4096;  // free blocks kept before whole slabs go back
using Clock = std::chrono::steady_clock;
constexpr Clock::duration kWholeFreeKept = std::chrono::seconds(10);

struct Slab {
  Slab* prev = nullptr;  // in the list of slabs with a free block
  Slab* next = nullptr;
  bool listed = false;
  DisplayBlock* free = nullptr;  // freed blocks, linked through pNext
  std::size_t used = 0;          // blocks handed out
  std::size_t carved = 0;        // blocks ever handed out; the rest never touched
  Clock::time_point freedAt{};   // when it was last left wholly free
};

constexpr std::size_t kFirstBlock = (sizeof(Slab) + alignof(DisplayBlock) - 1) / alignof(DisplayBlock) * alignof(DisplayBlock);
constexpr std::size_t kSlabBlocks = (kSlabBytes - kFirstBlock) / sizeof(DisplayBlock);

DisplayBlock* BlockIn(Slab* s, std::size_t i) {
  return reinterpret_cast<DisplayBlock*>(reinterpret_cast<char*>(s) + kFirstBlock + i * sizeof(DisplayBlock));
}
Slab* SlabOf(DisplayBlock* b) {
  return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(b) & ~(kSlabBytes - 1));
}

// A 2 MB region on a 2 MB boundary, asked for as a huge page.
void* MapSlab() {
  void* p = ::mmap(nullptr, 2 * kSlabBytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (p == MAP_FAILED) return nullptr;
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t start = (at + kSlabBytes - 1) & ~(kSlabBytes - 1);
  if (start > at) ::munmap(p, start - at);
  const std::uintptr_t end = start + kSlabBytes;
  if (at + 2 * kSlabBytes > end) ::munmap(reinterpret_cast<void*>(end), at + 2 * kSlabBytes - end);
#ifdef MADV_HUGEPAGE
  ::madvise(reinterpret_cast<void*>(start), kSlabBytes, MADV_HUGEPAGE);
#endif
  return reinterpret_cast<void*>(start);
}

// The next slab of a growing list, made ready on a helper thread while the one before it
// fills. Only once this many slabs were taken: small lists never start a thread.
class SlabsAhead {
 public:
  static constexpr std::size_t kAfterSlabs = 2;

  // The next slab, or nullptr. One whose helper is still at work stays for the slab after:
  // touching it meanwhile would have its pages zeroed twice, and waiting for a helper the
  // system has not run yet could take longer than zeroing a fresh slab here.
  void* Take() {
    ++taken_;
    if (next_ == nullptr) return nullptr;
    late_ = state_.load(std::memory_order_acquire) != kDone;
    if (late_) return nullptr;
    if (helper_.joinable()) helper_.join();
    return std::exchange(next_, nullptr);
  }
  // How many blocks of a fresh slab are carved when the next is made ready.
  std::size_t PrepareAt() const { return late_ ? kSlabBlocks / 4 : kSlabBlocks * 3 / 4; }
  // The slab being filled has reached PrepareAt: the next is mapped and faulted in.
  void Prepare() {
    if (taken_ <= kAfterSlabs || next_ != nullptr) return;
    if (helper_.joinable()) helper_.join();
    next_ = MapSlab();
    if (next_ == nullptr) return;
    state_.store(kBusy, std::memory_order_relaxed);
    try {
      helper_ = std::thread([this, slab = next_] {
        platform::FaultInForWriting(slab, kSlabBytes);
        if (state_.exchange(kDone, std::memory_order_acq_rel) == kDropped) ::munmap(slab, kSlabBytes);
      });
    } catch (const std::system_error&) {
      state_.store(kDone, std::memory_order_relaxed);  // faulted in as first used
    }
  }
  // The lists have stopped growing for now: the slab made ready goes back, by its helper
  // if that is still at work (the drawing does not wait for it).
  void Drop() {
    if (next_ == nullptr) return;
    if (state_.exchange(kDropped, std::memory_order_acq_rel) == kDone) ::munmap(next_, kSlabBytes);
    next_ = nullptr;
  }

  ~SlabsAhead();

 private:
  enum : int { kBusy, kDone, kDropped };
  void* next_ = nullptr;
  std::thread helper_;
  std::atomic<int> state_{kDone};
  std::size_t taken_ = 0;
  bool late_ = false;  // the last slab taken was not ready yet
};

bool aheadClosed = false;  // the helper was joined for good (the library is being unloaded)

SlabsAhead::~SlabsAhead() {
  if (helper_.joinable()) helper_.join();
  aheadClosed = true;
}

SlabsAhead* Ahead();

class Pool {
 public:
  DisplayBlock* Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (open_ == nullptr && !AddSlab()) return nullptr;
    Slab* s = open_;
    DisplayBlock* b = s->free;
    if (b != nullptr) {
      s->free = b->pNext;
    } else {
      b = BlockIn(s, s->carved++);
      if (SlabsAhead* ahead = Ahead(); ahead != nullptr && s->carved == ahead->PrepareAt()) ahead->Prepare();
    }
    ++s->used;
    --idle_;
    if (s->free == nullptr && s->carved == kSlabBlocks) Unlist(s);
    return new (b) DisplayBlock;  // fields as a new block's
  }

  void Settle() {
    std::lock_guard<std::mutex> lock(mutex_);
    if (SlabsAhead* ahead = Ahead()) ahead->Drop();
  }

  void Give(DisplayBlock* b) {
    Slab* s = SlabOf(b);
    std::lock_guard<std::mutex> lock(mutex_);
    b->~DisplayBlock();
    b->pNext = s->free;
    s->free = b;
    --s->used;
    ++idle_;
    if (!s->listed) List(s);
    if (s->used != 0) return;
    const Clock::time_point now = Clock::now();
    s->freedAt = now;
    if (now - lastTrim_ >= std::chrono::seconds(1)) Trim(now);
  }

 private:
  bool AddSlab() {
    SlabsAhead* ahead = Ahead();
    void* mem = ahead != nullptr ? ahead->Take() : nullptr;
    if (mem == nullptr) mem = MapSlab();
    if (mem == nullptr) return false;
    Slab* s = new (mem) Slab;
    idle_ += kSlabBlocks;
    List(s);
    return true;
  }
  // Gives back the slabs left wholly free long enough, keeping kKeptBlocks free blocks.
  void Trim(Clock::time_point now) {
    lastTrim_ = now;
    for (Slab* s = open_; s != nullptr && idle_ >= kKeptBlocks + kSlabBlocks;) {
      Slab* next = s->next;
      if (s->used == 0 && now - s->freedAt >= kWholeFreeKept) {
        Unlist(s);
        idle_ -= kSlabBlocks;
        ::munmap(s, kSlabBytes);
      }
      s = next;
    }
  }
  void List(Slab* s) {
    s->prev = nullptr;
    s->next = open_;
    if (open_ != nullptr) open_->prev = s;
    open_ = s;
    s->listed = true;
  }
  void Unlist(Slab* s) {
    if (s->prev != nullptr) s->prev->next = s->next; else open_ = s->next;
    if (s->next != nullptr) s->next->prev = s->prev;
    s->prev = s->next = nullptr;
    s->listed = false;
  }

  std::mutex mutex_;
  Slab* open_ = nullptr;   // slabs with a block to hand out
  std::size_t idle_ = 0;  // blocks not handed out, over all slabs
  Clock::time_point lastTrim_{};
};

// Destroyed with the library (or at exit), so that no helper runs on once its code is gone;
// a slab it had ready then stays mapped, as the pool's slabs do. Called under the pool's lock.
SlabsAhead* Ahead() {
  if (aheadClosed) return nullptr;
  static SlabsAhead ahead;
  return &ahead;
}

// Never destroyed: lists that outlive static destruction still give their blocks back.
Pool& ThePool() {
  static Pool* pool = new Pool;
  return *pool;
}

}  // namespace

DisplayBlock* NewBlock() { return ThePool().Take(); }
void SettleSlabs() { ThePool().Settle(); }

void AdviseHugePages(void* p, std::size_t bytes) {
#ifdef MADV_HUGEPAGE
  const auto at = reinterpret_cast<std::uintptr_t>(p);
  const std::uintptr_t start = (at + kSlabBytes - 1) & ~(kSlabBytes - 1);
  const std::uintptr_t end = (at + bytes) & ~(kSlabBytes - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  (void)p;
  (void)bytes;
#endif
}
void FreeBlock(DisplayBlock* b) { ThePool().Give(b); }

#endif

}  // namespace vyntra
