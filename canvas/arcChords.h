#pragma once
// Arc chords in list units, worked out apart from the widget: what the canvas records for an
// arc, so that they can be worked out ahead (on other threads) and handed to the recording.
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

#include "canvas/displayBudget.h"

namespace canvas {

// What the chords of an arc depend on, copied from the canvas.
struct ArcChordSettings {
  double viewRes = 0, drgScale = 1, listScale = 1;
  double styleSegLen[5] = {};
  std::uint64_t displayLimit = kDisplayFloor;  // the display's memory budget
};

// The n + 1 points (in list units) of n chords of the circle about (cx, cy) of radius r, from
// angle a0 in steps of d, into xy (2 (n + 1) values): the n + 1 x, then the n + 1 y, as the
// list's polyline takes them.
void ArcChordPoints(double cx, double cy, double r, double a0, double d, std::int32_t n, double listScale,
                    std::int32_t* xy);

// One piece of an arc's chords as the recording asks for it: the piece's key, its chord
// count and where its points start in the points array.
struct ChordRun {
  double cx, cy, r, a0, sweep;
  std::int32_t n;
  std::size_t first;
};

// What the recording works out for an arc from the points it is given (centre, start, end)
// before its chords: the angles of start and end, the sweep, the radius and the arc's box.
struct ArcHead {
  double cx, cy, sx, sy, ex, ey;
  double a1, a2, sweep, r;
  double left, right, bottom, top;
  bool Of(double x0, double y0, double x1, double y1, double x2, double y2) const {
    return cx == x0 && cy == y0 && sx == x1 && sy == y1 && ex == x2 && ey == y2;
  }
};

// The arc's ArcHead by the recording's own rule, its box only when asked for (else 0); throws
// where the geometry fails.
ArcHead WorkOutArcHead(double cx, double cy, double sx, double sy, double ex, double ey, bool box);

// Whether the values are finite and far inside what the geometry's own traps guard: the
// geometry helpers show their failures themselves, which only the recording thread may do.
bool WellInRange(std::initializer_list<double> values);

// Appends the runs the canvas records for an arc of line style `style` about (cx, cy) from
// (sx, sy) to (ex, ey) (the points as the canvas's DrawArc gets them). Appends nothing and
// returns false where the recording would raise or tell something, or might (values not
// WellInRange), and where its runs and points would take more than `room` bytes: that is
// left to it. On success head holds the arc's ArcHead.
bool PrepareArcChords(const ArcChordSettings& s, std::int16_t style, double cx, double cy, double sx, double sy,
                      double ex, double ey, std::vector<ChordRun>& runs, std::vector<std::int32_t>& xy,
                      ArcHead& head, std::uint64_t room = UINT64_MAX);

// The bytes the runs and points of an arc's pieces take.
std::uint64_t PreparedBytes(std::uint64_t runs, std::uint64_t points);

// Chords worked out ahead, handed out in the order the recording asks for them. A run is
// handed out only when it is the very piece asked for; at the first that is not, the rest
// is dropped and the recording works its chords out itself.
class ChordFeed {
 public:
  void Set(const ChordRun* runs, std::size_t count, const std::int32_t* xy, const ArcHead* head = nullptr) {
    runs_ = runs;
    count_ = count;
    next_ = 0;
    xy_ = xy;
    head_ = head;
  }
  // The ArcHead of the arc of these points, when worked out; else nullptr.
  const ArcHead* Head(double cx, double cy, double sx, double sy, double ex, double ey) const {
    return head_ != nullptr && head_->Of(cx, cy, sx, sy, ex, ey) ? head_ : nullptr;
  }
  // The points of the piece (cx, cy, r, a0, sweep) and its chord count n; nullptr when not
  // worked out.
  const std::int32_t* Take(double cx, double cy, double r, double a0, double sweep, std::int32_t& n);

 private:
  const ChordRun* runs_ = nullptr;
  std::size_t count_ = 0, next_ = 0;
  const std::int32_t* xy_ = nullptr;
  const ArcHead* head_ = nullptr;
};

}  // namespace canvas
