/*
 * Collects selection passes to draw later, dropping those that a later highlighted pass covers
 * whole, and hands them out in order with the highlight changes noted since.
 */
#include "canvas/heldSelectionPasses.h"

#include <algorithm>
#include <utility>

namespace canvas {

void HeldSelectionPasses::Add(std::vector<std::int32_t> ids, bool hilite) {
  if (ids.empty()) return;  // draws nothing
  std::vector<std::int32_t> sorted = ids;
  std::sort(sorted.begin(), sorted.end());
  sorted.erase(std::unique(sorted.begin(), sorted.end()), sorted.end());
  // With 2 and 5 held, a highlighted pass of 2, 5, 9 replaces them; one of 2, 9 joins them and
  // covered_ becomes 2, 5, 9.
  if (hilite && std::includes(sorted.begin(), sorted.end(), covered_.begin(), covered_.end())) {
    // Drawn over whole: only this pass is left to draw.
    passes_.clear();
    hilites_.clear();
    covered_ = std::move(sorted);
  } else {
    std::vector<std::int32_t> both;
    both.reserve(covered_.size() + sorted.size());
    std::set_union(covered_.begin(), covered_.end(), sorted.begin(), sorted.end(), std::back_inserter(both));
    covered_ = std::move(both);
  }
  passes_.push_back({std::move(ids), hilite});
}

void HeldSelectionPasses::NoteHilite(std::vector<std::int32_t> ids, bool hilite) {
  if (Pending()) hilites_.push_back({std::move(ids), hilite});
}

void HeldSelectionPasses::Drop() {
  passes_.clear();
  hilites_.clear();
  covered_.clear();
}

HeldSelectionPasses::Taken HeldSelectionPasses::Take() {
  Taken out{std::move(passes_), std::move(hilites_)};
  // Moved-from vectors have no promised contents, so Drop empties them.
  Drop();
  return out;
}

}  // namespace canvas
