#include "output/pageClip.h"

#include <algorithm>
#include <cmath>

namespace printPage {
namespace {

constexpr int kAbove = 1, kBelow = 2, kRight = 4, kLeft = 8;

int Code(const Window& r, double x, double y) {
  return (y < r.top ? kAbove : 0) | (y > r.bottom ? kBelow : 0) | (x > r.right ? kRight : 0) |
         (x < r.left ? kLeft : 0);
}

// Coordinates this large may differ by more than a double holds: such work is done at a
// power-of-two fraction (exact) and scaled back.
constexpr double kLarge = 1e300, kShrink = 1.0 / 65536;

Window Scaled(const Window& r, double f) { return {r.left * f, r.top * f, r.right * f, r.bottom * f}; }

// Cohen and Sutherland: each end outside is moved onto the edge it lies beyond, along the
// segment from the other end, so that an end far off does not spoil the near one.
bool ClipFinite(const Window& r, double& x0, double& y0, double& x1, double& y1) {
  int c0 = Code(r, x0, y0), c1 = Code(r, x1, y1);
  for (int moves = 0; moves < 8; ++moves) {
    if ((c0 | c1) == 0) return true;
    if ((c0 & c1) != 0) return false;
    const bool first = c0 != 0;
    const int c = first ? c0 : c1;
    double x, y;
    // Worked out from the end that stays.
    const double sx = first ? x1 : x0, sy = first ? y1 : y0, mx = first ? x0 : x1, my = first ? y0 : y1;
    if (c & (kAbove | kBelow)) {
      y = (c & kAbove) ? r.top : r.bottom;
      x = sx + (mx - sx) * ((y - sy) / (my - sy));
    } else {
      x = (c & kLeft) ? r.left : r.right;
      y = sy + (my - sy) * ((x - sx) / (mx - sx));
    }
    if (first)
      x0 = x, y0 = y, c0 = Code(r, x0, y0);
    else
      x1 = x, y1 = y, c1 = Code(r, x1, y1);
  }
  return (c0 | c1) == 0;
}

// The point where p-q crosses the line through one edge of the window (axis 0: x = at,
// axis 1: y = at), worked out from p.
void Cross(double px, double py, double qx, double qy, int axis, double at, double& x, double& y) {
  if (axis == 0) {
    x = at, y = py + (qy - py) * ((at - px) / (qx - px));
  } else {
    y = at, x = px + (qx - px) * ((at - py) / (qy - py));
  }
}

}  // namespace

bool Usable(const Mapping& m) {
  return std::isnormal(m.scaleX) && m.scaleX > 0 && std::isnormal(m.scaleY) && m.scaleY > 0 &&
         std::isfinite(m.offsetX) && std::isfinite(m.offsetY);
}

Window PageOf(double w, double h) { return {0, 0, w, h}; }

Window DrawingWindow() {
  constexpr double kReach = 1 << 30;
  return {-kReach, -kReach, kReach, kReach};
}

bool ClipSegment(const Window& r, double& x0, double& y0, double& x1, double& y1) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return false;
  if (std::max({std::fabs(x0), std::fabs(y0), std::fabs(x1), std::fabs(y1)}) <= kLarge)
    return ClipFinite(r, x0, y0, x1, y1);
  double a = x0 * kShrink, b = y0 * kShrink, c = x1 * kShrink, d = y1 * kShrink;
  if (!ClipFinite(Scaled(r, kShrink), a, b, c, d)) return false;
  x0 = a / kShrink, y0 = b / kShrink, x1 = c / kShrink, y1 = d / kShrink;
  return true;
}

bool SegmentMeets(const Window& page, double x0, double y0, double x1, double y1) {
  return (x0 != x1 || y0 != y1) && ClipSegment(page, x0, y0, x1, y1);
}

void ClipPolygon(const Window& r, const double* xs, const double* ys, std::size_t n, std::vector<double>& outX,
                 std::vector<double>& outY) {
  outX.assign(xs, xs + n);
  outY.assign(ys, ys + n);
  double f = 1;
  for (std::size_t i = 0; i < n; ++i) {
    if (!std::isfinite(xs[i]) || !std::isfinite(ys[i])) {
      outX.clear(), outY.clear();
      return;
    }
    if (std::fabs(xs[i]) > kLarge || std::fabs(ys[i]) > kLarge) f = kShrink;
  }
  if (f != 1)
    for (std::size_t i = 0; i < n; ++i) outX[i] *= f, outY[i] *= f;
  const Window w = Scaled(r, f);
  // Sutherland and Hodgman: keep the side of each edge in turn.
  const struct {
    int axis;
    double at;
    bool keepBelow;  // inside is coordinate <= at
  } edges[] = {{0, w.left, false}, {0, w.right, true}, {1, w.top, false}, {1, w.bottom, true}};
  std::vector<double> inX, inY;
  for (const auto& e : edges) {
    std::swap(inX, outX), std::swap(inY, outY);
    outX.clear(), outY.clear();
    const std::size_t m = inX.size();
    auto inside = [&](std::size_t i) {
      const double c = e.axis == 0 ? inX[i] : inY[i];
      return e.keepBelow ? c <= e.at : c >= e.at;
    };
    for (std::size_t i = 0; i < m; ++i) {
      const std::size_t j = (i + m - 1) % m;  // the point before
      const bool in = inside(i), prevIn = inside(j);
      if (in != prevIn) {
        double x, y;
        // From the point inside, so that the far one spoils nothing.
        const std::size_t a = in ? i : j, b = in ? j : i;
        Cross(inX[a], inY[a], inX[b], inY[b], e.axis, e.at, x, y);
        outX.push_back(x), outY.push_back(y);
      }
      if (in) outX.push_back(inX[i]), outY.push_back(inY[i]);
    }
  }
  if (outX.size() < 3) {
    outX.clear(), outY.clear();
    return;
  }
  if (f != 1)
    for (std::size_t i = 0; i < outX.size(); ++i) outX[i] /= f, outY[i] /= f;
}

}  // namespace printPage
