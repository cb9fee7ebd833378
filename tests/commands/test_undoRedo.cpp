// Undo and Redo through the real main window: the Edit items and the toolbar buttons replay
// the undo log onto the document and the canvas, keeping the entities' ids.
#include <QToolBar>
#include <algorithm>
#include <map>
#include <string>

#include "commands/modMenuCommands.h"
#include "tests/bars/userPick.h"
#include "engine/redrawScope.h"
#include "tests/canvas/forwardingList.h"
#include "tests/commands/commandsFixture.h"

namespace commandstest {
namespace {

class UndoRedo : public CommandsWindow {
 protected:
  static EntityRef DrawLine(double x1, double y1, double x2, double y2) {
    Button("Line");
    Click(x1, y1);
    Click(x2, y2);
    Key(Qt::Key_Escape);
    return LastEntity();
  }
  static void UndoItem() { W().Menu("mnuUndo")->trigger(); }
  static void RedoButton() { W().ClickButton(W().tlbMain, "Redo"); }
  static bool UndoEnabled() {
    const bool item = W().mnuUndo()->isEnabled();
    EXPECT_EQ(item, W().Button(W().tlbMain, "Undo")->isEnabled());
    return item;
  }
  static bool RedoEnabled() {
    const bool item = W().mnuRedo()->isEnabled();
    EXPECT_EQ(item, W().Button(W().tlbMain, "Redo")->isEnabled());
    return item;
  }
  static void Select(int32_t id) {
    auto ids = std::make_shared<EntityIdCollection>();
    ids->Add(id);
    Canvas().ClearSelection();
    Canvas().AddGroupToSelection(ids);
  }
};

// An empty stack: the running command is cancelled as Esc does, then a beep; nothing else.
TEST_F(UndoRedo, EmptyStackCancelsTheCommandAndBeeps) {
  for (auto command : {modMenuCommands::Undo, modMenuCommands::Redo}) {
    Button("Line");
    Click(10, 10);
    testsupport::ClearMessages();
    command();
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
    EXPECT_EQ((std::vector<std::string>{"Give Next Point :  **Cancel**", "Select Command or Item(s) to Modify "}),
              LastPrompts(2));
    EXPECT_EQ(1, testsupport::BeepCount());
    EXPECT_EQ(0, Doc().colUndoEntitys.Count());
    EXPECT_EQ(0, Doc().colRedoEntitys.Count());
    EXPECT_FALSE(modDrawing::blnDrawingChanged);
  }
}

// An added line: Undo removes it and leaves its whole copy on the redo stack; Redo puts it
// back under its id at the end of the drawing.
TEST_F(UndoRedo, AddedEntityComesAndGoesWithItsId) {
  const EntityRef first = DrawLine(10, 10, 50, 10);
  const EntityRef line = DrawLine(10, 60, 50, 60);
  EXPECT_TRUE(UndoEnabled());
  EXPECT_FALSE(RedoEnabled());
  const int32_t next = modDrawing::lngNextDrawnID;
  modDrawing::blnDrawingChanged = false;

  UndoItem();
  EXPECT_EQ((std::vector<int32_t>{first->lngDrawnID}), Ids());
  EXPECT_TRUE(OnCanvas(29, 59, 31, 61).empty());
  EXPECT_EQ(0, SnapsOf(line->lngDrawnID));
  ASSERT_EQ(1, Doc().colRedoEntitys.Count());
  EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoDeleted, line->lngDrawnID}}), TopStep(true));
  ExpectPoints(*Doc().colRedoEntitys.Item(1).Item(1), {10, 60, 50, 60});
  EXPECT_TRUE(UndoEnabled());  // the first line's step is left
  EXPECT_TRUE(RedoEnabled());
  EXPECT_TRUE(modDrawing::blnDrawingChanged);

  modDrawing::blnDrawingChanged = false;
  RedoButton();
  ASSERT_EQ((std::vector<int32_t>{first->lngDrawnID, line->lngDrawnID}), Ids());
  ExpectPoints(*Entities().back(), {10, 60, 50, 60});
  EXPECT_EQ((std::vector<int32_t>{line->lngDrawnID}), OnCanvas(29, 59, 31, 61));
  EXPECT_GT(SnapsOf(line->lngDrawnID), 0);
  EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoAdded, line->lngDrawnID}}), TopStep());
  EXPECT_FALSE(RedoEnabled());
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  EXPECT_EQ(next, modDrawing::lngNextDrawnID);

  // Undo down to the empty stack disables Undo.
  UndoItem();
  UndoItem();
  EXPECT_TRUE(Ids().empty());
  EXPECT_FALSE(UndoEnabled());
  EXPECT_EQ(2, Doc().colRedoEntitys.Count());
  // Two Redos put both back in order.
  RedoButton();
  RedoButton();
  EXPECT_EQ((std::vector<int32_t>{first->lngDrawnID, line->lngDrawnID}), Ids());
  EXPECT_EQ(next, modDrawing::lngNextDrawnID);
}

