// The selection members, grips and snaps registered on the canvas, the dynamic lists and
// the repair of the drawing after entities are rubbed out.
#include "tests/canvas/forwardingList.h"
#include "tests/canvas/inputTesting.h"
#include "tests/canvas/unreadableSetList.h"

using namespace canvastest;

namespace {

using Ids = std::vector<std::int32_t>;
constexpr QRgb kHighlight = 0xFFBFBFBF;

EntityIds Group(const Ids& ids) {
  auto c = std::make_shared<EntityIdCollection>();
  for (auto id : ids) c->Add(id);
  return c;
}

class CanvasSelection : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    for (int i = 1; i <= 5; ++i) {
      AddLine(i, 7, 0, 20, 20.0 * i, 120, 20.0 * i);
      canvas->AddGrip(i, 1, 20, 20.0 * i, gripPoint, 5);
      canvas->AddGrip(i, 2, 120, 20.0 * i, gripPoint, 5);
    }
    canvas->Repaint();
  }
  canvas::MarkerState& marks() { return Access::Marks(*canvas); }
  // Pixels of one colour within 8 pixels of a world point.
  int Near(double x, double y, QRgb colour) {
    const QPoint c = ListPixel(x, y);
    int n = 0;
    for (int dy = -8; dy <= 8; ++dy)
      for (int dx = -8; dx <= 8; ++dx) n += buffer().pixel(c.x() + dx, c.y() + dy) == colour;
    return n;
  }
  long DrawnGrips() { return marks().colDrawnGrips ? marks().colDrawnGrips->Count() : 0; }
};

}  // namespace

TEST_F(CanvasSelection, ChangesRaiseSelectionChangedWithTheNewSelection) {
  canvas->ClearSelection();  // also when nothing was selected
  ASSERT_EQ(input.selections.size(), 1u);
  EXPECT_TRUE(input.selections[0].empty());

  // A group is added as the union, each id once, in ascending order.
  canvas->AddGroupToSelection(Group({4, 2, 4}));
  canvas->AddGroupToSelection(Group({1, 2}));
  EXPECT_EQ(Selection(), (Ids{1, 2, 4}));
  ASSERT_FALSE(input.selections.empty());
  EXPECT_EQ(input.selections.back(), (Ids{1, 2, 4}));
  EXPECT_EQ(PixelAt(70, 40), kHighlight);
  EXPECT_EQ(PixelAt(70, 60), kBlack);

  // An empty or missing group, and a group with a non-selectable id, change nothing.
  const std::size_t raised = input.selections.size();
  canvas->AddGroupToSelection(Group({}));
  canvas->AddGroupToSelection(nullptr);
  canvas->SetNonSelectableEntities(std::vector<double>{5});
  canvas->AddGroupToSelection(Group({3, 5}));
  canvas->AddToSelection(5);
  EXPECT_EQ(input.selections.size(), raised);
  EXPECT_EQ(Selection(), (Ids{1, 2, 4}));

  // Adding a selected id keeps it once and still raises.
  canvas->AddToSelection(2);
  EXPECT_EQ(input.selections.size(), raised + 1);
  EXPECT_EQ(Selection(), (Ids{1, 2, 4}));

  canvas->ClearSelection();
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(PixelAt(70, 40), kBlack);
  EXPECT_EQ(DrawnGrips(), 0);
  EXPECT_TRUE(messages().empty());
}

// Clearing draws the selection plain only when there is one: a pass over nothing draws
// nothing, and would index a freshly recorded list for it.
TEST_F(CanvasSelection, ClearingNothingDrawsNoPass) {
  RepaintCountingList* counting = RepaintCountingList::Over(Access::Lists(*canvas).objMainList);
  const QImage before = buffer().copy();
  const size_t told = input.selections.size();
  canvas->ClearSelection();
  EXPECT_EQ(counting->selectionRedraws, 0);
  EXPECT_TRUE(before == buffer());
  ASSERT_EQ(input.selections.size(), told + 1);  // still told
  EXPECT_EQ(input.selections.back(), Ids{});
  canvas->AddGroupToSelection(Group({2, 3}));
  const int drawn = counting->selectionRedraws;
  canvas->ClearSelection();
  EXPECT_EQ(counting->selectionRedraws, drawn + 1);
  EXPECT_EQ(PixelAt(70, 40), kBlack);
  EXPECT_TRUE(before == buffer());
}

