#pragma once

// One dash of a styled line, or one chord of an ellipse polygon. For arc pieces
// dblXS and dblXE hold the start and end angles in radians and dblYS, dblYE stay 0.
struct clsSegment {
  double dblXS = 0;
  double dblYS = 0;
  double dblXE = 0;
  double dblYE = 0;
};