// A rectangle takes four Undos, the last side first.
TEST_F(UndoRedo, RectangleIsUndoneOneSideAtATime) {
  Button("Rectangle");
  Click(0, 0);
  Click(10, 5);
  const std::vector<int32_t> ids = Ids();
  ASSERT_EQ(4u, ids.size());
  for (size_t left = 3; left + 1 > 0; --left) {
    UndoItem();
    EXPECT_EQ(std::vector<int32_t>(ids.begin(), ids.begin() + static_cast<long>(left)), Ids());
  }
}

// A deleted entity (Delete key) comes back under its old id at the end of the drawing; the
// counter is the same before and after.
TEST_F(UndoRedo, DeletedEntityComesBackAtTheEnd) {
  const EntityRef a = DrawLine(10, 10, 50, 10);
  const EntityRef b = DrawLine(10, 30, 50, 30);
  const EntityRef c = DrawLine(10, 50, 50, 50);
  Select(a->lngDrawnID);
  Key(Qt::Key_Delete);
  ASSERT_EQ((std::vector<int32_t>{b->lngDrawnID, c->lngDrawnID}), Ids());
  const int32_t next = modDrawing::lngNextDrawnID;
  UndoItem();
  EXPECT_EQ((std::vector<int32_t>{b->lngDrawnID, c->lngDrawnID, a->lngDrawnID}), Ids());
  ASSERT_FALSE(Entities().empty());
  ExpectPoints(*Entities().back(), {10, 10, 50, 10});
  EXPECT_EQ((std::vector<int32_t>{a->lngDrawnID}), OnCanvas(29, 9, 31, 11));
  EXPECT_EQ(next, modDrawing::lngNextDrawnID);
  EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoAdded, a->lngDrawnID}}), TopStep(true));
  RedoButton();
  EXPECT_EQ((std::vector<int32_t>{b->lngDrawnID, c->lngDrawnID}), Ids());
  EXPECT_TRUE(OnCanvas(29, 9, 31, 11).empty());
}

// A changed entity (a new colour from the picker) is restored in place and changed again.
TEST_F(UndoRedo, ChangedEntityIsRestoredInPlace) {
  W().cmbColour->ListIndex(2);
  const EntityRef a = DrawLine(10, 10, 50, 10);
  const EntityRef b = DrawLine(10, 30, 50, 30);
  Select(a->lngDrawnID);
  testsupport::UserPicks(*W().cmbColour, 6);  // answered Yes: the selection takes the colour
  ASSERT_EQ(6, a->intColour);
  EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoChanged, a->lngDrawnID}}), TopStep());
  UndoItem();
  EXPECT_EQ((std::vector<int32_t>{a->lngDrawnID, b->lngDrawnID}), Ids());
  ASSERT_FALSE(Entities().empty());
  EXPECT_EQ(a, Entities().front());  // the same object, in its place
  EXPECT_EQ(2, a->intColour);
  EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoChanged, a->lngDrawnID}}), TopStep(true));
  EXPECT_EQ(6, Doc().colRedoEntitys.Item(1).Item(1)->intColour);
  EXPECT_EQ((std::vector<int32_t>{a->lngDrawnID}), OnCanvas(29, 9, 31, 11));
  RedoButton();
  EXPECT_EQ(6, a->intColour);
  EXPECT_EQ((std::vector<int32_t>{a->lngDrawnID, b->lngDrawnID}), Ids());
}

