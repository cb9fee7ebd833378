#include "bars/entryWiring.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QObject>
#include <QWidget>
#include <memory>

#include "bars/barSupport.h"
#include "platform/ui/focusRules.h"

namespace bars {
namespace {

// The entry's message, null when it is good.
const char* RefusalOf(const EntryRules& rules) { return rules.refusal ? rules.refusal() : nullptr; }

// The text part of a line edit or an editable combo box.
QLineEdit* EditOf(QWidget* box) {
  if (auto* edit = qobject_cast<QLineEdit*>(box)) return edit;
  auto* list = qobject_cast<QComboBox*>(box);
  return list ? list->lineEdit() : nullptr;
}

// A box's rules and the last text it was given by the program or that passed its check.
struct EntryState {
  EntryRules rules;
  QLineEdit* edit = nullptr;
  std::string taken;

  std::string Text() const { return edit ? edit->text().toUtf8().toStdString() : std::string(); }
  // The check: a bad entry shows its message and is not applied.
  bool Check() {
    const char* message = RefusalOf(rules);
    if (message != nullptr) InputError(message);
    else taken = Text();
    return message == nullptr;
  }
};

// Enter in the box: the check, then the entry is applied. Holds the box's rules.
class EnterKey : public QObject {
 public:
  EnterKey(QWidget* box, std::shared_ptr<EntryState> state) : QObject(box), state_(std::move(state)) {
    box->installEventFilter(this);
  }
  QWidget* Box() const { return static_cast<QWidget*>(parent()); }
  const EntryRules& Rules() const { return state_->rules; }
  std::string TakenText() const { return RefusalOf(state_->rules) ? state_->taken : state_->Text(); }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || KeyAscii(static_cast<QKeyEvent*>(event)) != 13) return false;
    QWidget* box = Box();
    Handle(box, HandlerName(box, "KeyPress"), [this] {
      if (state_->Check() && state_->rules.accepted) state_->rules.accepted();
    });
    return true;
  }

 private:
  std::shared_ptr<EntryState> state_;
};

const EnterKey* KeyOf(const QWidget* box) {
  for (const QObject* child : box->children())
    if (const auto* key = dynamic_cast<const EnterKey*>(child)) return key;
  return nullptr;
}

}  // namespace

std::string EntryRefusal(const QWidget* bar) {
  // The holders carry no meta-object of their own: picked out by their C++ type.
  for (const QObject* child : bar->findChildren<QObject*>()) {
    const auto* key = dynamic_cast<const EnterKey*>(child);
    if (key == nullptr) continue;
    const QWidget* box = key->Box();
    if (!box->isVisibleTo(bar) || !box->isEnabled()) continue;
    if (const char* message = RefusalOf(key->Rules())) return message;
  }
  return std::string();
}

std::string TakenText(const QWidget* box) {
  const EnterKey* key = KeyOf(box);
  if (key != nullptr) return key->TakenText();
  const QLineEdit* edit = EditOf(const_cast<QWidget*>(box));
  return edit ? edit->text().toUtf8().toStdString() : std::string();
}

void WireEntry(QWidget* box, EntryRules rules) {
  auto shared = std::make_shared<EntryState>();
  shared->rules = std::move(rules);
  shared->edit = EditOf(box);
  shared->taken = shared->Text();
  // A text set by the program (not typed) is taken as it is.
  if (QLineEdit* edit = shared->edit)
    QObject::connect(edit, &QLineEdit::textChanged, edit, [edit, state = shared](const QString& text) {
      if (!edit->isModified()) state->taken = text.toUtf8().toStdString();
    });
  new EnterKey(box, shared);
  focusrules::SelectAllOnTab(box);
  focusrules::OnLeave(
      box,
      [box, shared] {
        bool ok = true;
        Handle(box, HandlerName(box, "Validate"), [&] {
          ok = shared->Check();
          if (ok && shared->rules.accepted) shared->rules.accepted();
        });
        return ok || !shared->rules.refuseLeave;
      },
      [box, shared] {
        if (shared->rules.normalise) Handle(box, HandlerName(box, "LostFocus"), shared->rules.normalise);
      });
}

}  // namespace bars
