// ctlDrawing: what the drawing members share: the protocol's layer table, the rubber-band
// lists and the boxes of what was drawn.
#include "canvas/ctlDrawing.h"
#include "canvas/ctlDrawingDraw.h"
#include "kernel/modCalcs.h"
#include "platform/Error.h"

namespace canvas {

void Extents::Add(double x, double y) {
  left = modCalcs::MinDouble(left, x);
  right = modCalcs::MaxDouble(right, x);
  bottom = modCalcs::MinDouble(bottom, y);
  top = modCalcs::MaxDouble(top, y);
}

void Check(com::HRESULT hr) {
  if (hr == com::E_OUTOFMEMORY) platform::Raise(7);
  if (hr < 0) platform::Raise(platform::ErrNo::ObjectError + (hr & 0xFFFF), "The display list failed");
}

}  // namespace canvas

void ctlDrawing::CreateLayerTableFromBytes(int16_t intNum, const std::vector<uint8_t>& varLayers) {
  CreateLayerTable(intNum, std::vector<std::int32_t>(varLayers.begin(), varLayers.end()));
}

IDisplayList* ctlDrawing::RubberList(bool cursor) const {
  return cursor ? lists_.objCursorDynamicList.get() : lists_.objDynamicList.get();
}
