/*
 * Keeps the exact value behind a box's text, so that rounding for display does not change it.
 * ShowKept stores value, text and unit key as properties on the widget, and the reading functions
 * ask Kept whether that record still fits. If it does not, the text itself is parsed. No edit
 * handler is needed: a changed text, unit or precision simply stops matching.
 */
#include "bars/lengthBoxes.h"

#include <QComboBox>
#include <QLineEdit>
#include <QVariant>
#include <cmath>
#include <string>

#include "bars/barSupport.h"
#include "bars/boxValues.h"
#include "bars/entryValues.h"
#include "bars/entryWiring.h"
#include "kernel/units.h"

namespace bars {
namespace {

constexpr const char* kKeptLength = "kvKeptLength";
constexpr const char* kKeptText = "kvKeptLengthText";
constexpr const char* kKeptUnit = "kvKeptLengthUnit";

std::string TextIn(const QWidget* box) {
  if (const auto* edit = qobject_cast<const QLineEdit*>(box)) return TextOf(edit);
  if (const auto* list = qobject_cast<const QComboBox*>(box)) return TextOf(list);
  return std::string();
}

void SetTextIn(QWidget* box, const std::string& text) {
  if (auto* edit = qobject_cast<QLineEdit*>(box)) SetText(edit, text);
  else if (auto* list = qobject_cast<QComboBox*>(box)) SetText(list, text);
}

// The unit and precision a text was written in: the same text means another length in another.
qlonglong UnitKey() { return qlonglong(modMisc::DrawingUnit) * 65536 + modMisc::MinLinearPrecision; }

// The kept length when the box's text is still the one written for it.
bool Kept(const QWidget* box, const std::string& text, double& value) {
  // An invalid QVariant means nothing is kept. On a mismatch value is left untouched, so callers
  // can go on to parse into it.
  const QVariant kept = box->property(kKeptLength);
  if (!kept.isValid() || box->property(kKeptUnit).toLongLong() != UnitKey() ||
      box->property(kKeptText).toString() != QString::fromUtf8(text.c_str()))
    return false;
  value = kept.toDouble();
  return true;
}

}  // namespace

void ShowKept(QWidget* box, double value, const std::string& text) {
  // The record is complete before the text changes, so code reading the box during that change
  // finds the two in step.
  box->setProperty(kKeptLength, value);
  box->setProperty(kKeptText, QString::fromUtf8(text.c_str()));
  box->setProperty(kKeptUnit, UnitKey());
  SetTextIn(box, text);
}

bool KeptValue(const QWidget* box, double& value) { return Kept(box, TextIn(box), value); }

void ShowPlain(QWidget* box, const std::string& text) {
  // Setting an invalid QVariant removes the property, and Kept needs no more than that to fail.
  // Without it, writing the same text again would bring the old value back.
  box->setProperty(kKeptLength, QVariant());
  SetTextIn(box, text);
}

void SetLength(QWidget* box, double value, bool roundingStep) { ShowKept(box, value, LengthText(value, roundingStep)); }

bool BoxLength(const QWidget* box, bool roundingStep, double& value) {
  const std::string text = TextIn(box);
  return Kept(box, text, value) || TryLength(text, roundingStep, value);
}

double TakenLength(const QWidget* box, bool roundingStep) {
  // While an entry is refused this is the last accepted text, not the one shown, so the record is
  // compared with that text.
  const std::string text = TakenText(box);
  double value = 0;
  return Kept(box, text, value) ? value : LengthOf(text, roundingStep);
}

const char* LengthBoxRefusal(const QWidget* box, bool roundingStep, const char* message, bool zeroRefused) {
  const std::string text = TextIn(box);
  double value = 0;
  if (!Kept(box, text, value)) return LengthRefusal(text, roundingStep, message, zeroRefused);
  // The number is tested, not its text: a kept 0.001 passes even if the box shows 0.
  if (std::isfinite(value) && !(zeroRefused && value == 0)) return nullptr;
  return message ? message : kInvalidValue;
}

void NormaliseLength(QWidget* box, bool roundingStep) {
  const std::string text = TextIn(box);
  double value = 0;
  // Rewriting a kept box from its text would round the value it protects, so only typed text is
  // reformatted.
  if (!Kept(box, text, value)) SetTextIn(box, LengthText(LengthOf(text, roundingStep), roundingStep));
}

}  // namespace bars
