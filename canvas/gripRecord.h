#pragma once
// A grip as the canvas keeps it for every entity drawn: clsGrip's fields but the two that
// only a drawn grip sets (its place among the drawn grips and the pen it was drawn in), in
// 32 bytes rather than 48.
#include <cstdint>

#include "model/clsGrip.h"

namespace canvas {

struct GripRecord {
  std::int32_t lngEntID = 0;
  std::int32_t lngGripID = 0;
  double dblX = 0;
  double dblY = 0;
  std::int32_t intType = 0;
  std::int16_t intColour = 2;
  bool blnSelectable = false;

  // The grip as an object of its own, not drawn yet.
  operator clsGrip() const {
    clsGrip grip;
    grip.lngEntID = lngEntID;
    grip.lngGripID = lngGripID;
    grip.dblX = dblX;
    grip.dblY = dblY;
    grip.intType = intType;
    grip.intColour = intColour;
    grip.blnSelectable = blnSelectable;
    return grip;
  }
};
static_assert(sizeof(GripRecord) == 32);

}  // namespace canvas
