/*
 * Turns vertical wheel events of one hooked widget into whole-notch calls on the active form.
 * HookMouseWheel installs a filter that passes events to MouseWheelProc, which adds up their
 * deltas in the single shared Hook. Hooking and unhooking both clear that sum.
 */
#include "kernel/modMouse.h"

#include <QApplication>
#include <QPointer>
#include <QWheelEvent>
#include <QWidget>
#include <cstdint>
#include <memory>

namespace modMouse {
namespace {

class WheelFilter : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override { return MouseWheelProc(watched, event); }
};

struct Hook {
  QPointer<QWidget> window;
  std::unique_ptr<WheelFilter> filter;
  int64_t sum = 0;  // parts of a notch not yet sent
};

Hook& TheHook() {
  static Hook hook;
  return hook;
}

MouseWheelForm* ActiveForm() { return dynamic_cast<MouseWheelForm*>(QApplication::activeWindow()); }

}  // namespace

void HookMouseWheel(QWidget* hWnd) {
  UnhookMouseWheel();
  if (!hWnd) return;
  Hook& hook = TheHook();
  hook.window = hWnd;
  hook.filter = std::make_unique<WheelFilter>();
  hook.sum = 0;
  hWnd->installEventFilter(hook.filter.get());
}

void UnhookMouseWheel() {
  Hook& hook = TheHook();
  // The QPointer turns null when the widget is destroyed, so a window that is already gone is
  // skipped.
  if (hook.window && hook.filter) hook.window->removeEventFilter(hook.filter.get());
  hook.window = nullptr;
  hook.filter.reset();
  hook.sum = 0;
}

bool MouseWheelProc(QObject* /*hWnd*/, QEvent* event) {
  if (event->type() != QEvent::Wheel) return false;
  auto* wheel = static_cast<QWheelEvent*>(event);
  const int delta = wheel->angleDelta().y();
  if (delta == 0) return false;  // a sideways turn is not ours

  int64_t& sum = TheHook().sum;
  if ((sum > 0 && delta < 0) || (sum < 0 && delta > 0)) sum = 0;
  sum += delta;
  // A delta of 300 makes two calls and leaves 60 for the next event. The form is looked up for
  // each notch, and a notch is used up even when no suitable form is active.
  for (; sum >= WHEEL_DELTA; sum -= WHEEL_DELTA) {
    if (MouseWheelForm* form = ActiveForm()) form->MouseWheelRolledUp();
  }
  for (; sum <= -WHEEL_DELTA; sum += WHEEL_DELTA) {
    if (MouseWheelForm* form = ActiveForm()) form->MouseWheelRolledDown();
  }
  wheel->accept();
  return true;
}

}  // namespace modMouse
