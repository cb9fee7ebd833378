// The way Delete shows what it took out: a few entities, or less than half the drawing, are
// rubbed out of the display; most of the drawing is shown by one rebuild from what stays.
#include "engine/events/editEvents.h"
#include "engineFixture.h"
#include "model/clsJobData.h"
#include "model/modDrawing.h"
#include "model/entityTypes.h"
#include "tests/canvas/canvasAccess.h"
#include "tests/support/entities.h"

namespace enginetest {
namespace {

class DeleteWay : public EngineWindow {};

TEST_F(DeleteWay, TheDeleteTakesTheWayItsRuleGives) {
  const struct {
    size_t deleted;  // of 600 lines
    bool rebuilds;
  } cases[] = {{1, false}, {64, false}, {100, false}, {200, false}, {250, false}, {300, true}, {599, true}, {600, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.deleted) + " of 600");
    modDrawing::blnDrawingChanged = false;
    W().Menu("mnuNew")->trigger();
    clsJobData& doc = *modDrawing::objJobData;
    auto ids = std::make_shared<EntityIdCollection>();
    for (int i = 0; i < 600; ++i) {
      const EntityRef e = testsupport::MakeEntity(entLine, {0.1 * i, 0, 0.1 * i, 10});
      doc.colDrgEntitys.Add(e, e->Key());
      e->DrawMeDrawing(Canvas(), 0, 0, 1);
      if (size_t(i) < c.deleted) ids->Add(e->lngDrawnID);
    }
    Canvas().ClearSelection();
    Canvas().AddGroupToSelection(ids);
    const canvas::DisplayListRef before = ctlDrawingTestAccess::Lists(Canvas()).objMainList;  // kept alive
    EntityIds selected = Canvas().GetSelection();
    modMainEvents::picDrawing_DeletePressed(selected);
    EXPECT_TRUE(testsupport::Messages().empty());
    EXPECT_EQ(long(600 - c.deleted), doc.colDrgEntitys.Count());
    // A rebuild makes the display list anew; rubbing out keeps it.
    EXPECT_EQ(c.rebuilds, ctlDrawingTestAccess::Lists(Canvas()).objMainList.get() != before.get());
  }
}

}  // namespace
}  // namespace enginetest
