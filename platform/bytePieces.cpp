#include "platform/bytePieces.h"

#include <algorithm>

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
  piece.reserve(capacity);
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
