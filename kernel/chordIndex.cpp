#include "kernel/chordIndex.h"

#include <algorithm>
#include <cmath>

namespace modCalcs {

namespace {

// Cells about twice as wide as a chord is long on average, at most this many per chord.
constexpr double kCellsPerChord = 8;
// A box that covers more cells than this is answered by looking at every chord.
constexpr int64_t kMostCells = 16;

}  // namespace

ChordIndex::ChordIndex(const std::vector<clsSegment>& chords) {
  boxes_.reserve(chords.size());
  double left = HUGE_VAL, right = -HUGE_VAL, bottom = HUGE_VAL, top = -HUGE_VAL, length = 0;
  for (const clsSegment& c : chords) {
    if (std::isfinite(c.dblXS) && std::isfinite(c.dblYS) && std::isfinite(c.dblXE) && std::isfinite(c.dblYE)) {
      const Box b{std::min(c.dblXS, c.dblXE), std::max(c.dblXS, c.dblXE), std::min(c.dblYS, c.dblYE),
                  std::max(c.dblYS, c.dblYE)};
      boxes_.push_back(b);
      left = std::min(left, b.minX), right = std::max(right, b.maxX);
      bottom = std::min(bottom, b.minY), top = std::max(top, b.maxY);
      length += (b.maxX - b.minX) + (b.maxY - b.minY);
    } else {
      boxes_.push_back({HUGE_VAL, -HUGE_VAL, HUGE_VAL, -HUGE_VAL});  // meets no box
    }
  }
  const double width = right - left, height = top - bottom;
  if (!(std::isfinite(width) && std::isfinite(height))) return;  // no finite chord, or too large: no grid
  double cell = 2 * length / double(chords.size());
  const double most = kCellsPerChord * double(chords.size());
  if (!(cell > 0) || (width / cell + 1) * (height / cell + 1) > most)
    cell = std::max({width, height, 1e-300}) / std::max(1.0, std::floor(std::sqrt(most)));
  perCell_ = 1 / cell;
  left_ = left, bottom_ = bottom;
  // Every chord's cells, and every cell a box meeting a chord reaches, lie below these.
  cols_ = static_cast<int32_t>(width * perCell_) + 1;
  rows_ = static_cast<int32_t>(height * perCell_) + 1;
  const size_t cells = static_cast<size_t>(cols_) * static_cast<size_t>(rows_);
  // Count, then fill: the lists follow one another, each in the chords' order.
  start_.assign(cells + 1, 0);
  auto eachCell = [&](const Box& b, auto&& f) {
    const int32_t i0 = std::min(cols_ - 1, static_cast<int32_t>((b.minX - left_) * perCell_));
    const int32_t i1 = std::min(cols_ - 1, static_cast<int32_t>((b.maxX - left_) * perCell_));
    const int32_t j0 = std::min(rows_ - 1, static_cast<int32_t>((b.minY - bottom_) * perCell_));
    const int32_t j1 = std::min(rows_ - 1, static_cast<int32_t>((b.maxY - bottom_) * perCell_));
    for (int32_t j = j0; j <= j1; ++j)
      for (int32_t i = i0; i <= i1; ++i) f(static_cast<size_t>(j) * static_cast<size_t>(cols_) + static_cast<size_t>(i));
  };
  for (const Box& b : boxes_)
    if (b.minX <= b.maxX) eachCell(b, [&](size_t k) { ++start_[k + 1]; });
  for (size_t k = 0; k < cells; ++k) start_[k + 1] += start_[k];
  items_.resize(start_[cells]);
  std::vector<uint32_t> next(start_.begin(), start_.end() - 1);
  for (size_t i = 0; i < boxes_.size(); ++i)
    if (boxes_[i].minX <= boxes_[i].maxX) eachCell(boxes_[i], [&](size_t k) { items_[next[k]++] = static_cast<uint32_t>(i); });
}

bool ChordIndex::Mark(double minX, double maxX, double minY, double maxY, uint64_t* marked) const {
  if (cols_ == 0 || boxes_.size() > kWords * 64) return false;
  // The cells the box covers, clamped to the grid; a box beside the grid covers none.
  const double x0 = (minX - left_) * perCell_, x1 = (maxX - left_) * perCell_;
  const double y0 = (minY - bottom_) * perCell_, y1 = (maxY - bottom_) * perCell_;
  if (!(x1 >= 0 && y1 >= 0 && x0 < cols_ && y0 < rows_)) return x0 <= x1 && y0 <= y1;  // NaN: look at all
  auto clamped = [](double v, int32_t count) { return static_cast<int64_t>(std::clamp(v, 0.0, double(count - 1))); };
  const int64_t i0 = clamped(x0, cols_), i1 = clamped(x1, cols_);
  const int64_t j0 = clamped(y0, rows_), j1 = clamped(y1, rows_);
  if ((i1 - i0 + 1) * (j1 - j0 + 1) > kMostCells) return false;
  for (int64_t j = j0; j <= j1; ++j)
    for (int64_t i = i0; i <= i1; ++i) {
      const size_t k = static_cast<size_t>(j * cols_ + i);
      for (uint32_t m = start_[k]; m < start_[k + 1]; ++m) marked[items_[m] / 64] |= uint64_t{1} << (items_[m] % 64);
    }
  return true;
}

}  // namespace modCalcs
