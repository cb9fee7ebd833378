// The check that refuses an undo step which does not fit the document, in both of its ways:
// ids looked up one by one for a few records, one pass over the drawing for a step that is
// not few. Both must refuse and pass the same steps.
#include <string>
#include <vector>

#include "commands/modMenuCommands.h"
#include "engine/redrawScope.h"
#include "tests/commands/commandsFixture.h"

namespace commandstest {
namespace {

class UndoStepCheck : public CommandsWindow {
 protected:
  static EntityRef Line(double y) {
    Button("Line");
    Click(10, y);
    Click(50, y);
    Key(Qt::Key_Escape);
    return LastEntity();
  }
  void TearDown() override {
    redrawScope::Force(redrawScope::Way::Rule);
    CommandsWindow::TearDown();
  }
};

TEST_F(UndoStepCheck, BothWaysRefuseAndPassTheSameSteps) {
  struct Case {
    const char* name;
    int32_t id;  // 0: the first line's id
    int8_t status;
    bool fits;
  };
  const std::vector<Case> cases = {
      {"a changed entity that is in the drawing", 0, undoChanged, true},
      {"a changed entity that is gone", 999, undoChanged, false},
      {"a changed entity above every id", 2000000000, undoChanged, false},
      {"a deleted entity whose id is in use", 0, undoDeleted, false},
      {"a deleted entity whose id is free", 999, undoDeleted, true},
      {"a deleted entity above every id", 2000000000, undoDeleted, true},
  };
  for (const redrawScope::Way way : {redrawScope::Way::OneByOne, redrawScope::Way::Rebuild})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (way == redrawScope::Way::Rebuild ? ", rebuilt" : ", one by one"));
      modDrawing::blnDrawingChanged = false;
      modDrawing::NewDrawing();
      const EntityRef a = Line(10);
      const EntityRef b = Line(30);
      EntityRef record = clsDrgEntity::NewStandIn(c.id == 0 ? a->lngDrawnID : c.id);
      record->intUndoStatus = c.status;
      Doc().colUndoEntitys.Item(2).Add(std::move(record));
      testsupport::ClearMessages();
      redrawScope::Force(way);
      W().Menu("mnuUndo")->trigger();
      redrawScope::Force(redrawScope::Way::Rule);
      if (c.fits) {
        EXPECT_TRUE(testsupport::Messages().empty());
        EXPECT_EQ(1, Doc().colUndoEntitys.Count());
        EXPECT_EQ(1, Doc().colRedoEntitys.Count());
        EXPECT_FALSE(Doc().colDrgEntitys.Exists(b->Key()));
      } else {
        EXPECT_EQ(1u, testsupport::Messages().size());
        EXPECT_EQ((std::vector<int32_t>{a->lngDrawnID, b->lngDrawnID}), Ids());
        EXPECT_EQ(2, Doc().colUndoEntitys.Count());
        EXPECT_EQ(0, Doc().colRedoEntitys.Count());
      }
    }
}

}  // namespace
}  // namespace commandstest
