#pragma once
// Places by point: a grid of cells over the points of places 0 .. n-1 of a holder that only
// ever appends, made when first searched, so that a search near a point reads the few cells
// around it instead of every point. It keeps no copy of the points: places added since the
// grid was made, and places without a finite point, are read in full by every search; the
// grid is made again once enough have been added. The holder knows which places are gone.
#include <cstdint>
#include <new>
#include <vector>

namespace canvas {

class PointIndex {
 public:
  // Calls f(at) for every place 0 .. size-1 whose point (pointAt(at) gives .x and .y) lies in
  // the box [x0, x1] x [y0, y1], and maybe for some near it; for every place when a bound is
  // not finite, or when there is no memory for the grid.
  template <class At, class F>
  void ForEachWithin(std::int32_t size, const At& pointAt, double x0, double y0, double x1, double y1,
                     F&& f) const {
    if (size < built_) Forget();  // the holder started again
    if (size - built_ > kFresh) {
      try {
        Build(size, pointAt);
      } catch (const std::bad_alloc&) {
        Forget();
        for (std::int32_t at = 0; at < size; ++at) f(at);
        return;
      }
    }
    for (std::int32_t at : odd_) f(at);
    for (std::int32_t at = built_; at < size; ++at) f(at);
    if (cells_.empty()) return;
    std::int32_t cx0 = 0, cy0 = 0, cx1 = side_ - 1, cy1 = side_ - 1;
    if (Bounded(x0, y0, x1, y1)) {
      if (!(x0 <= x1 && y0 <= y1)) return;
      cx0 = Cell(x0, minX_, w_) - 1, cx1 = Cell(x1, minX_, w_) + 1;
      cy0 = Cell(y0, minY_, h_) - 1, cy1 = Cell(y1, minY_, h_) + 1;
      if (cx1 < 0 || cy1 < 0 || cx0 >= side_ || cy0 >= side_) return;
      cx0 = cx0 < 0 ? 0 : cx0, cy0 = cy0 < 0 ? 0 : cy0;
      cx1 = cx1 >= side_ ? side_ - 1 : cx1, cy1 = cy1 >= side_ ? side_ - 1 : cy1;
    }
    for (std::int32_t cy = cy0; cy <= cy1; ++cy) {
      const std::size_t row = std::size_t(cy) * std::size_t(side_);
      for (std::uint32_t k = cells_[row + std::size_t(cx0)]; k < cells_[row + std::size_t(cx1) + 1]; ++k) f(placed_[k]);
    }
  }

 private:
  static constexpr std::int32_t kFresh = 64;  // places read in full before the grid is made again
  static bool Bounded(double x0, double y0, double x1, double y1);
  static bool Finite(double x, double y);
  // The cell column (or row) of v, not clamped; far outside as a large number.
  static std::int32_t Cell(double v, double min, double size);
  void Forget() const;
  template <class At>
  void Build(std::int32_t size, const At& pointAt) const;

  // The grid over places 0 .. built_-1: side_ x side_ cells over their points' box, row by
  // row; cells_[c] is where cell c starts in placed_ (one more at the end).
  mutable std::int32_t built_ = 0;
  mutable std::vector<std::int32_t> odd_;  // places below built_ with no finite point
  mutable std::vector<std::uint32_t> cells_;
  mutable std::vector<std::int32_t> placed_;
  mutable std::int32_t side_ = 0;
  mutable double minX_ = 0, minY_ = 0, w_ = 1, h_ = 1;
};

// Made aside and swapped in, so that running out of memory leaves the index as it was.
template <class At>
void PointIndex::Build(std::int32_t size, const At& pointAt) const {
  std::vector<std::int32_t> odd;
  bool any = false;
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  for (std::int32_t at = 0; at < size; ++at) {
    const auto& p = pointAt(at);
    if (!Finite(p.x, p.y)) {
      odd.push_back(at);
    } else if (!any) {
      minX = maxX = p.x, minY = maxY = p.y, any = true;
    } else {
      minX = p.x < minX ? p.x : minX, maxX = p.x > maxX ? p.x : maxX;
      minY = p.y < minY ? p.y : minY, maxY = p.y > maxY ? p.y : maxY;
    }
  }
  const std::size_t n = std::size_t(size) - odd.size();
  // About one point a cell.
  std::int32_t side = 1;
  while (side < 2048 && std::size_t(side + 1) * std::size_t(side + 1) <= n) ++side;
  double w = (maxX - minX) / side, h = (maxY - minY) / side;
  if (!(w > 0) || !(w < 1e308)) w = 1;
  if (!(h > 0) || !(h < 1e308)) h = 1;
  const auto cellOf = [&](double x, double y) {
    std::int32_t cx = Cell(x, minX, w), cy = Cell(y, minY, h);
    cx = cx < 0 ? 0 : cx >= side ? side - 1 : cx;
    cy = cy < 0 ? 0 : cy >= side ? side - 1 : cy;
    return std::size_t(cy) * std::size_t(side) + std::size_t(cx);
  };
  std::vector<std::uint32_t> cells(std::size_t(side) * std::size_t(side) + 1, 0);
  std::vector<std::int32_t> placed(n);
  for (std::int32_t at = 0; at < size; ++at) {
    const auto& p = pointAt(at);
    if (Finite(p.x, p.y)) ++cells[cellOf(p.x, p.y) + 1];
  }
  for (std::size_t c = 1; c < cells.size(); ++c) cells[c] += cells[c - 1];
  std::vector<std::uint32_t> next(cells.begin(), cells.end() - 1);
  for (std::int32_t at = 0; at < size; ++at) {
    const auto& p = pointAt(at);
    if (Finite(p.x, p.y)) placed[next[cellOf(p.x, p.y)]++] = at;
  }
  odd_.swap(odd);
  cells_.swap(cells);
  placed_.swap(placed);
  built_ = size;
  side_ = side, minX_ = minX, minY_ = minY, w_ = w, h_ = h;
}

}  // namespace canvas
