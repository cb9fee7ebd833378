#include "canvas/arcChords.h"

#include <cmath>

#include "canvas/canvasCurves.h"
#include "canvas/canvasMapping.h"
#include "kernel/modCalcs.h"
#include "kernel/modMisc.h"

namespace canvas {

void ArcChordPoints(double cx, double cy, double r, double a0, double d, std::int32_t n, double listScale,
                    std::int32_t* xy) {
  std::int32_t* ys = xy + n + 1;
  xy[0] = ListValue(cx + r * std::cos(a0), listScale);
  ys[0] = ListValue(cy + r * std::sin(a0), listScale);
  for (std::int32_t i = 1; i <= n; ++i) {
    const double a = a0 + i * d;
    xy[i] = ListValue(cx + r * std::cos(a), listScale);
    ys[i] = ListValue(cy + r * std::sin(a), listScale);
  }
}

namespace {

// One piece: its chord count by the chord rule, then its points.
void AddRun(const ArcChordSettings& s, double cx, double cy, double r, double a0, double sweep,
            std::vector<ChordRun>& runs, std::vector<std::int32_t>& xy) {
  std::int32_t n = 0;
  const double d = ChordIncrement(s.viewRes, s.drgScale, r * sweep, sweep, n);
  if (n < 0) n = 0;
  const std::size_t first = xy.size();
  xy.resize(first + 2 * (std::size_t(n) + 1));
  ArcChordPoints(cx, cy, r, a0, d, n, s.listScale, xy.data() + first);
  runs.push_back({cx, cy, r, a0, sweep, n, first});
}

}  // namespace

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

bool PrepareArcChords(const ArcChordSettings& s, std::int16_t style, double cx, double cy, double sx, double sy,
                      double ex, double ey, std::vector<ChordRun>& runs, std::vector<std::int32_t>& xy,
                      ArcHead& head) {
  if (style < 0 || style > 4 || !WellInRange({cx, cy, sx, sy, ex, ey})) return false;
  const std::size_t runsBefore = runs.size(), xyBefore = xy.size();
  try {
    const ArcHead h = WorkOutArcHead(cx, cy, sx, sy, ex, ey, true);
    const double period = s.styleSegLen[std::size_t(style)] * s.drgScale;
    for (const clsSegment& piece : modMisc::ArcStyleSegments(style, period, cx, cy, h.a1, h.a2, h.r, h.r * h.sweep))
      AddRun(s, cx, cy, h.r, piece.dblXS, CcwSweep(piece.dblXS, piece.dblXE), runs, xy);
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
