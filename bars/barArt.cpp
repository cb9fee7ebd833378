/*
 * Paints the bars' text faces and padlocks with QPainter on transparent pixmaps, so the button
 * behind them shows through.
 */
#include "bars/barArt.h"

#include <QPainter>

namespace bars {

QPixmap TextPicture(const char* text, int w, int h, bool bold) {
  QPixmap pm(w, h);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  QFont f("Arial");
  f.setPixelSize(h - 4);
  f.setBold(bold);
  p.setFont(f);
  p.setPen(Qt::black);
  p.drawText(pm.rect(), Qt::AlignCenter, QString::fromUtf8(text));
  return pm;
}

namespace {
QPixmap Padlock(bool closed) {
  QPixmap pm(12, 14);
  pm.fill(Qt::transparent);
  QPainter p(&pm);
  p.setPen(QPen(Qt::black, 1.5));
  // drawArc counts in sixteenths of a degree, so this is the upper half circle; open, it sits 3
  // pixels further right.
  p.drawArc(QRectF(closed ? 2.5 : 5.5, 1, 7, 9), 0, 180 * 16);
  p.fillRect(QRectF(1, 6, 10, 7), Qt::black);
  return pm;
}
}  // namespace

QIcon LockIcon() {
  QIcon icon;
  icon.addPixmap(Padlock(false), QIcon::Normal, QIcon::Off);
  icon.addPixmap(Padlock(true), QIcon::Normal, QIcon::On);
  return icon;
}

}  // namespace bars
