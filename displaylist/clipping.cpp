// Clip windows, edge crossings, clipped copies of records and the pixel transforms.
#include "displaylist/clipping.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace vyntra {

namespace {

constexpr std::int64_t kMin32 = std::numeric_limits<std::int32_t>::min();
constexpr std::int64_t kMax32 = std::numeric_limits<std::int32_t>::max();

// The limits are 64-bit so that the clamp happens before the narrowing.
std::int32_t Hold32(std::int64_t v) { return static_cast<std::int32_t>(std::clamp(v, kMin32, kMax32)); }

ClipRect MakeRect(std::int64_t xmin, std::int64_t ymin, std::int64_t xmax, std::int64_t ymax) {
  return {Hold32(xmin), Hold32(ymin), Hold32(xmax), Hold32(ymax)};
}

}  // namespace

// Undoes the XF_NORMAL mapping. List y runs against device y, so rc.bottom gives ymin. For rc (0,
// 0)-(100, 50), origin (10, 200) and div32 2, the window is x 9 to 211 and y 99 to 201.
ClipRect NormalWindow(const gdi::RECT& rc, std::int32_t orgx, std::int32_t orgy, std::int32_t div32) {
  const std::int64_t d = div32;
  return MakeRect(rc.left * d + orgx - 1, orgy - rc.bottom * d - 1, rc.right * d + orgx + 1,
                  orgy - rc.top * d + 1);
}

// No flip in y here, matching XF_PLOT: rc.bottom gives ymin directly, so the rectangle is expected
// with top as the larger number.
ClipRect PlotWindow(const gdi::RECT& rc, std::int32_t orgx, std::int32_t orgy, std::int32_t div32) {
  const std::int64_t d = div32;
  return MakeRect(rc.left * d + orgx - 1, rc.bottom * d + orgy - 1, rc.right * d + orgx + 1,
                  rc.top * d + orgy + 1);
}

// Takes away the offset that XF_DYNAMIC adds, so list points can be tested before they are moved:
// a px of 5 shifts the window 5 list units to the left.
ClipRect DynamicWindow(const gdi::RECT& rc, std::int32_t orgx, std::int32_t orgy, std::int32_t div32,
                       std::int32_t px, std::int32_t py) {
  const std::int64_t d = div32;
  return MakeRect(rc.left * d + orgx - 1 - px, orgy - rc.bottom * d - 1 - py,
                  rc.right * d + orgx + 1 - px, orgy - rc.top * d + 1 - py);
}

// For 5 * 1 / 2, q is 2 and r is 1; 2 >= 2 moves q to 3. With -5 the result is -3.
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c) {
  const __int128 num = static_cast<__int128>(a) * b;
  __int128 q = num / c;
  const __int128 r = num % c;
  // Round halves away from zero: |2r| >= |c| moves q one further from zero.
  const __int128 r2 = r < 0 ? -2 * r : 2 * r;
  const __int128 cAbs = c < 0 ? -static_cast<__int128>(c) : c;
  // q may be 0 and carry no sign, so the direction comes from the signs of num and c.
  if (r2 >= cAbs) q += ((num < 0) != (c < 0)) ? -1 : 1;
  constexpr __int128 lo = std::numeric_limits<std::int64_t>::min();
  constexpr __int128 hi = std::numeric_limits<std::int64_t>::max();
  return static_cast<std::int64_t>(q < lo ? lo : q > hi ? hi : q);
}

// Tries the top or bottom edge first, and the side edge when that gives no point on the window.
// For (0, 0)-(10, 10) and a window from 0 to 5 both ways, the end (10, 10) is beyond the top and
// the right; e is 5, cx is 5, and the end becomes (5, 5). On false, x and y keep their values.
bool ClipEnd(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, int code,
             const ClipRect& rc, std::int32_t& x, std::int32_t& y) {
  // The y1 != y0 test keeps MulDiv64 from dividing by 0; a level segment never crosses a level
  // edge.
  if ((code & (OC_TOP | OC_BOTTOM)) != 0 && y1 != y0) {
    const std::int64_t e = (code & OC_TOP) != 0 ? rc.ymax : rc.ymin;
    const std::int64_t cx = x0 + MulDiv64(e - y0, std::int64_t(x1) - x0, std::int64_t(y1) - y0);
    if (rc.xmin <= cx && cx <= rc.xmax) {
      x = static_cast<std::int32_t>(cx);
      y = static_cast<std::int32_t>(e);
      return true;
    }
  }
  if ((code & (OC_RIGHT | OC_LEFT)) != 0 && x1 != x0) {
    const std::int64_t e = (code & OC_LEFT) != 0 ? rc.xmin : rc.xmax;
    const std::int64_t cy = y0 + MulDiv64(e - x0, std::int64_t(y1) - y0, std::int64_t(x1) - x0);
    if (rc.ymin <= cy && cy <= rc.ymax) {
      x = static_cast<std::int32_t>(e);
      y = static_cast<std::int32_t>(cy);
      return true;
    }
  }
  return false;
}