// Only a real change empties the redo history: commands that end without storing, a Delete
// of nothing, a refused pick and a cancelled text leave it.
TEST_F(UndoRedo, RedoHistoryIsClearedOnlyByARealChange) {
  DrawLine(10, 10, 50, 10);
  UndoItem();
  ASSERT_EQ(1, Doc().colRedoEntitys.Count());
  const int32_t next = modDrawing::lngNextDrawnID;

  Button("Line");
  Click(20, 20);
  Key(Qt::Key_Escape);
  Button("Circle");
  Click(20, 20);
  Click(20, 20, Qt::RightButton);
  Canvas().ClearSelection();
  Key(Qt::Key_Delete);
  testsupport::WhenModal<QDialog>([](QDialog& d) { d.reject(); });
  Button("Text");
  Button("Radial Dimension");
  Click(100, 100);
  Key(Qt::Key_Escape);
  EXPECT_EQ(1, Doc().colRedoEntitys.Count());
  EXPECT_TRUE(RedoEnabled());
  EXPECT_EQ(next, modDrawing::lngNextDrawnID);

  DrawLine(10, 30, 50, 30);
  EXPECT_EQ(0, Doc().colRedoEntitys.Count());
  EXPECT_FALSE(RedoEnabled());
}

// A step that does not fit the document (a changed entity that is gone, or a deleted one
// whose id is in use) is refused before anything changes: the menu's trap shows it and the
// document and both stacks stay.
TEST_F(UndoRedo, StepThatDoesNotFitIsRefusedWhole) {
  const struct {
    const char* what;
    bool inUse;  // the record's id is that of an entity in the drawing
    int32_t status;
  } cases[] = {{"changed entity gone", false, undoChanged}, {"deleted entity's id in use", true, undoDeleted}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    modDrawing::blnDrawingChanged = false;
    W().Menu("mnuNew")->trigger();
    const EntityRef a = DrawLine(10, 10, 50, 10);
    const EntityRef b = DrawLine(10, 30, 50, 30);
    Doc().colUndoEntitys.Item(2).Add(clsDrgEntity::NewStandIn(c.inUse ? a->lngDrawnID : 999));
    Doc().colUndoEntitys.Item(2).Item(2)->intUndoStatus = c.status;
    testsupport::ClearMessages();
    UndoItem();
    ASSERT_EQ(1u, testsupport::Messages().size());
    EXPECT_EQ(0u, testsupport::Messages()[0].prompt.find("frmMain:mnuUndo_Click: "));
    EXPECT_EQ((std::vector<int32_t>{a->lngDrawnID, b->lngDrawnID}), Ids());
    EXPECT_EQ(2, Doc().colUndoEntitys.Count());
    EXPECT_EQ(0, Doc().colRedoEntitys.Count());
    EXPECT_FALSE(RedoEnabled());
  }
}

// A large step (the whole drawing deleted) and a small one in a larger drawing end in the
// same document and canvas as far as both can be compared.
TEST_F(UndoRedo, LargeAndSmallStepsReplayAlike) {
  std::vector<int32_t> ids;
  for (int i = 0; i < 12; ++i) ids.push_back(DrawLine(0, 5.0 * i, 40, 5.0 * i)->lngDrawnID);
  // Small: one line of twelve.
  Select(ids[3]);
  Key(Qt::Key_Delete);
  UndoItem();
  EXPECT_EQ(ids[3], Ids().back());
  EXPECT_EQ((std::vector<int32_t>{ids[3]}), OnCanvas(19, 14, 21, 16));
  RedoButton();
  EXPECT_TRUE(OnCanvas(19, 14, 21, 16).empty());
  UndoItem();
  // Large: all of them.
  W().Menu("mnuSelectAll")->trigger();
  Key(Qt::Key_Delete);
  EXPECT_TRUE(Ids().empty());
  UndoItem();
  EXPECT_EQ(12u, Ids().size());
  for (int i = 0; i < 12; ++i) EXPECT_EQ(1u, OnCanvas(19, 5.0 * i - 1, 21, 5.0 * i + 1).size()) << i;
  RedoButton();
  EXPECT_TRUE(Ids().empty());
  EXPECT_TRUE(OnCanvas(-5, -5, 45, 60).empty());
}

