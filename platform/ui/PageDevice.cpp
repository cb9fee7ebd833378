#include "platform/ui/PageDevice.h"

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>

namespace gdi {
namespace {

QColor ColorOf(COLORREF c) { return QColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

}  // namespace

PageDevice::PageDevice(QPainter& painter, int dpiX, int dpiY) : painter_(painter), dpiX_(dpiX), dpiY_(dpiY) {
  painter_.setRenderHint(QPainter::Antialiasing, false);
  applyTransform();
  applyPen();
  applyBrush();
}

PageDevice::~PageDevice() { flush(); }

void PageDevice::flush() {
  if (chain_.size() >= 2) painter_.drawPolyline(chain_);
  chain_.clear();
}

void PageDevice::paintPicture(const QImage& picture, double left, double top, double width, double height) {
  flush();
  const QTransform kept = painter_.transform();
  painter_.setTransform(QTransform::fromScale(double(dpiX_) / kTwipsPerInch, double(dpiY_) / kTwipsPerInch));
  painter_.drawImage(QRectF(left, top, width, height), picture);
  painter_.setTransform(kept);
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
  flush();
  const int old = Device::setMapMode(mode);
  if (old != 0) {
    applyTransform();
    applyPen();
  }
  return old;
}

HGDIOBJ PageDevice::selectObject(HGDIOBJ obj) {
  flush();
  HGDIOBJ old = Device::selectObject(obj);
  if (obj != nullptr && obj->kind == ObjectKind::Pen) applyPen();
  if (obj != nullptr && obj->kind == ObjectKind::Brush) applyBrush();
  return old;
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

bool PageDevice::lineTo(LONG x, LONG y) {
  const POINT at = position();
  if (at.x == x && at.y == y) return true;  // a line of no length draws nothing
  if (chain_.isEmpty()) chain_.append(QPointF(at.x, at.y));
  chain_.append(QPointF(x, y));
  currentPosition() = {x, y};
  return true;
}

bool PageDevice::polyline(const POINT* pts, int count) {
  flush();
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
  QPainterPath path;
  path.setFillRule(Qt::OddEvenFill);
  int at = 0;
  for (int i = 0; i < polygons; ++i) {
    QPolygonF poly;
    poly.reserve(counts[i]);
    for (int k = 0; k < counts[i]; ++k) poly.append(QPointF(pts[at + k].x, pts[at + k].y));
    path.addPolygon(poly);
    path.closeSubpath();
    at += counts[i];
  }
  painter_.drawPath(path);
  return true;
}

void PageDevice::applyPen() {
  const Pen& p = *pen();
  if (p.style == PS_NULL) {
    painter_.setPen(Qt::NoPen);
    return;
  }
  QPen qp(ColorOf(resolveColor(p.color)));
  // Width in logical units; one under a device pixel draws the finest line the device has.
  const double pixels = getMapMode() == MM_TWIPS ? p.width * double(dpiX_) / kTwipsPerInch : p.width;
  if (pixels < 1) {
    qp.setCosmetic(true);
    qp.setWidthF(1);
  } else {
    qp.setWidthF(getMapMode() == MM_TWIPS ? p.width : pixels);
  }
  qp.setCapStyle(Qt::RoundCap);
  qp.setJoinStyle(Qt::RoundJoin);
  painter_.setPen(qp);
}

void PageDevice::applyBrush() {
  const Brush& b = *brush();
  if (b.style == BS_NULL)
    painter_.setBrush(Qt::NoBrush);
  else
    painter_.setBrush(ColorOf(resolveColor(b.color)));
}

void PageDevice::applyTransform() {
  if (getMapMode() == MM_TWIPS)
    painter_.setTransform(QTransform::fromScale(double(dpiX_) / kTwipsPerInch, -double(dpiY_) / kTwipsPerInch));
  else
    painter_.setTransform(QTransform());
}

}  // namespace gdi
