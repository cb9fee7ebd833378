#include "canvas/areaDevice.h"

#include <algorithm>

namespace canvas {

void PixelArea::Join(const PixelArea& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  left = std::min(left, other.left), top = std::min(top, other.top);
  right = std::max(right, other.right), bottom = std::max(bottom, other.bottom);
}

PixelArea PixelArea::Cut(int width, int height) const {
  return {std::max(left, 0), std::max(top, 0), std::min(right, width), std::min(bottom, height)};
}

namespace {

// The part of the buffer under the area, sharing its pixels (null when the area is empty).
QImage ViewOf(QImage& buffer, const PixelArea& area) {
  if (area.Empty()) return {};
  uchar* first = buffer.bits() + area.top * buffer.bytesPerLine() + area.left * 4;
  return QImage(first, area.right - area.left, area.bottom - area.top, buffer.bytesPerLine(), QImage::Format_RGB32);
}

}  // namespace

AreaView::AreaView(QImage& buffer, const PixelArea& area)
    : area_(area.Cut(buffer.width(), buffer.height())), view_(ViewOf(buffer, area_)) {}

AreaDevice::AreaDevice(QImage& buffer, const PixelArea& area, const gdi::Device& like)
    : AreaView(buffer, area), gdi::RasterDevice(view_, like.getDeviceCaps(gdi::LOGPIXELSX)) {
  selectPalette(like.palette(), false);
  selectObject(like.pen());
  selectObject(like.brush());
  setRop2(like.getRop2());
  moveTo(like.position().x, like.position().y, nullptr);
}

const gdi::POINT* AreaDevice::Moved(const gdi::POINT* pts, int count, int margin) {
  moved_.resize(static_cast<std::size_t>(std::max(count, 0)));
  PixelArea box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (int i = 0; i < count; ++i) {
    box.left = std::min<int>(box.left, pts[i].x), box.right = std::max<int>(box.right, pts[i].x);
    box.top = std::min<int>(box.top, pts[i].y), box.bottom = std::max<int>(box.bottom, pts[i].y);
    moved_[std::size_t(i)] = {pts[i].x - area_.left, pts[i].y - area_.top};
  }
  box.right += 1, box.bottom += 1;
  const PixelArea touched = box.Grown(margin);
  reached_.Join({std::max(touched.left, area_.left), std::max(touched.top, area_.top),
                 std::min(touched.right, area_.right), std::min(touched.bottom, area_.bottom)});
  return moved_.data();
}

int AreaDevice::Margin() const { return penPixels(*pen()) / 2 + 2; }

bool AreaDevice::lineTo(gdi::LONG x, gdi::LONG y) {
  const gdi::POINT pts[2] = {position(), {x, y}};
  currentPosition() = {x, y};
  return RasterDevice::polyline(Moved(pts, 2, Margin()), 2);
}

bool AreaDevice::polyline(const gdi::POINT* pts, int count) {
  if (count < 2) return RasterDevice::polyline(pts, count);
  return RasterDevice::polyline(Moved(pts, count, Margin()), count);
}

bool AreaDevice::polygon(const gdi::POINT* pts, int count) {
  if (count < 1) return RasterDevice::polygon(pts, count);
  return RasterDevice::polygon(Moved(pts, count, Margin()), count);
}

bool AreaDevice::polyPolygon(const gdi::POINT* pts, const int* counts, int polygons) {
  int total = 0;
  for (int i = 0; i < polygons; ++i) total += counts[i];
  if (total < 1) return RasterDevice::polyPolygon(pts, counts, polygons);
  return RasterDevice::polyPolygon(Moved(pts, total, Margin()), counts, polygons);
}

}  // namespace canvas
