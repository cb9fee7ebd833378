#pragma once
// The points of the draw and dimension commands, clicked or typed, are taken only where what
// they make has a place in the canvas's lists, by the rule the modify commands keep: a point
// that would make an entity the canvas cannot draw is refused with one beep and one overflow
// box, nothing is added, and the command waits at the same step for another point. A point
// that would leave an ellipse with an axis of no length (no curve to draw) is refused so too,
// its box a division by zero.

namespace pointReach {

// Fills the point check of every draw and dimension command's row.
void Register();

}  // namespace pointReach