TEST_F(CanvasSelection, AGroupIdBelowOneEndsWithAMessageBeforeTheSetChanges) {
  canvas->AddToSelection(1);
  canvas->AddGroupToSelection(Group({2, 0}));
  EXPECT_EQ(Selection(), Ids{1});
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].rfind("ctlDrawing:AddGroupToSelection: ", 0), 0u);
}

TEST_F(CanvasSelection, FindEntityLeavesTheSelectionAndReportsNonSelectableIds) {
  canvas->SetNonSelectableEntities(std::vector<double>{2});
  canvas->AddToSelection(5);
  EntityIds found = canvas->FindEntity(0, 30, 200, 50, false);
  EXPECT_EQ(InputLog::Ids(found), Ids{2});
  EXPECT_EQ(InputLog::Ids(canvas->FindEntity(0, 10, 200, 50, true)).size(), 2u);
  EXPECT_EQ(Selection(), Ids{5});
}

TEST_F(CanvasSelection, TheSnapSearchOfAMoveKeepsTheSelectionItsOrderAndHighlight) {
  canvas->AddGroupToSelection(Group({1, 3, 5}));
  const Ids before = Selection();
  canvas->AddSnap(2, 1, 20, 40, snapEnd, "End", true);
  canvas->StartDynamicLine(false, 0, 0);
  Move(Px(21, 41));
  ASSERT_TRUE(input.lastSnap);
  EXPECT_EQ(input.lastSnap->lngEntID, 2);
  EXPECT_EQ(Selection(), before);
  EXPECT_EQ(PixelAt(70, 60), kHighlight);
  EXPECT_EQ(PixelAt(70, 40), kBlack);
  canvas->EndDynamics();
  EXPECT_TRUE(messages().empty());
}

// Reading the set fails before anything empties it: a search keeps the selection whole,
// and on a move it only costs the snaps of the entities it would have found.
TEST_F(CanvasSelection, ASelectionThatCannotBeReadIsKeptWhole) {
  canvas->AddGroupToSelection(Group({1, 3}));
  canvas->AddSnap(2, 1, 20, 40, snapEnd, "End", true);
  canvas::DisplayListRef real = Access::Lists(*canvas).objMainList;
  Access::Lists(*canvas).objMainList = canvas::DisplayListRef(new UnreadableSetList(real.get()));
  EXPECT_FALSE(canvas->FindEntity(0, 30, 200, 50, false));
  ASSERT_EQ(messages().size(), 1u);
  EXPECT_EQ(messages()[0].rfind("ctlDrawing:FindEntity: Method 'IterateHash'", 0), 0u);
  canvas->StartDynamicLine(false, 0, 0);
  Move(Px(21, 41));
  EXPECT_FALSE(input.lastSnap);
  EXPECT_NEAR(input.lastX, 21, 0.5);
  EXPECT_EQ(messages().size(), 1u);
  canvas->EndDynamics();
  Access::Lists(*canvas).objMainList = real;
  EXPECT_EQ(Selection(), (Ids{1, 3}));
}

TEST_F(CanvasSelection, GripsShowForTheSelectionUpToTheLimit) {
  canvas->MaxNoGrips(2);
  canvas->AddGroupToSelection(Group({1, 3}));
  ASSERT_EQ(DrawnGrips(), 4);
  // Numbered 1..n in registration order, skipping unselected entities.
  Ids numbers, owners;
  for (const auto& g : *marks().colDrawnGrips) numbers.push_back(g->lngDrawnID), owners.push_back(g->lngEntID);
  EXPECT_EQ(numbers, (Ids{1, 2, 3, 4}));
  EXPECT_EQ(owners, (Ids{1, 1, 3, 3}));
  // A grip shows in its pen 5 (blue) at its place.
  EXPECT_GT(Near(20, 20, qRgb(0, 0, 255)), 8);

  canvas->AddToSelection(4);  // three selected: over the limit, no grip shown
  EXPECT_EQ(DrawnGrips(), 0);
  EXPECT_EQ(Near(20, 20, qRgb(0, 0, 255)), 0);
}

