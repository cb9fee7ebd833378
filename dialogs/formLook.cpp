/*
 * Gives plain Qt widgets a set look and turns a label into something clickable. NewLink joins the
 * parts: it builds a ClickLabel and colours it through SetTextColour.
 */
#include "dialogs/formLook.h"

#include <QMouseEvent>
#include <QPalette>
#include <QWidget>

#include "platform/forms.h"

namespace formlook {

void CentreAcross(QWidget* w, int top) {
  // Must come first, as the offset uses the new width: 100 pixels in a parent of 400 start at 150.
  // Without a parent the offset is 0.
  w->adjustSize();
  int parentWidth = w->parentWidget() ? w->parentWidget()->width() : w->width();
  w->move((parentWidth - w->width()) / 2, forms::TwipsToPixels(top));
}

QFont NamedFont(const char* face, double points, bool bold, bool italic, bool underline) {
  QFont font(QString::fromLatin1(face));
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  font.setUnderline(underline);
  return font;
}

void SetTextColour(QWidget* w, const QColor& colour) {
  QPalette palette = w->palette();
  palette.setColor(QPalette::WindowText, colour);
  palette.setColor(QPalette::ButtonText, colour);
  palette.setColor(QPalette::Text, colour);
  w->setPalette(palette);
}

ClickLabel* NewLink(QWidget* parent, const QString& caption, const QFont& font) {
  auto* label = new ClickLabel(parent);
  label->setText(caption);
  // Keeps Qt from reading a caption with tags as rich text.
  label->setTextFormat(Qt::PlainText);
  label->setFont(font);
  SetTextColour(label, LinkBlue);
  label->setCursor(Qt::PointingHandCursor);
  return label;
}

}  // namespace formlook

void ClickLabel::mouseReleaseEvent(QMouseEvent* event) {
  QLabel::mouseReleaseEvent(event);
  // Qt delivers the release to the pressed widget even when the pointer has left it, hence the
  // bounds test.
  if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint())) emit clicked();
}
