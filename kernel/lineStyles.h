#pragma once
// Line-style dash patterns: a styled line or arc is cut into pieces that the drawing
// targets draw as plain lines and arcs. Styles 1 to 4 are patterns, any other is solid.
// A line or arc whose pattern cannot be laid (no positive period, or more than 300,000
// pieces) comes back solid, as one piece.
#include <cstdint>
#include <vector>

#include "kernel/clsSegment.h"

namespace modMisc {

// The pieces a style cuts a line or arc into, counted without cutting it: the pieces of one
// kind are equally long, `share` of the whole length each.
struct StylePieceKind {
  double share = 0;
  int64_t count = 0;
};
struct StylePieceCount {
  int64_t pieces = 1;  // of all kinds
  int kinds = 1;
  StylePieceKind kind[4] = {{1, 1}};
};

// What LineStyleSegments or ArcStyleSegments give for a line or arc of this length.
StylePieceCount CountStylePieces(int16_t intLineStyle, double dblPeriod, double dblLength);

// The dashes of the line from (x1, y1) to (x2, y2), in order from its start, in the
// units of the inputs. The line holds round(length / dblPeriod) + 1 whole periods.
std::vector<clsSegment> LineStyleSegments(int16_t intLineStyle, double dblPeriod, double dblX1, double dblY1,
                                          double dblX2, double dblY2);

// The dashes of an arc as angle ranges in dblXS and dblXE (radians, counter-clockwise,
// not reduced to 0..2π). Equal start and end angles are a full turn. The centre and
// the radius are not used; dblLength is the arc length that the periods are fitted to.
std::vector<clsSegment> ArcStyleSegments(int16_t intLineStyle, double dblPeriod, double dblCentreX,
                                         double dblCentreY, double dblStartAngle, double dblEndAngle,
                                         double dblRadius, double dblLength);

}  // namespace modMisc
