/*
 * Runs the drop-down picker by growing and shrinking one widget: closed it shows the swatch alone,
 * open it also paints the list rows below. Mouse presses and releases of the swatch and the arrow
 * go through the event filter, a click begun on a row reaches the widget itself, and both routes
 * end in Pick. A pick or an assigned index is stored first, then shown in the swatch, then
 * reported by Click, so a handler reads the new index.
 */
#include "bars/PickerBase.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>
#include <cmath>

#include "bars/barSupport.h"
#include "platform/forms.h"

namespace {

constexpr long kArrowSize = 250;

// The arrow: a black downward triangle 7 by 4 pixels on the button's grey.
QIcon ArrowIcon() {
  QImage img(7, 4, QImage::Format_ARGB32);
  img.fill(Qt::transparent);
  for (int row = 0; row < 4; ++row)
    for (int x = row; x < 7 - row; ++x) img.setPixelColor(x, row, Qt::black);
  return QIcon(QPixmap::fromImage(img));
}

}  // namespace

// The swatch: its background colour, an optional picture at its top left, a border.
class PickerSwatch : public QWidget {
 public:
  explicit PickerSwatch(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::ClickFocus); }
  QColor back = Qt::white;
  QImage picture;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), back);
    if (!picture.isNull()) p.drawImage(0, 0, picture);
    p.setPen(Qt::darkGray);
    p.drawRect(rect().adjusted(0, 0, -1, -1));
  }
};

PickerBase::PickerBase(QWidget* parent, const char* name, int16_t firstIndex) : QWidget(parent), listIndex_(firstIndex) {
  bars::SetControlName(this, name);
  picColour = new PickerSwatch(this);
  picColour->setObjectName("picColour");
  cmdSelect = new QToolButton(picColour);
  cmdSelect->setObjectName("cmdSelect");
  cmdSelect->setIcon(ArrowIcon());
  cmdSelect->setIconSize(QSize(7, 4));
  QPalette grey = cmdSelect->palette();
  grey.setColor(QPalette::Button, QColor(192, 192, 192));
  cmdSelect->setPalette(grey);
  setFocusPolicy(Qt::ClickFocus);
  picColour->installEventFilter(this);
  cmdSelect->installEventFilter(this);
  // On a hidden widget Qt holds the resize event back until it is shown. That matters here, since
  // resizeEvent calls the pure virtual ShowSwatch, which no derived class can answer during this
  // constructor.
  resize(forms::TwipsToPixels(1215), forms::TwipsToPixels(kClosedHeight));
}

// Open and closed are told apart by comparing twips, but the widget only keeps whole pixels. The
// stored twips are returned while they still match the pixel height; after a resize from outside,
// the height is converted back.
long PickerBase::Height() const {
  return forms::TwipsToPixels(heightTwips_) == height() ? heightTwips_ : forms::PixelsToTwips(height());
}

void PickerBase::SetHeight(long twips) {
  heightTwips_ = twips;
  resize(width(), forms::TwipsToPixels(twips));
  if (twips != kClosedHeight && parentWidget()) raise();  // over the controls below
  update();
}

void PickerBase::CloseUp() {
  if (Height() != kClosedHeight) SetHeight(kClosedHeight);
}

void PickerBase::ListIndex(int16_t index) {
  if (!Valid(index)) return;
  listIndex_ = index;
  ShowSwatch();
  RaiseClick(false);
}

void PickerBase::RaiseClick(bool byUser) {
  if (!events_) return;
  // A handler may assign the index again: each Click sees its own origin.
  const bool outer = userChoice_;
  userChoice_ = byUser;
  try {
    events_->Click();
  } catch (...) {
    userChoice_ = outer;
    throw;
  }
  // Example: a handler of a user's pick that assigns ListIndex sees false in the nested Click and
  // true again after it.
  userChoice_ = outer;
}

void PickerBase::SwatchColour(const QColor& c) {
  auto* swatch = static_cast<PickerSwatch*>(picColour);
  swatch->back = c;
  swatch->update();
}

