// ctlDrawing: the snap store, the snap search on each move, the shown snap and its pause
// timer.
#include <QTimer>
#include <cmath>
#include <optional>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "canvas/snapChoice.h"
#include "kernel/planeGeometry.h"
#include "model/clsSnap.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {
// Stores snap points by entity and picks the one to mark for a cursor position. Snaps go into
// groups in marks_.colSnapGroups, made on first use, with group 0 as the general one. SnapSearch
// chooses among stored snaps, a point from the host and a grid point, keeps the winner in
// marks_.objShownSnap, draws it and starts the pause timer, which then reports it to the host.
// Members that read or delete stored snaps call SettleMarks first, and a delete rubs out the shown
// marker before it changes the store.
constexpr const char* kObject = "ctlDrawing";
constexpr std::int32_t kGeneral = 0;
}  // namespace

// The store is made before marks_.aside is looked at, so it exists even while snaps are handed
// over there instead of being stored. Otherwise the flag picks the group: a snap of entity 12 is
// filed under 12 when it is true and under 0 when it is false, with the entity id passed along
// both times.
template <class Caption>
void ctlDrawing::AddSnapTo(std::int32_t lngEntID, std::int32_t lngSnapID, double dblX, double dblY,
                           std::int32_t intType, Caption caption, bool blnAddToEntityGroup) {
  platform::TrapVoid(kObject, "AddSnap", [&] {
    if (!marks_.colSnapGroups) ResetSnapStore();
    if (marks_.aside)
      return marks_.aside->Snap(lngEntID, lngSnapID, dblX, dblY, intType, caption, blnAddToEntityGroup);
    marks_.colSnapGroups->Add(blnAddToEntityGroup ? lngEntID : kGeneral, lngEntID, lngSnapID, dblX, dblY, intType,
                              std::string_view(caption));
  });
}

// Drops the shown snap without drawing over its marker, unlike RuboutSnaps.
void ctlDrawing::ResetSnapStore() {
  marks_.colSnapGroups.emplace();
  marks_.colSnapGroups->MakeGroup(kGeneral);
  marks_.objShownSnap.reset();
}

void ctlDrawing::AddSnap(std::int32_t lngEntID, std::int32_t lngSnapID, double dblX, double dblY,
                         std::int32_t intType, const std::string& strCaption, bool blnAddToEntityGroup) {
  AddSnapTo(lngEntID, lngSnapID, dblX, dblY, intType, strCaption, blnAddToEntityGroup);
}

void ctlDrawing::AddSnap(std::int32_t lngEntID, std::int32_t lngSnapID, double dblX, double dblY,
                         std::int32_t intType, const char* strCaption, bool blnAddToEntityGroup) {
  AddSnapTo(lngEntID, lngSnapID, dblX, dblY, intType, strCaption, blnAddToEntityGroup);
}

// Every entity's snaps come this way in a big redraw: the trap and the hand-off inlined.
[[gnu::flatten]] void ctlDrawing::AddSnap(std::int32_t lngEntID, std::int32_t lngSnapID, double dblX, double dblY,
                                          std::int32_t intType, LiteralCaption caption, bool blnAddToEntityGroup) {
  AddSnapTo(lngEntID, lngSnapID, dblX, dblY, intType, caption, blnAddToEntityGroup);
}

void ctlDrawing::DeleteSnapsForEntity(std::int32_t lngEntID) {
  platform::TrapVoid(kObject, "DeleteSnapsForEntity", [&] {
    SettleMarks();
    if (!marks_.colSnapGroups) return;
    RuboutSnaps();
    SnapStore& groups = *marks_.colSnapGroups;
    // Snaps of one entity can lie in its own group and, if added without blnAddToEntityGroup, in
    // the general group, so both are cleared.
    groups.Empty(lngEntID);
    groups.RemoveFromGeneral(lngEntID);
  });
}

void ctlDrawing::DeleteAllSnaps() {
  platform::TrapVoid(kObject, "DeleteAllSnaps", [&] {
    SettleMarks();
    if (!marks_.colSnapGroups) return;
    RuboutSnaps();
    // No store is left at all; the next AddSnap makes one again with its general group.
    marks_.colSnapGroups.reset();
  });
}

std::shared_ptr<SnapGroup> ctlDrawing::GetSnapsForEntity(std::int32_t lngEntID) {
  return platform::Trap(kObject, "GetSnapsForEntity", std::make_shared<SnapGroup>(), [&] {
    SettleMarks();
    if (marks_.colSnapGroups) return marks_.colSnapGroups->Copy(lngEntID);
    return std::make_shared<SnapGroup>();
  });
}

void ctlDrawing::RuboutSnaps() {
  platform::TrapVoid(kObject, "RuboutSnaps", [&] {
    tmrPauseOver_->stop();
    if (!marks_.objShownSnap) return;
    // The second drawing must come before the reset, as DrawShownSnap takes the position from
    // objShownSnap and does nothing without it.
    DrawShownSnap();
    marks_.objShownSnap.reset();
    ShowArea();
  });
}

void ctlDrawing::DrawShownSnap() {
  if (!marks_.objShownSnap) return;
  float x = 0, y = 0;
  // The pixel position is worked out anew from world coordinates, so it meets the earlier marker
  // only while the view is unchanged.
  GetCursorValuesFromReal(marks_.objShownSnap->dblX, marks_.objShownSnap->dblY, x, y);
  marks_.objShownSnap->DrawMe(displayArea_->hDC(), x, y, s_.blnShowSnapCaption);
}

