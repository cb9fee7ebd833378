#include "kernel/lineStyles.h"

#include <cmath>
#include <numbers>

namespace modMisc {
namespace {

struct Interval {
  double from;
  double to;
};

// A dash pattern in units of one period: a long dash of twice `half` centred on every
// period boundary (so a line starts and ends with half of one) and dots after it.
struct DashPattern {
  double half;
  int dotCount;
  Interval dots[2];
};

const DashPattern* PatternOf(int16_t style) {
  static const DashPattern patterns[] = {
      {0.32, 1, {{0.44, 0.56}}},                // 1 long-short
      {0.25, 0, {}},                            // 2 dashes of half the period
      {0.35, 0, {}},                            // 3 dashes of 0.7 of the period
      {0.25, 2, {{0.35, 0.45}, {0.55, 0.65}}},  // 4 long-short-short
  };
  if (style < 1 || style > 4) return nullptr;
  return &patterns[style - 1];
}

// One styled line or arc yields at most about this many pieces. Beyond it the dashes are
// far below a pixel wherever the whole line is in view, and laying them would cost
// tenths of a second and many megabytes per line: such a line is drawn solid.
constexpr double kMaxPieces = 300000;

// round(length / period) + 1 whole periods (ties to even), or 0 where no pattern can be
// laid: a period that is not positive, a count out of range. Such a line is drawn solid,
// so that it never vanishes.
int64_t PeriodCount(const DashPattern& pattern, double length, double period) {
  if (!(period > 0)) return 0;
  double ratio = std::nearbyint(length / period);
  if (!(ratio >= 0 && (ratio + 1) * (1 + pattern.dotCount) <= kMaxPieces)) return 0;
  return static_cast<int64_t>(ratio) + 1;
}

// Lays the pattern over n periods: place(a, b) adds the piece from a to b periods after
// the start, close(h) the last piece, which runs from h periods before the end to the end.
template <class Place, class Close>
std::vector<clsSegment> LayPattern(const DashPattern& pattern, int64_t n, Place place, Close close) {
  std::vector<clsSegment> pieces;
  pieces.reserve(static_cast<size_t>(n) * static_cast<size_t>(1 + pattern.dotCount) + 1);
  for (int64_t k = 0; k < n; ++k) {
    double at = static_cast<double>(k);
    pieces.push_back(place(k == 0 ? 0.0 : at - pattern.half, at + pattern.half));
    for (int d = 0; d < pattern.dotCount; ++d)
      pieces.push_back(place(at + pattern.dots[d].from, at + pattern.dots[d].to));
  }
  pieces.push_back(close(pattern.half));
  return pieces;
}

}  // namespace

StylePieceCount CountStylePieces(int16_t intLineStyle, double dblPeriod, double dblLength) {
  const DashPattern* pattern = PatternOf(intLineStyle);
  const int64_t n = pattern ? PeriodCount(*pattern, dblLength, dblPeriod) : 0;
  StylePieceCount c;
  if (n == 0) return c;  // solid: one piece, the whole
  const double period = 1.0 / static_cast<double>(n);
  c.kinds = 0;
  c.kind[c.kinds++] = {pattern->half * period, 2};  // the half dashes at the ends
  if (n > 1) c.kind[c.kinds++] = {2 * pattern->half * period, n - 1};
  for (int d = 0; d < pattern->dotCount; ++d)
    c.kind[c.kinds++] = {(pattern->dots[d].to - pattern->dots[d].from) * period, n};
  c.pieces = n * (1 + pattern->dotCount) + 1;
  return c;
}

std::vector<clsSegment> LineStyleSegments(int16_t intLineStyle, double dblPeriod, double dblX1, double dblY1,
                                          double dblX2, double dblY2) {
  const DashPattern* pattern = PatternOf(intLineStyle);
  double dx = dblX2 - dblX1;
  double dy = dblY2 - dblY1;
  int64_t n = pattern ? PeriodCount(*pattern, std::hypot(dx, dy), dblPeriod) : 0;
  if (n == 0) return {clsSegment{dblX1, dblY1, dblX2, dblY2}};

  double stepX = dx / static_cast<double>(n);
  double stepY = dy / static_cast<double>(n);
  return LayPattern(
      *pattern, n,
      [&](double a, double b) {
        return clsSegment{dblX1 + a * stepX, dblY1 + a * stepY, dblX1 + b * stepX, dblY1 + b * stepY};
      },
      [&](double h) { return clsSegment{dblX2 - h * stepX, dblY2 - h * stepY, dblX2, dblY2}; });
}

std::vector<clsSegment> ArcStyleSegments(int16_t intLineStyle, double dblPeriod, double /*dblCentreX*/,
                                         double /*dblCentreY*/, double dblStartAngle, double dblEndAngle,
                                         double /*dblRadius*/, double dblLength) {
  const DashPattern* pattern = PatternOf(intLineStyle);
  int64_t n = pattern ? PeriodCount(*pattern, dblLength, dblPeriod) : 0;
  if (n == 0) return {clsSegment{dblStartAngle, 0, dblEndAngle, 0}};

  double sweep = dblEndAngle - dblStartAngle;
  if (sweep <= 0) sweep += 2 * std::numbers::pi;
  double step = sweep / static_cast<double>(n);
  return LayPattern(
      *pattern, n, [&](double a, double b) { return clsSegment{dblStartAngle + a * step, 0, dblStartAngle + b * step, 0}; },
      [&](double h) { return clsSegment{dblEndAngle - h * step, 0, dblEndAngle, 0}; });
}

}  // namespace modMisc
