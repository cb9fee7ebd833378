#include "bars/StyleBar.h"

#include <QComboBox>
#include <QLineEdit>

#include "bars/boxValues.h"
#include "bars/entryWiring.h"
#include "bars/fontList.h"
#include "bars/lengthBoxes.h"
#include "platform/forms.h"

StyleBar::StyleBar(QWidget* parent, const char* name, long widthTwips) : QWidget(parent) {
  bars::SetControlName(this, name);
  resize(forms::TwipsToPixels(widthTwips), forms::TwipsToPixels(525));
}

void StyleBar::RaiseChange() {
  if (events_) bars::Handle(this, "Change", [this] { events_->Change(); });
}

void StyleBar::Name(std::initializer_list<std::pair<QWidget*, const char*>> controls) {
  for (const auto& [w, name] : controls) w->setObjectName(name);
}

void StyleBar::Changed(const char* key) {
  if (host_) host_->PropertyChanged(key);
}

QComboBox* StyleBar::FontList(QWidget* frame, long width) {
  auto* list = new QComboBox(frame);
  bars::PlaceTwips(list, 45, bars::kInsideTop, width, 315);
  bars::FillFontList(list);
  return list;
}

void StyleBar::WireLengthBox(QLineEdit* box, const char* zeroMessage) {
  bars::EntryRules rules;
  // Text that is no length is refused with the box's message, or the general one; where 0
  // is refused, so is a typed length that the box would write back as 0. A length the
  // program wrote is taken as it is.
  rules.refusal = [box, zeroMessage] { return bars::LengthBoxRefusal(box, false, zeroMessage, zeroMessage != nullptr); };
  auto normalise = [box] { bars::NormaliseLength(box); };
  // The length taken is the one shown: what the drawing keeps reads back the same.
  rules.accepted = [this, normalise] {
    normalise();
    RaiseChange();
  };
  rules.normalise = normalise;
  bars::WireEntry(box, rules);
}
