#include "canvas/snapIndex.h"

#include <algorithm>
#include <cmath>

namespace canvas {

namespace {
template <class T>
void RoomForOne(std::vector<T>& v) {
  if (v.size() == v.capacity()) v.reserve(std::max<std::size_t>(16, 2 * v.capacity()));
}
}  // namespace

void PointIndex::MakeRoom() {
  RoomForOne(fresh_);
  RoomForOne(odd_);
}

void PointIndex::Add(std::int32_t at, double x, double y) {
  if (std::isfinite(x) && std::isfinite(y))
    fresh_.push_back({x, y, at});
  else
    odd_.push_back({x, y, at});
}

bool PointIndex::Bounded(double x0, double y0, double x1, double y1) {
  return std::isfinite(x0) && std::isfinite(y0) && std::isfinite(x1) && std::isfinite(y1);
}

std::int32_t PointIndex::Cell(double v, double min, double size) {
  const double c = std::floor((v - min) / size);
  if (!(c > -1e9)) return -1000000000;
  if (!(c < 1e9)) return 1000000000;
  return static_cast<std::int32_t>(c);
}

// Made aside and swapped in, so that running out of memory leaves the index as it was.
void PointIndex::Build() const {
  all_.reserve(all_.size() + fresh_.size());
  double minX = fresh_.front().x, minY = fresh_.front().y, maxX = minX, maxY = minY;
  for (const std::vector<Entry>* list : {&all_, &fresh_})
    for (const Entry& e : *list) {
      minX = std::min(minX, e.x), maxX = std::max(maxX, e.x);
      minY = std::min(minY, e.y), maxY = std::max(maxY, e.y);
    }
  const std::size_t n = all_.size() + fresh_.size();
  // About one point a cell.
  const auto side = static_cast<std::int32_t>(std::clamp(std::sqrt(double(n)), 1.0, 2048.0));
  double w = (maxX - minX) / side, h = (maxY - minY) / side;
  if (!(w > 0) || !std::isfinite(w)) w = 1;
  if (!(h > 0) || !std::isfinite(h)) h = 1;
  const auto cellOf = [&](const Entry& e) {
    const std::int32_t cx = std::clamp(Cell(e.x, minX, w), 0, side - 1);
    const std::int32_t cy = std::clamp(Cell(e.y, minY, h), 0, side - 1);
    return std::size_t(cy) * std::size_t(side) + std::size_t(cx);
  };
  std::vector<std::uint32_t> cells(std::size_t(side) * std::size_t(side) + 1, 0);
  std::vector<std::int32_t> placed(n);
  for (const std::vector<Entry>* list : {&all_, &fresh_})
    for (const Entry& e : *list) ++cells[cellOf(e) + 1];
  for (std::size_t c = 1; c < cells.size(); ++c) cells[c] += cells[c - 1];
  std::vector<std::uint32_t> next(cells.begin(), cells.end() - 1);
  for (const std::vector<Entry>* list : {&all_, &fresh_})
    for (const Entry& e : *list) placed[next[cellOf(e)]++] = e.at;
  all_.insert(all_.end(), fresh_.begin(), fresh_.end());  // room reserved above
  fresh_.clear();
  cells_.swap(cells);
  placed_.swap(placed);
  side_ = side, minX_ = minX, minY_ = minY, w_ = w, h_ = h;
}

}  // namespace canvas
