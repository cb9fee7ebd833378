#pragma once
// Widget-free pieces of the canvas's pointer input: invert-mode outlines in the back buffer,
// angle alignment, the selection combining rule and the grips nearest to a point.
#include <QImage>
#include <cstdint>
#include <optional>
#include <vector>

namespace canvas {

// Outlines drawn by inverting pixels: each pixel of a figure is inverted once, so drawing
// the same figure twice leaves the buffer as it was. A dotted outline inverts every other
// pixel of its walk. Pixels outside the image are skipped.
void InvertLine(QImage& image, float x1, float y1, float x2, float y2, bool dotted = false);
void InvertRectangle(QImage& image, float x1, float y1, float x2, float y2, bool dotted = false);
void InvertCircle(QImage& image, float cx, float cy, float radius);

// Steps the direction from (fx, fy) to (x, y) (pixels, y down) to a multiple of the shift
// or control angle (degrees) and keeps the distance. Shift 1 with shiftAllowed uses the
// shift angle, shift 2 with controlAllowed the control angle; any other state keeps the
// direction (the point is still recomputed from it). The step count is a 16-bit integer:
// overflow raises error 6.
struct AlignRule {
  bool shiftAllowed = false, controlAllowed = false;
  double shiftAngle = 0, controlAngle = 0;
};
void AlignToAngle(const AlignRule& rule, std::int16_t shift, float fx, float fy, float& x, float& y);
bool AlignApplies(const AlignRule& rule, std::int16_t shift);

// The selection after a pick or box search: Shift alone (1) adds the hits, Ctrl alone (2)
// toggles them, anything else replaces the selection by them.
std::vector<std::int32_t> CombineSelection(const std::vector<std::int32_t>& old,
                                           const std::vector<std::int32_t>& hits, std::int16_t upShift);
// Drops, for each non-selectable id in order, the first hit equal to it.
void RemoveNonSelectable(std::vector<std::int32_t>& hits, const std::optional<std::vector<double>>& ids);
bool IsNonSelectable(std::int32_t id, const std::optional<std::vector<double>>& ids);

// Grips within reach of (x, y): walked in order with a running best distance, then cut to
// those at the best position (within 0.00005). Indexes into the given positions, in order.
struct GripSpot {
  double x = 0, y = 0;
  bool selectable = false;
};
std::vector<std::size_t> NearestGrips(const std::vector<GripSpot>& grips, double x, double y, double reach);

}  // namespace canvas
