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

ListPolyline::ListPolyline(IDisplayList* list) : list_(list) {
  if (list->QueryInterface(IID_IDisplayListPolyline, reinterpret_cast<void**>(&bulk_)) != com::S_OK) bulk_ = nullptr;
}

ListPolyline::~ListPolyline() { com::SafeRelease(bulk_); }

void ListPolyline::Draw(std::size_t points, const std::int32_t* xs, const std::int32_t* ys) {
  if (bulk_ != nullptr) {
    Check(bulk_->DrawPolyline(static_cast<std::int32_t>(points), xs, ys));
    return;
  }
  for (std::size_t k = 1; k < points; ++k) Check(list_->DrawLine(xs[k - 1], ys[k - 1], xs[k], ys[k]));
}

}  // namespace canvas

void ctlDrawing::CreateLayerTableFromBytes(int16_t intNum, const std::vector<uint8_t>& varLayers) {
  CreateLayerTable(intNum, std::vector<std::int32_t>(varLayers.begin(), varLayers.end()));
}

IDisplayList* ctlDrawing::RubberList(bool cursor) {
  return cursor ? lists_.objCursorDynamicList.get() : lists_.objDynamicList.get();
}
