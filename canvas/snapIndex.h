#pragma once
// Points by place: a grid of cells made from the points it holds, so that a search near a
// point reads the few cells around it instead of every point. Points added since the grid
// was made, and points without a finite place, are kept in lists of their own that every
// search reads. Points are never taken out: the holder knows which places are gone.
#include <cstdint>
#include <vector>

namespace canvas {

class PointIndex {
 public:
  // Room for one more point, asked for before the holder commits to it; Add then cannot fail.
  void MakeRoom();
  void Add(std::int32_t at, double x, double y);
  // Calls f(at) for every point in the box [x0, x1] x [y0, y1], and maybe for some near
  // it; for every point when a bound is not finite.
  template <class F>
  void ForEachWithin(double x0, double y0, double x1, double y1, F&& f) const {
    if (fresh_.size() > kFresh) Build();
    for (const Entry& e : odd_) f(e.at);
    for (const Entry& e : fresh_) f(e.at);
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
  struct Entry {
    double x, y;
    std::int32_t at;
  };
  static constexpr std::size_t kFresh = 64;  // points read in full before the grid is made again
  static bool Bounded(double x0, double y0, double x1, double y1);
  // The cell column (or row) of v, not clamped; far outside as a large number.
  static std::int32_t Cell(double v, double min, double size);
  void Build() const;

  std::vector<Entry> odd_;            // no finite place
  mutable std::vector<Entry> all_;    // every finite point, in the order added
  mutable std::vector<Entry> fresh_;  // added since the grid was made
  // The grid: side_ x side_ cells over the points' box, row by row; cells_[c] is where
  // cell c starts in placed_ (one more at the end).
  mutable std::vector<std::uint32_t> cells_;
  mutable std::vector<std::int32_t> placed_;
  mutable std::int32_t side_ = 0;
  mutable double minX_ = 0, minY_ = 0, w_ = 1, h_ = 1;
};

}  // namespace canvas
