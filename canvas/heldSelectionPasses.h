#pragma once
// Selection passes held back while a pick and what its click starts run: a pass draws the
// selection of its time, all of it highlighted or all of it plain. A later highlighted pass
// of a selection holding every held pass's entities draws over each of their strokes with a
// pen of the same width, so the held ones are dropped; anything else that reads or draws the
// picture has the held passes drawn first, in their order.
#include <cstdint>
#include <vector>

namespace canvas {

class HeldSelectionPasses {
 public:
  struct Pass {
    std::vector<std::int32_t> ids;  // the selection set, in its order
    bool hilite = false;
  };
  // What is to be drawn: the passes in their order, then the highlight changes made since
  // the first of them (applied again, in their order, to restore the flags of now).
  struct Taken {
    std::vector<Pass> passes;
    std::vector<Pass> hilites;
  };

  void Hold() { ++depth_; }
  // True when the last hold ended.
  bool Release() { return depth_ > 0 && --depth_ == 0; }
  bool Holding() const { return depth_ > 0; }
  bool Pending() const { return !passes_.empty(); }

  // A pass of the selection ids, all highlighted or all plain.
  void Add(std::vector<std::int32_t> ids, bool hilite);
  // The highlight of the selection ids set to hilite (noted only while passes wait).
  void NoteHilite(std::vector<std::int32_t> ids, bool hilite);
  // The picture was wiped: nothing held needs drawing.
  void Drop();
  // The held passes and notes, leaving none.
  Taken Take();

 private:
  int depth_ = 0;
  std::vector<Pass> passes_;
  std::vector<Pass> hilites_;
  std::vector<std::int32_t> covered_;  // every held pass's ids, sorted, each once
};

}  // namespace canvas
