#include "canvas/DrawingArea.h"

#include <QPainter>
#include <QPaintEvent>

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

void DrawingArea::Show() {
  if (isVisible()) repaint();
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
  QPainter painter(this);
  painter.drawImage(event->rect(), buffer_, event->rect());
}

void DrawingArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  SyncBufferSize();
}

}  // namespace canvas
