#pragma once
// The canvas's side of the drawing-target protocol. The protocol's CreateLayerTable takes
// byte entries from layer 0 on; the canvas publishes its own form (entries with a lower
// bound, as a variant array has) under the same name, which hides this one on the canvas,
// so the protocol's form forwards to it.
#include <cstdint>
#include <vector>

#include "draw/DrawingTarget.h"

class ctlDrawingTarget : public DynamicDrawingTarget {
 public:
  void CreateLayerTable(int16_t intNum, const std::vector<uint8_t>& varLayers) final {
    CreateLayerTableFromBytes(intNum, varLayers);
  }

 protected:
  virtual void CreateLayerTableFromBytes(int16_t intNum, const std::vector<uint8_t>& varLayers) = 0;
};
