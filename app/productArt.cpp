/*
 * Paints the logo, splash background and link picture with plain painter calls, taking positions
 * and sizes mostly from the area passed in. The splash lays its grid first and then has the logo
 * painted over it; the logo in turn paints its panel, the mark and the name. The public functions
 * wrap their own painter changes in save and restore, so the caller's pen, brush and font survive.
 */
#include "app/productArt.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRect>

#include "dialogs/formLook.h"

namespace productart {
namespace {

const QColor kInk{24, 52, 110};
const QColor kSheetGrey{192, 192, 192};

// A set square and a compass circle: the drafting mark left of the name.
void PaintMark(QPainter& painter, const QRectF& box) {
  // The stroke grows with the box, 2 pixels at a height of 48, but never gets thinner than 1. Pen
  // and brush stay changed on return; the caller's restore undoes that.
  painter.setPen(QPen(Qt::white, std::max(1.0, box.height() / 24)));
  painter.setBrush(Qt::NoBrush);
  QPainterPath square;
  square.moveTo(box.left(), box.bottom());
  square.lineTo(box.left(), box.top());
  square.lineTo(box.right(), box.bottom());
  square.closeSubpath();
  painter.drawPath(square);
  double r = box.height() * 0.28;
  painter.drawEllipse(QPointF(box.left() + box.width() * 0.62, box.top() + box.height() * 0.36), r, r);
}

}  // namespace

void PaintLogo(QPainter& painter, const QRect& area) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient fill(area.topLeft(), area.bottomLeft());
  fill.setColorAt(0, kInk.lighter(150));
  fill.setColorAt(1, kInk);
  painter.setPen(Qt::NoPen);
  painter.setBrush(fill);
  double corner = area.height() / 6.0;
  painter.drawRoundedRect(area, corner, corner);

  double pad = area.height() * 0.18;
  QRectF mark(area.left() + pad, area.top() + pad, area.height() - 2 * pad, area.height() - 2 * pad);
  PaintMark(painter, mark);

  QFont name = formlook::NamedFont("Arial", 10, true, true);
  // The pixel size replaces the size the font came with. A height of 1 would truncate to 0, which
  // Qt does not accept, hence the lower limit of 1.
  name.setPixelSize(std::max(1, static_cast<int>(area.height() * 0.6)));
  painter.setFont(name);
  painter.setPen(Qt::white);
  // The width takes off two pads, one between mark and name and one at the right edge.
  QRectF text(mark.right() + pad, area.top(), area.right() - mark.right() - 2 * pad, area.height());
  painter.drawText(text, Qt::AlignCenter, QStringLiteral("Kelvaro"));
  painter.restore();
}

void PaintSplashBackground(QPainter& painter, const QRect& area) {
  painter.save();
  painter.fillRect(area, kSheetGrey);
  // A faint drawing grid, every 20 pixels.
  painter.setPen(QPen(kSheetGrey.darker(112), 1));
  // QRect's right and bottom are the last pixels inside the area, so the loops include them.
  for (int x = area.left(); x <= area.right(); x += 20) painter.drawLine(x, area.top(), x, area.bottom());
  for (int y = area.top(); y <= area.bottom(); y += 20) painter.drawLine(area.left(), y, area.right(), y);
  painter.restore();
  // An area of 400 by 240 gives a margin of 40 and a logo of 320 by 60, starting 30 below the top.
  int margin = area.width() / 10;
  PaintLogo(painter, QRect(area.left() + margin, area.top() + area.height() / 8, area.width() - 2 * margin,
                           area.height() / 4));
}

void PaintLinkPicture(QPainter& painter, const QRect& area) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  // The inset keeps the outline, which straddles the ellipse's edge, inside the area.
  QRectF globe = QRectF(area).adjusted(2, 2, -2, -2);
  painter.setPen(QPen(kInk, 1.5));
  painter.setBrush(QColor(210, 228, 250));
  painter.drawEllipse(globe);
  painter.setBrush(Qt::NoBrush);
  painter.drawEllipse(globe.adjusted(globe.width() * 0.3, 0, -globe.width() * 0.3, 0));
  painter.drawLine(QPointF(globe.left(), globe.center().y()), QPointF(globe.right(), globe.center().y()));
  painter.drawLine(QPointF(globe.center().x(), globe.top()), QPointF(globe.center().x(), globe.bottom()));
  painter.restore();
}

}  // namespace productart
