#pragma once
// A whole redraw of a big list on several threads: each thread draws the list, in record
// order, into its own band of the device's rows, so every pixel sees the same writes in
// the same order as when one thread draws it all.
#include <cstdint>

namespace vyntra {

class ListEngine;
struct RedrawContext;
struct DisplayBlock;

class RedrawThreads {
 public:
  // The threads a redraw walking `blocks` blocks gets: one for a few thousand records,
  // else up to four, fewer on fewer cores. ForceThreads(n >= 1) sets the number for
  // every redraw that can be drawn in bands; 0 or -1 goes back to the rule.
  static int For(std::int32_t blocks);
  static void ForceThreads(int n);
};

// The walk of every block from `first` on, as one thread draws it, on several threads,
// each into a band of the device's rows with pens of its own. False, having drawn nothing,
// when it cannot be split so: a small list, a device without bands, a rotation, an entity's walk, the hash's when its members' table cannot be made first, or
// records drawn with the pen in force.
bool RedrawInBands(ListEngine& list, RedrawContext& ctx, DisplayBlock* first);

}  // namespace vyntra
