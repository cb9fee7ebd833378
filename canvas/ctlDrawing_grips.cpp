// ctlDrawing: the grip store, the grips shown for the selection in the grip list, and the
// grip hover on each move.
#include <algorithm>
#include <cmath>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "model/clsGrip.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {
// Registers the grips of entities in a store, shows those of the selected entities through a
// display list of their own, and recolours them as the cursor moves. AddGrip fills
// marks_.colEntityGrips, and DrawGrips copies the selected entities' records from it into
// marks_.colDrawnGrips and lists_.objGripList. RuboutGrips, RedrawGrip and GripHover then work
// from the drawn grips, whose lngDrawnID ties each object to its entry in the grip list. Code that
// reads or changes the store settles the filing thread first.
constexpr const char* kObject = "ctlDrawing";
}  // namespace

// Every entity's grips come this way in a big redraw: the trap and the hand-off inlined.
[[gnu::flatten]] void ctlDrawing::AddGrip(std::int32_t lngEntID, std::int32_t lngGripID, double dblX, double dblY,
                                          std::int32_t intType, std::int16_t intColour, bool blnSelectable) {
  platform::TrapVoid(kObject, "AddGrip", [&] {
    // GripHover dereferences this list without a test, so it is made here as soon as a first grip
    // is registered, before anything is drawn.
    if (!marks_.colDrawnGrips) marks_.colDrawnGrips = std::make_shared<GripList>();
    // While a filer is at work the store belongs to its thread, so the grip is handed over and the
    // store is not touched here.
    if (marks_.aside) return marks_.aside->Grip(lngEntID, lngGripID, dblX, dblY, intType, intColour, blnSelectable);
    marks_.colEntityGrips.Add(GripRecord{lngEntID, lngGripID, dblX, dblY, intType, intColour, blnSelectable});
  });
}

// Every grip about GripThick pixels wide, whatever its pen.
std::vector<std::int32_t> ctlDrawing::GripWidths() const {
  // Dividing by the zoom cancels it out on screen: a thickness of 8 at 4 pixels per unit is 2 real
  // units, which show as 8 pixels again. The widths therefore have to be worked out afresh after a
  // zoom.
  const std::int32_t w = GetListValueFromReal(s_.intGripThick / v_.display.pixelsPerUnit);
  return std::vector<std::int32_t>(20, w);
}

void ctlDrawing::DrawGrips() {
  platform::TrapVoid(kObject, "DrawGrips", [&] {
    // Grips still waiting in the filer would be missing from the selection's grips, and the store
    // could change while it is read.
    SettleMarks();
    if (s_.blnSurpressGrips || marks_.colEntityGrips.empty()) return;
    marks_.colDrawnGrips = std::make_shared<GripList>();
    if (!lists_.objGripList) platform::Raise(platform::ErrNo::ObjectNotSet);
    lists_.objGripList->Clear();
    const std::vector<std::int32_t> selected = SelectedIds();
    // The limit counts selected entities, not grips, and a negative setting counts as 0. With a
    // limit of 50, 50 entities show their grips and 51 show none. The old grips are already
    // cleared from both lists by then, so none of them linger.
    if (selected.size() > static_cast<std::size_t>(std::max<std::int16_t>(s_.intMaxNoGrips, 0))) return;
    // The selected entities' grips by the store's index, in registration order.
    std::vector<std::int32_t> marked = selected;
    std::sort(marked.begin(), marked.end());
    const std::int32_t size = GetListValueFromReal(s_.intGripSize / v_.display.pixelsPerUnit);
    std::int32_t n = 1;
    for (const GripRecord& stored : marks_.colEntityGrips.Of(marked)) {
      // A grip beyond the lists' reach (an entity opened from a file) has no place to be shown.
      if (!Drawable(stored.dblX, stored.dblY)) continue;
      auto grip = std::make_shared<clsGrip>(stored);
      // Numbers run from 1 over the grips really shown, and a skipped one uses none up. The number
      // thus equals the grip's one-based place in colDrawnGrips.
      grip->lngDrawnID = n;
      grip->DrawMe(lists_.objGripList.get(), GetListValueFromReal(grip->dblX), GetListValueFromReal(grip->dblY),
                   size, grip->intColour);
      marks_.colDrawnGrips->Add(grip);
      ++n;
    }
    std::vector<std::int32_t> widths = GripWidths();
    std::uint8_t layers[1] = {1};
    const auto& o = v_.origin;
    lists_.objGripList->LayerRedrawWidth(displayArea_->hDCValue(), RedrawRect(), o.orgX, o.orgY, o.div, layers, 1,
                                         widths.data(), static_cast<std::int32_t>(widths.size()));
    ShowArea();
  });
}

