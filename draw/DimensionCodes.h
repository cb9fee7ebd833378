#pragma once
// Codes shared by the dimension members of the drawing targets and the dimension builder.
#include <cstdint>

// How a dimension builder draws onto its target. Any other value computes the
// construction points and draws nothing.
enum class DimDrawMode : int32_t {
  Final = 0,          // DrawLineNoExtents, DrawArcNoExtents, DrawText
  Dynamic = 1,        // DrawDynamicLine, DrawDynamicArc, DrawDynamicText
  CursorDynamic = 2,  // DrawCursorDynamicLine, DrawCursorDynamicArc, DrawCursorDynamicText
};

// The terminator type of a dimension (intDimTermType). Any other value draws none.
enum DimTermType : int32_t {
  DimTermClosedArrow = 0,  // three lines: tip, base corner, base corner, tip
  DimTermObliqueTick = 1,  // one line at 45 degrees
  DimTermDot = 2,          // one full-circle arc of half the terminator length
};
