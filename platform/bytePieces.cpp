#include "platform/bytePieces.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>
#include <system_error>
#include <thread>

namespace bytepieces {

namespace {

// At most this much memory is kept for reuse.
constexpr std::size_t kKeptBytes = std::size_t(64) << 20;

// Never destroyed: content may give its pieces back while the program ends.
Pieces& Kept() {
  static auto* kept = new Pieces;
  return *kept;
}

std::size_t KeptBytes() {
  std::size_t bytes = 0;
  for (const auto& piece : Kept()) bytes += piece.capacity();
  return bytes;
}

// A large piece's fresh memory is asked for in huge pages, where the system gives them on
// request: one page fault per 2 MB instead of one per 4 KB, and faults are most of the
// cost of writing into new memory.
void AdviseHugePages(const std::vector<std::uint8_t>& piece) {
#ifdef MADV_HUGEPAGE
  constexpr std::uintptr_t kHuge = std::uintptr_t(2) << 20;
  const auto at = reinterpret_cast<std::uintptr_t>(piece.data());
  const std::uintptr_t start = (at + kHuge - 1) & ~(kHuge - 1), end = (at + piece.capacity()) & ~(kHuge - 1);
  if (end > start) ::madvise(reinterpret_cast<void*>(start), end - start, MADV_HUGEPAGE);
#else
  (void)piece;
#endif
}

// Smaller pieces are not worth a thread: their faults are few.
constexpr std::size_t kAheadFrom = std::size_t(1) << 20;

// One piece made ready on a helper thread. Never destroyed, as Kept: a helper still at work
// when the program ends is simply stopped with it.
class Ahead {
 public:
  // What the helper made ready, once it is done (an empty vector when it had nothing to do
  // or no memory).
  std::vector<std::uint8_t> Collect() {
    if (thread_.joinable()) thread_.join();
    return std::move(piece_);
  }
  void Start(std::size_t capacity) {
    try {
      thread_ = std::thread([this, capacity] {
        try {
          std::vector<std::uint8_t> piece;
          piece.reserve(capacity);
          AdviseHugePages(piece);
          piece.resize(capacity);  // every page touched
          piece.clear();
          piece_ = std::move(piece);
        } catch (const std::bad_alloc&) {
          // The writer asks for the memory itself and gets the error there.
        }
      });
    } catch (const std::system_error&) {
      // No thread to be had: the writer faults the memory in itself.
    }
  }

 private:
  std::thread thread_;
  std::vector<std::uint8_t> piece_;  // written by the helper before it ends
};

Ahead& Helper() {
  static auto* ahead = new Ahead;
  return *ahead;
}

}  // namespace

std::vector<std::uint8_t> Take(std::size_t capacity, std::size_t next) {
  Pieces& kept = Kept();
  // Waiting for a helper still at work costs no more than faulting its memory in here.
  if (std::vector<std::uint8_t> ready = Helper().Collect(); ready.capacity() > 0) kept.push_back(std::move(ready));
  // The largest kept piece is as good as any for a writer that fills piece after piece.
  const auto largest = std::max_element(kept.begin(), kept.end(),
                                        [](const auto& a, const auto& b) { return a.capacity() < b.capacity(); });
  std::vector<std::uint8_t> piece;
  if (largest != kept.end()) {
    piece = std::move(*largest);
    kept.erase(largest);
    piece.clear();
  }
  const std::uint8_t* before = piece.data();
  piece.reserve(capacity);
  if (piece.data() != before) AdviseHugePages(piece);
  if (next >= kAheadFrom &&
      std::none_of(kept.begin(), kept.end(), [next](const auto& p) { return p.capacity() >= next; }))
    Helper().Start(next);
  return piece;
}

void GiveBack(Pieces&& pieces) {
  Pieces& kept = Kept();
  std::size_t bytes = KeptBytes();
  for (auto& piece : pieces) {
    if (bytes + piece.capacity() > kKeptBytes) break;
    bytes += piece.capacity();
    kept.push_back(std::move(piece));
  }
  pieces.clear();
}

}  // namespace bytepieces
