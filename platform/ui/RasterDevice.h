#pragma once
// A device context that draws into a QImage (RGB32, no antialiasing). One-pixel lines
// go through our own rasterizer; wider pens and fills are shaped by QPainter into a
// coverage mask and then combined by the raster operation, so every pixel is touched
// once per call and drawing the same thing twice in R2_NOT or R2_XORPEN restores it.
// Like the platform's lines, a line leaves out its last pixel, so the vertices of a
// polyline are drawn once.
#include <QImage>

#include "platform/gdi.h"

namespace gdi {

class RasterDevice : public Device {
 public:
  // The image must outlive the device; it is converted to RGB32 when it is not.
  explicit RasterDevice(QImage& image, int dotsPerInch = 96);

  QImage& image() { return image_; }

  int getDeviceCaps(int index) const override;
  bool lineTo(LONG x, LONG y) override;
  bool polyline(const POINT* pts, int count) override;
  bool polygon(const POINT* pts, int count) override;
  bool polyPolygon(const POINT* pts, const int* counts, int polygons) override;

 private:
  bool strokePath(const POINT* pts, int count, bool closed);
  bool fillPolygons(const POINT* pts, const int* counts, int polygons);

  QImage& image_;
  int dpi_;
};

}  // namespace gdi
