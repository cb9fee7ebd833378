#include "platform/ui/PageDevice.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace gdi {
namespace {

QColor ColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// Points dropped in a row at most, so that a long straight chain costs no more than linear time.
constexpr int kMaxDropped = 64;

// The points of an outline without those that cannot change its shape: a point equal to the
// one before, and a point on the straight line between its neighbours, going on in the same
// direction. Exact in whole units: a glyph outlined finely and printed small repeats most of
// its points.
void KeepShape(const POINT* pts, int count, std::vector<POINT>& kept) {
  kept.clear();
  kept.reserve(std::size_t(std::max(count, 0)));
  for (int k = 0; k < count; ++k) {
    const POINT p = pts[k];
    const std::size_t n = kept.size();
    if (n >= 1 && kept[n - 1].x == p.x && kept[n - 1].y == p.y) continue;
    if (n >= 2) {
      const POINT a = kept[n - 2], b = kept[n - 1];
      const std::int64_t ux = std::int64_t(b.x) - a.x, uy = std::int64_t(b.y) - a.y;
      const std::int64_t vx = std::int64_t(p.x) - b.x, vy = std::int64_t(p.y) - b.y;
      const bool small = std::max({std::llabs(ux), std::llabs(uy), std::llabs(vx), std::llabs(vy)}) < (1LL << 30);
      if (small && ux * vy == uy * vx && ux * vx + uy * vy > 0) {
        kept[n - 1] = p;
        continue;
      }
    }
    kept.push_back(p);
  }
}

}  // namespace

PageDevice::PageDevice(QPainter& painter, int dpiX, int dpiY) : painter_(painter), dpiX_(dpiX), dpiY_(dpiY) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
}

PageDevice::~PageDevice() { flush(); }

QTransform PageDevice::transformOf() const {
  if (getMapMode() == MM_TWIPS)
    return QTransform::fromScale(double(dpiX_) / kTwipsPerInch, -double(dpiY_) / kTwipsPerInch);
  return QTransform();
}

void PageDevice::prepare() {
  if (!stateDirty_) return;
  stateDirty_ = false;
  const QTransform t = transformOf();
  if (painter_.transform() != t) painter_.setTransform(t);
  const bool twips = getMapMode() == MM_TWIPS;
  // A quarter of a device pixel, a quarter of the pen's width (a bend that small stays
  // inside the stroke), and at least one logical unit: the points come rounded to whole
  // units, so a chain of short chords is never straighter than that.
  const Pen& p = *pen();
  tolerance_ = std::max({0.25 * (twips ? double(kTwipsPerInch) / dpiX_ : 1.0), 0.25 * p.width, 1.0});
  QPen qp(Qt::NoPen);
  if (p.style != PS_NULL) {
    qp = QPen(ColorOf(resolveColor(p.color)));
    // Width in logical units; one under a device pixel draws the finest line the device has.
    const double pixels = twips ? p.width * double(dpiX_) / kTwipsPerInch : p.width;
    if (pixels < 1) {
      qp.setCosmetic(true);
      qp.setWidthF(1);
    } else {
      qp.setWidthF(p.width);
    }
    qp.setCapStyle(Qt::RoundCap);
    qp.setJoinStyle(Qt::RoundJoin);
  }
  if (painter_.pen() != qp) painter_.setPen(qp);
  const Brush& b = *brush();
  const QBrush qb = b.style == BS_NULL ? QBrush(Qt::NoBrush) : QBrush(ColorOf(resolveColor(b.color)));
  if (painter_.brush() != qb) painter_.setBrush(qb);
}

void PageDevice::flush() {
  if (chain_.size() >= 2) {
    prepare();
    painter_.drawPolyline(chain_);
  }
  chain_.clear();
  dropped_.clear();
}

void PageDevice::paintPicture(const QImage& picture, double left, double top, double width, double height,
                              const QRectF& source) {
  flush();
  prepare();
  painter_.setTransform(QTransform::fromScale(double(dpiX_) / kTwipsPerInch, double(dpiY_) / kTwipsPerInch));
  if (source.isValid())
    painter_.drawImage(QRectF(left, top, width, height), picture, source);
  else
    painter_.drawImage(QRectF(left, top, width, height), picture);
  stateDirty_ = true;
  painter_.setTransform(transformOf());
}

