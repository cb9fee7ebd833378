#pragma once
// Enters the previews in the command engine at start-up: the coordinate entry and the
// annotation dimensions the engine's handlers call, and each draw command's own preview in
// its row of the command-step table.
namespace previews {

void Register();
// The previews of the modify commands and the grip drag (part of Register).
void RegisterModifyPreviews();

}  // namespace previews