// A box that merely touches the window's border is not Outside, because boundaries count as
// inside.
BoxFit FitBox(std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY,
              const ClipRect& rc) {
  if (minX > rc.xmax || maxX < rc.xmin || minY > rc.ymax || maxY < rc.ymin) return BoxFit::Outside;
  if (minX >= rc.xmin && maxX <= rc.xmax && minY >= rc.ymin && maxY <= rc.ymax) return BoxFit::Inside;
  return BoxFit::Partly;
}

std::size_t CopyRecord(const std::uint32_t* rec, ScratchList& out) {
  const std::uint32_t n = RecWords(rec[0]);
  const std::size_t at = out.Grow(n);
  std::copy(rec, rec + n, out.data() + at);
  return n;
}

// Reserves the header word first and fills it in last, when the number of surviving pairs is
// known; if none survive, the word is taken back. Three kept pairs give a count of 6 and 13 words.
std::size_t ClipPairs(const std::uint32_t* rec, const ClipRect& rc, ScratchList& out) {
  const std::size_t head = out.Grow(1);
  const std::uint32_t pairs = RecCount(rec[0]) / 2;
  std::uint32_t kept = 0;
  for (std::uint32_t i = 0; i < pairs; ++i) {
    const std::uint32_t* p = rec + 1 + 4 * i;
    std::int32_t ax = Coord(p[0]), ay = Coord(p[1]), bx = Coord(p[2]), by = Coord(p[3]);
    const int a = OutCode(ax, ay, rc);
    const int b = OutCode(bx, by, rc);
    // Both ends lie beyond the same edge, so the segment cannot touch the window.
    if ((a & b) != 0) continue;
    // Both crossings are computed from the original ends: an end already moved and rounded would
    // tilt the line for the second one.
    const std::int32_t x0 = ax, y0 = ay, x1 = bx, y1 = by;
    if (a != 0 && !ClipEnd(x0, y0, x1, y1, a, rc, ax, ay)) continue;
    if (b != 0 && !ClipEnd(x0, y0, x1, y1, b, rc, bx, by)) continue;
    out.PushPoint(ax, ay);
    out.PushPoint(bx, by);
    ++kept;
  }
  if (kept == 0) {
    out.Truncate(head);
    return 0;
  }
  out[head] = WithCount(rec[0], 2 * kept);
  return 1 + 4 * kept;
}

// Writes one record per visible stretch, each with the source header and its own count. Points (0,
// 0), (10, 0), (10, 5) and a window from 0 to 5 both ways give the single piece (0, 0)-(5, 0): the
// first step leaves, and the second has both ends beyond the right edge.
std::size_t ClipPolyline(const std::uint32_t* rec, const ClipRect& rc, ScratchList& out) {
  const std::size_t start = out.size();
  const std::uint32_t count = RecCount(rec[0]);
  // Without points there is no first point to read below.
  if (count == 0) return 0;
  std::size_t piece = 0;  // header index of the open piece
  bool open = false;
  auto begin = [&](std::int32_t x, std::int32_t y) {
    piece = out.size();
    // Holds the whole record's count until close writes the piece's own.
    out.Push(rec[0]);
    out.PushPoint(x, y);
    open = true;
  };
  auto close = [&] {
    if (!open) return;
    // One header word, then two words a point: 7 words make 3 points.
    const std::uint32_t n = static_cast<std::uint32_t>((out.size() - piece - 1) / 2);
    if (n >= 2)
      out[piece] = WithCount(rec[0], n);
    else
      out.Truncate(piece);  // a crossing that could not be computed left it short
    open = false;
  };
  std::int32_t qx = Coord(rec[1]), qy = Coord(rec[2]);
  int qc = OutCode(qx, qy, rc);
  for (std::uint32_t i = 1; i < count; ++i) {
    const std::int32_t px = Coord(rec[1 + 2 * i]), py = Coord(rec[2 + 2 * i]);
    const int pc = OutCode(px, py, rc);
    std::int32_t cx = 0, cy = 0;
    if (qc == 0) {
      // Q inside: the piece goes on (or begins at Q).
      if (!open) begin(qx, qy);
      if (pc == 0) {
        out.PushPoint(px, py);
      } else {
        // Leaving: end the piece at the crossing; an incomputable crossing drops that bit.
        if (ClipEnd(qx, qy, px, py, pc, rc, cx, cy)) out.PushPoint(cx, cy);
        close();
      }
    } else if ((qc & pc) == 0) {
      // Q outside: entering, or passing through.
      if (ClipEnd(qx, qy, px, py, qc, rc, cx, cy)) {
        if (pc == 0) {
          begin(cx, cy);
          out.PushPoint(px, py);
        } else {
          std::int32_t ex = 0, ey = 0;
          // The exit is worked out before begin, so a failure here writes nothing.
          if (ClipEnd(qx, qy, px, py, pc, rc, ex, ey)) {
            begin(cx, cy);
            out.PushPoint(ex, ey);
            close();
          }
        }
      } else if (pc == 0) {
        // The entry point cannot be computed: the piece begins at P.
        begin(px, py);
      }
    }
    qx = px;
    qy = py;
    qc = pc;
  }
  // A line that ends inside the window still has its piece open.
  close();
  return out.size() - start;
}

