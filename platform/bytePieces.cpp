#include "platform/bytePieces.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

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

}  // namespace

std::vector<std::uint8_t> Take(std::size_t capacity) {
  Pieces& kept = Kept();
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
