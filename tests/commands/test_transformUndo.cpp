// Each modify command is one undo step: Undo puts the drawing back as it was before the
// command, Redo puts the command's result back, with the same entity ids either way.
#include "commands/modMenuCommands.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

// Runs a table of modify commands by clicks on a selected line, arc and text, and compares
// snapshots of the whole document. Take copies ids and points by value, so a snapshot stays as it
// was while the command, Undo and Redo change the entities. ExpectSame then checks the state after
// Undo against the first snapshot and the state after Redo against the second.
class TransformUndo : public ModifyWindow {
 protected:
  // The two vectors run in parallel, in document order, so entry i of each belongs to the same
  // entity.
  struct Shot {
    std::vector<int32_t> ids;
    std::vector<Points> points;
    bool operator==(const Shot&) const = default;
  };
  static Shot Take() {
    Shot s;
    for (const EntityRef& e : Doc().colDrgEntitys) {
      s.ids.push_back(e->lngDrawnID);
      s.points.push_back(PointsOf(*e));
    }
    return s;
  }
  // Ids must match exactly and in order, points to within 1e-9. The fatal id check also keeps the
  // indexing below in range, but it leaves only this helper, so the caller goes on.
  static void ExpectSame(const Shot& want, const Shot& got) {
    ASSERT_EQ(want.ids, got.ids);
    for (size_t i = 0; i < want.points.size(); ++i)
      for (size_t c = 0; c < 10; ++c) EXPECT_NEAR(want.points[i][c], got.points[i][c], 1e-9) << i << " " << c;
  }
};

TEST_F(TransformUndo, EachCommandUndoesAndRedoesAsOneStepWithTheSameIds) {
  const struct {
    const char* name;
    void (*run)();
  } commands[] = {
      {"move", [] { modDrawing::StartCommand(modDrawing::cmdMove); Click(5, 60); Click(25, 70); }},
      {"rotate", [] { modDrawing::StartCommand(modDrawing::cmdRotate); Click(60, 60); Click(70, 60);
                      // From centre (60, 60), the direction goes from (70, 60) to (60, 80), a
                      // quarter turn.
                      W().ctlCoordinateBar->UnitEntry(kEntrySnap); Click(60, 80); }},
      {"rotate with Ctrl", [] { modDrawing::StartCommand(modDrawing::cmdRotate); Click(60, 60); Click(70, 60);
                                W().ctlCoordinateBar->UnitEntry(kEntrySnap); CtrlClick(60, 80); }},
      {"mirror", [] { modDrawing::StartCommand(modDrawing::cmdMirror); Click(60, 60); Click(60, 90); }},
      {"copy", [] { modDrawing::StartCommand(modDrawing::cmdCopy); Click(5, 60); Click(25, 70); }},
      {"rectangular array", [] { W().ctlRArray->NoX(3); W().ctlRArray->NoY(2);
                                 modDrawing::StartCommand(modDrawing::cmdRectangularArray); Click(60, 60);
                                 Click(70, 70); }},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    modMain::objJobData->colDrgEntitys = EntityCollection{};
    Canvas().ClearSelection();
    const EntityRef line = Add(entLine, {10, 10, 20, 15});
    const EntityRef arc = Add(entArc, {30, 10, 35, 10, 30, 15});
    const EntityRef text = Add(entText, {10, 30});
    Select({line, arc, text});
    const Shot before = Take();
    // The count is compared relatively, since only the entities are replaced for each row, not the
    // undo records.
    const long steps = Doc().colUndoEntitys.Count();
    c.run();
    ASSERT_EQ(steps + 1, Doc().colUndoEntitys.Count());
    const Shot after = Take();
    // Cleared after the command has run, so the check below sees a flag set during Undo.
    modDrawing::blnDrawingChanged = false;
    modMenuCommands::Undo();
    ExpectSame(before, Take());
    EXPECT_TRUE(modDrawing::blnDrawingChanged);
    modMenuCommands::Redo();
    ExpectSame(after, Take());
  }
}

}  // namespace
}  // namespace modifytest