TEST_F(CanvasSelection, AClickNearGripsReportsThemAndKeepsTheSelection) {
  canvas->AddGrip(2, 3, 121, 40, gripPoint, 5);  // a second grip at nearly the same place
  canvas->AddGroupToSelection(Group({2}));
  input.selections.clear();
  ClickAt(Px(120.5, 40.5));
  ASSERT_FALSE(input.events.empty());
  EXPECT_EQ(input.events.back(), "GripSelected");
  EXPECT_EQ(input.grips.size(), 2u);
  EXPECT_TRUE(input.selections.empty());
  EXPECT_EQ(Selection(), Ids{2});
}

TEST_F(CanvasSelection, HoverHighlightsTheNearestGripAndRestoresItsPen) {
  canvas->AddGroupToSelection(Group({2}));
  Move(Px(120.5, 40));
  const auto& grips = *marks().colDrawnGrips;
  EXPECT_EQ(grips.Item(2)->intDrawnColour, canvas->GripHilightPen());
  EXPECT_EQ(grips.Item(1)->intDrawnColour, 5);
  EXPECT_GT(Near(120, 40, qRgb(255, 255, 0)), 8);  // pen 2
  EXPECT_EQ(Near(120, 40, qRgb(0, 0, 255)), 0);
  Move(Px(70, 150));
  EXPECT_EQ(grips.Item(2)->intDrawnColour, 5);
  EXPECT_GT(Near(120, 40, qRgb(0, 0, 255)), 8);
  EXPECT_EQ(Near(120, 40, qRgb(255, 255, 0)), 0);
}

TEST_F(CanvasSelection, SnapGroupsKeepTheirKeysAndOrder) {
  canvas->AddSnap(0, 1, 0, 0, snapEnd, "Origin");
  canvas->AddSnap(7, 1, 5, 5, snapEnd, "End", true);
  canvas->AddSnap(7, 2, 6, 6, snapCentre, "Cen");  // into the general group
  canvas->AddSnap(0, 2, 1, 1, snapEnd, "End", true);  // entity 0's group is the general one
  auto& groups = *marks().colSnapGroups;
  ASSERT_EQ(groups.GroupIds(), (Ids{0, 7}));
  EXPECT_EQ(groups.Count(0), 3);
  EXPECT_EQ(canvas->GetSnapsForEntity(7)->Count(), 1);
  EXPECT_EQ(canvas->GetSnapsForEntity(8)->Count(), 0);
  EXPECT_FALSE(groups.Exists(8));

  canvas->DeleteSnapsForEntity(7);
  EXPECT_TRUE(groups.Exists(7));
  EXPECT_EQ(groups.Count(7), 0);
  EXPECT_EQ(groups.Count(0), 2);

  canvas->DeleteAllSnaps();
  EXPECT_FALSE(marks().colSnapGroups);
  canvas->AddSnap(3, 1, 0, 0, snapEnd, "End", true);
  EXPECT_EQ(marks().colSnapGroups->GroupIds(), (Ids{0, 3}));  // the general group comes first
  EXPECT_EQ(marks().colSnapGroups->Count(0), 0);
}

