/*
 * Does the arithmetic and pixel work behind pointer input. The outline functions round their
 * coordinates, collect a figure's pixels in a list and hand it to Invert, which alone touches the
 * image. The other functions work on plain values: they snap a dragged point to an angle step,
 * merge hits into a selection, drop ids that may not be selected and pick the closest grips.
 */
#include "canvas/canvasInput.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "kernel/planeGeometry.h"
#include "platform/Error.h"

namespace canvas {

namespace {

int Pixel(float v) {
  const double r = std::floor(double(v) + 0.5);
  // Converting an out-of-range double to int is undefined, so far values stop at a thousand
  // million; NaN fails the test too and takes the negative limit.
  if (!(r > -1e9 && r < 1e9)) return r > 0 ? 1000000000 : -1000000000;
  return static_cast<int>(r);
}

// The pixels of a line, the last one left out, appended in walk order.
void WalkLine(std::vector<QPoint>& out, int x0, int y0, int x1, int y1) {
  const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
  const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
  // dy is held negative, so err weighs both axes and one pass may step in x, y or both. From (0,
  // 0) to (3, 1) the walk gives (0, 0), (1, 0), (2, 1).
  int err = dx + dy;
  // Far-off ends are walked only as long as they can reach the image.
  for (int guard = 0; (x0 != x1 || y0 != y1) && guard < 200000; ++guard) {
    out.emplace_back(x0, y0);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

// A pixel listed twice would be inverted back, so callers pass each visible pixel once. Rows are
// accessed as QRgb, which requires a 32-bit image format.
void Invert(QImage& image, const std::vector<QPoint>& pixels, bool dotted) {
  const int w = image.width(), h = image.height();
  for (std::size_t k = 0; k < pixels.size(); ++k) {
    // Counted along the walk before the bounds test, so pixels skipped outside the image do not
    // shift the dots.
    if (dotted && (k % 2) != 0) continue;
    const QPoint& p = pixels[k];
    if (p.x() < 0 || p.y() < 0 || p.x() >= w || p.y() >= h) continue;
    QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(p.y()));
    // Alpha is forced to opaque, so a second pass restores the pixel exactly only if it was opaque
    // before.
    row[p.x()] = 0xFF000000u | (~row[p.x()] & 0x00FFFFFFu);
  }
}

}  // namespace

void InvertLine(QImage& image, float x1, float y1, float x2, float y2, bool dotted) {
  std::vector<QPoint> pixels;
  WalkLine(pixels, Pixel(x1), Pixel(y1), Pixel(x2), Pixel(y2));
  Invert(image, pixels, dotted);
}

void InvertRectangle(QImage& image, float x1, float y1, float x2, float y2, bool dotted) {
  int l = Pixel(x1), r = Pixel(x2), t = Pixel(y1), b = Pixel(y2);
  if (l > r) std::swap(l, r);
  if (t > b) std::swap(t, b);
  // Sides beyond the image are clamped one pixel outside it: the walk stays short.
  const int W = image.width(), H = image.height();
  auto clampX = [&](int v) { return std::clamp(v, -1, W); };
  auto clampY = [&](int v) { return std::clamp(v, -1, H); };
  std::vector<QPoint> pixels;
  // A flat rectangle would be walked there and back, cancelling itself, so it is drawn as one
  // line. Its last pixel is added by hand; a single point thus still shows.
  if (l == r || t == b) {
    WalkLine(pixels, clampX(l), clampY(t), clampX(r), clampY(b));
    pixels.emplace_back(clampX(r), clampY(b));
  } else {
    // Once around, every border pixel once.
    const int cl = clampX(l), cr = clampX(r), ct = clampY(t), cb = clampY(b);
    // Each side omits its end corner, which the next side starts with. Corners (0, 0) and (3, 2)
    // give 3 + 2 + 3 + 2 = 10 pixels.
    WalkLine(pixels, cl, ct, cr, ct);
    WalkLine(pixels, cr, ct, cr, cb);
    WalkLine(pixels, cr, cb, cl, cb);
    WalkLine(pixels, cl, cb, cl, ct);
  }
  Invert(image, pixels, dotted);
}

void InvertCircle(QImage& image, float cx, float cy, float radius) {
  const int x0 = Pixel(cx), y0 = Pixel(cy);
  const double rr = std::min<double>(std::fabs(double(radius)), 100000.0);
  const int r = static_cast<int>(std::floor(rr + 0.5));
  std::vector<QPoint> pixels;
  if (r == 0) {
    pixels.emplace_back(x0, y0);
  } else {
    // Midpoint circle, then each pixel once.
    int x = r, y = 0, err = 1 - r;
    while (x >= y) {
      for (const QPoint& p : {QPoint(x, y), QPoint(y, x), QPoint(-y, x), QPoint(-x, y), QPoint(-x, -y),
                              QPoint(-y, -x), QPoint(y, -x), QPoint(x, -y)})
        pixels.emplace_back(x0 + p.x(), y0 + p.y());
      ++y;
      if (err < 0) {
        err += 2 * y + 1;
      } else {
        --x;
        err += 2 * (y - x) + 1;
      }
    }
    // The eight mirrored points coincide on the axes and diagonals, and a repeat would undo the
    // inversion. Radius 1 lists eight points but only four pixels.
    std::sort(pixels.begin(), pixels.end(),
              [](const QPoint& a, const QPoint& b) { return a.y() != b.y() ? a.y() < b.y() : a.x() < b.x(); });
    pixels.erase(std::unique(pixels.begin(), pixels.end()), pixels.end());
  }
  Invert(image, pixels, false);
}

bool AlignApplies(const AlignRule& rule, std::int16_t shift) {
  // Does not match the key to its own flag: shift 1 with only controlAllowed passes, and
  // AlignToAngle then keeps the direction.
  return (rule.shiftAllowed || rule.controlAllowed) && shift != 0;
}

void AlignToAngle(const AlignRule& rule, std::int16_t shift, float fx, float fy, float& x, float& y) {
  const Point f{fx, fy, 0}, c{x, y, 0};
  double a = modCalcs::QelAngle(f, c) * 180 / std::numbers::pi;
  auto step = [&](double by) {
    // With a 15 degree step, 50 / 15 = 3.33 gives 3 and so 45 degrees. A step of zero yields
    // infinity or NaN, which fails the range test and raises before x and y change.
    const double n = std::nearbyint(a / by);
    if (!(n >= -32768 && n <= 32767)) platform::Raise(platform::ErrNo::Overflow);
    a = n * by;
  };
  if (shift == 1 && rule.shiftAllowed)
    step(rule.shiftAngle);
  else if (shift == 2 && rule.controlAllowed)
    step(rule.controlAngle);
  const double d = modCalcs::Distance(fx, fy, x, y);
  const Point p = modCalcs::QelPolar(f, a * std::numbers::pi / 180, d);
  x = static_cast<float>(p[0]);
  y = static_cast<float>(p[1]);
}

std::vector<std::int32_t> CombineSelection(const std::vector<std::int32_t>& old,
                                           const std::vector<std::int32_t>& hits, std::int16_t upShift) {
  auto in = [](const std::vector<std::int32_t>& v, std::int32_t id) {
    return std::find(v.begin(), v.end(), id) != v.end();
  };
  std::vector<std::int32_t> out;
  // From old {1, 2, 3} and hits {2, 4}, Shift gives {1, 2, 3, 4} and Ctrl {1, 3, 4}. Hits are
  // compared with old only, so a repeat within hits stays.
  if (upShift == 1) {
    out = old;
    for (std::int32_t h : hits)
      if (!in(old, h)) out.push_back(h);
  } else if (upShift == 2) {
    for (std::int32_t o : old)
      if (!in(hits, o)) out.push_back(o);
    for (std::int32_t h : hits)
      if (!in(old, h)) out.push_back(h);
  } else {
    out = hits;
  }
  return out;
}

bool IsNonSelectable(std::int32_t id, const std::optional<std::vector<double>>& ids) {
  return ids && std::find(ids->begin(), ids->end(), double(id)) != ids->end();
}

void RemoveNonSelectable(std::vector<std::int32_t>& hits, const std::optional<std::vector<double>>& ids) {
  if (!ids) return;
  for (double v : *ids) {
    // One entry removes one hit: {7, 7} with a single 7 listed leaves {7}.
    const auto it = std::find_if(hits.begin(), hits.end(), [&](std::int32_t h) { return double(h) == v; });
    if (it != hits.end()) hits.erase(it);
  }
}

std::vector<std::size_t> NearestGrips(const std::vector<GripSpot>& grips, double x, double y, double reach) {
  double best = 999999999;
  double bx = 0, by = 0;
  std::vector<std::size_t> near;
  for (std::size_t i = 0; i < grips.size(); ++i) {
    if (!grips[i].selectable) continue;
    const double d = std::hypot(grips[i].x - x, grips[i].y - y);
    // Ties are admitted so that grips sharing a spot are all kept; of equally distant grips at
    // different spots, the last sets the best position.
    if (d <= reach && d <= best) {
      best = d;
      bx = grips[i].x;
      by = grips[i].y;
      near.push_back(i);
    }
  }
  std::vector<std::size_t> out;
  // near still holds grips that were best only for a while. Distances 5, 3, 4 leave the first two
  // in it, and this pass drops the first.
  for (std::size_t i : near)
    if (std::hypot(grips[i].x - bx, grips[i].y - by) < 0.00005) out.push_back(i);
  return out;
}

}  // namespace canvas
