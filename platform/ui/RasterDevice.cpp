#include "platform/ui/RasterDevice.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygon>
#include <cmath>
#include <vector>

namespace gdi {
namespace {

constexpr std::uint32_t kOpaque = 0xFF000000u;

// Pixel combiners. Results keep the alpha byte opaque, as RGB32 wants.
struct CopyOp {
  std::uint32_t p;
  std::uint32_t operator()(std::uint32_t) const { return p; }
};
struct NotOp {
  std::uint32_t operator()(std::uint32_t d) const { return ~d | kOpaque; }
};
struct XorOp {
  std::uint32_t p;
  std::uint32_t operator()(std::uint32_t d) const { return (p ^ d) | kOpaque; }
};
struct AnyOp {
  int rop;
  std::uint32_t p;
  std::uint32_t operator()(std::uint32_t d) const { return ApplyRop2(rop, p, d) | kOpaque; }
};

// Calls f with the combiner of a raster operation and a pen colour (0x00BBGGRR).
template <class F>
void WithOp(int rop, COLORREF color, F&& f) {
  const std::uint32_t p = qRgb(GetRValue(color), GetGValue(color), GetBValue(color));
  switch (rop) {
    case R2_COPYPEN: f(CopyOp{p}); break;
    case R2_NOT: f(NotOp{}); break;
    case R2_XORPEN: f(XorOp{p}); break;
    case R2_NOP: break;
    default: f(AnyOp{rop, p}); break;
  }
}

using i128 = __int128;

template <class T>
T FloorDiv(T a, T b) {  // b > 0
  T q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}
template <class T>
T CeilDiv(T a, T b) {
  return -FloorDiv<T>(-a, b);
}

// The rows [top, bottom) of an RGB32 picture w by h that may be drawn, and their pixels,
// read once per call rather than per line: bits points at row top, so that no pointer is
// ever made to a row the surface does not hold.
struct Surface {
  std::uint32_t* bits;
  qsizetype stride;
  int w, h, top, bottom;
};

// The pixels of a one-pixel line: count + 1 steps from the offset at, each moving
// stepA along the major axis, and stepB along the minor one when the remainder r,
// growing by twoNb, reaches twoN.
struct LineSteps {
  qsizetype at, stepA, stepB;
  std::int64_t count, r, twoN, twoNb;
};

template <class Op>
inline void WalkLine(std::uint32_t* bits, LineSteps s, Op op) {
  // An offset rather than a pointer: the step after the last pixel may leave the image.
  for (std::int64_t i = s.count; i >= 0; --i) {
    bits[s.at] = op(bits[s.at]);
    s.at += s.stepA;
    s.r += s.twoNb;
    if (s.r >= s.twoN) {
      s.r -= s.twoN;
      s.at += s.stepB;
    }
  }
}

// Narrows the steps lo..hi of a line of n steps (nb along the minor axis) to those whose
// minor offset k(i) lies in kmin..kmax, and gives the offset k and remainder r of the
// first; false when none is left. T holds the products: 64 bits for small lines.
template <class T>
bool InsideSteps(std::int64_t n, std::int64_t nb, std::int64_t kmin, std::int64_t kmax, std::int64_t& lo,
                 std::int64_t& hi, std::int64_t& k, std::int64_t& r) {
  T l = lo, h = hi;
  if (nb != 0) {
    l = std::max<T>(l, CeilDiv<T>(T(n) * (2 * T(kmin) - 1), 2 * T(nb)));
    h = std::min<T>(h, CeilDiv<T>(T(n) * (2 * T(kmax) + 1), 2 * T(nb)) - 1);
  }
  if (l > h) return false;
  if (l != 0) {
    const T num = 2 * l * nb + n;
    const T q = FloorDiv<T>(num, 2 * T(n));
    k = std::int64_t(q);
    r = std::int64_t(num - q * 2 * n);  // 0 <= r < 2n
  }
  lo = std::int64_t(l);
  hi = std::int64_t(h);
  return true;
}

// One-pixel line from p0 towards p1, the last pixel left out, clipped to the image.
// Along the major axis a, step i (0 <= i < n) lands on minor offset
// k(i) = floor((2*i*nb + n) / (2*n)): the clipped range of i is solved in closed form
// so the pixels drawn never depend on the clipping.
template <class Op>
__attribute__((noinline)) void ClippedLine(const Surface& img, POINT p0, POINT p1, Op op) {
  const std::int64_t dx = std::int64_t(p1.x) - p0.x;
  const std::int64_t dy = std::int64_t(p1.y) - p0.y;
  if (dx == 0 && dy == 0) return;
  const bool xMajor = std::llabs(dx) >= std::llabs(dy);
  const qsizetype stride = img.stride;
  const int sx = dx < 0 ? -1 : 1;
  const int sy = dy < 0 ? -1 : 1;

  // Major axis a, minor axis b.
  const std::int64_t a0 = xMajor ? p0.x : p0.y, b0 = xMajor ? p0.y : p0.x;
  const std::int64_t n = xMajor ? std::llabs(dx) : std::llabs(dy);
  const std::int64_t nb = xMajor ? std::llabs(dy) : std::llabs(dx);
  const int sa = xMajor ? sx : sy, sb = xMajor ? sy : sx;
  // The first and last pixel inside along each axis.
  const std::int64_t firstA = xMajor ? 0 : img.top, lastA = xMajor ? img.w - 1 : img.bottom - 1;
  const std::int64_t firstB = xMajor ? img.top : 0, lastB = xMajor ? img.bottom - 1 : img.w - 1;

  std::int64_t lo = 0, hi = n - 1;
  // Steps whose major coordinate is inside.
  if (sa > 0) {
    lo = std::max<std::int64_t>(lo, firstA - a0);
    hi = std::min<std::int64_t>(hi, lastA - a0);
  } else {
    lo = std::max<std::int64_t>(lo, a0 - lastA);
    hi = std::min<std::int64_t>(hi, a0 - firstA);
  }
  // Steps whose minor coordinate is inside: kmin <= k(i) <= kmax.
  const std::int64_t kmin = sb > 0 ? firstB - b0 : b0 - lastB;
  const std::int64_t kmax = sb > 0 ? lastB - b0 : b0 - firstB;
  if (nb == 0 && (kmin > 0 || kmax < 0)) return;
  std::int64_t k = 0, r = n;  // step 0: offset 0, remainder n
  // The products below stay under 2^62 for lines of the image's size; only far-away ends
  // need 128 bits.
  constexpr std::int64_t kSmall = std::int64_t(1) << 30;
  const bool small = n < kSmall && std::llabs(kmin) < kSmall && std::llabs(kmax) < kSmall;
  if (!(small ? InsideSteps<std::int64_t>(n, nb, kmin, kmax, lo, hi, k, r)
              : InsideSteps<i128>(n, nb, kmin, kmax, lo, hi, k, r)))
    return;
  const std::int64_t a = a0 + sa * std::int64_t(lo);
  const std::int64_t b = b0 + sb * k;
  const std::int64_t x = xMajor ? a : b, y = xMajor ? b : a;
  WalkLine(img.bits,
           {(y - img.top) * stride + x, xMajor ? sx : sy * stride, xMajor ? sy * stride : sx, std::int64_t(hi - lo),
            r, 2 * n, 2 * nb},
           op);
}

// The same line; one wholly inside the image (the common case) takes its steps from
// p0 without the clipping arithmetic, exactly as the clipped form would.
template <class Op>
inline void ThinLine(const Surface& img, POINT p0, POINT p1, Op op) {
  const bool inside = p0.x >= 0 && p0.y >= img.top && p1.x >= 0 && p1.y >= img.top && p0.x < img.w &&
                      p1.x < img.w && p0.y < img.bottom && p1.y < img.bottom;
  if (!inside) return ClippedLine(img, p0, p1, op);
  const int dx = p1.x - p0.x, dy = p1.y - p0.y;
  if (dx == 0 && dy == 0) return;
  const int ax = dx < 0 ? -dx : dx, ay = dy < 0 ? -dy : dy;
  const qsizetype stride = img.stride;
  const qsizetype sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -stride : stride;
  const bool xMajor = ax >= ay;
  const std::int64_t n = xMajor ? ax : ay, nb = xMajor ? ay : ax;
  WalkLine(img.bits,
           {qsizetype(p0.y - img.top) * stride + p0.x, xMajor ? sx : sy, xMajor ? sy : sx, n - 1, n, 2 * n, 2 * nb},
           op);
}

// Combines every covered pixel of a mask placed at origin (inside the image) into the
// surface's rows.
template <class Op>
void ApplyMask(const Surface& img, const QImage& mask, QPoint origin, Op op) {
  const int first = std::max(0, img.top - origin.y());
  const int last = std::min(mask.height(), img.bottom - origin.y());
  for (int y = first; y < last; ++y) {
    const uchar* m = mask.constScanLine(y);
    std::uint32_t* row = img.bits + qsizetype(y + origin.y() - img.top) * img.stride + origin.x();
    for (int x = 0; x < mask.width(); ++x)
      if (m[x] != 0) row[x] = op(row[x]);
  }
}

// The surface of a device: a band's rows and pixels as taken when it was made (bits not
// null), of a picture `height` rows tall; else the whole image as it is now.
Surface SurfaceOf(QImage& img, std::uint32_t* bits, int height, int top, int bottom) {
  const qsizetype stride = img.bytesPerLine() / 4;
  if (bits != nullptr) return {bits, stride, img.width(), height, top, bottom};
  return {reinterpret_cast<std::uint32_t*>(img.bits()), stride, img.width(), img.height(), 0, img.height()};
}

// Whether a box of the image meets the surface's rows.
bool MeetsRows(const Surface& img, QRect box) { return box.bottom() >= img.top && box.top() < img.bottom; }

// Bounding box of device points grown by margin, cut to the picture; empty when outside.
QRect Bounds(const std::vector<POINT>& pts, int margin, const Surface& img) {
  std::int64_t x0 = pts[0].x, x1 = x0, y0 = pts[0].y, y1 = y0;
  for (const POINT& p : pts) {
    x0 = std::min<std::int64_t>(x0, p.x);
    x1 = std::max<std::int64_t>(x1, p.x);
    y0 = std::min<std::int64_t>(y0, p.y);
    y1 = std::max<std::int64_t>(y1, p.y);
  }
  x0 = std::max<std::int64_t>(x0 - margin, 0);
  y0 = std::max<std::int64_t>(y0 - margin, 0);
  x1 = std::min<std::int64_t>(x1 + margin, img.w - 1);
  y1 = std::min<std::int64_t>(y1 + margin, img.h - 1);
  if (x0 > x1 || y0 > y1) return {};
  return QRect(QPoint(int(x0), int(y0)), QPoint(int(x1), int(y1)));
}

QPolygonF ToPolygon(const POINT* pts, int count) {
  QPolygonF poly;
  poly.reserve(count);
  for (int i = 0; i < count; ++i) poly << QPointF(pts[i].x, pts[i].y);
  return poly;
}

// A coverage mask over box, painted by f (a QPainter already moved to the box).
template <class F>
QImage PaintMask(QRect box, F&& f) {
  QImage mask(box.size(), QImage::Format_Alpha8);
  mask.fill(0);
  QPainter painter(&mask);
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.translate(-box.topLeft());
  f(painter);
  return mask;
}

}  // namespace

RasterDevice::RasterDevice(QImage& image, int dotsPerInch) : image_(image), dpi_(dotsPerInch) {
  if (image_.format() != QImage::Format_RGB32) image_ = image_.convertToFormat(QImage::Format_RGB32);
}

RasterDevice::RasterDevice(QImage& image, int dotsPerInch, int height, int top, int bottom, std::uint32_t* topRow)
    : image_(image), dpi_(dotsPerInch), height_(height), top_(top), bottom_(bottom), bits_(topRow) {}

std::unique_ptr<Device> RasterDevice::newRowBand(int top, int bottom) {
  if (image_.isNull() || image_.format() != QImage::Format_RGB32) return nullptr;
  const bool band = bits_ != nullptr;
  top = std::max(top, band ? top_ : 0);
  bottom = std::min(bottom, band ? bottom_ : image_.height());
  if (top >= bottom) return nullptr;
  // bits() here, on the owner's thread: the band's threads must not detach the image.
  std::uint32_t* const rows = band ? bits_ : reinterpret_cast<std::uint32_t*>(image_.bits());
  const qsizetype stride = image_.bytesPerLine() / 4;
  std::unique_ptr<RasterDevice> device(new RasterDevice(image_, dpi_, band ? height_ : image_.height(), top, bottom,
                                                        rows + qsizetype(top - (band ? top_ : 0)) * stride));
  device->copyStateOf(*this);
  return device;
}

std::unique_ptr<Device> RasterDevice::OverRows(QImage& rows, int top, int pictureHeight, int dotsPerInch) {
  if (rows.isNull() || rows.format() != QImage::Format_RGB32 || top < 0 || pictureHeight - top < rows.height())
    return nullptr;
  return std::unique_ptr<Device>(new RasterDevice(rows, dotsPerInch, pictureHeight, top, top + rows.height(),
                                                  reinterpret_cast<std::uint32_t*>(rows.bits())));
}

int RasterDevice::getDeviceCaps(int index) const {
  switch (index) {
    case HORZRES: return image_.width();
    case VERTRES: return PictureHeight();
    case HORZSIZE: return int(std::lround(image_.width() * 25.4 / dpi_));
    case VERTSIZE: return int(std::lround(PictureHeight() * 25.4 / dpi_));
    case LOGPIXELSX:
    case LOGPIXELSY: return dpi_;
    case BITSPIXEL: return 32;
    default: return 0;
  }
}

bool RasterDevice::lineTo(LONG x, LONG y) {
  const POINT pts[2] = {position(), {x, y}};
  currentPosition() = {x, y};
  return strokePath(pts, 2, false);
}

bool RasterDevice::polyline(const POINT* pts, int count) { return strokePath(pts, count, false); }

bool RasterDevice::polygon(const POINT* pts, int count) {
  return fillPolygons(pts, &count, 1) && strokePath(pts, count, true);
}

bool RasterDevice::polyPolygon(const POINT* pts, const int* counts, int polygons) {
  bool ok = fillPolygons(pts, counts, polygons);
  for (int i = 0; i < polygons; ++i) {
    ok = strokePath(pts, counts[i], true) && ok;
    pts += counts[i];
  }
  return ok;
}

bool RasterDevice::strokePath(const POINT* pts, int count, bool closed) {
  if (count < 2 || image_.isNull()) return count >= 2;
  const Pen& pen = *this->pen();
  if (pen.style == PS_NULL) return true;
  const int width = penPixels(pen);
  WithOp(getRop2(), resolveColor(pen.color), [&](auto op) {
    const Surface surface = SurfaceOf(image_, bits_, height_, top_, bottom_);
    if (width <= 1) {
      POINT from = toDevice(pts[0]);
      const POINT first = from;
      for (int i = 1; i < count; ++i) {
        const POINT to = toDevice(pts[i]);
        ThinLine(surface, from, to, op);
        from = to;
      }
      if (closed) ThinLine(surface, from, first, op);
      return;
    }
    std::vector<POINT> dev(pts, pts + count);
    for (POINT& p : dev) p = toDevice(p);
    if (closed) dev.push_back(dev.front());
    const QRect box = Bounds(dev, width / 2 + 2, surface);
    if (box.isEmpty() || !MeetsRows(surface, box)) return;
    const QPolygonF poly = ToPolygon(dev.data(), int(dev.size()));
    const QImage mask = PaintMask(box, [&](QPainter& painter) {
      painter.setPen(QPen(Qt::black, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
      painter.drawPolyline(poly);
    });
    ApplyMask(surface, mask, box.topLeft(), op);
  });
  return true;
}

bool RasterDevice::fillPolygons(const POINT* pts, const int* counts, int polygons) {
  const Brush& brush = *this->brush();
  if (brush.style == BS_NULL || image_.isNull()) return true;
  std::vector<POINT> dev;
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  for (int i = 0, at = 0; i < polygons; at += counts[i], ++i) {
    const size_t first = dev.size();
    for (int j = 0; j < counts[i]; ++j) dev.push_back(toDevice(pts[at + j]));
    path.addPolygon(ToPolygon(dev.data() + first, counts[i]));
    path.closeSubpath();
  }
  const Surface surface = SurfaceOf(image_, bits_, height_, top_, bottom_);
  const QRect box = Bounds(dev, 1, surface);
  if (box.isEmpty() || !MeetsRows(surface, box)) return true;
  WithOp(getRop2(), resolveColor(brush.color), [&](auto op) {
    const QImage mask = PaintMask(box, [&](QPainter& painter) { painter.fillPath(path, Qt::black); });
    ApplyMask(surface, mask, box.topLeft(), op);
  });
  return true;
}

}  // namespace gdi
