/*
 * Deletes entities by turning the given ids into a table of flags, then splitting the document's
 * collection in one pass: flagged entities go to undo, the rest to a new collection that takes the
 * old one's place. The stages run through one step object that catches their failures, so the
 * canvas and the extents are still refreshed after a failed stage.
 */
#include "app/modMainEvents.h"

#include <string>
#include <vector>

#include "app/frmMain.h"
#include "app/modDrawingCommands.h"
#include "app/modMain.h"
#include "canvas/ctlDrawing.h"
#include "model/clsJobData.h"
#include "model/modDrawing.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace modMainEvents {
namespace {

// Runs the steps of a handler whose failing steps are skipped: each step runs, and the last
// failure is kept for the one message at the end.
class SkippingSteps {
 public:
  template <class F>
  void operator()(F&& step) {
    try {
      step();
    } catch (const std::exception& e) {
      last_ = platform::DescriptionOf(e);
      failed_ = true;
    }
  }
  void Report(const char* procedure) const {
    if (failed_)
      dialogs::MsgBox(std::string("modMainEvents:") + procedure + ": " + last_, dialogs::OkOnly);
  }

 private:
  bool failed_ = false;
  std::string last_;
};

// With no document open this raises, so the step that asked for it ends there and the failure
// reaches the final message.
clsJobData& Document() {
  if (!modMain::objJobData) platform::Raise(platform::ErrNo::ObjectNotSet);
  return *modMain::objJobData;
}

}  // namespace

void picDrawing_DeletePressed(EntityIds& colEntities) {
  if (!colEntities || colEntities->Count() == 0) {
    dialogs::Beep();
    return;
  }
  SkippingSteps step;
  const int32_t last = modDrawing::lngNextDrawnID;
  // Indexed directly by id, with slot 0 unused: a last id of 5 gives six flags, 0 to 5.
  std::vector<bool> deleted(last > 0 ? static_cast<size_t>(last) + 1 : 1, false);
  for (const int32_t id : *colEntities)
    step([&] {
      if (id < 1 || id > last) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
      deleted[static_cast<size_t>(id)] = true;
    });
  // The range is tested before the table is read, so an entity with an id outside it counts as not
  // flagged and is kept.
  auto flagged = [&](int32_t id) { return id >= 1 && id <= last && deleted[static_cast<size_t>(id)]; };

  EntityCollection kept;
  step([&] { Document().StartNewUndoCollection(); });
  step([&] {
    clsJobData& job = Document();
    kept.Reserve(job.colDrgEntitys.Count());
    for (const EntityRef& e : job.colDrgEntitys) {
      if (flagged(e->lngDrawnID))
        step([&] { job.AddUndoEntity(*e, 2); });
      else
        step([&] { kept.Add(e, EntityKey(e->lngDrawnID)); });
    }
    // Equal counts mean nothing was flagged, and the drawing is then not marked as changed.
    if (kept.Count() < job.colDrgEntitys.Count()) {
      modDrawing::blnDrawingChanged = true;
      job.colDrgEntitys = std::move(kept);
    }
  });
  step([] { frmMain::instance().picDrawing->EraseSelection(); });
  step([] { modDrawing::ResetExtents(); });
  step.Report("picDrawing_DeletePressed");
}

}  // namespace modMainEvents
