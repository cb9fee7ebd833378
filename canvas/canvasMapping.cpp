#include "canvas/canvasMapping.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "platform/Error.h"
#include "platform/NumberText.h"

namespace canvas {
namespace {

constexpr std::int64_t kLongMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int64_t kLongMin = std::numeric_limits<std::int32_t>::min();

// A 64-bit intermediate back to a Long, error 6 when it does not fit.
std::int32_t CheckedLong(std::int64_t v) {
  if (v > kLongMax || v < kLongMin) platform::Raise(platform::ErrNo::Overflow);
  return static_cast<std::int32_t>(v);
}

}  // namespace

double Divide(double a, double b) {
  if (b == 0) platform::Raise(a == 0 ? platform::ErrNo::Overflow : platform::ErrNo::DivisionByZero);
  return a / b;
}

std::int32_t LongSpan(std::int32_t hi, std::int32_t lo) { return CheckedLong(std::int64_t(hi) - lo); }

std::int32_t RoundLong(double v) { return numtext::ToInt32(v); }

namespace {

// Nearest, halves to even, as nearbyint in the default rounding mode but without a
// library call: adding and taking away 2^52 leaves the rounded value below 2^52.
inline double RoundHalfEven(double v) {
  constexpr double kTwo52 = 4503599627370496.0;
  const double a = std::fabs(v);
  if (!(a < kTwo52)) return v;
  return std::copysign((a + kTwo52) - kTwo52, v);
}

inline bool RoundsToLong(double scaled) {
  // Checked before rounding: a value far outside a Long (or NaN) does not.
  if (!(scaled >= double(kLongMin) - 1 && scaled <= double(kLongMax) + 1)) return false;
  const double r = RoundHalfEven(scaled);
  return r <= double(kLongMax) && r >= double(kLongMin);
}

inline std::int32_t ScaledToLong(double scaled) {
  // Checked before converting: a value outside a Long (or NaN) gives 0.
  return RoundsToLong(scaled) ? static_cast<std::int32_t>(RoundHalfEven(scaled)) : 0;
}

}  // namespace

std::int32_t ListValue(double v, double scale) { return ScaledToLong(v * scale + 0.5); }

bool ListValueFits(double v, double scale) { return RoundsToLong(v * scale + 0.5); }

bool ListValues(const double* v, std::size_t n, double offset, double scale, std::int32_t* out) {
  // Two values at a time and without branches; where a value lies near or beyond the Long
  // range (or is NaN) the checked way does it all again.
  using Pair = double __attribute__((vector_size(16)));
  using PairBits = std::int64_t __attribute__((vector_size(16)));
  using PairLongs = std::int32_t __attribute__((vector_size(8)));
  constexpr double kTwo52 = 4503599627370496.0;
  constexpr double kSafe = 2147483647.0;
  constexpr PairBits kSign = {INT64_MIN, INT64_MIN};
  PairBits outside = {0, 0};
  std::size_t i = 0;
  for (; i + 2 <= n; i += 2) {
    Pair x;
    std::memcpy(&x, v + i, sizeof x);
    const Pair s = (offset + x) * scale + 0.5;
    const Pair a = (Pair)((PairBits)s & ~kSign);
    const PairBits ok = a < kSafe;
    outside |= ~ok;
    // Halves to even, as RoundHalfEven; 0 where not ok, so that the conversion is defined.
    const Pair r = (Pair)((((PairBits)((a + kTwo52) - kTwo52)) | ((PairBits)s & kSign)) & ok);
    const PairLongs l = __builtin_convertvector(r, PairLongs);
    std::memcpy(out + i, &l, sizeof l);
  }
  bool inRange = (outside[0] | outside[1]) == 0;
  for (; i < n; ++i) {
    const double s = (offset + v[i]) * scale + 0.5;
    const double a = std::fabs(s);
    const bool ok = a < kSafe;
    inRange &= ok;
    out[i] = static_cast<std::int32_t>(ok ? std::copysign((a + kTwo52) - kTwo52, s) : 0.0);
  }
  if (inRange) return true;
  bool fits = true;
  for (std::size_t k = 0; k < n; ++k) {
    const double s = (offset + v[k]) * scale + 0.5;
    fits &= RoundsToLong(s);
    out[k] = ScaledToLong(s);
  }
  return fits;
}

std::optional<PaperSize> SheetPaper(std::int32_t code, std::int32_t orientation) {
  static constexpr PaperSize kLandscape[] = {{1189, 841}, {841, 594}, {594, 420}, {420, 297},
                                             {297, 210},  {210, 148}, {148, 105}};
  if (static_cast<std::uint32_t>(code) > 6) return std::nullopt;
  PaperSize p = kLandscape[code];
  if (orientation != 2) std::swap(p.width, p.height);
  return p;
}

double SheetListSpan(std::int32_t displayUnits, double scale) { return displayUnits * std::sqrt(scale); }

std::optional<double> SheetListScale(std::int32_t displayUnits, std::int32_t code, std::int32_t orientation,
                                     double scale) {
  const auto paper = SheetPaper(code, orientation);
  const double longer = paper ? std::max(paper->width, paper->height) * scale : 0;
  if (!(scale > 0 && longer > 0 && std::isfinite(longer))) return std::nullopt;
  return SheetListSpan(displayUnits, scale) / longer;
}

std::optional<ListOrigin> FitListWindow(const ListWindow& list, std::int32_t w, std::int32_t h) {
  if (w == 0 || h == 0) return std::nullopt;
  if (double(list.right) - double(list.left) > double(kLongMax) ||
      double(list.top) - double(list.bottom) > double(kLongMax))
    return std::nullopt;
  const std::int32_t dx = LongSpan(list.right, list.left);
  const std::int32_t dy = LongSpan(list.top, list.bottom);
  const std::int32_t c = dx / w;
  const std::int32_t d = dy / h;
  ListOrigin o;
  o.div = std::max(c, d);
  if (o.div == 0) o.div = 1;
  o.orgX = list.left;
  o.orgY = list.top;
  if (c > d) {
    const std::int64_t rows = (std::int64_t(h) - dy / o.div) / 2;
    o.orgY = CheckedLong(std::int64_t(CheckedLong(std::int64_t(o.div) * rows)) + list.top);
  } else if (c < d) {
    const std::int64_t cols = (std::int64_t(w) - dx / o.div) / 2;
    o.orgX = CheckedLong(std::int64_t(list.left) - CheckedLong(std::int64_t(o.div) * cols));
  }
  return o;
}

DisplayRect FitZoomWindow(const ZoomRect& zoom, double sw, double sh) {
  // A ratio whose division fails stays 0.
  auto ratio = [](double pixels, double span) {
    try {
      return Divide(pixels, span);
    } catch (const platform::Error&) {
      return 0.0;
    }
  };
  const double a = ratio(sw, zoom.right - zoom.left);
  const double b = ratio(sh, zoom.top - zoom.bottom);
  DisplayRect v;
  v.pixelsPerUnit = a < b ? std::fabs(a) : std::fabs(b);
  const double k = Divide(1.0, v.pixelsPerUnit);
  v.width = sw * k;
  v.height = sh * k;
  v.left = (zoom.left + zoom.right - v.width) * 0.5;
  v.right = v.left + v.width;
  v.bottom = (zoom.bottom + zoom.top - v.height) * 0.5;
  v.top = v.bottom + v.height;
  return v;
}

ZoomRect HeldZoomWindow(const ZoomRect& asked, double listScale, double sw, double sh) {
  const double s = listScale;
  if (!(sw >= 1 && sh >= 1 && s > 0)) return asked;
  // A side of no length is one unit long, as ZoomWindow makes it.
  ZoomRect zoom = asked;
  if (zoom.right == zoom.left) zoom.right += 1;
  if (zoom.top == zoom.bottom) zoom.top += 1;
  double zw = std::fabs(zoom.right - zoom.left), zh = std::fabs(zoom.top - zoom.bottom);
  if (!(zw > 0 && zh > 0)) return zoom;
  // Room for a world unit of rounding and a pixel of the list origin's whole division.
  const double room = kLongMax - (2 * s + double(kLongMax) / std::min(sw, sh) + 2);
  // The area filled: the window widened along the axis with pixels to spare.
  const double ppu = std::min(sw / zw, sh / zh);
  double aw = sw / ppu, ah = sh / ppu;
  // No larger than the range, area and all, so that it fits about its middle. Then the
  // window's own list values must fit, and so must the list origin (the area's left and top
  // edges); the area may run past the range to the right and below, where nothing is drawn.
  const double f = std::min({1.0, room / (zw * s), room / (zh * s), 2 * room / (aw * s), 2 * room / (ah * s)});
  zw *= f, zh *= f, aw *= f, ah *= f;
  const double reach = room / s;
  // The middle of the window shrunk towards a point of it that stays where it was: the
  // middle itself when the window lies within the reach; where it reaches past, its edge
  // within the reach (where the drawing asked for ends: beyond, nothing can be drawn); the
  // origin where it reaches past both. Then moved in.
  auto shrunkMiddle = [f, reach](double a, double b) {
    const double lo = std::min(a, b), hi = std::max(a, b), mid = (lo + hi) * 0.5;
    const bool loIn = lo >= -reach, hiIn = hi <= reach;
    if (f == 1 || (loIn && hiIn)) return mid;
    const double p = loIn ? lo : hiIn ? hi : std::clamp(0.0, lo, hi);
    return p + f * (mid - p);
  };
  const double cx = std::clamp(shrunkMiddle(zoom.left, zoom.right), aw * 0.5 - reach, reach - zw * 0.5);
  const double cy = std::clamp(shrunkMiddle(zoom.bottom, zoom.top), zh * 0.5 - reach, reach - ah * 0.5);
  if (f == 1 && cx == (zoom.left + zoom.right) * 0.5 && cy == (zoom.bottom + zoom.top) * 0.5) return zoom;
  // Each edge rounded towards the centre to a whole unit; a side left shorter than a unit is
  // the unit holding the centre.
  auto side = [](double centre, double half, bool reversed, double& from, double& to) {
    double lo = std::ceil(centre - half), hi = std::floor(centre + half);
    if (!(hi > lo)) lo = std::floor(centre), hi = lo + 1;
    from = reversed ? hi : lo;
    to = reversed ? lo : hi;
  };
  ZoomRect held;
  side(cx, zw * 0.5, zoom.right < zoom.left, held.left, held.right);
  side(cy, zh * 0.5, zoom.top < zoom.bottom, held.bottom, held.top);
  return held;
}

void WorldToPixel(const DisplayRect& view, double sh, double x, double y, float& px, float& py) {
  px = static_cast<float>((x - view.left) * view.pixelsPerUnit);
  py = static_cast<float>(sh - (y - view.bottom) * view.pixelsPerUnit);
}

void PixelToWorld(const DisplayRect& view, double sw, double sh, float px, float py, double& x, double& y) {
  x = Divide(px, sw) * view.width + view.left;
  y = Divide(sh - py, sh) * view.height + view.bottom;
}

}  // namespace canvas
