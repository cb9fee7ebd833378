// ctlDrawing: the rubout of one entity and the repair of the pixels it covered, in place
// of a redraw of the whole main list. Both draw through a device that keeps to an area
// of the buffer; the repair redraws, in record order, only the entities that reach it.
#include <algorithm>
#include <limits>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"

using namespace canvas;

namespace {

std::int32_t Held(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

PixelArea ctlDrawing::RuboutEntity(std::int32_t id) {
  QImage& buffer = displayArea_->buffer();
  AreaDevice device(buffer, {0, 0, buffer.width(), buffer.height()}, *displayArea_->hDC());
  RedrawEntity(id, true, &device);
  return device.Reached();
}

// Solids and pictures lie under the lines; the map mode must be the pixels' own.
bool ctlDrawing::AreaWise() {
  return target_.colSolids.empty() && target_.colImages.empty() && displayArea_->hDC()->getMapMode() == gdi::MM_TEXT;
}

std::array<std::int64_t, 5> ctlDrawing::ViewKey() const {
  const auto& o = v_.origin;
  return {o.orgX, o.orgY, o.div, s_.blnUseLineWeights ? 1 : 0,
          static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(lists_.objMainList.get()))};
}

bool ctlDrawing::DrawEntityKept(std::int32_t id) {
  kept_.Forget();
  if (!lists_.objMainList || !AreaWise()) return false;
  QImage& buffer = displayArea_->buffer();
  const PixelArea whole{0, 0, buffer.width(), buffer.height()};
  AreaDevice device(buffer, whole, *displayArea_->hDC(), &kept_.pixels);
  kept_.pixels.Start(buffer);
  RedrawEntity(id, false, &device);
  kept_.pixels.Seal();
  kept_.id = id, kept_.view = ViewKey();
  return true;
}

bool ctlDrawing::PutBackUnder(std::int32_t id) {
  QImage& buffer = displayArea_->buffer();
  const bool same = id != 0 && kept_.id == id && kept_.pixels.Started() && kept_.view == ViewKey() && AreaWise() &&
                    kept_.pixels.Unchanged(buffer);
  if (same) kept_.pixels.Restore(buffer);
  kept_.Forget();
  return same;
}

bool ctlDrawing::RepairMainListIn(const PixelArea& rubbed) {
  if (!AreaWise()) return false;
  RedrawReaching(rubbed, nullptr);
  return true;
}

void ctlDrawing::RedrawReaching(const PixelArea& wanted, const std::vector<std::int32_t>* among) {
  const gdi::HDC real = displayArea_->hDC();
  QImage& buffer = displayArea_->buffer();
  const PixelArea area = wanted.Cut(buffer.width(), buffer.height());
  if (area.Empty()) return;
  IDisplayList& main = *lists_.objMainList.get();
  const auto& o = v_.origin;
  // Whatever sets a pixel of the area has a point within the widest pen of it.
  std::int64_t widest = 1;
  std::vector<std::int32_t> widths;
  if (s_.blnUseLineWeights) {
    widths = PenWidths();
    for (std::int32_t w : widths) widest = std::max<std::int64_t>(widest, w / std::max(o.div, 1));
  }
  const std::int64_t reach = widest / 2 + 3, d = o.div;
  const std::int32_t x1 = Held((area.left - reach) * d + o.orgX), x2 = Held((area.right + reach) * d + o.orgX);
  const std::int32_t y1 = Held(o.orgY - (area.bottom + reach) * d), y2 = Held(o.orgY - (area.top - reach) * d);
  // Found into the selection set, drawn as a selection redraw, the selection put back.
  const std::vector<std::int32_t> kept = SelectedIds();
  main.ClearEntityHash();
  if (among == nullptr) {
    main.EntityCrossBox(x1, y1, x2, y2, 0, 0, paint_.bytLayerMap.data(), paint_.intLayerCount);
  } else {
    std::uint8_t none[1] = {0};
    main.EntityCrossBox(x1, y1, x2, y2, 0, 0, none, 0);
    std::vector<std::int32_t> found = SelectedIds();
    std::erase_if(found, [&](std::int32_t id) { return !std::binary_search(among->begin(), among->end(), id); });
    SetSelectionSet(found);
  }
  AreaDevice device(buffer, area, *real);
  RedrawSelection(false, &device);
  SetSelectionSet(kept);
}
