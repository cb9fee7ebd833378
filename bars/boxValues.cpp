/*
 * Carries text between Qt boxes and the kernel's unit routines as UTF-8, and builds the captioned
 * frames, boxes and toggles that the bars are laid out with. The widgets are handed to Qt parents,
 * which delete them.
 */
#include "bars/boxValues.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QToolButton>

#include "bars/barSupport.h"
#include "kernel/modMisc.h"

namespace bars {

std::string TextOf(const QLineEdit* box) { return box->text().toUtf8().toStdString(); }
std::string TextOf(const QComboBox* list) { return list->currentText().toUtf8().toStdString(); }
void SetText(QLineEdit* box, const std::string& text) { box->setText(QString::fromUtf8(text.c_str())); }
// setEditText acts only on an editable list; it changes the typed text and leaves the chosen item
// as it was.
void SetText(QComboBox* list, const std::string& text) { list->setEditText(QString::fromUtf8(text.c_str())); }

double LengthOf(const std::string& text, bool roundingStep) {
  return modMisc::GetValueFromDisplayUnitLinear(text, roundingStep);
}
std::string LengthText(double value, bool roundingStep) {
  return modMisc::GetDisplayUnitFromValueLinear(value, roundingStep);
}
double AngleOf(const std::string& text) { return modMisc::GetValueFromDisplayUnitAngular(text); }
std::string AngleText(double value) { return modMisc::GetDisplayUnitFromValueAngular(value); }

QGroupBox* CaptionFrame(QWidget* bar, const char* caption, long left, long width) {
  auto* frame = new QGroupBox(caption, bar);
  frame->setFont(CaptionFont());
  PlaceTwips(frame, left, 0, width, 525);
  return frame;
}

QLineEdit* BoxInFrame(QWidget* bar, const char* caption, long left, long frameWidth, long boxWidth) {
  // The new frame is not returned; it is the box's parent widget and belongs to bar.
  auto* box = new QLineEdit(CaptionFrame(bar, caption, left, frameWidth));
  PlaceTwips(box, 45, kInsideTop, boxWidth, 285);
  return box;
}

QToolButton* Toggle(QWidget* frame, const char* caption, long left, const QFont& font) {
  auto* toggle = new QToolButton(frame);
  // Without this the button would not stay down or emit toggled.
  toggle->setCheckable(true);
  toggle->setText(caption);
  toggle->setFont(font);
  PlaceTwips(toggle, left, kInsideTop, 375, 300);
  return toggle;
}

}  // namespace bars
