/*
 * Builds the two array bars and turns their typed text into counts and an angle. The widgets hold
 * the values: getters work from them on each call, setters write them and then tell the listener,
 * while InitProperties and ReadProperties write them without telling it. A count goes through
 * ReadCount and PositiveCount, and in ctlRArray through Valid, which also looks at the other box.
 */
#include "bars/ctlArrayBars.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <cmath>
#include <exception>
#include <limits>

#include "bars/boxValues.h"
#include "bars/entryValues.h"
#include "bars/entryWiring.h"
#include "platform/NumberText.h"

namespace bars {

std::optional<int32_t> ReadCount(const std::string& text) {
  try {
    // Rounding comes before the range test, so 2147483647.4 still fits; 2.5 gives 2 and 3.5 gives
    // 4.
    const double v = std::nearbyint(numtext::ParseNumber(text));
    // Converting a double outside this range to int32_t is undefined, so it is ruled out first.
    if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) return std::nullopt;
    return static_cast<int32_t>(v);
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace bars

namespace {

QLineEdit* CountBox(QWidget* bar, const char* caption, long left, const char* name) {
  QLineEdit* box = bars::BoxInFrame(bar, caption, left, 855, 765);
  box->setObjectName(name);
  return box;
}

// A box's count when it is positive and no more than the maximum.
std::optional<int32_t> PositiveCount(const QLineEdit* box) {
  // The limits apply to the rounded number: 0.4 becomes 0 and is refused, 10000.4 becomes 10000
  // and passes.
  auto n = bars::ReadCount(bars::TextOf(box));
  if (n && *n > 0 && *n <= bars::kMaxArrayItems) return n;
  return std::nullopt;
}

// The count of a box, or 1 (the selection alone) when the box holds none.
int32_t CountOr1(const QLineEdit* box) { return PositiveCount(box).value_or(1); }

// Enter and leaving check the count; leaving writes a valid count back as its whole number.
void WireCount(QLineEdit* box, std::function<bool()> valid, const char* message) {
  // A null result accepts the text. message is kept as a bare pointer, so it must outlive the box,
  // as string literals do.
  bars::WireEntry(box, {[valid, message]() -> const char* { return valid() ? nullptr : message; }, nullptr,
                        [box] {
                          if (auto n = bars::ReadCount(bars::TextOf(box))) bars::SetText(box, std::to_string(*n));
                        },
                        true});
}

// Text that is no angle is refused; a refused angle keeps the focus in the box.
void WireRotation(QLineEdit* box) {
  bars::WireEntry(box, {[box] { return bars::NumberRefusal(bars::TextOf(box), nullptr, false); }, nullptr,
                        [box] { bars::SetText(box, bars::AngleText(bars::AngleOf(bars::TextOf(box)))); }, true});
}

void Report(bars::PropertyChangedListener* host, const char* key) {
  if (host) host->PropertyChanged(key);
}

}  // namespace

ctlRArray::ctlRArray(QWidget* parent) : QWidget(parent) {
  resize(forms::TwipsToPixels(2535), forms::TwipsToPixels(525));
  bars::SetControlName(this, "ctlRArray");
  // Each frame is 855 twips wide but starts 840 after the last, so neighbours share one pixel: the
  // first covers pixels 0 to 56, the second starts at 56.
  txtNoX = CountBox(this, "No. X", 0, "txtNoX");
  txtNoY = CountBox(this, "No. Y", 840, "txtNoY");
  txtRotation = CountBox(this, "Rotation", 1680, "txtRotation");
  WireCount(txtNoX, [this] { return Valid(txtNoX); }, "Invalid X Count Entered");
  WireCount(txtNoY, [this] { return Valid(txtNoY); }, "Invalid Y Count Entered");
  WireRotation(txtRotation);
  InitProperties();
}

// A count is positive, and the grid it makes with the other count holds at most the maximum.
bool ctlRArray::Valid(const QLineEdit* box) const {
  auto n = PositiveCount(box);
  if (!n) return false;
  const QLineEdit* other = box == txtNoX ? txtNoY : txtNoX;
  // With 200 in one box, 50 in the other gives 10000 and passes, 51 gives 10200 and fails. If the
  // other box has no usable count, it weighs as 1.
  return static_cast<int64_t>(*n) * CountOr1(other) <= bars::kMaxArrayItems;
}

// Both boxes are tested against the same product, so an oversized grid reads as 1 by 1: 200 and 51
// give 1 for NoX and for NoY.
int32_t ctlRArray::NoX() const { return Valid(txtNoX) ? CountOr1(txtNoX) : 1; }
int32_t ctlRArray::NoY() const { return Valid(txtNoY) ? CountOr1(txtNoY) : 1; }
void ctlRArray::NoX(int32_t value) {
  // The value is written unchecked: after NoX(0) the box is given 0, and the getter gives 1.
  bars::SetText(txtNoX, std::to_string(value));
  Report(host_, "NoX");
}
void ctlRArray::NoY(int32_t value) {
  bars::SetText(txtNoY, std::to_string(value));
  Report(host_, "NoY");
}
// A refused angle is never read: the last one the box took stands.
double ctlRArray::Rotation() const { return bars::AngleOf(bars::TakenText(txtRotation)); }
void ctlRArray::Rotation(double value) {
  bars::SetText(txtRotation, bars::AngleText(value));
  Report(host_, "Rotation");
}

void ctlRArray::InitProperties() {
  bars::SetText(txtNoX, "2");
  bars::SetText(txtNoY, "2");
  bars::SetText(txtRotation, bars::AngleText(0));
}

void ctlRArray::ReadProperties(const forms::PropertyBag& bag) {
  bars::SetText(txtNoX, std::to_string(bag.ReadLong("NoX", 2)));
  bars::SetText(txtNoY, std::to_string(bag.ReadLong("NoY", 2)));
  // The bag knows the angle as TextRotation, while the setter reports it to the listener as
  // Rotation.
  bars::SetText(txtRotation, bars::AngleText(bag.ReadDouble("TextRotation", 0)));
}

void ctlRArray::WriteProperties(forms::PropertyBag& bag) const {
  // The getters are used, so a count that is not valid is stored as 1. The defaults here match
  // those in ReadProperties and must be changed together with them.
  bag.WriteProperty("NoX", NoX(), int32_t{2});
  bag.WriteProperty("NoY", NoY(), int32_t{2});
  bag.WriteProperty("TextRotation", Rotation(), 0.0);
}

ctlPArray::ctlPArray(QWidget* parent) : QWidget(parent) {
  resize(forms::TwipsToPixels(2535), forms::TwipsToPixels(525));
  bars::SetControlName(this, "ctlPArray");
  txtNo = CountBox(this, "No.", 0, "txtNo");
  auto* rotate = bars::CaptionFrame(this, "Rotate Copies", 840, 1575);
  chkRotateItems = new QCheckBox("Rotate Copies", rotate);
  bars::PlaceTwips(chkRotateItems, 45, bars::kInsideTop, 1485, 285);
  WireCount(
      txtNo, [this] { return PositiveCount(txtNo).has_value(); }, "Invalid Count Entered");
  InitProperties();
}

int32_t ctlPArray::No() const { return CountOr1(txtNo); }
void ctlPArray::No(int32_t value) {
  bars::SetText(txtNo, std::to_string(value));
  Report(host_, "No");
}
bool ctlPArray::RotateItems() const { return chkRotateItems->isChecked(); }
void ctlPArray::RotateItems(bool value) {
  chkRotateItems->setChecked(value);
  Report(host_, "RotateItems");
}

void ctlPArray::InitProperties() {
  bars::SetText(txtNo, "4");
  chkRotateItems->setChecked(true);
}

void ctlPArray::ReadProperties(const forms::PropertyBag& bag) {
  bars::SetText(txtNo, std::to_string(bag.ReadLong("No", 4)));
  // Any nonzero stored number ticks the box; WriteProperties stores 1 or 0.
  chkRotateItems->setChecked(bag.ReadInteger("RotateItems", 1) != 0);
}

void ctlPArray::WriteProperties(forms::PropertyBag& bag) const {
  bag.WriteProperty("No", No(), int32_t{4});
  bag.WriteProperty("RotateItems", int16_t{RotateItems() ? int16_t{1} : int16_t{0}}, int16_t{1});
}
