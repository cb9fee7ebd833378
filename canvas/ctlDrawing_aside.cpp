// The display set aside by a rebuild that empties the drawing, and taken back by the Undo
// that brings its entities back: their records, snaps, grips and extents as they were, which
// spares recording every entity again.
#include <utility>

#include "canvas/ctlDrawing.h"
#include "canvas/ctlDrawingDraw.h"
#include "canvas/displayAside.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {

constexpr const char* kObject = "ctlDrawing";

// The settings an arc's chords were recorded with, the budget apart (it goes with its display).
bool SameChords(const ArcChordSettings& a, const ArcChordSettings& b) {
  for (int i = 0; i < 5; ++i)
    if (a.styleSegLen[i] != b.styleSegLen[i]) return false;
  return a.viewRes == b.viewRes && a.drgScale == b.drgScale && a.listScale == b.listScale;
}

}  // namespace

// A display whose budget stopped it, or some of whose marks could not be filed, is not
// whole; pictures are read again from their files.
bool ctlDrawing::KeepsAside() const {
  return lists_.objMainList && listed_.Count() > 0 && listed_.Ordered() && !target_.budget.Reached() &&
         target_.colImages.empty() && marks_.asideUntold.empty() && marks_.asideFailed.empty() &&
         marks_.colSnapGroups.has_value();
}

std::unique_ptr<DisplayAside> ctlDrawing::TakeAside() {
  auto aside = std::make_unique<DisplayAside>();
  aside->chords = ChordSettings();
  aside->main = std::move(lists_.objMainList);
  aside->listed = std::exchange(listed_, ListedIds{});
  aside->extentMinX = v_.dblExtentMinX;
  aside->extentMaxX = v_.dblExtentMaxX;
  aside->extentMinY = v_.dblExtentMinY;
  aside->extentMaxY = v_.dblExtentMaxY;
  aside->entityGrips = std::exchange(marks_.colEntityGrips, GripStore{});
  aside->snaps = std::exchange(marks_.colSnapGroups, std::nullopt);
  aside->solids = std::exchange(target_.colSolids, {});
  aside->budget = target_.budget;
  return aside;
}

bool ctlDrawing::TakeDisplayBack(const std::vector<std::int32_t>& shown, std::vector<Extents>& entityExtents) {
  std::unique_ptr<DisplayAside> aside = std::move(aside_);
  if (!aside || !aside->listed.InOrder(shown) || aside->entityExtents.size() != shown.size() ||
      !SameChords(aside->chords, ChordSettings()))
    return false;
  bool taken = false;
  platform::TrapVoid(kObject, "TakeDisplayBack", [&] {
    // The selection it went aside with is dropped, as a rebuild drops it.
    IDisplayList& main = *aside->main.get();
    Check(main.HiliteHash(com::VARIANT_FALSE));
    Check(main.ClearEntityHash());
    ResetDisplay(false);  // what a rebuild resets besides the display
    lists_.objMainList = std::move(aside->main);
    listed_ = std::move(aside->listed);
    v_.dblExtentMinX = aside->extentMinX;
    v_.dblExtentMaxX = aside->extentMaxX;
    v_.dblExtentMinY = aside->extentMinY;
    v_.dblExtentMaxY = aside->extentMaxY;
    marks_.colEntityGrips = std::move(aside->entityGrips);
    marks_.colSnapGroups = std::move(aside->snaps);
    target_.colSolids = std::move(aside->solids);
    target_.budget = aside->budget;
    recordedSinceRepaint_ = true;
    entityExtents = std::move(aside->entityExtents);
    taken = true;
  });
  return taken;
}
