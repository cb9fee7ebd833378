#pragma once
// The looks a store's records share, each kept once and named by a small index. A drawing
// gives its records a handful of looks, mostly the one given last; past Room distinct looks
// the table is full and the store keeps the look with the record itself.
#include <cstdint>
#include <map>
#include <vector>

namespace canvas {

template <class Look, std::uint16_t Room>
class LookTable {
 public:
  // The look's index, the table taking it while there is room; Room when it is full.
  std::uint16_t Find(const Look& look) {
    if (last_ != Room && table_[last_] == look) return last_;
    if (const auto it = index_.find(look); it != index_.end()) return last_ = it->second;
    if (table_.size() >= Room) return Room;
    const auto index = static_cast<std::uint16_t>(table_.size());
    table_.push_back(look);
    index_.emplace(look, index);
    return last_ = index;
  }

  const Look& operator[](std::uint16_t index) const { return table_[index]; }

 private:
  std::vector<Look> table_;
  std::map<Look, std::uint16_t> index_;
  std::uint16_t last_ = Room;
};

}  // namespace canvas
