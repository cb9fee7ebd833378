#pragma once
// Enters the command completions in the command engine at start-up: the second-point and
// click columns of the command-step table for the draw and dimension commands and for
// offset, fillet, chamfer and trim/extend, whose menu items and toolbar buttons are enabled
// from then on.
namespace commands {

void Register();

}  // namespace commands
