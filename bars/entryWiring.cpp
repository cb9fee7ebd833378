#include "bars/entryWiring.h"

#include <QEvent>
#include <QKeyEvent>
#include <QObject>
#include <QWidget>
#include <memory>

#include "bars/barSupport.h"
#include "platform/ui/focusRules.h"

namespace bars {
namespace {

// The entry's message, null when it is good.
const char* RefusalOf(const EntryRules& rules) { return rules.refusal ? rules.refusal() : nullptr; }

// The check: a bad entry shows its message and is not applied.
bool Check(const EntryRules& rules) {
  const char* message = RefusalOf(rules);
  if (message != nullptr) InputError(message);
  return message == nullptr;
}

// Enter in the box: the check, then the entry is applied. Holds the box's rules.
class EnterKey : public QObject {
 public:
  EnterKey(QWidget* box, std::shared_ptr<EntryRules> rules) : QObject(box), rules_(std::move(rules)) {
    box->installEventFilter(this);
  }
  QWidget* Box() const { return static_cast<QWidget*>(parent()); }
  const EntryRules& Rules() const { return *rules_; }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || KeyAscii(static_cast<QKeyEvent*>(event)) != 13) return false;
    QWidget* box = Box();
    Handle(box, HandlerName(box, "KeyPress"), [this] {
      if (Check(*rules_) && rules_->accepted) rules_->accepted();
    });
    return true;
  }

 private:
  std::shared_ptr<EntryRules> rules_;
};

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

void WireEntry(QWidget* box, EntryRules rules) {
  auto shared = std::make_shared<EntryRules>(std::move(rules));
  new EnterKey(box, shared);
  focusrules::SelectAllOnTab(box);
  focusrules::OnLeave(
      box,
      [box, shared] {
        bool ok = true;
        Handle(box, HandlerName(box, "Validate"), [&] {
          ok = Check(*shared);
          if (ok && shared->accepted) shared->accepted();
        });
        return ok || !shared->refuseLeave;
      },
      [box, shared] {
        if (shared->normalise) Handle(box, HandlerName(box, "LostFocus"), shared->normalise);
      });
}

}  // namespace bars
