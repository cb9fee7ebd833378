#pragma once
// Bytes kept in the pieces they were written in, and their joining into one block.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace bytepieces {

using Pieces = std::vector<std::vector<std::uint8_t>>;

inline std::size_t Size(const Pieces& pieces) {
  std::size_t size = 0;
  for (const auto& piece : pieces) size += piece.size();
  return size;
}

inline std::vector<std::uint8_t> Joined(const Pieces& pieces) {
  std::vector<std::uint8_t> out;
  out.reserve(Size(pieces));
  for (const auto& piece : pieces) out.insert(out.end(), piece.begin(), piece.end());
  return out;
}

}  // namespace bytepieces
