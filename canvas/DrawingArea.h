#pragma once
// displayArea: the canvas's drawing surface. It owns the back buffer (RGB32) and the raster
// device on it; everything the canvas draws goes into the buffer, and paintEvent only
// copies the buffer to the screen.
#include <QImage>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "platform/gdi.h"
#include "platform/ui/RasterDevice.h"

namespace canvas {

class DrawingArea : public QWidget {
  Q_OBJECT
 public:
  explicit DrawingArea(QWidget* parent = nullptr);

  // The device context of the buffer, as the display lists take it.
  gdi::HDC hDC() {
    BeforeUse();
    return &device_;
  }
  std::intptr_t hDCValue() { return reinterpret_cast<std::intptr_t>(hDC()); }
  QImage& buffer() {
    BeforeUse();
    return buffer_;
  }
  // beforeUse runs before anything draws into or reads the buffer; onClear when Clear
  // wipes it. The canvas draws what it held back, or drops it.
  void SetBufferHooks(std::function<void()> beforeUse, std::function<void()> onClear) {
    beforeUse_ = std::move(beforeUse);
    onClear_ = std::move(onClear);
  }

  // Background colour (0x00BBGGRR); Clear fills the buffer with it.
  void SetBackColor(gdi::COLORREF color) { backColor_ = color & 0x00FFFFFF; }
  gdi::COLORREF BackColor() const { return backColor_; }
  void Clear();
  // Fills one rectangle of the buffer with the background colour.
  void Clear(const QRect& part);
  // Shows the buffer now; while shows are put off, at the next pass of the event loop or
  // when they are taken up again, whichever comes first.
  void Show();
  // Puts shows off (nested); the last release shows the buffer at once if a show waited.
  void PutOffShows(bool putOff);

  // Scale size in pixels (what the canvas's mapping reads).
  int ScaleWidth() const { return buffer_.width(); }
  int ScaleHeight() const { return buffer_.height(); }

  // The pointer value (0..15, 99) and its cursor; error 380 for any other value.
  void SetPointer(std::int16_t value);
  std::int16_t Pointer() const { return pointer_; }

  // Called after the buffer took a new size.
  void SetResizeHandler(std::function<void()> handler) { onResize_ = std::move(handler); }
  // Gives the buffer the widget's size when they differ; true when it did.
  bool SyncBufferSize();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage buffer_;
  gdi::RasterDevice device_;
  gdi::COLORREF backColor_ = 0xFFFFFF;
  std::int16_t pointer_ = 0;
  int showsPutOff_ = 0;     // PutOffShows depth
  bool showOwed_ = false;   // a show waited and no paint has covered the whole area since
  std::function<void()> onResize_;
  std::function<void()> beforeUse_, onClear_;

  void BeforeUse() {
    if (beforeUse_) beforeUse_();
  }
};

}  // namespace canvas
