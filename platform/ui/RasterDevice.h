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

  // A device over rows [top, bottom) of the image, cut to it: the pixels it draws there are
  // the ones this device would draw. It keeps the image's pixels from now on, so the image
  // must keep its size and data while the band lives; nullptr for an empty band.
  std::unique_ptr<Device> newRowBand(int top, int bottom) override;
  // A device over rows [top, top + rows.height()) of a picture pictureHeight rows tall and
  // as wide as `rows`, whose pixels are the rows image's own: it draws there what a device
  // over the whole picture would, and holds no pixel outside them. The image must be RGB32
  // and keep its size and data while the device lives; nullptr when the rows do not fit.
  static std::unique_ptr<Device> OverRows(QImage& rows, int top, int pictureHeight, int dotsPerInch = 96);

  int getDeviceCaps(int index) const override;
  bool lineTo(LONG x, LONG y) override;
  bool polyline(const POINT* pts, int count) override;
  bool polygon(const POINT* pts, int count) override;
  bool polyPolygon(const POINT* pts, const int* counts, int polygons) override;

 private:
  bool strokePath(const POINT* pts, int count, bool closed);
  bool fillPolygons(const POINT* pts, const int* counts, int polygons);

  // A band: rows [top, bottom) of a picture `height` rows tall, topRow the pixels of row top.
  RasterDevice(QImage& image, int dotsPerInch, int height, int top, int bottom, std::uint32_t* topRow);
  int PictureHeight() const { return bits_ != nullptr ? height_ : image_.height(); }

  QImage& image_;
  int dpi_;
  // A band's picture height, its rows and the pixels of its first row, taken when it was
  // made; bits_ is null for a device over the whole image, which reads them at each call.
  int height_ = 0, top_ = 0, bottom_ = 0;
  std::uint32_t* bits_ = nullptr;
};

}  // namespace gdi
