#include "bars/EntryBar.h"

#include <QButtonGroup>
#include <QFrame>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <cmath>
#include <exception>

#include "bars/barArt.h"
#include "bars/entryValues.h"
#include "bars/lengthBoxes.h"
#include "kernel/modMisc.h"
#include "platform/ui/focusRules.h"

namespace {

constexpr long kBarHeight = 390;
constexpr long kFrameTop = -90;
constexpr long kFrameHeight = 475;

// Sets a flag for a scope and puts back the value it had.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag), old_(flag) { flag = true; }
  ~FlagScope() { flag_ = old_; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
  bool old_;
};

}  // namespace

EntryBar::EntryBar(QWidget* parent, const char* name, int32_t defaultEntry) : QWidget(parent), defaultEntry_(defaultEntry) {
  bars::SetControlName(this, name);
  resize(forms::TwipsToPixels(2220), forms::TwipsToPixels(kBarHeight));
  group_ = new QButtonGroup(this);
  group_->setExclusive(true);
  installEventFilter(this);
}

// A box that loses the focus because the bar is being destroyed must not reach back into it.
EntryBar::~EntryBar() {
  for (ValueBox& b : boxes_) focusrules::OnLeave(b.txt, {}, {});
}

QFrame* EntryBar::AddFrame(long left, long width) {
  auto* frame = new QFrame(this);
  frame->setFrameShape(QFrame::Box);
  frame->setFrameShadow(QFrame::Sunken);
  frame->setFont(bars::CaptionFont());
  bars::PlaceTwips(frame, left, kFrameTop, width, kFrameHeight);
  WatchKeys(frame);
  return frame;
}

void EntryBar::AddMode(int32_t mode, QFrame* frame, long left, const char* tooltip) {
  static const char* const faces[] = {"+", "XY", "D"};
  static const char* const names[] = {"optSnap", "optXY", "optDA"};
  auto* button = new QToolButton(frame);
  button->setObjectName(names[mode]);
  button->setCheckable(true);
  button->setAutoExclusive(false);
  button->setToolTip(tooltip);
  button->setIcon(QIcon(bars::TextPicture(faces[mode], 20, 16, true)));
  bars::PlaceTwips(button, left, 120, 375, 325);
  group_->addButton(button);
  connect(button, &QToolButton::toggled, this, [this, button](bool down) {
    if (down) bars::Handle(this, bars::HandlerName(button, "Click"), [this] { ModeSelected(); });
  });
  WatchKeys(button);
  modes_.push_back({mode, button});
}

void EntryBar::AddBox(QFrame* frame, long txtLeft, long txtTop, long chkLeft) {
  const int i = static_cast<int>(boxes_.size());
  auto* txt = new QLineEdit(frame);
  txt->setObjectName(i == 0 ? "txtFirstValue" : "txtSecondValue");
  bars::PlaceTwips(txt, txtLeft, txtTop, 900, 285);
  auto* chk = new QToolButton(frame);
  chk->setObjectName(i == 0 ? "chkFirstValueLock" : "chkSecondValueLock");
  chk->setCheckable(true);
  chk->setToolTip("Lock/Unlock Value");
  chk->setFont(bars::ToggleFont());
  chk->setIcon(bars::LockIcon());
  bars::PlaceTwips(chk, chkLeft, 135, 375, 300);
  boxes_.push_back({txt, chk});
  connect(txt, &QLineEdit::textChanged, this, [this, txt, i] {
    bars::Handle(this, bars::HandlerName(txt, "Change"), [this, i] { Typed(i); });
  });
  connect(chk, &QToolButton::toggled, this, [this, chk, i] {
    bars::Handle(this, bars::HandlerName(chk, "Click"), [this, i] { LockToggled(i); });
  });
  focusrules::SelectAllOnTab(txt);
  focusrules::OnLeave(txt, {}, [this, txt, i] {
    bars::Handle(this, bars::HandlerName(txt, "LostFocus"), [this, i] { Leave(i); });
  });
  WatchKeys(txt);
  WatchKeys(chk);
}

