#include "bars/boxValues.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

#include "bars/barSupport.h"
#include "kernel/modMisc.h"

namespace bars {

std::string TextOf(const QLineEdit* box) { return box->text().toUtf8().toStdString(); }
std::string TextOf(const QComboBox* list) { return list->currentText().toUtf8().toStdString(); }
void SetText(QLineEdit* box, const std::string& text) { box->setText(QString::fromUtf8(text.c_str())); }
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

}  // namespace bars
