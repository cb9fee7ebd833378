#pragma once
// Plain values appended in blocks of 2^Shift that never move, not cleared when made (every
// value is written before it is read): no copying as it grows, and no allocation but once a
// block.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <vector>

namespace canvas {

template <class T, unsigned Shift>
class BlockArray {
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_default_constructible_v<T>);

 public:
  static constexpr std::size_t kBlock = std::size_t{1} << Shift, kMask = kBlock - 1;

  std::size_t size() const { return size_; }
  T& operator[](std::size_t i) { return blocks_[i >> Shift][i & kMask]; }
  const T& operator[](std::size_t i) const { return blocks_[i >> Shift][i & kMask]; }
  // Makes room for one more value; the only step that can fail, and it changes nothing then.
  void Room() {
    if ((size_ >> Shift) == blocks_.size()) blocks_.push_back(std::make_unique_for_overwrite<T[]>(kBlock));
  }
  // Appends into the room Room made.
  void PushInRoom(const T& v) {
    blocks_[size_ >> Shift][size_ & kMask] = v;
    ++size_;
  }
  void push_back(const T& v) {
    Room();
    PushInRoom(v);
  }

 private:
  std::vector<std::unique_ptr<T[]>> blocks_;
  std::size_t size_ = 0;
};

}  // namespace canvas
