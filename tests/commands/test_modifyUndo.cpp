// One Undo after offset, fillet, chamfer or trim/extend puts the drawing back as it was:
// the entity made is gone, the lines changed have their old ends, on the canvas too.
#include <functional>

#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

using ModifyUndo = ModifyWindow;

struct UndoCase {
  const char* name;
  std::function<void()> run;  // the command on the lines (0,50)-(100,50) and (50,0)-(50,100)
  size_t made;                // entities the command adds
};

TEST_F(ModifyUndo, OneUndoRestoresTheDrawing) {
  const UndoCase cases[] = {
      {"offset", [] { Modify("Offset"), Click(20, 50), Click(20, 60); }, 1},
      {"fillet", [] { Modify("Fillet"), Click(20, 50), Click(50, 20), Click(60, 58); }, 1},
      {"chamfer", [] { Modify("Chamfer"), Click(20, 50), Click(50, 20), Click(60, 58), Click(50, 70); }, 1},
      {"trim/extend", [] { Modify("Extend"), Click(90, 50), Click(70, 60); }, 0},
  };
  for (const UndoCase& c : cases) {
    NewDrawingHere();
    Distance().UnitEntry(kEntrySnap);
    W().chkTrim1->setChecked(true);
    W().chkTrim2->setChecked(true);
    const EntityRef first = Put(entLine, {0, 50, 100, 50});
    const EntityRef second = Put(entLine, {50, 0, 50, 100});
    c.run();
    ASSERT_EQ(modDrawing::cmdNone, engine.lngCommand) << c.name;
    ASSERT_EQ(2 + c.made, Entities().size()) << c.name;
    W().Menu("mnuUndo")->trigger();
    ASSERT_EQ(2u, Entities().size()) << c.name;
    EXPECT_EQ((std::vector<double>{0, 50, 100, 50}), Pts(*Doc().colDrgEntitys.Item(first->Key()), 2)) << c.name;
    EXPECT_EQ((std::vector<double>{50, 0, 50, 100}), Pts(*Doc().colDrgEntitys.Item(second->Key()), 2)) << c.name;
    EXPECT_EQ((std::vector<int32_t>{first->lngDrawnID}), OnCanvas(9, 49, 11, 51)) << c.name;
    EXPECT_EQ((std::vector<int32_t>{second->lngDrawnID}), OnCanvas(49, 89, 51, 91)) << c.name;
    EXPECT_EQ(0, Doc().colUndoEntitys.Count()) << c.name;
  }
}

}  // namespace
}  // namespace commandstest
