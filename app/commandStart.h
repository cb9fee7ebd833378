#pragma once
// The one place where the menus and toolbars reach the command engine: starting a draw or
// modify command, cancelling the running one with Esc, and the running and last command
// ids. Until the engine is built the command items stay disabled and starting does nothing.
#include <cstdint>

namespace modDrawing {

inline int32_t lngCommand = 0;      // id of the running command, 0 none
inline int32_t lngLastCommand = 0;  // id of the last command started

// True once the command engine can start commands (the command items are enabled).
bool CommandEngineAvailable();
// Starts the command with this id; does nothing while the engine is not built.
void StartCommand(int32_t lngCommandID);
// The Esc key into the engine's key handler: ends a running command.
void CancelCommand();

}  // namespace modDrawing
