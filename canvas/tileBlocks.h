#pragma once
// The pixels of square tiles appended one by one, in blocks that never move: the first
// block holds kFirst tiles and each next one twice the one before. Appending copies and
// clears nothing (the caller writes the tile's pixels), and a cleared store keeps its
// blocks for the next tiles.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

namespace canvas {

template <std::size_t TilePixels>
class TileBlocks {
 public:
  static constexpr std::size_t kFirst = 4;

  std::size_t size() const { return tiles_; }
  // Room for one more tile, its pixels unset.
  std::uint32_t* Append() {
    const auto [block, at] = Place(tiles_);
    if (block == blocks_.size()) blocks_.push_back(std::make_unique_for_overwrite<std::uint32_t[]>(Tiles(block) * TilePixels));
    ++tiles_;
    return blocks_[block].get() + at * TilePixels;
  }
  const std::uint32_t* Tile(std::size_t k) const {
    const auto [block, at] = Place(k);
    return blocks_[block].get() + at * TilePixels;
  }
  std::uint32_t* Tile(std::size_t k) { return const_cast<std::uint32_t*>(std::as_const(*this).Tile(k)); }
  void clear() { tiles_ = 0; }
  std::size_t Bytes() const { return ((std::size_t{1} << blocks_.size()) - 1) * kFirst * TilePixels * sizeof(std::uint32_t); }
  void swap(TileBlocks& other) noexcept {
    blocks_.swap(other.blocks_);
    std::swap(tiles_, other.tiles_);
  }

 private:
  static std::size_t Tiles(std::size_t block) { return kFirst << block; }
  // Block b starts at tile kFirst * (2^b - 1).
  static std::pair<std::size_t, std::size_t> Place(std::size_t k) {
    const std::size_t block = std::size_t(std::bit_width(k / kFirst + 1)) - 1;
    return {block, k - kFirst * ((std::size_t{1} << block) - 1)};
  }

  std::vector<std::unique_ptr<std::uint32_t[]>> blocks_;
  std::size_t tiles_ = 0;
};

}  // namespace canvas