void PickerBase::SwatchPicture(const QImage& picture) {
  auto* swatch = static_cast<PickerSwatch*>(picColour);
  swatch->back = Qt::white;
  swatch->picture = picture;
  swatch->update();
}

void PickerBase::resizeEvent(QResizeEvent*) {
  const long width = bars::WidthTwips(this);
  bars::PlaceTwips(picColour, 0, 0, width, kClosedHeight);
  bars::PlaceTwips(cmdSelect, width - kClosedHeight, 0, kArrowSize, kArrowSize);
  ShowSwatch();
  update();
}

void PickerBase::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), Qt::white);
  if (Height() <= kClosedHeight) return;
  const long width = bars::WidthTwips(this);
  for (int row = 1; row <= Rows(); ++row) {
    const int top = forms::TwipsToPixels(kClosedHeight + kRowHeight * (row - 1));
    const int bottom = forms::TwipsToPixels(kClosedHeight + kRowHeight * row);
    PaintRow(p, row, QRect(0, top, forms::TwipsToPixels(width), bottom - top));
  }
  p.setPen(QPen(Qt::black, 2));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRect(0, forms::TwipsToPixels(kClosedHeight), this->width() - 1, height() - forms::TwipsToPixels(kClosedHeight) - 1));
}

// A release at least 315 twips down picks its row; one below the last row is ignored.
void PickerBase::Pick(long xTwips, long yTwips, long xLow, long xHigh) {
  // A release still over the swatch has y under 315, so the click that opens the list leaves it
  // open. From 315 to 564 it is row 1; 565 gives (565 - 315) / 250 + 1 = 2.
  if (xTwips < xLow || xTwips > xHigh || yTwips < kClosedHeight) return;
  const int row = static_cast<int>((yTwips - kClosedHeight) / kRowHeight) + 1;
  if (row > Rows() || !Valid(IndexOfRow(row))) return;
  listIndex_ = IndexOfRow(row);
  SetHeight(kClosedHeight);
  ShowSwatch();
  RaiseClick(true);
}

void PickerBase::mouseReleaseEvent(QMouseEvent* e) {
  const QPoint p = e->position().toPoint();
  const long width = bars::WidthTwips(this);
  bars::Handle(this, "UserControl_MouseUp",
               [&] { Pick(forms::PixelsToTwips(p.x()), forms::PixelsToTwips(p.y()), 0, width); });
}

void PickerBase::keyPressEvent(QKeyEvent* e) {
  if (bars::KeyAscii(e) == 27) CloseUp();
}

bool PickerBase::eventFilter(QObject* watched, QEvent* event) {
  if (watched != picColour && watched != cmdSelect) return false;
  switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      // With 4 rows the open height is 315 + 4 * 250 = 1315 twips. Qt sends a double click in
      // place of the second press, so it must toggle as well.
      SetHeight(Height() == kClosedHeight ? kClosedHeight + kRowHeight * Rows() : kClosedHeight);
      return true;
    case QEvent::MouseButtonRelease: {
      const QPoint p = static_cast<QMouseEvent*>(event)->position().toPoint();
      auto* child = static_cast<QWidget*>(watched);
      const long width = bars::WidthTwips(this);
      const long x = forms::PixelsToTwips(p.x());
      // Qt keeps sending the mouse to the widget that took the press, even when it is dragged down
      // onto the rows; y is therefore mapped to the picker, while x stays relative to the child.
      const long y = forms::PixelsToTwips(child->mapTo(this, p).y());
      const long button = bars::WidthTwips(cmdSelect);
      bars::Handle(child, bars::HandlerName(child, "MouseUp"), [&] {
        // x counts from the arrow's left edge, so a point left of it gives a negative x: width
        // 1215 and button 250 allow -965 to 250.
        if (watched == cmdSelect)
          Pick(x, y, button - width, button);
        else
          Pick(x, y, 0, width);
      });
      return true;
    }
    case QEvent::KeyPress:
      if (bars::KeyAscii(static_cast<QKeyEvent*>(event)) != 27) return false;
      CloseUp();
      return true;
    default:
      return false;
  }
}
