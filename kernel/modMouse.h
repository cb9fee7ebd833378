#pragma once
// modMouse: the mouse-wheel hook. An event filter on the main window turns the wheel
// into zoom requests of the application's active form. A high-resolution wheel or a
// touchpad sends parts of a notch: they are added up and each whole notch (120) makes
// one request; a turn the other way starts the sum afresh. One hook at a time.
class QEvent;
class QObject;
class QWidget;

namespace modMouse {

// A form that the wheel zooms: the main window.
class MouseWheelForm {
 public:
  virtual ~MouseWheelForm() = default;
  // The wheel turned one notch away from the user.
  virtual void MouseWheelRolledUp() = 0;
  // One notch towards the user.
  virtual void MouseWheelRolledDown() = 0;
};

constexpr int WHEEL_DELTA = 120;  // one notch

// Hooks the wheel of hWnd (a hook on another window is removed first).
void HookMouseWheel(QWidget* hWnd);
void UnhookMouseWheel();

// The hook's handling of one event of the hooked window: true when it took the event
// (a vertical wheel turn), false to let the window have it.
bool MouseWheelProc(QObject* hWnd, QEvent* event);

}  // namespace modMouse
