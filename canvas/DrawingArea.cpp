/*
 * Keeps the canvas's picture in an image and copies it to the widget on paint. Painting, partial
 * clears and replacing the image run the beforeUse hook first, so that held-back drawing is dealt
 * with in time; a full Clear runs onClear instead. A new size replaces the image, clears it and
 * then calls the resize handler. A show repaints at once unless shows are put off.
 */
#include "canvas/DrawingArea.h"

#include <QPainter>
#include <QPaintEvent>
#include <algorithm>
#include <utility>

#include "canvas/canvasCursor.h"
#include "platform/FreshPages.h"

namespace canvas {

DrawingArea::DrawingArea(QWidget* parent)
    : QWidget(parent), buffer_(1, 1, QImage::Format_RGB32), device_(buffer_) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::StrongFocus);
  setMouseTracking(true);
  Clear();
}

void DrawingArea::Clear() {
  if (onClear_) onClear_();
  buffer_.fill(QColor(gdi::GetRValue(backColor_), gdi::GetGValue(backColor_), gdi::GetBValue(backColor_)));
}

void DrawingArea::Clear(const QRect& part) {
  BeforeUse();
  const QRect cut = part & buffer_.rect();
  const QRgb back = qRgb(gdi::GetRValue(backColor_), gdi::GetGValue(backColor_), gdi::GetBValue(backColor_));
  for (int y = cut.top(); y <= cut.bottom(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(buffer_.scanLine(y));
    // QRect's right edge is inclusive: left 10 and width 5 give right 14, so the fill ends before
    // 15. An empty cut has bottom above top and fills nothing.
    std::fill(row + cut.left(), row + cut.right() + 1, back);
  }
}

void DrawingArea::Show() {
  if (!isVisible()) return;
  if (showsPutOff_ == 0) {
    repaint();
    return;
  }
  // Left to the event loop, so that the buffer reaches the screen even if never taken up.
  showOwed_ = true;
  update();
}

void DrawingArea::PutOffShows(bool putOff) {
  if (putOff) {
    ++showsPutOff_;
    return;
  }
  // A release without a matching put-off is ignored, and an inner one (depth 2 to 1) shows nothing
  // yet.
  if (showsPutOff_ == 0 || --showsPutOff_ > 0) return;
  if (std::exchange(showOwed_, false) && isVisible()) repaint();
}

void DrawingArea::SetPointer(std::int16_t value) {
  setCursor(PointerCursor(value));
  pointer_ = value;
}

bool DrawingArea::SyncBufferSize() {
  const QSize size(std::max(width(), 1), std::max(height(), 1));
  if (buffer_.size() == size) return false;
  BeforeUse();
  // The device reads the image anew at each call, so the buffer may be replaced under it.
  buffer_ = QImage(size, QImage::Format_RGB32);
  platform::FaultInForWriting(buffer_.bits(), static_cast<std::size_t>(buffer_.sizeInBytes()));
  Clear();
  if (onResize_) onResize_();
  return true;
}

void DrawingArea::paintEvent(QPaintEvent* event) {
  BeforeUse();
  // A partial paint leaves the show owed, as the rest may still be out of date on screen.
  if (event->rect().contains(rect())) showOwed_ = false;
  QPainter painter(this);
  painter.drawImage(event->rect(), buffer_, event->rect());
}

void DrawingArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SyncBufferSize();
}

}  // namespace canvas
