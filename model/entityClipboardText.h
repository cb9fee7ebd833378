#pragma once
// The clipboard form of an entity written onto the end of a text, so that many entities'
// strings can share one block instead of one allocation each.
#include <string>

class clsDrgEntity;

namespace entityClipboard {

// Appends what clsDrgEntity::GetClipboardString gives.
void AppendClipboardString(const clsDrgEntity& entity, std::string& out);

}  // namespace entityClipboard
