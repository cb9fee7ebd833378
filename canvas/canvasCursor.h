#pragma once
// The drawing area's pointers: the canvas's own cross-hair (value 99) and the platform's
// pointer values 0..15 mapped to the nearest Qt shapes.
#include <QCursor>
#include <array>
#include <cstdint>

namespace canvas {

constexpr std::int16_t kCrossHairPointer = 99;

// The cross-hair, 32 x 32 with its hot spot at (16, 15): a line across row 15, a line down
// column 16 and a 7 x 7 square outline about the hot spot. The platform inverted the screen
// under it; an inverting cursor cannot be made on X11 or Wayland, so the shape is black
// with a white outline, visible on either background.
enum class CursorPixel : std::uint8_t { Clear, Black, White };
using CursorShape = std::array<std::array<CursorPixel, 32>, 32>;  // [row][column]
constexpr int kCrossHairHotX = 16;
constexpr int kCrossHairHotY = 15;
const CursorShape& CrossHairShape();

// True for the pointer values the drawing area accepts.
bool IsPointerValue(std::int32_t value);
// The cursor of a pointer value; error 380 for a value the drawing area does not accept.
QCursor PointerCursor(std::int16_t value);

}  // namespace canvas
