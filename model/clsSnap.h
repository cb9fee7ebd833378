#pragma once
// clsSnap: a snap point of an entity, of the grid or of the origin. Its marker and caption
// are drawn straight onto the canvas's drawing surface in exclusive-or mode, so drawing
// the same snap again at the same place removes it.
#include <cstdint>
#include <optional>
#include <string>

#include "platform/gdi.h"

// The kinds of intType and their markers; 6, 7 and any other value have no marker.
enum SnapType : int32_t {
  snapEnd = 1,            // box: "End", "Ins", "Origin"
  snapCentre = 2,         // circle: "Cen"
  snapIntersection = 3,   // diagonal cross: "Int"
  snapQuadrant = 4,       // diamond: "Quad"
  snapMiddle = 5,         // triangle, apex up: "Mid"
  snapPerpendicular = 8,  // perpendicular sign: "Perp"
  snapTangent = 9,        // circle over a tangent line: "Tan"
};

class clsSnap {
 public:
  int32_t lngEntID = 0;  // the entity; 0 for the origin and grid snaps
  int32_t lngSnapID = 0;
  double dblX = 0;  // world units
  double dblY = 0;
  int32_t intType = 0;  // SnapType
  std::string strCaption;
  int32_t lngColour = 0xFFFF;  // RGB, red in the low byte: yellow
  int16_t intWidth = 3;        // pen width in pixels
  int16_t intSize = 5;         // half size s of the marker in pixels

  // Draws the marker at (sglX, sglY) pixels of picDrawing (y down) with an exclusive-or pen
  // of lngColour, intWidth wide, and, when blnShowCaption is set and strCaption is not
  // empty, the caption's glyph contours 1 pixel wide, capitals 3.5 s tall, baseline from
  // (x + 2s, y - 2s). The device's mapping mode, raster operation, pen and brush are put
  // back afterwards, also when drawing fails (error 6 for a position beyond 32 bits, error
  // 91 for a null device).
  void DrawMe(gdi::HDC picDrawing, float sglX, float sglY, bool blnShowCaption);
};

// Pixels per outline unit of a caption whose letter "A" is letterHeight units tall, at half
// size s: capitals 3.5 s pixels tall. Nothing when the letter has no height (no outline
// font), and then no caption is drawn.
std::optional<double> CaptionScale(int16_t s, double letterHeight);
