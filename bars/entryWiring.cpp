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

// Enter in the box: the check, then the entry is applied.
class EnterKey : public QObject {
 public:
  EnterKey(QWidget* box, std::shared_ptr<EntryRules> rules) : QObject(box), rules_(std::move(rules)) {
    box->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress || KeyAscii(static_cast<QKeyEvent*>(event)) != 13) return false;
    auto* box = static_cast<QWidget*>(parent());
    Handle(box, HandlerName(box, "KeyPress"), [this] {
      if (!rules_->check || rules_->check()) {
        if (rules_->accepted) rules_->accepted();
      }
    });
    return true;
  }

 private:
  std::shared_ptr<EntryRules> rules_;
};

}  // namespace

void WireEntry(QWidget* box, EntryRules rules) {
  auto shared = std::make_shared<EntryRules>(std::move(rules));
  new EnterKey(box, shared);
  focusrules::SelectAllOnTab(box);
  focusrules::OnLeave(
      box,
      [box, shared] {
        bool ok = true;
        Handle(box, HandlerName(box, "Validate"), [&] {
          ok = !shared->check || shared->check();
          if (ok && shared->accepted) shared->accepted();
        });
        return ok || !shared->refuseLeave;
      },
      [box, shared] {
        if (shared->normalise) Handle(box, HandlerName(box, "LostFocus"), shared->normalise);
      });
}

}  // namespace bars