void EntryBar::Start() {
  for (ValueBox& b : boxes_) b.chk->setChecked(false);
  ModeButton(kEntrySnap)->setChecked(true);
  InitialValues();
  Layout();
  Raise(&EntryBarEvents::SetupSnaps);
}

QToolButton* EntryBar::ModeButton(int32_t mode) const {
  for (const Mode& m : modes_)
    if (m.value == mode) return m.button;
  return nullptr;
}
QLineEdit* EntryBar::Box(int i) const { return boxes_.at(static_cast<size_t>(i)).txt; }
QToolButton* EntryBar::LockToggle(int i) const { return boxes_.at(static_cast<size_t>(i)).chk; }

int32_t EntryBar::UnitEntry() const {
  for (const Mode& m : modes_)
    if (m.value != kEntrySnap && m.button->isChecked()) return m.value;
  return kEntrySnap;
}

void EntryBar::UnitEntry(int32_t New_UnitEntry) {
  ModeButton(ModeFor(New_UnitEntry))->setChecked(true);
  Raise(&EntryBarEvents::SetupSnaps);
  if (host_) host_->PropertyChanged("UnitEntry");
}

void EntryBar::UnlockValues() {
  for (ValueBox& b : boxes_) b.chk->setChecked(false);
}

bool EntryBar::Lock(int i) const { return LockToggle(i)->isChecked(); }
void EntryBar::Lock(int i, bool down) { LockToggle(i)->setChecked(down); }

void EntryBar::Raise(void (EntryBarEvents::*event)()) {
  if (events_) (events_->*event)();
}

// A button that went down: both values cleared and unlocked, pictures and width for the mode.
void EntryBar::ModeSelected() {
  {
    FlagScope ignore(guards_.blnIgnoreChange);
    FlagScope self(guards_.blnSelfLock);
    for (ValueBox& b : boxes_) {
      b.chk->setChecked(false);
      b.txt->clear();
    }
  }
  if (Box(0)->isVisible()) Box(0)->setFocus();
  ShowPictures();
  Layout();
  Raise(&EntryBarEvents::SetupSnaps);
}

// Every keystroke that changes a value locks it.
void EntryBar::Typed(int i) {
  if (guards_.blnIgnoreChange) return;
  FlagScope self(guards_.blnSelfLock);
  LockToggle(i)->setChecked(true);
}

void EntryBar::LockToggled(int i) {
  if (Box(i)->isVisible()) Box(i)->setFocus();
  if (!guards_.blnSelfLock) focusrules::SelectAll(Box(i));
}

// The value kept for the text the box shows (one written back on leaving), else its text read.
bool EntryBar::ReadBox(int i, double& value) const {
  if (bars::KeptValue(Box(i), value)) return true;
  const std::string text = Box(i)->text().toUtf8().toStdString();
  return KindOf(i) == ValueKind::Length ? bars::TryLength(text, false, value) : bars::TryNumber(text, value);
}

double EntryBar::Value(int i) const {
  double v = 0;
  if (UnitEntry() == kEntrySnap || !ReadBox(i, v)) return 0;
  return v;
}

std::string EntryBar::DimText(int i) const {
  return UnitEntry() == kEntrySnap ? std::string() : Box(i)->text().toUtf8().toStdString();
}

// Leaving a box in a typed mode writes its value back in the display form (the display
// precision's places at least, up to the form's last place), as the offered values are shown;
// the value read is kept as it is while that text stands, never cut to what is shown. A text
// that cannot be read (or rounded) is left as it is, and reported only when typed (a locked
// box): an unlocked one, emptied by a mode change or holding an offered value, is no entry of
// the user's.
void EntryBar::Leave(int i) {
  if (UnitEntry() == kEntrySnap) return;
  double v = 0;
  std::string text;
  bool ok = Readable(i, v);
  if (ok) {
    try {
      text = Formatted(i, v);
    } catch (const std::exception&) {
      ok = false;
    }
  }
  if (!ok) {
    if (Lock(i)) bars::InputError(bars::kInvalidValue);
    return;
  }
  FlagScope ignore(guards_.blnIgnoreChange);
  bars::ShowKept(Box(i), v, text);
}

