#pragma once
// clsGrip: a grip (handle) of a selected entity. The canvas makes and keeps the grips and
// records each one's symbol into its grip display list with DrawMe.
#include <cstdint>

class IDisplayList;

// The symbols of intType. Entities register only gripMove (pen 1) and gripPoint (pen 5).
enum GripType : int32_t {
  gripSquare = 1,    // square of half side s
  gripCircle = 2,    // circle of radius 1.25 s
  gripCross = 3,     // diagonal cross over the square of half side s
  gripDiamond = 4,   // diamond of half diagonal 1.25 s
  gripTriangle = 5,  // apex 1.5 s above the centre, base 0.75 s below it, 3 s wide
  gripMove = 6,      // square of half side 1.3 s: moves the whole entity
  gripPoint = 7,     // square of half side 0.7 s: moves one defining point
};

class clsGrip {
 public:
  int32_t lngDrawnID = 0;  // 1-based place among the drawn grips; its entity id in the grip list
  int32_t lngEntID = 0;    // the owning entity
  int32_t lngGripID = 0;   // number of the grip within its entity
  double dblX = 0;         // world units
  double dblY = 0;
  int32_t intType = 0;          // GripType; any other value draws nothing
  int16_t intColour = 2;        // pen index
  int16_t intDrawnColour = 2;   // pen index of the last DrawMe
  bool blnSelectable = false;

  // Records the symbol into objGripList as entity lngDrawnID on layer 0 in pen intPen,
  // centred on (lngX, lngY) list units with half size lngSize list units. A failed list
  // call raises (error 7 when the list is out of memory) and what was sent stays; a
  // coordinate beyond 32 bits raises error 6; a null list raises error 91.
  void DrawMe(IDisplayList* objGripList, int32_t lngX, int32_t lngY, int32_t lngSize, int16_t intPen);
};
