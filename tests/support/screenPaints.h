#pragma once
// What a widget has put on the screen: its part of its window's backing store, read without
// painting anything (offscreen, the store is an image), and how often it was painted there.
#include <QBackingStore>
#include <QCoreApplication>
#include <QEvent>
#include <QImage>
#include <QObject>
#include <QWidget>

namespace testsupport {

// The widget's pixels as its window last had them painted; a null image where the store is
// not an image.
inline QImage OnScreen(QWidget& widget) {
  QBackingStore* store = widget.backingStore();
  const auto* image = store != nullptr ? dynamic_cast<const QImage*>(store->paintDevice()) : nullptr;
  if (image == nullptr) return {};
  const QRect area(widget.mapTo(widget.window(), QPoint(0, 0)), widget.size());
  return image->copy(area).convertToFormat(QImage::Format_RGB32);
}

// Counts the paint events of the objects of one class, application-wide, while it lives.
class PaintCounter : public QObject {
 public:
  explicit PaintCounter(const char* className) : className_(className) { QCoreApplication::instance()->installEventFilter(this); }
  ~PaintCounter() override { QCoreApplication::instance()->removeEventFilter(this); }
  int Count() const { return count_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint && watched->inherits(className_)) ++count_;
    return false;
  }

 private:
  const char* className_;
  int count_ = 0;
};

}  // namespace testsupport
