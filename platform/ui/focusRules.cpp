#include "platform/ui/focusRules.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QVariant>
#include <exception>

#include "platform/ui/trap.h"

namespace focusrules {
namespace {

constexpr const char* kCausesValidation = "kvCausesValidation";
bool checking = false;

// The line edit of a box: itself, or an editable combo box's; null for other boxes.
QLineEdit* LineEditOf(QWidget* box) {
  auto* combo = qobject_cast<QComboBox*>(box);
  return combo ? combo->lineEdit() : qobject_cast<QLineEdit*>(box);
}

bool ByTab(Qt::FocusReason r) { return r == Qt::TabFocusReason || r == Qt::BacktabFocusReason; }

// A handler's error is shown ("Window:box_Validate: ..."), never passed into the event loop.
template <class F>
void Guarded(QWidget* box, const char* event, F&& body) {
  try {
    body();
  } catch (const std::exception& e) {
    const QString window = box->window()->objectName();
    platform::ShowTrap(window.isEmpty() ? "Form" : window.toStdString(),
                       (box->objectName().isEmpty() ? std::string("Control") : box->objectName().toStdString()) + "_" + event,
                       e);
  }
}

// The rules of one box; a child of the box, so it lives as long as the box.
class BoxRules : public QObject {
 public:
  explicit BoxRules(QWidget* box) : QObject(box), box_(box) {
    box->installEventFilter(this);
    if (QLineEdit* edit = LineEditOf(box_)) connect(edit, &QLineEdit::cursorPositionChanged, this, [this] { ShowFromStart(); });
  }

  static BoxRules* Of(QWidget* box) {
    for (QObject* child : box->children())
      if (auto* rules = dynamic_cast<BoxRules*>(child)) return rules;
    return new BoxRules(box);
  }

  bool selectOnTab = false;
  std::function<bool()> validate;
  std::function<void()> leave;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched != box_ || resending_) return false;
    if (event->type() == QEvent::FocusIn) return FocusIn(static_cast<QFocusEvent*>(event));
    if (event->type() == QEvent::FocusOut) return FocusOut(static_cast<QFocusEvent*>(event));
    return false;
  }

 private:
  // The toolkit's own boxes also select on a shortcut; only Tab selects here.
  bool FocusIn(QFocusEvent* event) {
    hasFocus_ = true;
    type_ = box_->metaObject();
    if (!selectOnTab) return false;
    const bool tab = ByTab(event->reason());
    QFocusEvent copy(QEvent::FocusIn, tab ? event->reason() : Qt::OtherFocusReason);
    resending_ = true;
    QCoreApplication::sendEvent(box_, &copy);
    resending_ = false;
    if (tab) SelectAll(box_);
    return true;
  }

  bool FocusOut(QFocusEvent* event) {
    const bool had = hasFocus_;
    hasFocus_ = false;
    // A box losing the focus because it is being destroyed is past its own handlers.
    if (box_->metaObject() != type_) return false;
    const Qt::FocusReason reason = event->reason();
    if (checking || !had || reason == Qt::PopupFocusReason || reason == Qt::ActiveWindowFocusReason)
      return false;
    // A box that hides (its bar or window put away) is not left by the user: nothing to check.
    if (!box_->isVisible()) return false;
    QWidget* target = QApplication::focusWidget();
    if (target == box_ || (target && box_->isAncestorOf(target))) return false;

    if (validate && target && CausesValidation(target)) {
      QPointer<QWidget> box = box_;
      checking = true;
      bool ok = true;
      Guarded(box_, "Validate", [&] { ok = validate(); });
      bool keep = !ok && box && box->isVisible() && box->isEnabled();
      if (keep) box->setFocus(Qt::OtherFocusReason);
      checking = false;
      if (keep) return true;
      if (!box) return true;
      if (!ok) {  // refused, but the box can no longer hold the focus
        ShowFromStart();
        return false;
      }
    }
    QPointer<QWidget> box = box_;
    if (leave) Guarded(box_, "LostFocus", leave);
    if (box) ShowFromStart();  // the leave step may have written the same text again
    return false;
  }

  // A line edit shows the part of its text around its caret, and a text the program sets
  // leaves the caret at its end: a value too long for the box would show its end ("1000.00"
  // for 21000.00). Where the caret is not the user's (the box has not the focus, and what it
  // holds was set, not typed), a caret at the end goes to the start, a selection keeps its
  // extent with the caret at its start; a caret the program places elsewhere stays.
  void ShowFromStart() {
    QLineEdit* edit = LineEditOf(box_);
    if (!edit) return;
    const int end = static_cast<int>(edit->text().size());
    if (end == 0 || edit->cursorPosition() != end || box_->hasFocus() || edit->hasFocus() || edit->isModified()) return;
    if (edit->hasSelectedText())
      edit->setSelection(end, -static_cast<int>(edit->selectedText().size()));
    else
      edit->setCursorPosition(0);
  }

  QWidget* box_;
  const QMetaObject* type_ = nullptr;  // the box's class when it got the focus; its destructor leaves it
  bool resending_ = false;
  bool hasFocus_ = false;
};

}  // namespace

void SelectAllOnTab(QWidget* box) { BoxRules::Of(box)->selectOnTab = true; }

void SetCausesValidation(QWidget* w, bool on) { w->setProperty(kCausesValidation, on); }

bool CausesValidation(const QWidget* w) {
  QVariant v = w->property(kCausesValidation);
  return !v.isValid() || v.toBool();
}

void OnLeave(QWidget* box, std::function<bool()> validate, std::function<void()> leave) {
  BoxRules* rules = BoxRules::Of(box);
  rules->validate = std::move(validate);
  rules->leave = std::move(leave);
}

void SelectAll(QWidget* box) {
  if (QLineEdit* edit = LineEditOf(box)) {
    // The caret at the start: a text too long for the box shows its start, not its end.
    const int length = static_cast<int>(edit->text().size());
    edit->setSelection(length, -length);
  } else if (auto* plain = qobject_cast<QPlainTextEdit*>(box)) {
    plain->selectAll();
  }
}

bool Checking() { return checking; }

}  // namespace focusrules
