#pragma once
// The chords of a polygon filed by their extent in a grid of square cells, each cell listing
// the chords whose boxes reach into it in their order. The chords whose boxes meet a given small
// box are found in their own order without looking at the others.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "kernel/clsSegment.h"

namespace modCalcs {

class ChordIndex {
 public:
  ChordIndex() = default;
  explicit ChordIndex(const std::vector<clsSegment>& chords);

  // Calls visit(i) for each chord i whose box meets the closed box [minX, maxX] x [minY, maxY],
  // in increasing i, while visit returns true; false when visit stopped it. A chord with a
  // coordinate that is not finite is never visited.
  template <class Visit>
  bool Each(double minX, double maxX, double minY, double maxY, Visit&& visit) const {
    uint64_t marked[kWords] = {};
    if (!Mark(minX, maxX, minY, maxY, marked)) {
      // A large box, or many chords: every chord in turn.
      for (size_t i = 0; i < boxes_.size(); ++i)
        if (boxes_[i].Meets(minX, maxX, minY, maxY) && !visit(i)) return false;
      return true;
    }
    for (size_t w = 0; w < kWords; ++w)
      for (uint64_t bits = marked[w]; bits != 0; bits &= bits - 1) {
        const size_t i = w * 64 + static_cast<size_t>(__builtin_ctzll(bits));
        if (boxes_[i].Meets(minX, maxX, minY, maxY) && !visit(i)) return false;
      }
    return true;
  }

 private:
  // Chords are marked in a set of this many 64-bit words: an index of more is looked at whole.
  static constexpr size_t kWords = 8;
  struct Box {
    double minX, maxX, minY, maxY;
    bool Meets(double x0, double x1, double y0, double y1) const {
      return minX <= x1 && x0 <= maxX && minY <= y1 && y0 <= maxY;
    }
  };
  // Marks the chords listed in the cells the box covers; false when the box covers too many
  // cells, or the index holds too many chords, to mark.
  bool Mark(double minX, double maxX, double minY, double maxY, uint64_t* marked) const;

  std::vector<Box> boxes_;
  double left_ = 0, bottom_ = 0, perCell_ = 1;  // the grid: its corner, and cells per unit
  int32_t cols_ = 0, rows_ = 0;
  std::vector<uint32_t> start_;  // the list of cell k: items_[start_[k]] up to items_[start_[k + 1]]
  std::vector<uint32_t> items_;
};

}  // namespace modCalcs
