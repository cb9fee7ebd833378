#include "engine/redrawScope.h"

#include "canvas/ctlDrawing.h"
#include "engine/mainControls.h"

namespace redrawScope {
namespace {

// Steps of at most this many entities, in a drawing at least kFewFactor times larger, are
// drawn one by one.
constexpr long kFewRecords = 64;
constexpr long kFewFactor = 8;

Way forced = Way::Rule;
bool deferred = false;
int holding = 0;  // OneRepaints open and active

}  // namespace

bool FewChanges(long changed, long drawing) {
  if (forced != Way::Rule) return forced == Way::OneByOne;
  return changed <= kFewRecords && changed * kFewFactor <= drawing;
}

bool RemovalRebuilds(long removed, long drawing) {
  if (forced != Way::Rule) return forced == Way::Rebuild;
  return !FewChanges(removed, drawing) && 2 * removed >= drawing;
}

void Force(Way way) { forced = way; }

bool Deferred() { return deferred; }

Rebuild::Rebuild(long changed, long drawing) : outer_(deferred) {
  // The rebuild goes through the main window; without one the set is drawn one by one.
  active_ = !FewChanges(changed, drawing) && mainControls::Available() && mainControls::Get().window != nullptr;
  if (active_) deferred = true;
}

Rebuild::~Rebuild() {
  if (!active_) return;
  deferred = outer_;
  if (outer_) return;
  try {
    mainControls::Get().window->RedrawAll();  // traps and reports its own failures
  } catch (...) {
  }
}

OneRepaint::OneRepaint(long changed, long drawing) {
  active_ = !FewChanges(changed, drawing) && mainControls::Available() && mainControls::Get().picDrawing != nullptr;
  if (!active_) return;
  mainControls::Get().picDrawing->HoldPainting(true);
  ++holding;
}

bool OneRepaint::Holding() { return holding > 0; }

OneRepaint::~OneRepaint() {
  if (!active_) return;
  --holding;
  try {
    mainControls::Get().picDrawing->HoldPainting(false);  // the repaint traps its own failures
  } catch (...) {
  }
}

}  // namespace redrawScope