double EntryBar::Round(int i, double value) const {
  switch (KindOf(i)) {
    case ValueKind::Length: return modMisc::RoundLinearToPrecision(value);
    case ValueKind::Angle: return modMisc::RoundAngularToPrecision(value);
    case ValueKind::Number: return modMisc::RoundRealToPrecision(value);
  }
  return value;
}

bool EntryBar::Readable(int i, double& value) const {
  if (!ReadBox(i, value)) return false;
  try {
    return std::isfinite(Round(i, value));
  } catch (const std::exception&) {
    return false;
  }
}

// A value written in the display form; a length that cannot be written raises.
std::string EntryBar::Formatted(int i, double value) const {
  switch (KindOf(i)) {
    case ValueKind::Length: return modMisc::FormatDisplayUnitLinear(value, false);
    case ValueKind::Angle: return modMisc::GetDisplayUnitFromValueAngular(value);
    case ValueKind::Number: return modMisc::GetDisplayUnitFromValueReal(value);
  }
  return std::string();
}

std::string EntryBar::Refusal() const {
  if (UnitEntry() == kEntrySnap) return std::string();
  for (size_t i = 0; i < boxes_.size(); ++i) {
    double v = 0;
    const int box = static_cast<int>(i);
    if (Lock(box) && !Readable(box, v)) return bars::kInvalidValue;
  }
  return std::string();
}

void EntryBar::EnterPressed(int i) {
  double v = 0;
  if (UnitEntry() != kEntrySnap && !Readable(i, v)) bars::InputError(bars::kInvalidValue);
}

// Called on every mouse move by the previews: each value is shown rounded to the display
// precision and read as shown; one that cannot be rounded or written is skipped, never reported.
void EntryBar::SetTyped(int32_t mode, const std::vector<double>& values) {
  FlagScope ignore(guards_.blnIgnoreChange);
  UnitEntry(mode);
  for (size_t i = 0; i < values.size() && i < boxes_.size(); ++i) {
    const int box = static_cast<int>(i);
    if (Lock(box) || !std::isfinite(values[i])) continue;
    try {
      bars::ShowPlain(Box(box), Formatted(box, Round(box, values[i])));
    } catch (const std::exception&) {
    }
  }
}

void EntryBar::Layout() {
  if (layingOut_) return;
  layingOut_ = true;
  resize(forms::TwipsToPixels(WidthFor(UnitEntry())), height());
  layingOut_ = false;
}

void EntryBar::resizeEvent(QResizeEvent*) { Layout(); }

void EntryBar::ReadProperties(const forms::PropertyBag& bag) {
  ModeButton(ModeFor(bag.ReadLong("UnitEntry", defaultEntry_)))->setChecked(true);
  Layout();
  Raise(&EntryBarEvents::SetupSnaps);
}

void EntryBar::WriteProperties(forms::PropertyBag& bag) const {
  bag.WriteProperty("UnitEntry", UnitEntry(), defaultEntry_);
}

void EntryBar::WatchKeys(QWidget* w) { w->installEventFilter(this); }

// Keys typed in the bar or any of its controls.
bool EntryBar::eventFilter(QObject* watched, QEvent* event) {
  bool handled = false;
  if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
    bars::Handle(this, event->type() == QEvent::KeyPress ? "KeyPress" : "KeyUp",
                 [&] { handled = Key(watched, static_cast<QKeyEvent*>(event)); });
  return handled;
}

bool EntryBar::Key(QObject* watched, QKeyEvent* key) {
  if (key->type() == QEvent::KeyPress) {
    const int code = bars::KeyAscii(key);
    if (code == 27) {
      Raise(&EntryBarEvents::EscapePressed);
      return true;
    }
    if (code == 13)
      for (size_t i = 0; i < boxes_.size(); ++i)
        if (watched == boxes_[i].txt) EnterPressed(static_cast<int>(i));
  } else {
    if (key->isAutoRepeat() || ModeButton(kEntrySnap)->isHidden()) return false;
    if (key->key() == Qt::Key_F7) {
      UnitEntry(kEntrySnap);
      return true;
    }
    if (key->key() == Qt::Key_F8) {
      UnitEntry(F8Mode());
      return true;
    }
  }
  return false;
}