// Points are copied whole wherever they lie; only segments, pairs and polylines are cut at the
// window.
std::size_t ClipRecord(const std::uint32_t* rec, const ClipRect& rc, ScratchList& out) {
  switch (RecType(rec[0])) {
    case REC_POINT:
    case REC_POINTSET:
      return CopyRecord(rec, out);
    case REC_SEGMENT:
    case REC_PAIRS:
      return ClipPairs(rec, rc, out);
    case REC_POLYLINE:
      return ClipPolyline(rec, rc, out);
    default:
      return 0;
  }
}

// Origins become doubles before they are negated or subtracted, so 32-bit overflow cannot occur.
// XF_NORMAL with origin (10, 200) and div32 2 maps (20, 150) to (5, 25): (20 - 10) / 2 and (200 -
// 150) / 2.
PointMapper::PointMapper(const PixelTransform& xf) : d_(xf.div32) {
  switch (xf.kind) {
    case XF_DYNAMIC: ax_ = double(xf.px) - xf.orgx, ay_ = double(xf.orgy) - xf.py, sy_ = -1; break;
    case XF_PLOT: ax_ = -double(xf.orgx), ay_ = -double(xf.orgy), sy_ = 1; break;
    case XF_NORMAL:
    default: ax_ = -double(xf.orgx), ay_ = xf.orgy, sy_ = -1; break;
  }
}

namespace {
// Calls f(x word, y word) for every point of every record of the list.
template <class F>
void ForEachPoint(ScratchList& list, F&& f) {
  // The words go to f by reference, which lets the callers rewrite the list in place.
  list.ForEachRecord([&](std::size_t at) {
    const std::uint32_t n = RecCount(list[at]);
    for (std::uint32_t i = 0; i < n; ++i) f(list[at + 1 + 2 * i], list[at + 2 + 2 * i]);
  });
}
}  // namespace

// Afterwards the list holds device coordinates, so clipping against a window in list units has to
// come before this.
void TransformPoints(ScratchList& list, const PixelTransform& xf) {
  const PointMapper map(xf);
  ForEachPoint(list, [&](std::uint32_t& wx, std::uint32_t& wy) {
    const gdi::POINT p = map(Coord(wx), Coord(wy));
    wx = Word(p.x);
    wy = Word(p.y);
  });
}

namespace {
// A factor times 65536, truncated toward zero, held to the 64-bit range (0 when not a number).
std::int64_t Fixed16(double v) {
  const double f = std::trunc(v * 65536.0);
  if (std::isnan(f)) return 0;
  // The literal is 2^63, just past the largest 64-bit integer; converting a double that large is
  // undefined in C++.
  if (f >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (f <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(f);
}
}  // namespace

// ang is in radians, as std::cos and std::sin take it. They run once here, not once per point.
RotateScale RotateScale::Make(std::int32_t ox, std::int32_t oy, double scal, double ang) {
  RotateScale r;
  r.llScale = Fixed16(scal);
  r.llCos = Fixed16(std::cos(ang));
  r.llSin = Fixed16(std::sin(ang));
  r.ox = ox;
  r.oy = oy;
  return r;
}

void RotateScale::Apply(std::int32_t& x, std::int32_t& y) const {
  // Products modulo 2^64, as the fixed-point form defines them; unsigned arithmetic keeps
  // the wrap defined.
  const auto dx = static_cast<std::uint64_t>(std::int64_t(x) - ox);
  const auto dy = static_cast<std::uint64_t>(std::int64_t(y) - oy);
  const auto c = static_cast<std::uint64_t>(llCos);
  const auto n = static_cast<std::uint64_t>(llSin);
  const auto s = static_cast<std::uint64_t>(llScale);
  // The product carries 32 fraction bits, 16 from sine or cosine and 16 from the scale, and the
  // shift drops them. With angle 0, scale 2 and dx 3 it is 3 * 2^33, which gives 6. The shift
  // rounds down: at scale 0.5, dx -1 gives -1 and dx 1 gives 0.
  const auto rx = static_cast<std::int64_t>((c * dx - n * dy) * s) >> 32;
  const auto ry = static_cast<std::int64_t>((c * dy + n * dx) * s) >> 32;
  // Added as unsigned, so a sum beyond 32 bits wraps with a defined result.
  x = static_cast<std::int32_t>(static_cast<std::uint32_t>(rx) + static_cast<std::uint32_t>(ox));
  y = static_cast<std::int32_t>(static_cast<std::uint32_t>(ry) + static_cast<std::uint32_t>(oy));
}

void RotateScale::Apply(ScratchList& list) const {
  ForEachPoint(list, [&](std::uint32_t& wx, std::uint32_t& wy) {
    // Both coordinates are read before either is written, since each result depends on both.
    std::int32_t x = Coord(wx), y = Coord(wy);
    Apply(x, y);
    wx = Word(x);
    wy = Word(y);
  });
}

}  // namespace vyntra
