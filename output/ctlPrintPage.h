#pragma once
// The print control's preview page: a picture box whose image persists (what is drawn
// survives repaints). Drawing goes through a page device on a painter over the image,
// opened at the first drawing call and closed before the image is shown or changed.
#include <QImage>
#include <QPainter>
#include <QWidget>
#include <memory>

#include "output/ctlPrint.h"
#include "platform/forms.h"
#include "platform/ui/PageDevice.h"

class ctlPrint::Page : public QWidget {
 public:
  explicit Page(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_OpaquePaintEvent); }

  // The page device: twips at 15 to the pixel.
  gdi::PageDevice& Device() {
    if (!device_) {
      if (image_.size() != size()) Reset();
      painter_ = std::make_unique<QPainter>(&image_);
      const int dpi = gdi::kTwipsPerInch / forms::TwipsPerPixel;
      device_ = std::make_unique<gdi::PageDevice>(*painter_, dpi, dpi);
    }
    return *device_;
  }
  void Clear() {
    End();
    if (image_.size() != size()) Reset();
    image_.fill(Qt::white);
    update();
  }
  const QImage& Image() {
    End();
    return image_;
  }

 protected:
  // A resize delivered late (the page was sized while hidden) keeps what is drawn.
  void resizeEvent(QResizeEvent*) override {
    if (image_.size() != size()) Reset();
  }
  void paintEvent(QPaintEvent*) override {
    End();
    QPainter p(this);
    p.drawImage(0, 0, image_);
  }

 private:
  void End() {
    device_.reset();
    painter_.reset();
  }
  void Reset() {
    End();
    image_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image_.fill(Qt::white);
  }
  QImage image_;
  std::unique_ptr<QPainter> painter_;
  std::unique_ptr<gdi::PageDevice> device_;
};
