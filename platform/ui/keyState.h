#pragma once
// The modifier-key state as the forms toolkit passes it to key and mouse handlers: 1 Shift,
// 2 Ctrl, 4 Alt, added.
#include <QtCore/qnamespace.h>
#include <cstdint>

namespace keystate {

std::int16_t ShiftState(Qt::KeyboardModifiers modifiers);
// The keys held on the keyboard at this moment, asked of the window system.
std::int16_t ShiftStateNow();

}  // namespace keystate
