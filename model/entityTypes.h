#pragma once
// Codes and index ranges of entity members.
#include <cstdint>

// Type codes of intEntityType (the same numbers as the draw commands that create them).
enum EntityType : int32_t {
  entArc = 3001,  // a full circle when its end equals its start
  entCircle = 3002,
  entLine = 3003,
  entRectangle = 3004,
  entEllipse = 3005,
  entImage = 3008,
  entSymbol = 3009,
  entText = 3014,
  entLinearDim = 3015,
  entRadialDim = 3016,
  entAngularDim = 3017,
  entLeaderArrow = 3018,
  entDoubleArrow = 3019,
  entDiameterDim = 3020,
};

// What an undo or redo record says happened to its entity.
enum UndoStatus : int32_t { undoAdded = 1, undoDeleted = 2, undoChanged = 3 };

namespace entityRanges {
constexpr int kMaxPen = 19;         // pen indices 0..19
constexpr int kMaxLineStyle = 4;    // 0 solid, 1..4 dashes
constexpr int kMaxTerminator = 2;   // closed arrow, tick, dot
constexpr int kMaxJustification = 2;
constexpr int kMaxSymbolDepth = 32; // symbols inside symbols, as read from outside
}  // namespace entityRanges

// True for the type codes an entity may carry (no other code is drawn, saved or read).
constexpr bool IsEntityType(int32_t code) {
  switch (code) {
    case entArc: case entCircle: case entLine: case entRectangle: case entEllipse: case entImage:
    case entSymbol: case entText: case entLinearDim: case entRadialDim: case entAngularDim:
    case entLeaderArrow: case entDoubleArrow: case entDiameterDim:
      return true;
    default:
      return false;
  }
}

// The defining points P1 .. Pn an entity of this type stands on, all moved by a shift: a
// symbol (or a code of no type) by its insertion point alone.
constexpr int DefiningPoints(int32_t type) {
  switch (type) {
    case entArc: case entLinearDim: case entDiameterDim:
      return 3;
    case entCircle: case entLine: case entLeaderArrow: case entDoubleArrow: case entRectangle: case entImage:
      return 2;
    case entEllipse:
      return 5;
    case entRadialDim: case entAngularDim:
      return 4;
    default:
      return 1;
  }
}
