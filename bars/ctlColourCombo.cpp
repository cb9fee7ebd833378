/*
 * Paints the colour rows and the swatch for PickerBase, taking each colour from the list by its
 * number.
 */
#include "bars/ctlColourCombo.h"

#include <QPainter>
#include <algorithm>

namespace {
QColor ToQColor(gdi::COLORREF c) { return QColor(gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c)); }
}  // namespace

ctlColourCombo::ctlColourCombo(QWidget* parent) : PickerBase(parent, "ctlColourCombo", 7) {}

bool ctlColourCombo::Valid(int16_t index) const {
  // Of 20 colours, 16 to 20 are refused; an empty list refuses every index.
  return index >= 1 && index <= std::min<int>(ListCount(), kMaxColours);
}

void ctlColourCombo::PaintRow(QPainter& p, int row, const QRect& rect) const {
  const QColor c = ToQColor(Item(static_cast<int16_t>(row)));
  p.setPen(QPen(c, 2));
  p.setBrush(c);
  p.drawRect(rect.adjusted(1, 1, -1, -1));
}

void ctlColourCombo::ShowSwatch() {
  // Item throws outside 1 to ListCount, so the swatch is then left alone.
  if (ListCount() >= ListIndex() && ListIndex() >= 1) SwatchColour(ToQColor(Item(ListIndex())));
}