// Hashes the ids of the drawn grips so that one call redraws them all, then empties the lists and
// mends the grid and main list underneath. It works from colDrawnGrips alone, so the store keeps
// its grips and DrawGrips can show them again.
void ctlDrawing::RuboutGrips() {
  platform::TrapVoid(kObject, "RuboutGrips", [&] {
    if (!marks_.colDrawnGrips || marks_.colDrawnGrips->Count() == 0) return;
    IDisplayList* list = lists_.objGripList.get();
    if (list == nullptr) platform::Raise(platform::ErrNo::ObjectNotSet);
    for (const auto& grip : *marks_.colDrawnGrips) list->AddEntityHash(grip->lngDrawnID);
    std::vector<std::int32_t> widths = GripWidths();
    const auto& o = v_.origin;
    const PixelArea rubbed = RuboutThrough([&](gdi::HDC dc) {
      list->HashRedrawWidth(reinterpret_cast<std::intptr_t>(dc), RedrawRect(), o.orgX, o.orgY, o.div,
                            com::VARIANT_TRUE, widths.data(), static_cast<std::int32_t>(widths.size()));
    });
    // DrawGrips numbers from 1 again, so ids left in the hash would name grips of the next batch.
    list->ClearEntityHash();
    list->Clear();
    marks_.colDrawnGrips = std::make_shared<GripList>();
    if (lists_.objMainList) {
      MendGridUnder(rubbed);
      RepairMainList();
    }
    ShowArea();
  });
}

// The order matters: settling first keeps a waiting grip of this entity from being filed after the
// removal. Rubbing out empties the drawn list too, so nothing stale remains when DrawGrips returns
// early on an empty store.
void ctlDrawing::DeleteGripsForEntity(std::int32_t lngEntID) {
  platform::TrapVoid(kObject, "DeleteGripsForEntity", [&] {
    SettleMarks();
    RuboutGrips();
    marks_.colEntityGrips.RemoveEntity(lngEntID);
    DrawGrips();
  });
}

// Unselectable grips are included with their flag, because GripHover uses the index of a spot as
// the index of the drawn grip.
std::vector<GripSpot> ctlDrawing::DrawnGripSpots() const {
  std::vector<GripSpot> spots;
  if (marks_.colDrawnGrips)
    for (const auto& grip : *marks_.colDrawnGrips) spots.push_back({grip->dblX, grip->dblY, grip->blnSelectable});
  return spots;
}

void ctlDrawing::RedrawGrip(clsGrip& grip, std::int16_t pen, std::vector<std::int32_t>& widths) {
  IDisplayList* list = lists_.objGripList.get();
  if (list == nullptr) platform::Raise(platform::ErrNo::ObjectNotSet);
  const auto& o = v_.origin;
  const auto n = static_cast<std::int32_t>(widths.size());
  // This redraw needs the entry as it was last shown, so it comes before the erase; the second one
  // shows the entry recorded with the new pen.
  list->EntityRedrawWidth(grip.lngDrawnID, displayArea_->hDCValue(), RedrawRect(), o.orgX, o.orgY, o.div,
                          com::VARIANT_TRUE, widths.data(), n);
  list->EraseEntity(grip.lngDrawnID);
  grip.DrawMe(list, GetListValueFromReal(grip.dblX), GetListValueFromReal(grip.dblY),
              GetListValueFromReal(s_.intGripSize / v_.display.pixelsPerUnit), pen);
  list->EntityRedrawWidth(grip.lngDrawnID, displayArea_->hDCValue(), RedrawRect(), o.orgX, o.orgY, o.div,
                          com::VARIANT_FALSE, widths.data(), n);
}

// Collects the highlighted grips and those near the cursor, drops the ones found in both, then
// recolours the rest. With 3 and 4 highlighted and 4 and 5 near, 3 gets its own colour back, 5 is
// highlighted and 4 is not redrawn.
void ctlDrawing::GripHover(double RealX, double RealY) {
  std::vector<std::int32_t> widths = GripWidths();
  const GripList& drawn = *marks_.colDrawnGrips;
  std::vector<std::shared_ptr<clsGrip>> restore, near;
  for (const auto& grip : drawn)
    if (grip->blnSelectable && grip->intDrawnColour != grip->intColour) restore.push_back(grip);
  // The reach is one and a half grip sizes in real units: size 8 at 4 pixels per unit gives 3.
  const double reach = 1.5 * s_.intGripSize / v_.display.pixelsPerUnit;
  for (std::size_t i : NearestGrips(DrawnGripSpots(), RealX, RealY, reach)) near.push_back(drawn.Item(long(i) + 1));
  // A highlighted grip that stays under the cursor is left as it is.
  for (std::size_t k = near.size(); k-- > 0;) {
    // Both loops run backwards so that an erase does not shift the entries still to be visited.
    for (std::size_t r = restore.size(); r-- > 0;) {
      if (restore[r]->lngDrawnID == near[k]->lngDrawnID) {
        restore.erase(restore.begin() + long(r));
        near.erase(near.begin() + long(k));
        // After the erase, near[k] is another grip or past the end, so the inner loop must stop
        // here.
        break;
      }
    }
  }
  for (const auto& grip : restore) RedrawGrip(*grip, grip->intColour, widths);
  for (const auto& grip : near) RedrawGrip(*grip, s_.intGripHilightPen, widths);
}
