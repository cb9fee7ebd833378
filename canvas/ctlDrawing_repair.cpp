// ctlDrawing: the rubout of one entity and the repair of the pixels it covered, in place
// of a redraw of the whole main list. Both draw through a device that keeps to an area
// of the buffer; the repair redraws, in record order, only the entities that reach it.
#include <algorithm>
#include <limits>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "canvas/ctlDrawingDraw.h"

using namespace canvas;

namespace {

std::int32_t Held(std::int64_t v) {
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                            std::numeric_limits<std::int32_t>::max()));
}

}  // namespace

PixelArea ctlDrawing::RuboutEntity(std::int32_t id, KeptPixels* keep) {
  QImage& buffer = displayArea_->buffer();
  AreaDevice device(buffer, {0, 0, buffer.width(), buffer.height()}, *displayArea_->hDC(), keep);
  if (keep != nullptr) keep->Start(buffer);
  RedrawEntity(id, true, &device);
  return device.Reached();
}

PixelArea ctlDrawing::RuboutThrough(const std::function<void(gdi::HDC)>& rubout) {
  // Only the grid's mend asks where: without it the rubout goes straight on (in bands).
  if (!(s_.blnDisplaySheetBorder || s_.blnShowGrid)) {
    rubout(displayArea_->hDC());
    return {};
  }
  QImage& buffer = displayArea_->buffer();
  const PixelArea whole{0, 0, buffer.width(), buffer.height()};
  if (displayArea_->hDC()->getMapMode() != gdi::MM_TEXT) {
    rubout(displayArea_->hDC());
    return whole;
  }
  AreaDevice device(buffer, whole, *displayArea_->hDC());
  rubout(&device);
  return device.Reached();
}

// A rubout draws in the background colour, grid or no grid.
void ctlDrawing::MendGridUnder(const PixelArea& rubbed) {
  if (paintHeld_ > 0 || rubbed.Empty() || !(s_.blnDisplaySheetBorder || s_.blnShowGrid)) return;
  QImage& buffer = displayArea_->buffer();
  const PixelArea area = rubbed.Cut(buffer.width(), buffer.height());
  if (!area.Empty()) PaintGridAndBorder(&area);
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
  if (!lists_.objMainList || !AreaWise()) {
    kept_.Forget();
    return false;
  }
  QImage& buffer = displayArea_->buffer();
  KeptDrawing* kept = kept_.Push(id);
  if (kept == nullptr) return false;
  AreaDevice device(buffer, {0, 0, buffer.width(), buffer.height()}, *displayArea_->hDC(), &kept->pixels);
  kept->pixels.Start(buffer);
  RedrawEntity(id, false, &device);
  kept->pixels.Seal();
  kept->view = ViewKey();
  kept_.Sealed();
  return true;
}

bool ctlDrawing::PutBackUnder(std::int32_t id) {
  QImage& buffer = displayArea_->buffer();
  KeptDrawing* top = kept_.Top();
  const bool same = id != 0 && top != nullptr && top->id == id && top->pixels.Started() && top->view == ViewKey() &&
                    AreaWise() && top->pixels.Unchanged(buffer);
  if (!same) {
    kept_.Forget();
    return false;
  }
  top->pixels.Restore(buffer);
  kept_.Pop();
  return true;
}

std::int32_t ctlDrawing::KeptOnTop() {
  const KeptDrawing* top = kept_.Top();
  return top != nullptr && lists_.objMainList && top->view == ViewKey() && AreaWise() ? top->id : 0;
}

// The repaint drew the entity in its place, last; the picture without it is mended over
// what it covers, and it is drawn again, kept, so that taking it off stays a put-back. The
// picture must come out as the repaint left it (not so for an entity on a hidden layer):
// otherwise the repaint's pixels go back and nothing is kept.
void ctlDrawing::KeepAgain(std::int32_t id) {
  kept_.Forget();
  if (id == 0 || !AreaWise()) return;
  KeptPixels painted;
  const PixelArea rubbed = RuboutEntity(id, &painted);
  painted.Seal();
  QImage& buffer = displayArea_->buffer();
  if (RepairMainListIn(rubbed, id)) {
    kept_.Recorded(id);
    if (!DrawEntityKept(id)) RedrawEntity(id, false);
  }
  if (!painted.AsBefore(buffer)) {
    painted.Restore(buffer);
    kept_.Forget();
  }
}

// The list tags the records that follow with the entity: the kept drawings note whose
// records come.
void ctlDrawing::SetListEntity(IDisplayList* list, std::int32_t id, std::int16_t layer) {
  Check(list->SetEntityID(id, layer));
  if (list == lists_.objMainList.get()) {
    kept_.Recorded(id, listed_.Has(id));
    listed_.Note(id);
  }
}

void ctlDrawing::SetListPen(IDisplayList* list, const ListPen& pen) {
  Check(list->SetColor(pen.intColour));
  SetListEntity(list, pen.lngEntID, pen.intLayer);
}

bool ctlDrawing::RepairMainListIn(const PixelArea& rubbed, std::int32_t except) {
  if (!AreaWise()) return false;
  RedrawReaching(rubbed, nullptr, except);
  return true;
}

void ctlDrawing::RedrawReaching(const PixelArea& wanted, const std::vector<std::int32_t>* among,
                                std::int32_t except) {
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
    if (except != 0) {
      std::vector<std::int32_t> found = SelectedIds();
      found.erase(std::remove(found.begin(), found.end(), except), found.end());
      SetSelectionSet(found);
    }
    // The grid and border, the solids and pictures under the entities, as a repaint lays them.
    if (s_.blnDisplaySheetBorder || s_.blnShowGrid) PaintGridAndBorder(&area);
    PaintSolidsAndImages(&area);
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
