/*
 * Works out an arc's chords ahead of its recording, as integer points in list units, and hands
 * them out piece by piece. PrepareArcChords turns centre, start and end into angles, radius and
 * sweep, checks the counted pieces against the room given, then appends a run and its points for
 * each piece of the line style. Runs hold offsets into the shared points array, so both vectors
 * grow and roll back together. ChordFeed walks the runs in the same order and gives up at the
 * first whose key differs.
 */
#include "canvas/arcChords.h"

#include <algorithm>
#include <cmath>

#include "canvas/canvasCurves.h"
#include "canvas/canvasMapping.h"
#include "kernel/modCalcs.h"
#include "kernel/modMisc.h"

namespace canvas {

void ArcChordPoints(double cx, double cy, double r, double a0, double d, std::int32_t n, double listScale,
                    std::int32_t* xy) {
  // The points a few dozen at a time, then into list units together (as ListValue each).
  constexpr std::int32_t kStep = 64;
  double px[kStep], py[kStep];
  std::int32_t* ys = xy + n + 1;
  for (std::int32_t from = 0; from <= n; from += kStep) {
    const std::int32_t m = std::min(kStep, n + 1 - from);
    for (std::int32_t k = 0; k < m; ++k) {
      const std::int32_t i = from + k;
      // Each angle comes from a0 and not from the one before, so rounding does not add up along
      // the arc. The first takes a0 itself: 0 times an infinite or NaN d would be NaN.
      const double a = i == 0 ? a0 : a0 + i * d;
      px[k] = cx + r * std::cos(a);
      py[k] = cy + r * std::sin(a);
    }
    ListValues(px, std::size_t(m), 0.0, listScale, xy + from);
    ListValues(py, std::size_t(m), 0.0, listScale, ys + from);
  }
}

namespace {

// One piece: its chord count by the chord rule, then its points.
void AddRun(const ArcChordSettings& s, double cx, double cy, double r, double a0, double sweep,
            std::vector<ChordRun>& runs, std::vector<std::int32_t>& xy) {
  std::int32_t n = 0;
  const double d = ChordIncrement(s.viewRes, s.drgScale, r * sweep, sweep, n);
  if (n < 0) n = 0;
  // An offset and not a pointer: the resize may move the points of earlier runs.
  const std::size_t first = xy.size();
  xy.resize(first + 2 * (std::size_t(n) + 1));
  ArcChordPoints(cx, cy, r, a0, d, n, s.listScale, xy.data() + first);
  runs.push_back({cx, cy, r, a0, sweep, n, first});
}

}  // namespace

// A difference of two such values is at most 2e150 and its square 4e300, under a double's limit of
// about 1.8e308. NaN fails the comparison and is turned down too.
bool WellInRange(std::initializer_list<double> values) {
  // Sums and squares of differences of such values stay finite.
  for (double v : values)
    if (!(std::fabs(v) <= 1e150)) return false;
  return true;
}

ArcHead WorkOutArcHead(double cx, double cy, double sx, double sy, double ex, double ey, bool box) {
  ArcHead h{cx, cy, sx, sy, ex, ey, 0, 0, 0, 0, 0, 0, 0, 0};
  h.a1 = modCalcs::AngleXY(cx, cy, sx, sy), h.a2 = modCalcs::AngleXY(cx, cy, ex, ey);
  h.sweep = CcwSweep(h.a1, h.a2);
  h.r = modCalcs::Distance(cx, cy, sx, sy);
  if (box) modCalcs::ArcExtents({cx, cy, 0}, {sx, sy, 0}, h.r, h.sweep, h.left, h.right, h.bottom, h.top);
  return h;
}

std::uint64_t PreparedBytes(std::uint64_t runs, std::uint64_t points) {
  return runs * sizeof(ChordRun) + points * 2 * sizeof(std::int32_t);
}

bool PrepareArcChords(const ArcChordSettings& s, std::int16_t style, double cx, double cy, double sx, double sy,
                      double ex, double ey, std::vector<ChordRun>& runs, std::vector<std::int32_t>& xy,
                      ArcHead& head, std::uint64_t room) {
  // The style indexes styleSegLen below, so it must be 0 to 4.
  if (style < 0 || style > 4 || !WellInRange({cx, cy, sx, sy, ex, ey})) return false;
  const std::size_t runsBefore = runs.size(), xyBefore = xy.size();
  try {
    const ArcHead h = WorkOutArcHead(cx, cy, sx, sy, ex, ey, true);
    const double period = s.styleSegLen[std::size_t(style)] * s.drgScale;
    // Counted before they are made: a piece's run and its points, one more than its chords.
    const CurvePieces count = CountCurvePieces(s.viewRes, s.drgScale, style, period, h.r * h.sweep, h.sweep,
                                               h.r * h.sweep);
    if (PreparedBytes(count.pieces, count.chords + count.pieces) > room) return false;
    for (const clsSegment& piece : modMisc::ArcStyleSegments(style, period, cx, cy, h.a1, h.a2, h.r, h.r * h.sweep))
      AddRun(s, cx, cy, h.r, piece.dblXS, CcwSweep(piece.dblXS, piece.dblXE), runs, xy);
    // Set last, so a failed arc leaves the caller's head as it was.
    head = h;
    return true;
  } catch (...) {
    runs.resize(runsBefore);
    xy.resize(xyBefore);
    return false;
  }
}

const std::int32_t* ChordFeed::Take(double cx, double cy, double r, double a0, double sweep, std::int32_t& n) {
  if (next_ < count_) {
    const ChordRun& run = runs_[next_];
    // The doubles must match exactly, so both sides have to work the key out by the same steps.
    if (run.cx == cx && run.cy == cy && run.r == r && run.a0 == a0 && run.sweep == sweep) {
      ++next_;
      n = run.n;
      return xy_ + run.first;
    }
  }
  next_ = count_;
  return nullptr;
}

}  // namespace canvas