// A Redo of a large Delete leaves the undo log the Delete left: each record the entity the
// Redo took out of the drawing where nothing else holds it, equal to a copy. Undo and Redo of it
// again give the drawing and the log back.
TEST_F(UndoRedo, RedoOfALargeDeleteRecordsWhatTheDeleteRecorded) {
  std::vector<int32_t> ids;
  for (int i = 0; i < 12; ++i) ids.push_back(DrawLine(0, 5.0 * i, 40, 5.0 * i)->lngDrawnID);
  Button("Circle");
  Click(60, 20);
  Click(65, 20);
  Key(Qt::Key_Escape);
  // The log's top step, each record by its id, status, fields and extents.
  const auto top = [] {
    std::string out;
    const UndoStep& step = Doc().colUndoEntitys.Item(Doc().colUndoEntitys.Count());
    for (const EntityRef& r : step)
      out += std::to_string(r->lngDrawnID) + ' ' + std::to_string(r->intUndoStatus) + ' ' +
             std::to_string(r->dblLeftExtent + r->dblRightExtent + r->dblBottomExtent + r->dblTopExtent) + ' ' +
             r->GetClipboardString() + '\n';
    return out;
  };
  W().Menu("mnuSelectAll")->trigger();
  Key(Qt::Key_Delete);
  const std::string deleted = top();
  ASSERT_EQ(13u, std::count(deleted.begin(), deleted.end(), '\n'));
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    UndoItem();
    ASSERT_EQ(13u, Ids().size());
    std::vector<const clsDrgEntity*> drawn;
    for (const EntityRef& e : Doc().colDrgEntitys) drawn.push_back(e.get());
    RedoButton();
    EXPECT_TRUE(Ids().empty());
    EXPECT_EQ(deleted, top());
    // The entities themselves became the records: no copy was made.
    const UndoStep& step = Doc().colUndoEntitys.Item(Doc().colUndoEntitys.Count());
    std::vector<const clsDrgEntity*> records;
    for (const EntityRef& r : step) records.push_back(r.get());
    EXPECT_EQ(drawn, records);
  }
}

// A step of every kind leaves the same inverse whether replayed one by one or by a rebuild
// (whose records of the entities brought back are made aside): in the step's order a copy of
// each changed entity as it was and a record of each entity brought back, then the entities
// taken out.
TEST_F(UndoRedo, MixedStepLeavesItsInverseInTheStepsOrderBothWays) {
  for (const redrawScope::Way way : {redrawScope::Way::OneByOne, redrawScope::Way::Rebuild}) {
    SCOPED_TRACE(way == redrawScope::Way::Rebuild ? "rebuilt" : "one by one");
    modDrawing::blnDrawingChanged = false;
    modDrawing::NewDrawing();
    const EntityRef a = DrawLine(0, 0, 40, 0);
    const EntityRef b = DrawLine(0, 10, 40, 10);
    const EntityRef c = DrawLine(0, 20, 40, 20);
    const std::string aWas = a->GetClipboardString(), bWas = b->GetClipboardString(),
                      cWas = c->GetClipboardString();
    const auto record = [](const EntityRef& of, int32_t id, int32_t status, int32_t colour) {
      EntityRef r = clsDrgEntity::NewStandIn(id);
      r->CopyFrom(*of);
      r->intUndoStatus = status;
      r->intColour = colour;
      return r;
    };
    UndoStep step;
    step.Add(record(a, a->lngDrawnID, undoChanged, 5));
    step.Add(record(a, 900, undoDeleted, 1));
    step.Add(record(b, b->lngDrawnID, undoAdded, 1));
    step.Add(record(a, 901, undoDeleted, 1));
    step.Add(record(c, c->lngDrawnID, undoChanged, 6));
    Doc().colUndoEntitys.Add(std::move(step));
    redrawScope::Force(way);
    UndoItem();
    redrawScope::Force(redrawScope::Way::Rule);
    EXPECT_EQ((std::vector<int32_t>{a->lngDrawnID, c->lngDrawnID, 900, 901}), Ids());
    std::vector<std::string> inverse;
    for (const EntityRef& r : Doc().colRedoEntitys.Item(Doc().colRedoEntitys.Count())) {
      std::string line = std::to_string(r->lngDrawnID) + ' ' + std::to_string(r->intUndoStatus);
      if (r->intUndoStatus != undoAdded) line += ' ' + r->GetClipboardString();
      inverse.push_back(line);
    }
    const auto id = [](const EntityRef& e) { return std::to_string(e->lngDrawnID); };
    EXPECT_EQ((std::vector<std::string>{id(a) + " 3 " + aWas, "900 1", "901 1", id(c) + " 3 " + cWas,
                                        id(b) + " 2 " + bWas}),
              inverse);
  }
}

