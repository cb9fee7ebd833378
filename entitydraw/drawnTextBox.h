#pragma once
// The box a text entity's glyph outlines take on the canvas, every line of it, worked out by
// the canvas's own text layout without drawing: what its extents will be once drawn.
#include <optional>

#include "canvas/canvasTargetState.h"
#include "model/clsDrgEntity.h"

class ctlDrawing;

namespace entityDraw {

// Nothing for a text that draws no outline.
std::optional<canvas::Extents> DrawnTextBox(ctlDrawing& canvas, const clsDrgEntity& e);

}  // namespace entityDraw
