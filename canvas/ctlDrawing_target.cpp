// ctlDrawing: what the drawing members share: the protocol's layer table, the rubber-band
// lists and the boxes of what was drawn.
#include <algorithm>
#include <limits>

#include "canvas/ctlDrawing.h"
#include "canvas/ctlDrawingDraw.h"
#include "kernel/modCalcs.h"
#include "platform/Error.h"

namespace canvas {

// Helpers for recording into display lists and measuring them. Extents grows a box point by point,
// Check turns a failed list call into a raised error, and ListPolyline sends a contour through
// Check in one call or line by line.
void Extents::Add(double x, double y) {
  left = modCalcs::MinDouble(left, x);
  right = modCalcs::MaxDouble(right, x);
  bottom = modCalcs::MinDouble(bottom, y);
  top = modCalcs::MaxDouble(top, y);
}

void Check(com::HRESULT hr) {
  // Tested first, because E_OUTOFMEMORY is negative too and would otherwise get the general error.
  if (hr == com::E_OUTOFMEMORY) platform::Raise(7);
  if (hr < 0) platform::Raise(platform::ErrNo::ObjectError + (hr & 0xFFFF), "The display list failed");
}

std::uint64_t ListBytes(IDisplayList* list) {
  if (list == nullptr) return 0;
  std::int32_t size = 0;
  list->Size(&size);
  // A size at the 32-bit maximum may be cut short, so the end place is asked for: its upper 32
  // bits times kListBlockBytes.
  if (size < std::numeric_limits<std::int32_t>::max()) return std::uint64_t(std::max(size, 0));
  IDisplayListSince* since = nullptr;
  if (list->QueryInterface(IID_IDisplayListSince, reinterpret_cast<void**>(&since)) != com::S_OK) return size;
  std::int64_t place = 0;
  since->EndPlace(&place);
  com::SafeRelease(since);
  return std::max(std::uint64_t(size), std::uint64_t(place >> 32) * kListBlockBytes);
}

ListPolyline::ListPolyline(IDisplayList* list) : list_(list) {
  // Without the polyline interface, Draw falls back to single lines.
  if (list->QueryInterface(IID_IDisplayListPolyline, reinterpret_cast<void**>(&bulk_)) != com::S_OK) bulk_ = nullptr;
}

ListPolyline::~ListPolyline() { com::SafeRelease(bulk_); }

void ListPolyline::Draw(std::size_t points, const std::int32_t* xs, const std::int32_t* ys) {
  if (bulk_ != nullptr) {
    Check(bulk_->DrawPolyline(static_cast<std::int32_t>(points), xs, ys));
    return;
  }
  // Four points make three lines; fewer than two make none.
  for (std::size_t k = 1; k < points; ++k) Check(list_->DrawLine(xs[k - 1], ys[k - 1], xs[k], ys[k]));
}

}  // namespace canvas

void ctlDrawing::CreateLayerTableFromBytes(int16_t intNum, const std::vector<uint8_t>& varLayers) {
  CreateLayerTable(intNum, std::vector<std::int32_t>(varLayers.begin(), varLayers.end()));
}

IDisplayList* ctlDrawing::RubberList(bool cursor) {
  return cursor ? lists_.objCursorDynamicList.get() : lists_.objDynamicList.get();
}
