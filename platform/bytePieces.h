#pragma once
// Bytes kept in the pieces they were written in, and their joining into one block. Pieces
// let go of can be given back and are then taken again by the next writer: a large block
// written again and again (a metafile copy after copy) goes to memory already in use, not
// to fresh pages, which cost far more than the writing. Called from one thread.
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

// An empty piece with room for at least `capacity` bytes, given back earlier or new.
// `next`: what the writer will ask for next. Where no kept piece would serve it, a piece
// that large is made ready on a helper thread meanwhile (its fresh pages faulted in there,
// not on the writer's thread) and the next Take has it.
std::vector<std::uint8_t> Take(std::size_t capacity, std::size_t next = 0);
// Keeps the pieces' memory for Take, up to a bound (the rest is freed).
void GiveBack(Pieces&& pieces);

}  // namespace bytepieces