int PageDevice::getDeviceCaps(int index) const {
  const QPaintDevice* d = painter_.device();
  switch (index) {
    case HORZRES: return d ? d->width() : 0;
    case VERTRES: return d ? d->height() : 0;
    case HORZSIZE: return d ? d->widthMM() : 0;
    case VERTSIZE: return d ? d->heightMM() : 0;
    case LOGPIXELSX: return dpiX_;
    case LOGPIXELSY: return dpiY_;
    case BITSPIXEL: return 32;
    default: return 0;
  }
}

int PageDevice::setMapMode(int mode) {
  if (mode == getMapMode()) return mode;
  flush();
  stateDirty_ = true;
  return Device::setMapMode(mode);
}

HGDIOBJ PageDevice::selectObject(HGDIOBJ obj) {
  flush();
  stateDirty_ = true;
  return Device::selectObject(obj);
}

bool PageDevice::moveTo(LONG x, LONG y, POINT* previous) {
  const POINT at = position();
  if (!chain_.isEmpty() && at.x == x && at.y == y) {
    if (previous != nullptr) *previous = at;
    return true;  // the chain goes on from here
  }
  flush();
  return Device::moveTo(x, y, previous);
}

bool PageDevice::canDropLast(const QPointF& p) const {
  if (chain_.size() < 2 || dropped_.size() >= kMaxDropped) return false;
  const QPointF a = chain_[chain_.size() - 2];
  const double dx = p.x() - a.x(), dy = p.y() - a.y();
  const double len2 = dx * dx + dy * dy;
  if (len2 == 0) return false;
  const double tol2 = tolerance_ * tolerance_ * len2;
  // Every point between a and p (the dropped ones and the chain's last) must lie within the
  // tolerance of the segment a-p, and between its ends.
  auto near = [&](const QPointF& q) {
    const double cross = (q.x() - a.x()) * dy - (q.y() - a.y()) * dx;
    const double along = (q.x() - a.x()) * dx + (q.y() - a.y()) * dy;
    return cross * cross <= tol2 && along >= 0 && along <= len2;
  };
  if (!near(chain_.back())) return false;
  for (const QPointF& q : dropped_)
    if (!near(q)) return false;
  return true;
}

bool PageDevice::lineTo(LONG x, LONG y) {
  const POINT at = position();
  if (at.x == x && at.y == y) return true;  // a line of no length draws nothing
  if (chain_.isEmpty()) {
    prepare();
    chain_.append(QPointF(at.x, at.y));
  }
  const QPointF p(x, y);
  if (canDropLast(p)) {
    dropped_.append(chain_.back());
    chain_.back() = p;
  } else {
    dropped_.clear();
    chain_.append(p);
  }
  currentPosition() = {x, y};
  return true;
}

bool PageDevice::polyline(const POINT* pts, int count) {
  flush();
  prepare();
  QPolygonF poly;
  poly.reserve(count);
  for (int i = 0; i < count; ++i) poly.append(QPointF(pts[i].x, pts[i].y));
  painter_.drawPolyline(poly);
  return true;
}

bool PageDevice::polygon(const POINT* pts, int count) {
  const int counts[1] = {count};
  return polyPolygon(pts, counts, 1);
}

bool PageDevice::polyPolygon(const POINT* pts, const int* counts, int polygons) {
  flush();
  prepare();
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  int at = 0;
  std::vector<POINT> kept;
  QPolygonF poly;
  for (int i = 0; i < polygons; ++i) {
    KeepShape(pts + at, counts[i], kept);
    poly.resize(qsizetype(kept.size()));
    for (std::size_t k = 0; k < kept.size(); ++k) poly[qsizetype(k)] = QPointF(kept[k].x, kept[k].y);
    path.addPolygon(poly);
    path.closeSubpath();
    at += counts[i];
  }
  painter_.drawPath(path);
  return true;
}

}  // namespace gdi
