#pragma once
// Enters the command completions in the command engine at start-up: the second-point and
// click columns of the command-step table for the draw, dimension and modify commands, whose menu
// items and toolbar buttons are enabled from then on.
namespace commands {

void Register();

}  // namespace commands
