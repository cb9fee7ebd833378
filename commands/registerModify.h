#pragma once
// Enters the modify commands in the command engine (commands::Register calls it): the click
// and second-point columns of the command-step table for Copy, Rotate, Scale, Mirror, Stretch,
// Move, the two arrays and the grip drag (command 0).
namespace commands {

void RegisterModify();

}  // namespace commands
