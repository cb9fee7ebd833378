#pragma once
// A device context on the toolkit's painter: the page of a printer (or a PDF file) and the
// preview picture. Under MM_TWIPS one transform maps twips, y up, onto the painter's
// pixels, so coordinates keep their full precision on a fine printer.
//
// Connected LineTo calls are gathered into one polyline, points that repeat the current
// position are left out, and a point of a chain that lies within a quarter of a device
// pixel (or of the pen's width, and one logical unit) of the straight line past it is dropped: a curve drawn as thousands of chords
// costs one painter call and the points the device can tell apart. The pen, brush and
// transform reach the painter only when something is drawn, and only when they changed.
#include <QPolygonF>
#include <QRectF>
#include <QTransform>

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
  // (y down), whatever the mapping mode; the part `source` of it (in its pixels) when given.
  void paintPicture(const QImage& picture, double left, double top, double width, double height,
                    const QRectF& source = QRectF());

  int getDeviceCaps(int index) const override;
  int setMapMode(int mode) override;
  HGDIOBJ selectObject(HGDIOBJ obj) override;
  bool moveTo(LONG x, LONG y, POINT* previous) override;
  bool lineTo(LONG x, LONG y) override;
  bool polyline(const POINT* pts, int count) override;
  bool polygon(const POINT* pts, int count) override;
  bool polyPolygon(const POINT* pts, const int* counts, int polygons) override;

 private:
  // Brings the painter's pen, brush and transform up to the device's state.
  void prepare();
  QTransform transformOf() const;
  // The largest distance of the dropped points since the chain's last kept point from the
  // line from it to p, in logical units squared against the tolerance.
  bool canDropLast(const QPointF& p) const;

  QPainter& painter_;
  int dpiX_, dpiY_;
  bool stateDirty_ = true;
  double tolerance_ = 1;  // in logical units
  QPolygonF chain_;       // kept points, from the position of the first
  QPolygonF dropped_;     // points dropped since the last kept one, and the chain's last
};

}  // namespace gdi