// What one replay leaves on the canvas, in its snaps and its grips is what a redraw of the
// whole document gives: the rubout repairs only the place the entity covered.
class UndoRedoCanvas : public UndoRedo {
 protected:
  struct Marks {
    std::map<int32_t, std::vector<std::string>> snaps;  // by group, the empty ones left out
    std::vector<std::string> grips;
  };
  static Marks Registered() {
    Marks m;
    auto& store = *Access::Marks(Canvas()).colSnapGroups;
    for (int32_t group : store.GroupIds())
      store.ForEach(group, [&](const auto& r) {
        const clsSnap s = store.Make(r);
        m.snaps[group].push_back(std::to_string(s.lngEntID) + ":" + std::to_string(s.lngSnapID) + " " +
                                 std::to_string(s.dblX) + "," + std::to_string(s.dblY) + " " + s.strCaption);
      });
    for (const canvas::GripRecord& g : Access::Marks(Canvas()).colEntityGrips)
      m.grips.push_back(std::to_string(g.lngEntID) + ":" + std::to_string(g.lngGripID) + " " + std::to_string(g.dblX) +
                        "," + std::to_string(g.dblY) + " " + std::to_string(g.intType));
    return m;
  }
  static int Differ(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
  // The canvas against a full redraw of everything (which stays, for the next step).
  static void ExpectAsRedrawn(const char* step) {
    const QImage shown = Access::Buffer(Canvas()).copy();
    const Marks marks = Registered();
    // A pixel changed: the redraw cannot be left out.
    QImage& buffer = Access::Buffer(Canvas());
    buffer.setPixel(0, 0, ~buffer.pixel(0, 0));
    modDrawing::RedrawAll();
    EXPECT_EQ(0, Differ(shown, Access::Buffer(Canvas()))) << step;
    const Marks redrawn = Registered();
    EXPECT_EQ(marks.snaps, redrawn.snaps) << step;
    EXPECT_EQ(marks.grips, redrawn.grips) << step;
  }
};

TEST_F(UndoRedoCanvas, OneEntityStepsLeaveWhatARedrawOfEverythingGives) {
  Canvas().ShowGrid(false);
  Canvas().DisplaySheetBorder(false);
  // A lattice of lines in several colours, each crossing many; one line apart.
  std::vector<int32_t> across, down;
  for (int i = 0; i < 8; ++i) {
    W().cmbColour->ListIndex(1 + i % 6);
    across.push_back(DrawLine(0, 10.0 * i, 80, 10.0 * i + 6)->lngDrawnID);
    W().cmbColour->ListIndex(2 + i % 5);
    down.push_back(DrawLine(10.0 * i + 3, -2, 10.0 * i - 4, 78)->lngDrawnID);
  }
  W().cmbColour->ListIndex(3);
  const EntityRef apart = DrawLine(100, 10, 130, 40);
  modDrawing::RedrawAll();
  // A change of colour of the last entity (a changed one is drawn again after the others,
  // where a redraw keeps it in its place: the last entity crosses nothing, so both agree).
  Select(apart->lngDrawnID);
  testsupport::UserPicks(*W().cmbColour, 5);  // the question answered Yes
  ASSERT_EQ(5, apart->intColour);
  testsupport::ClearMessages();
  Canvas().ClearSelection();
  modDrawing::RedrawAll();
  UndoItem();
  ExpectAsRedrawn("undo of the change");
  RedoButton();
  ExpectAsRedrawn("redo of the change");
  for (const int32_t id : {across[3], down[5], across[0]}) {
    Select(id);
    Key(Qt::Key_Delete);
    ExpectAsRedrawn("delete");
    UndoItem();
    ExpectAsRedrawn("undo of the delete");
    RedoButton();
    ExpectAsRedrawn("redo of the delete");
    UndoItem();
    ExpectAsRedrawn("undo again");
  }
  // Steps straight after the one that drew the entity, with no redraw between.
  W().cmbColour->ListIndex(4);
  DrawLine(-3, 20, 85, 45);
  UndoItem();
  ExpectAsRedrawn("undo of a line just drawn");
  RedoButton();
  UndoItem();
  ExpectAsRedrawn("undo straight after its redo");
  Select(across[2]);
  Key(Qt::Key_Delete);
  ExpectAsRedrawn("delete");
  UndoItem();
  RedoButton();
  ExpectAsRedrawn("redo straight after its undo");
  UndoItem();
  Select(down[1]);
  Key(Qt::Key_Delete);
  ExpectAsRedrawn("delete of a line under the one drawn again");
  EXPECT_TRUE(testsupport::Messages().empty());
}

// Lines just drawn with the Line command go by Undo last first as they came (the command's
// end repaints the canvas, which keeps the last one to put back), with the grid shown or
// not; each step leaves what a redraw of everything gives.
TEST_F(UndoRedoCanvas, UndoStraightAfterDrawingPutsBackWhatTheLineWentOver) {
  // Entity by entity, as in a large drawing.
  redrawScope::Force(redrawScope::Way::OneByOne);
  for (const bool grid : {false, true}) {
    NewDrawingHere();
    Canvas().ShowGrid(grid);
    Canvas().DisplaySheetBorder(false);
    for (int i = 0; i < 6; ++i) {
      W().cmbColour->ListIndex(1 + i % 6);
      DrawLine(0, 10.0 * i, 80, 10.0 * i + 6);
    }
    modDrawing::RedrawAll();
    const std::string name = grid ? "grid shown" : "no grid";
    for (const int colour : {2, 4}) {
      W().cmbColour->ListIndex(colour);
      DrawLine(-3, 20 + colour, 85, 45 - colour);
      EXPECT_EQ(1u, Access::KeptDrawings(Canvas())) << name;
    }
    UndoItem();
    EXPECT_EQ(0u, Access::KeptDrawings(Canvas())) << name;
    ExpectAsRedrawn((name + ", undo of the last line").c_str());
    UndoItem();
    ExpectAsRedrawn((name + ", undo of the line before").c_str());
    RedoButton();
    RedoButton();
    EXPECT_EQ(2u, Access::KeptDrawings(Canvas())) << name;
    UndoItem();
    EXPECT_EQ(1u, Access::KeptDrawings(Canvas())) << name;
    UndoItem();
    ExpectAsRedrawn((name + ", two undos after two redos").c_str());
  }
  redrawScope::Force(redrawScope::Way::Rule);
  EXPECT_TRUE(testsupport::Messages().empty());
}

// The end of a draw command repaints. Where the picture is the last repaint's with the
// entities drawn since on top, each as a repaint draws it last, the repaint is left out;
// anything else is repainted. Either way the picture, and those Undo and Redo leave after
// it, are those of repainting.
TEST_F(UndoRedoCanvas, ADrawCommandsEndRepaintsOnlyWhereThePictureCouldDiffer) {
  using Step = void (*)();
  constexpr int kEvery = -1;
  const auto line = [] {
    Button("Line");
    Click(-3, 22);
    Click(85, 43);
  };
  const struct {
    const char* name;
    Step before;  // before the repaint the drawing goes over
    Step draw;    // the command up to its last step
    Step between;
    Step end;
    int leftOut;  // the repaints left out: the end's (1), or every one (kEvery: the text's
                  // end, where the window made active again when the text dialog closed
                  // repaints over the same picture too)
  } cases[] = {
      {"a line", [] {}, line, [] {}, [] { Key(Qt::Key_Escape); }, true},
      {"three lines in a chain", [] {},
       [] {
         Button("Line");
         for (const auto& [x, y] : {std::pair{-3.0, 22.0}, {85.0, 43.0}, {40.0, -5.0}, {45.0, 70.0}}) Click(x, y);
       },
       [] {}, [] { Key(Qt::Key_Escape); }, true},
      {"the grid shown", [] { Canvas().ShowGrid(true); }, line, [] {}, [] { Key(Qt::Key_Escape); }, true},
      {"a circle", [] {}, [] { Button("Circle"); Click(40, 30); }, [] {}, [] { Click(52, 30); }, true},
      {"a text", [] {}, [] { TypeTextInNextDialog("Kept"); Button("Text"); }, [] {}, [] { Click(30, 20); }, kEvery},
      {"line weights", [] { Canvas().UseLineWeights(true); }, line, [] {}, [] { Key(Qt::Key_Escape); }, false},
      {"grips shown",
       [] {
         Canvas().MaxNoGrips(100);
         ASSERT_FALSE(Entities().empty());
         Select(Entities().front()->lngDrawnID);
       },
       line, [] {},
       [] { Key(Qt::Key_Escape); }, false},
      // The zoom repaints: the end's picture is that repaint's.
      {"the view moved between", [] {}, line, [] { Canvas().ZoomOutX2(); }, [] { Key(Qt::Key_Escape); }, true},
      {"a pixel changed", [] {}, line, [] { Access::Buffer(Canvas()).setPixel(3, 3, 0x123456); },
       [] { Key(Qt::Key_Escape); }, false},
      {"a line recorded after it, not drawn", [] {}, line,
       [] {
         double l = 0, r = 0, b = 0, t = 0;
         Canvas().DrawLine(9000, 3, 0, 0, 0, 60, 80, 0, l, r, b, t);
       },
       [] { Key(Qt::Key_Escape); }, false},
      {"a layer hidden", [] { Canvas().CreateLayerTable(2, {1, 0}, 0); }, line, [] {}, [] { Key(Qt::Key_Escape); },
       false},
  };
  // The layer table stays with the canvas: the case that hides a layer comes last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QImage picture[2][3];
    int repaints[2] = {};
    for (const bool keep : {false, true}) {
      NewDrawingHere();
      ctlDrawing& cv = Canvas();
      auto* counting = canvastest::RepaintCountingList::Over(Access::Lists(cv).objMainList);
      Access::PassPictureLeast(cv) = keep ? 1 : 2000;
      cv.ShowGrid(false);
      cv.DisplaySheetBorder(false);
      cv.MaxNoGrips(0);
      for (int i = 0; i < 4; ++i) {
        W().cmbColour->ListIndex(1 + i);
        DrawLine(0, 10.0 * i, 80, 10.0 * i + 6);
      }
      c.before();
      cv.Repaint();
      c.draw();
      c.between();
      counting->repaints = 0;
      c.end();
      repaints[keep] = counting->repaints;
      picture[keep][0] = Access::Buffer(cv).copy();
      UndoItem();
      picture[keep][1] = Access::Buffer(cv).copy();
      RedoButton();
      picture[keep][2] = Access::Buffer(cv).copy();
      if (keep) ExpectAsRedrawn(c.name);
      Canvas().ClearSelection();
      cv.UseLineWeights(false);
      cv.ShowGrid(false);
      Access::PassPictureLeast(cv) = 2000;
    }
    for (int step = 0; step < 3; ++step) EXPECT_EQ(0, Differ(picture[0][step], picture[1][step])) << step;
    EXPECT_LE(1, repaints[false]);
    EXPECT_EQ(c.leftOut == kEvery ? 0 : repaints[false] - c.leftOut, repaints[true]);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

}  // namespace
}  // namespace commandstest