// Does not clear objShownSnap itself: a snap still held from an earlier search keeps the grid from
// being tried and is drawn again if no new candidate replaces it.
void ctlDrawing::SnapSearch(float x, float y) {
  SettleMarks();
  SnapRef candidate;
  std::optional<SnapRecord> stored;  // the registered snap the candidate copies
  double best = 0;
  if (marks_.colSnapGroups && marks_.colSnapGroups->GroupCount() > 0) {
    double RealX = 0, RealY = 0;
    GetRealValuesFromCursor(x, y, RealX, RealY);
    const double ppu = v_.display.pixelsPerUnit;
    // Half the side of the search box, in world units. With a snap size of 10 and 20 pixels per
    // unit it is 1.5 units, while the limit for showing a snap, below, is 0.75 units or 15 pixels.
    const double s = 3.0 * s_.intSnapSize / ppu;
    // A search that fails leaves the general group alone to look at: the move goes on.
    EntityIds ids = std::make_shared<EntityIdCollection>();
    try {
      for (std::int32_t id : FindIds(RealX - s, RealY - s, RealX + s, RealY + s, false)) ids->Add(id);
    } catch (const std::exception&) {
      // A new collection, so ids gathered before the failure are dropped too.
      ids = std::make_shared<EntityIdCollection>();
    }
    // Id 0 is the general group, which is searched wherever the cursor is.
    ids->Add(0);
    const double shown = 1.5 * s_.intSnapSize / ppu;
    StoredSnap nearest = NearestStored(*marks_.colSnapGroups, *ids, RealX, RealY, shown);
    stored = nearest.snap;
    best = nearest.distance;
    if (stored) candidate = std::make_shared<clsSnap>(marks_.colSnapGroups->Make(*stored));
    if (s_.blnUseIntersectionSnap && events_ != nullptr) {
      bool found = false;
      std::int32_t type = 0;
      std::string caption;
      double ix = 0, iy = 0;
      // A host calculation that fails gives no candidate; the move goes on.
      try {
        events_->SnapCalc(RealX, RealY, ids, found, type, caption, ix, iy);
      } catch (const std::exception&) {
        found = false;
      }
      if (found && candidate) {
        // The host's point has to be strictly nearer than the stored candidate: against a stored
        // snap at 0.5 units, 0.3 wins and 0.5 loses.
        const double d = std::hypot(ix - RealX, iy - RealY);
        // A point the host could not compute is no candidate: the move goes on.
        if (std::isfinite(d) && d < best) {
          candidate = std::make_shared<clsSnap>();
          // Without this the pen would be written to a registered snap that is no longer the one
          // shown.
          stored.reset();
          candidate->dblX = ix;
          candidate->dblY = iy;
          candidate->intType = type;
          candidate->strCaption = caption;
          best = d;
        }
      }
    }
    if (candidate && best <= shown) {
      candidate->lngColour = s_.lngSnapColour;
      candidate->intWidth = s_.intSnapThick;
      candidate->intSize = s_.intSnapSize;
      // The registered snap keeps the marker's pen, as when the shown snap was the stored one.
      if (stored) marks_.colSnapGroups->SetPen(*stored, candidate->lngColour, candidate->intWidth, candidate->intSize);
      marks_.objShownSnap = candidate;
    }
  }
  if (!marks_.objShownSnap && s_.blnSnapToGrid) {
    double RealX = 0, RealY = 0;
    GetRealValuesFromCursor(x, y, RealX, RealY);
    auto snap = std::make_shared<clsSnap>();
    // Rounds to the nearest grid line: with a spacing of 0.5, 1.3 gives 2.6, then 3, then 1.5.
    snap->dblX = std::nearbyint(RealX / s_.dblSnapSpaceX) * s_.dblSnapSpaceX;
    snap->dblY = std::nearbyint(RealY / s_.dblSnapSpaceY) * s_.dblSnapSpaceY;
    snap->strCaption = "Grid";
    snap->lngColour = s_.lngGridSnapColour;
    snap->intWidth = s_.intGridSnapThick;
    snap->intSize = s_.intGridSnapSize;
    snap->intType = s_.lngGridSnapType;
    // A grid spacing of zero gives no point to snap to.
    if (std::isfinite(snap->dblX) && std::isfinite(snap->dblY)) marks_.objShownSnap = snap;
  }
  if (marks_.objShownSnap) {
    float px = 0, py = 0;
    GetCursorValuesFromReal(marks_.objShownSnap->dblX, marks_.objShownSnap->dblY, px, py);
    try {
      marks_.objShownSnap->DrawMe(displayArea_->hDC(), px, py, s_.blnShowSnapCaption);
    } catch (const std::exception&) {
      marks_.objShownSnap.reset();  // a marker that cannot be drawn is not shown
      return;
    }
    // Starting a running QTimer restarts it, so the pause counts from the latest search that drew
    // a marker.
    tmrPauseOver_->start();
  }
}

void ctlDrawing::tmrPauseOver_Timer() {
  platform::TrapVoid(kObject, "tmrPauseOver_Timer", [&] {
    if (!marks_.objShownSnap || events_ == nullptr) return;
    // This own reference keeps the snap alive if the host's handler rubs out or replaces the shown
    // one.
    SnapRef snap = marks_.objShownSnap;
    events_->SnapPausedOver(snap);
  });
}
