#pragma once
// A device context on the toolkit's painter: the page of a printer (or a PDF file) and the
// preview picture. Under MM_TWIPS one transform maps twips, y up, onto the painter's
// pixels, so coordinates keep their full precision on a fine printer. Connected LineTo
// calls are gathered into one polyline and points that repeat the current position are
// left out: a chain of thousands of chords costs one painter call and draws the same.
#include <QPolygonF>

#include "platform/gdi.h"

class QImage;
class QPainter;

namespace gdi {

class PageDevice : public Device {
 public:
  // The painter must be active and outlive the device; dpiX and dpiY are its pixels per inch.
  PageDevice(QPainter& painter, int dpiX, int dpiY);
  ~PageDevice() override;

  QPainter& painter() { return painter_; }
  // Draws what is gathered; the device does it itself before any other call draws.
  void flush();
  // Paints a picture upright into a rectangle given in twips from the top-left corner
  // (y down), whatever the mapping mode.
  void paintPicture(const QImage& picture, double left, double top, double width, double height);

  int getDeviceCaps(int index) const override;
  int setMapMode(int mode) override;
  HGDIOBJ selectObject(HGDIOBJ obj) override;
  bool moveTo(LONG x, LONG y, POINT* previous) override;
  bool lineTo(LONG x, LONG y) override;
  bool polyline(const POINT* pts, int count) override;
  bool polygon(const POINT* pts, int count) override;
  bool polyPolygon(const POINT* pts, const int* counts, int polygons) override;

 private:
  void applyPen();
  void applyBrush();
  void applyTransform();

  QPainter& painter_;
  int dpiX_, dpiY_;
  QPolygonF chain_;  // gathered LineTo points, from the position of the first
};

}  // namespace gdi
