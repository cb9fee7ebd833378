#include "engine/events/editEvents.h"

#include <algorithm>
#include <string>
#include <vector>

#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "engine/commandStart.h"
#include "engine/events/entityEdits.h"
#include "engine/redrawScope.h"
#include "model/takeEntities.h"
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

}  // namespace

void picDrawing_DeletePressed(EntityIds& colEntities) {
  if (!colEntities || colEntities->Count() == 0) {
    dialogs::Beep();
    return;
  }
  modDrawing::EndBeforeOutsideEdit();
  SkippingSteps step;
  const int32_t last = modDrawing::lngNextDrawnID;
  std::vector<bool> deleted(last > 0 ? static_cast<size_t>(last) + 1 : 1, false);
  for (const int32_t id : *colEntities)
    step([&] {
      if (id < 1 || id > last) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
      deleted[static_cast<size_t>(id)] = true;
    });
  auto flagged = [&](int32_t id) { return id >= 1 && id <= last && deleted[static_cast<size_t>(id)]; };

  // The document first: the undo step is opened only once an entity is known to go, so a
  // selection of ids the drawing does not hold leaves the log (and Redo) as it was.
  long removed = 0, drawing = 0;
  std::vector<EntityRef> gone;
  step([&] {
    clsJobData& job = entityEdits::Document();
    drawing = job.colDrgEntitys.Count();
    gone = model::TakeEntities(job.colDrgEntitys, flagged);
    if (gone.empty()) return;
    job.StartNewUndoCollection();
    modDrawing::blnDrawingChanged = true;
    removed = static_cast<long>(gone.size());
  });
  // Most of the drawing gone: the display is rebuilt from what stays (which drops the
  // selection and tells it), else the selection is rubbed out.
  step([&] {
    const mainControls::Controls& c = mainControls::Get();
    if (removed == drawing && removed > 0 && c.window != nullptr)
      c.window->RedrawAllEmptied(gone);
    else if (redrawScope::RemovalRebuilds(removed, drawing) && c.window != nullptr)
      c.window->RedrawAll();
    else
      c.picDrawing->EraseSelection();
  });
  // Out of the document, an entity nothing else holds is its own record; the records are
  // made once the drawing is shown (the step is open, the document as it will stay).
  step([&] {
    if (removed > 0) entityEdits::Document().AddDeletedEntities(gone, false);
  });
  step([] { mainControls::Get().window->ResetExtents(); });
  step.Report("picDrawing_DeletePressed");
}

void picDrawing_DblClick(EntityIds& colEntities) {
  platform::TrapVoid("modMainEvents", "picDrawing_DblClick", [&] {
    if (!colEntities || colEntities->Count() != 1) return;
    const EntityRef e = entityEdits::Find(colEntities->Item(1));
    if (!e || e->intEntityType != entText) {
      dialogs::Beep();
      return;
    }
    modDrawing::EndBeforeOutsideEdit();
    const mainControls::Controls& c = mainControls::Get();
    c.ctlTextBar->setVisible(false);
    c.picDrawing->ClearSelection();
    // The dialog edits a copy: a cancelled dialog, or the same text confirmed, changes
    // nothing and opens no undo step.
    clsDrgEntity edited = clsDrgEntity::Scratch();
    edited.CopyFrom(*e);
    if (!edited.SetProperties(*c.picDrawing)) return;
    entityEdits::ChangeAndRedraw(e, [&](clsDrgEntity& entity) { entity.strText = edited.strText; }, false,
                                 "modMainEvents", "picDrawing_DblClick");
  });
}

}  // namespace modMainEvents
