// Grip drags on the main window's canvas: a click on a grip of a selected entity starts the
// drag, the next click is the target. Point grips reshape their own entity, move grips carry
// the whole selection, Ctrl with a move grip copies it; each drag is one undo step.
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

class GripMoves : public ModifyWindow {
 protected:
  void SetUp() override {
    ModifyWindow::SetUp();
    modDrawing::blnDrawingChanged = false;
  }
  // A grab of the grip at (x, y) and a drop at (tx, ty).
  static void Drag(double x, double y, double tx, double ty, bool ctrl = false) {
    Click(x, y);
    ASSERT_EQ(1, engine.intCommandStep) << "a grip under the click starts the drag";
    MoveTo(tx, ty);
    if (ctrl)
      CtrlClick(tx, ty);
    else
      Click(tx, ty);
  }
};

TEST_F(GripMoves, PointGripReshapesItsEntityOnly) {
  const EntityRef line = Add(entLine, {10, 10, 30, 10});
  const EntityRef other = Add(entLine, {10, 40, 30, 40});
  Select({line, other});
  Drag(30, 10, 40, 20);
  ExpectPoints(*line, {10, 10, 40, 20});
  ExpectPoints(*other, {10, 40, 30, 40}, "a point grip moves no other entity");
  EXPECT_EQ(Records(undoChanged, {line->lngDrawnID, other->lngDrawnID}), TopStep());
  EXPECT_EQ((std::vector<int32_t>{line->lngDrawnID, other->lngDrawnID}), Selected());
  EXPECT_EQ(0, engine.lngCommand);
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
}

TEST_F(GripMoves, MoveGripCarriesTheWholeSelection) {
  const EntityRef line = Add(entLine, {10, 10, 30, 10});
  const EntityRef text = Add(entText, {60, 60});
  const EntityRef dim = Add(entLinearDim, {10, 80, 30, 80, 20, 90});
  Select({line, text, dim});
  Drag(20, 10, 25, 15);  // the line's midpoint
  ExpectPoints(*line, {15, 15, 35, 15});
  ExpectPoints(*text, {65, 65});
  ExpectPoints(*dim, {15, 85, 35, 85, 25, 95});
  EXPECT_EQ(3u, TopStep().size());
}

TEST_F(GripMoves, CtrlWithAMoveGripCopies) {
  const EntityRef line = Add(entLine, {10, 10, 30, 10});
  const EntityRef circle = Add(entArc, {60, 30, 65, 30, 65, 30});
  Select({line, circle});
  Drag(20, 10, 20, 50, true);
  ASSERT_EQ(4, Doc().colDrgEntitys.Count());
  ExpectPoints(*line, {10, 10, 30, 10}, "the original stays");
  ExpectPoints(*Doc().colDrgEntitys.Item(3), {10, 50, 30, 50});
  ExpectPoints(*Doc().colDrgEntitys.Item(4), {60, 70, 65, 70, 65, 70});
  EXPECT_EQ(Records(undoAdded, {Ids()[2], Ids()[3]}), TopStep());
  EXPECT_EQ((std::vector<int32_t>{line->lngDrawnID, circle->lngDrawnID}), Selected());
}

TEST_F(GripMoves, AFullCirclesRimGripKeepsItACircle) {
  // Alone and with a second entity: the circle is never opened into an arc.
  for (bool alone : {true, false}) {
    SCOPED_TRACE(alone ? "alone" : "with another entity");
    Canvas().ClearSelection();
    const EntityRef circle = Add(entArc, {60, 30, 70, 30, 70, 30});
    std::vector<EntityRef> set;
    set.reserve(2);
    set.push_back(circle);
    if (!alone) set.push_back(Add(entLine, {10, 80, 30, 80}));
    Select(set);
    Drag(70, 30, 60, 45);
    ExpectPoints(*circle, {60, 30, 60, 45, 60, 45});
    Canvas().ClearSelection();
    Canvas().EraseEntity(circle->lngDrawnID);
  }
}

TEST_F(GripMoves, AnOpenArcsEndGripMovesThatEndOnly) {
  const EntityRef arc = Add(entArc, {60, 30, 70, 30, 60, 40});
  Select({arc});
  Drag(60, 40, 50, 30);
  ExpectPoints(*arc, {60, 30, 70, 30, 50, 30});
}

TEST_F(GripMoves, RectangleCornerGripsKeepItAxisAligned) {
  const struct {
    double gx, gy;  // the grabbed corner
    Points after;
  } cases[] = {
      {40, 20, {20, 25, 45, 40}},  // grip 2: (P2X, P1Y)
      {20, 40, {25, 20, 40, 45}},  // grip 4: (P1X, P2Y)
      {40, 40, {20, 20, 45, 45}},  // grip 3: P2
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gx);
    Canvas().ClearSelection();
    const EntityRef rect = Add(entRectangle, {20, 20, 40, 40});
    Select({rect});
    Drag(c.gx, c.gy, c.gx + 5, c.gy + 5);
    ExpectPoints(*rect, c.after);
    Canvas().ClearSelection();
    Canvas().EraseEntity(rect->lngDrawnID);
  }
}

}  // namespace
}  // namespace modifytest
