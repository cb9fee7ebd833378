#pragma once
// The canvas's key and mouse events as the engine handles them: the keys that steer
// commands (Esc, Enter, C, F7, F8, Ctrl), the current point of every mouse move and button
// release, the right button, and the snap the cursor pauses over. The key press with 27 is
// the program's one way to cancel the running command; with 13 it repeats the last one.
#include <cstdint>

#include "engine/engineState.h"

namespace modMainEvents {

using modDrawing::SnapRef;

void picDrawing_KeyDown(int16_t& KeyCode, int16_t& Shift);
// Traps its errors ("modMainEvents:picDrawing_KeyPress: ...").
void picDrawing_KeyPress(int16_t& KeyAscii);
void picDrawing_KeyUp(int16_t& KeyCode, int16_t& Shift);
// A button pressed on the canvas with Ctrl alone counts as Ctrl down, as the key-down on the
// canvas would: the key may have gone down while a bar's box held the focus.
void picDrawing_MouseDown(int16_t& Shift);
void picDrawing_MouseMove(int16_t& Button, int16_t& Shift, float& x, float& y, double& RealX, double& RealY,
                          SnapRef& objSnap);
void picDrawing_MouseUp(int16_t& Button, int16_t& Shift, float& x, float& y, double& RealX, double& RealY,
                        SnapRef& objSnap);
void picDrawing_SnapPausedOver(SnapRef& objSnap);
// The modifier keys the keyboard holds now (1 Shift, 2 Ctrl, 4 Alt), as a mouse event, a
// focus change or an activation reports them: a Ctrl released where the canvas did not hear
// it no longer counts as held. Nothing else of the key handling changes.
void KeyboardModifiersNow(int16_t Shift);

}  // namespace modMainEvents
