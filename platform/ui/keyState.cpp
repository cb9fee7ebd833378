/*
 * Maps Qt's modifier flags to a small bit mask, ignoring other modifiers: Shift and Alt together
 * give 1 | 4 = 5.
 */
#include "platform/ui/keyState.h"

#include <QGuiApplication>

namespace keystate {

std::int16_t ShiftState(Qt::KeyboardModifiers m) {
  return static_cast<std::int16_t>(((m & Qt::ShiftModifier) ? 1 : 0) | ((m & Qt::ControlModifier) ? 2 : 0) |
                                   ((m & Qt::AltModifier) ? 4 : 0));
}

std::int16_t ShiftStateNow() { return ShiftState(QGuiApplication::queryKeyboardModifiers()); }

}  // namespace keystate
