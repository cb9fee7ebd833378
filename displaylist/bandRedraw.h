#pragma once
// A whole redraw of a big list on several threads: each thread draws the list, in record
// order, into its own band of the device's rows, so every pixel sees the same writes in
// the same order as when one thread draws it all.
#include <cstdint>

namespace vyntra {

class RedrawThreads {
 public:
  // The threads a redraw walking `blocks` blocks gets: one for a few thousand records,
  // else up to four, fewer on fewer cores. ForceThreads(n >= 1) sets the number for
  // every redraw that can be drawn in bands; 0 or -1 goes back to the rule.
  static int For(std::int32_t blocks);
  static void ForceThreads(int n);
};

}  // namespace vyntra
