#pragma once
// A device that draws into one rectangle of an RGB32 buffer: points are the buffer's own
// pixels, and nothing outside the rectangle changes. Lines are walked as the buffer's own
// device walks them (the walk does not depend on where it is cut), so the pixels it sets
// inside are those a draw onto the whole buffer sets there. It also notes the pixels its
// strokes and fills reached.
#include <QImage>
#include <vector>

#include "platform/gdi.h"
#include "platform/ui/RasterDevice.h"

namespace canvas {

// Pixels [left, right) x [top, bottom); empty when left >= right or top >= bottom.
struct PixelArea {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool Empty() const { return left >= right || top >= bottom; }
  // The smallest area holding both.
  void Join(const PixelArea& other);
  PixelArea Grown(int by) const { return {left - by, top - by, right + by, bottom + by}; }
  PixelArea Cut(int width, int height) const;
};

// The area and the image over it, made before the device that draws into it.
class AreaView {
 protected:
  AreaView(QImage& buffer, const PixelArea& area);
  PixelArea area_;
  QImage view_;  // the area of the buffer, sharing its pixels
};

class AreaDevice : private AreaView, public gdi::RasterDevice {
 public:
  // Draws into area of buffer (cut to it) with the palette, pen and brush in force on
  // like, the buffer's own device.
  AreaDevice(QImage& buffer, const PixelArea& area, const gdi::Device& like);

  bool lineTo(gdi::LONG x, gdi::LONG y) override;
  bool polyline(const gdi::POINT* pts, int count) override;
  bool polygon(const gdi::POINT* pts, int count) override;
  bool polyPolygon(const gdi::POINT* pts, const int* counts, int polygons) override;

  // The pixels the drawing reached so far (a little more: pen width and rounding), cut to
  // the area.
  const PixelArea& Reached() const { return reached_; }

 private:
  // The points moved into the view's own pixels; notes what they reach.
  const gdi::POINT* Moved(const gdi::POINT* pts, int count, int margin);
  // How far past its points the pen in force may set pixels.
  int Margin() const;

  PixelArea reached_;
  std::vector<gdi::POINT> moved_;
};

}  // namespace canvas
