#include "app/commandStart.h"

namespace modDrawing {

bool CommandEngineAvailable() { return false; }

void StartCommand(int32_t /*lngCommandID*/) {
  if (!CommandEngineAvailable()) return;
}

void CancelCommand() {
  // No command can run before the engine exists, so there is nothing to end.
  lngCommand = 0;
}

}  // namespace modDrawing