TEST_F(CanvasSelection, EraseSelectionDropsItsMarkersAndRepairsTheRest) {
  AddLine(9, 7, 0, 70, 0, 70, 150);  // crosses every line
  canvas->AddSnap(0, 1, 0, 0, snapEnd, "Origin");
  canvas->AddSnap(2, 1, 20, 40, snapEnd, "End", true);
  canvas->AddSnap(2, 2, 70, 40, snapCentre, "Cen");
  canvas->AddSnap(3, 1, 20, 60, snapEnd, "End", true);
  canvas->Repaint();
  canvas->AddGroupToSelection(Group({2}));
  input.selections.clear();
  canvas->EraseSelection();
  EXPECT_EQ(input.selections, std::vector<Ids>{Ids{}});
  EXPECT_EQ(PixelAt(50, 40), kWhite);
  EXPECT_EQ(PixelAt(70, 40), kBlack);  // the crossing line is drawn again
  EXPECT_EQ(PixelAt(50, 60), kBlack);
  EXPECT_TRUE(InputLog::Ids(canvas->FindEntity(30, 35, 60, 45, false)).empty());
  auto& groups = *marks().colSnapGroups;
  EXPECT_FALSE(groups.Exists(2));
  ASSERT_TRUE(groups.Exists(0));
  EXPECT_EQ(groups.Count(0), 1);  // the origin stays
  EXPECT_TRUE(groups.Exists(3));
  for (const auto& g : marks().colEntityGrips) EXPECT_NE(g.lngEntID, 2);
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasSelection, EraseEntityKeepsTheRestSelectedWithoutAnEvent) {
  canvas->AddGroupToSelection(Group({1, 2}));
  input.selections.clear();
  canvas->EraseEntity(1);
  EXPECT_TRUE(input.selections.empty());
  EXPECT_EQ(Selection(), Ids{2});
  EXPECT_EQ(PixelAt(50, 20), kWhite);
  EXPECT_EQ(PixelAt(50, 40), kHighlight);
  EXPECT_EQ(DrawnGrips(), 2);  // the grips of entity 2 again
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasSelection, TheDynamicListIsMadeAfreshOnEachMoveAndEndDynamicsRemovesIt) {
  const QImage before = buffer();
  canvas->DrawDynamic(true);
  input.onDrawDynamics = [&](float, float, double x, double y) {
    Access::Lists(*canvas).objDynamicList->DrawLine(L(x), L(y), L(x + 50), L(y));
    canvas->DrawDynamicLineDashed(x, y, x, y + 60);
  };
  Move(Px(200, 200));
  const QImage first = buffer();
  EXPECT_EQ(first.pixel(Px(225, 200)), kBlack);  // inverted white
  Move(Px(210, 220));
  EXPECT_EQ(buffer().pixel(Px(225, 200)), kWhite);  // the previous preview is gone
  EXPECT_EQ(buffer().pixel(Px(235, 220)), kBlack);
  canvas->EndDynamics();
  EXPECT_EQ(buffer(), before);
  canvas->DrawDynamic(false);
  Move(Px(200, 200));
  EXPECT_EQ(buffer(), before);
}

TEST_F(CanvasSelection, TheCursorDynamicListFollowsTheCursor) {
  Move(Px(200, 200));
  const QImage before = buffer();
  canvas->StartDynamics();
  Access::Lists(*canvas).objCursorDynamicList->DrawLine(0, 0, L(30), 0);
  canvas->ShowDynamics();
  EXPECT_EQ(buffer().pixel(Px(215, 200)), kBlack);
  Move(Px(250, 250));
  EXPECT_EQ(buffer().pixel(Px(215, 200)), kWhite);
  EXPECT_EQ(buffer().pixel(Px(265, 250)), kBlack);
  // A click while it runs is reported without a selection.
  input.clickHadCollection = true;
  ClickAt(Px(250, 250));
  EXPECT_FALSE(input.clickHadCollection);
  canvas->EndDynamics();
  EXPECT_EQ(buffer(), before);
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasSelection, ARepaintForgetsTheRubberFigure) {
  canvas->StartDynamicLine(false, 200, 200);
  Move(Px(250, 250));
  canvas->Repaint();
  const QImage repainted = buffer();
  canvas->EndDynamics();  // nothing to rub out: the repaint removed it
  EXPECT_EQ(buffer(), repainted);
}
