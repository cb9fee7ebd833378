#pragma once
// Tables indexed by entity id grow by half again, to exactly the size asked: at a drawing's
// size they hold about a third fewer unused slots than tables that double.
#include <algorithm>
#include <cstddef>
#include <vector>

namespace canvas {

// Makes the table cover `id` (below `limit`), new slots holding `fill`.
template <class T>
void GrowToCover(std::vector<T>& table, std::size_t id, std::size_t limit, const T& fill = T{}) {
  const std::size_t size = std::min(limit, std::max(id + 1, table.size() + table.size() / 2));
  table.reserve(size);
  table.resize(size, fill);
}

}  // namespace canvas
