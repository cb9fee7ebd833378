// The command engine's canvas events through the real main window: the dispatch of each
// point event by command, the grip drag's start, the selection's bars and items, the double
// click on a text, the property bars' edits and the special snaps.
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <functional>
#include <map>

#include "dialogs/frmEditText.h"
#include "bars/ctlArrayBars.h"
#include "bars/ctlColourCombo.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlPromptArea.h"
#include "bars/ctlStyleCombo.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "engine/commandStart.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "engine/events/canvasDispatch.h"
#include "engine/events/editEvents.h"
#include "engine/events/modPropertyBarEvents.h"
#include "engine/modStringTable.h"
#include "engine/selectionChanged.h"
#include "kernel/ellipseTangents.h"
#include "model/clsGrip.h"
#include "model/clsSnap.h"
#include "tests/app/mainFixture.h"
#include "tests/app/modalDriver.h"
#include "tests/bars/userPick.h"
#include "tests/support/entities.h"

namespace maintest {
namespace {

using modDrawing::engine;
using testsupport::UserPicks;
using testsupport::WhenModal;

// The main window, the engine state and the table of command steps outlive a single test, so they
// are reset on both sides of each one. Tests call the canvas event handlers directly, or change
// the canvas's selection and let the main window route the event, then read the state, the bars
// and the undo steps.
class EngineEvents : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    commandSteps::Reset();
    modDrawing::ResetEngineState();
    Window();
    // Cleared last, so that the prompts a test counts are its own.
    testsupport::ClearMessages();
  }
  void TearDown() override {
    // Rows made by RecordRows refer to a Calls object local to the test, which is gone by now. The
    // table is emptied before anything can run such a row.
    commandSteps::Reset();
    modDrawing::ResetEngineState();
    MainWindowTest::TearDown();
  }

  static frmMain& W() { return frmMain::instance(); }
  static ctlDrawing& Canvas() { return *W().picDrawing; }

  // An entity of the type with points given as x, y pairs, in the drawing and on the canvas.
  static EntityRef Add(int32_t type, std::initializer_list<double> xy) {
    // Puts the entity into the drawing first and onto the canvas second. Callers read lngDrawnID
    // from the returned entity after this, since selections and events name entities by that id.
    const EntityRef e = testsupport::MakeEntity(type, xy);
    if (type == entText) e->strText = "Hello";
    modMain::objJobData->colDrgEntitys.Add(e, e->Key());
    e->DrawMeDrawing(Canvas(), 0, 0, 1);
    return e;
  }
  static EntityIds Ids(std::initializer_list<int32_t> ids) {
    auto c = std::make_shared<EntityIdCollection>();
    for (int32_t id : ids) c->Add(id);
    return c;
  }
  // Replaces the selection rather than adding to it. The change reaches the engine through the
  // main window, so bars and menu items have already followed when this returns.
  static void Select(std::initializer_list<int32_t> ids) {
    Canvas().ClearSelection();
    Canvas().AddGroupToSelection(Ids(ids));
  }
  // A canvas without a selection may return null, which reads here as an empty list.
  static std::vector<int32_t> Selection() {
    std::vector<int32_t> ids;
    if (const EntityIds s = Canvas().GetSelection())
      for (int32_t id : *s) ids.push_back(id);
    return ids;
  }
  static std::string LastPrompt() {
    // The lines fill from the top; the newest is the last one written.
    const auto& lines = W().ctlPromptArea->Lines();
    for (int i = bars::PromptLines::kLines - 1; i >= 0; --i)
      if (!lines.Line(i).empty()) return lines.Line(i);
    return {};
  }
  static long UndoSteps() { return modMain::objJobData->colUndoEntitys.Count(); }
  // Items count from 1, so the number of steps is also the index of the newest. There must be at
  // least one step; tests assert the count before they call this.
  static const UndoStep& LastUndo() { return modMain::objJobData->colUndoEntitys.Item(UndoSteps()); }
  // isVisible would be false for each bar while the main window itself is not shown, as in most of
  // these tests. isHidden tells the bar's own state apart from its parent's.
  static bool Shown(const QWidget* w) { return !w->isHidden(); }
};

// ---------------------------------------------------------------- dispatch

// What the rows of the command-step table were called with.
struct Calls {
  std::vector<std::string> names;
  // The point of the last recorded call: the cursor for preview, and the second of the two points
  // for secondPoint and setSecondPoint. The other steps leave it alone.
  double x = 0, y = 0;
};

// Rows for every id that record their calls.
void RecordRows(Calls& calls, std::initializer_list<int32_t> ids) {
  // Fills all six steps of each row, so a handler that picks the wrong step is caught by its name
  // in the list. The rows hold calls by reference, so it must live as long as they can be run.
  for (int32_t id : ids) {
    commandSteps::Row& row = commandSteps::Ensure(id);
    row.click = [&calls](EntityIds&) { calls.names.push_back("click"); };
    row.preview = [&calls](double& x, double& y) { calls.names.push_back("preview"), calls.x = x, calls.y = y; };
    row.setPreview = [&calls](double&, double&) { calls.names.push_back("setPreview"); };
    row.firstPoint = [&calls](double&, double&, SnapRef&) { calls.names.push_back("firstPoint"); };
    row.secondPoint = [&calls](double&, double&, double& x2, double& y2) {
      calls.names.push_back("secondPoint"), calls.x = x2, calls.y = y2;
    };
    row.setSecondPoint = [&calls](double&, double&, double& x2, double& y2, EntityIds& moved) {
      calls.names.push_back("setSecondPoint"), calls.x = x2, calls.y = y2;
      // The row moves nothing itself but reports the whole working set as moved, so the handler
      // receives ids as it would from a command that had changed the entities.
      for (const EntityRef& e : *engine.colWorkSelection) moved->Add(e->lngDrawnID);
    };
  }
}

TEST_F(EngineEvents, ClickRunsTheClickStepOfTheCommandOnTheLeftButtonOnly) {
  struct Case {
    int32_t command;
    int16_t button;
    bool called;
    int16_t stepAfter;
  };
  // Of the commands here, cmdPolarArray alone goes on to step 1 after its click; cmdRotate and
  // cmdFillet stay at 0. cmdLine and cmdNone have no recorded row, and button 2 runs no step even
  // for a command that has one.
  const Case cases[] = {
      {modDrawing::cmdRotate, 1, true, 0},     {modDrawing::cmdFillet, 1, true, 0},
      {modDrawing::cmdPolarArray, 1, true, 1}, {modDrawing::cmdRotate, 2, false, 0},
      {modDrawing::cmdLine, 1, false, 0},      {modDrawing::cmdNone, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Calls calls;
    // The rows of the round before refer to its Calls object, which no longer exists, so the table
    // is emptied before new rows are recorded.
    commandSteps::Reset();
    RecordRows(calls, {modDrawing::cmdRotate, modDrawing::cmdFillet, modDrawing::cmdPolarArray});
    engine.lngCommand = c.command;
    engine.intCommandStep = 0;
    engine.intLastMouseButton = c.button;
    // The snap and the XY mode below are set in each round so that their being dropped, or kept on
    // the other button, can be seen.
    engine.objAcquiredSnap = std::make_shared<clsSnap>();
    W().ctlCoordinateBar->UnitEntry(kEntryXY);
    EntityIds none;
    modMainEvents::Drawing_Click(none);
    EXPECT_EQ(c.called, calls.names == std::vector<std::string>{"click"});
    EXPECT_EQ(c.stepAfter, engine.intCommandStep);
    // The left button drops the relative origin and returns the bar to snap entry.
    EXPECT_EQ(c.button == 1, engine.objAcquiredSnap == nullptr);
    EXPECT_EQ(c.button == 1 ? kEntrySnap : kEntryXY, W().ctlCoordinateBar->UnitEntry());
    // A left click counts as a taken point even when the command has no click step, as the cmdLine
    // and cmdNone rows show.
    EXPECT_EQ(c.button == 1, engine.blnPointTaken);
    // Cleared by hand, because the round with button 2 expects the flag to be still false after
    // its click.
    engine.blnPointTaken = false;
  }
}

TEST_F(EngineEvents, ClickReportsAFailingStep) {
  commandSteps::Ensure(modDrawing::cmdOffset).click = [](EntityIds&) { platform::Raise(platform::ErrNo::InvalidProcedureCall); };
  engine.lngCommand = modDrawing::cmdOffset;
  engine.intLastMouseButton = 1;
  EntityIds none;
  modMainEvents::Drawing_Click(none);
  ASSERT_EQ(1u, Prompts().size());
  // The error raised in the step does not leave the handler: it becomes one prompt that begins
  // with the handler's name. Finding that name at position 0 leaves the rest of the message open.
  EXPECT_EQ(0u, Prompts()[0].find("modMainEvents:Drawing_Click: "));
}

TEST_F(EngineEvents, FirstPointPromptsAndStepsByCommand) {
  struct Case {
    int32_t command;
    const char* prompt;
    bool barShown;
  };
  // The commands with barShown false, the two dimensions and the leader arrow, get their prompt
  // and step but leave the coordinate bar hidden.
  const Case cases[] = {
      {modDrawing::cmdCopy, "Give Point To Copy To : ", true},
      {modDrawing::cmdMirror, "Give Second Point For Mirror Line : ", true},
      {modDrawing::cmdMove, "Give Point To Move To : ", true},
      {modDrawing::cmdRectangularArray, "Give Point to Array to : ", true},
      {modDrawing::cmdPolarArray, "Give Reference Point : ", true},
      {modDrawing::cmdCircle, "Give Radius Point : ", true},
      {modDrawing::cmdLine, "Give Next Point : ", true},
      {modDrawing::cmdEllipse, "Give Major Axis Point : ", true},
      {modDrawing::cmdLinearDimension, "Give Second Point : ", false},
      {modDrawing::cmdAngularDimension, "Give Corner Point : ", false},
      {modDrawing::cmdLeaderArrow, "Give End Point : ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    Calls calls;
    RecordRows(calls, {c.command});
    // A known older line, so the prompt found afterwards must have been written by this round.
    W().ctlPromptArea->AddLine("before");
    W().ctlCoordinateBar->setVisible(false);
    engine.lngCommand = c.command;
    engine.intCommandStep = 0;
    // A saved entry mode waiting to be restored. Commands that show the bar give it this mode and
    // set the saved value to -1, which marks it as used; the others leave both as they were.
    engine.lngSavedUnitEntry = kEntryXY;
    engine.objNewEntity = std::make_shared<clsDrgEntity>();
    engine.objNewEntity->dblP1X = 7, engine.objNewEntity->dblP1Y = 8;
    engine.colWorkSelection = std::make_shared<EntityCollection>();
    double x = 3, y = 4;
    SnapRef none;
    modMainEvents::picDrawing_FirstPointSelected(x, y, none);
    EXPECT_EQ(c.prompt, LastPrompt());
    EXPECT_EQ(1, engine.intCommandStep);
    EXPECT_TRUE(engine.blnPointTaken);
    EXPECT_EQ(c.barShown, Shown(W().ctlCoordinateBar));
    EXPECT_EQ(c.barShown ? kEntryXY : kEntrySnap, W().ctlCoordinateBar->UnitEntry());
    EXPECT_EQ(c.barShown ? -1 : kEntryXY, engine.lngSavedUnitEntry);
    // Modify commands take the given point as base; draw commands their entity's first point.
    const bool modify = c.command < modDrawing::cmdArc;
    // The groups rest on the order of the command numbers: below cmdArc are the modify commands,
    // up to cmdEllipse the ones that draw. The dimensions in between are not checked for a base
    // point. With the point at x = 3 and the entity's first point at x = 7, the two sources cannot
    // be confused.
    const bool fromEntity = !modify && (c.command <= modDrawing::cmdEllipse || c.command >= modDrawing::cmdLeaderArrow);
    if (modify) { EXPECT_EQ(3, engine.dblBasePointX); }
    if (fromEntity) { EXPECT_EQ(7, engine.dblBasePointX); }
    EXPECT_EQ(calls.names, std::vector<std::string>{"firstPoint"});
    // Back to snap entry, since a later round whose command shows no bar expects to find that
    // mode.
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
  }
}

TEST_F(EngineEvents, PreviewSetsTheEntityUnderConstructionOrCallsTheCommandsPreview) {
  Calls calls;
  // cmdLine gets a recorded row too, so that the empty list of calls further down proves that its
  // preview works on the entity directly and does not go through the table.
  RecordRows(calls, {modDrawing::cmdLine, modDrawing::cmdArc, modDrawing::cmdMove});
  engine.lngCommand = modDrawing::cmdLine;
  engine.objNewEntity = std::make_shared<clsDrgEntity>();
  engine.objNewEntity->intEntityType = entLine;
  float px = 0, py = 0;
  double x = 12, y = 13;
  SnapRef none;
  modMainEvents::picDrawing_DrawDynamics(px, py, x, y, none);
  // At step 0 the cursor sets the first point. From step 1 on, that point stays at 12 and the
  // second one follows the cursor to 20.
  EXPECT_EQ(12, engine.objNewEntity->dblP1X);
  engine.intCommandStep = 1;
  x = 20, y = 21;
  modMainEvents::picDrawing_DrawDynamics(px, py, x, y, none);
  EXPECT_EQ(12, engine.objNewEntity->dblP1X);
  EXPECT_EQ(20, engine.objNewEntity->dblP2X);
  EXPECT_TRUE(calls.names.empty());
  // A snap under the cursor gives its position in snap entry.
  engine.lngCommand = modDrawing::cmdArc;
  auto snap = std::make_shared<clsSnap>();
  // The cursor is still at (20, 21), so a preview that receives 5 has taken the snap's position
  // instead.
  snap->dblX = 5, snap->dblY = 6;
  modMainEvents::picDrawing_DrawDynamics(px, py, x, y, snap);
  EXPECT_EQ(calls.names, std::vector<std::string>{"preview"});
  EXPECT_EQ(5, calls.x);
  // The working set's preview follows the command's own, while the set holds entities.
  calls.names.clear();
  engine.lngCommand = modDrawing::cmdMove;
  // A working set that exists but is empty runs the command's own preview alone. Once the line is
  // in it, setPreview runs as well, after preview.
  engine.colWorkSelection = std::make_shared<EntityCollection>();
  modMainEvents::picDrawing_DrawDynamics(px, py, x, y, none);
  EXPECT_EQ(calls.names, std::vector<std::string>{"preview"});
  const EntityRef line = Add(entLine, {0, 0, 10, 0});
  engine.colWorkSelection->Add(line, line->Key());
  calls.names.clear();
  modMainEvents::picDrawing_DrawDynamics(px, py, x, y, none);
  EXPECT_EQ(calls.names, (std::vector<std::string>{"preview", "setPreview"}));
}

TEST_F(EngineEvents, SecondPointOfAWorkingSetMovesInOneUndoStepAndReselects) {
  Calls calls;
  RecordRows(calls, {modDrawing::cmdMove, modDrawing::cmdCopy});
  const EntityRef a = Add(entLine, {0, 0, 10, 0});
  const EntityRef b = Add(entLine, {0, 5, 10, 5});
  Select({a->lngDrawnID, b->lngDrawnID});
  // StartCommand takes the current selection as the working set, which is why Select has to come
  // first.
  modDrawing::StartCommand(modDrawing::cmdMove);
  ASSERT_EQ(modDrawing::cmdMove, engine.lngCommand);
  double x1 = 0, y1 = 0, x2 = 4, y2 = 5;
  SnapRef none;
  modMainEvents::picDrawing_DrawnDynamic2P(x1, y1, x2, y2, none);
  // With a working set, its step runs in place of secondPoint, not in addition to it.
  EXPECT_EQ(calls.names, std::vector<std::string>{"setSecondPoint"});
  ASSERT_EQ(1, UndoSteps());
  // Both entities share one undo step, so a single Undo takes back the whole move.
  EXPECT_EQ(2, LastUndo().Count());
  EXPECT_EQ(undoChanged, LastUndo().Item(1)->intUndoStatus);
  EXPECT_EQ((std::vector<int32_t>{a->lngDrawnID, b->lngDrawnID}), Selection());
  EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  // Finishing the command releases the working set along with the command number; the next command
  // has to build its own from the selection.
  EXPECT_FALSE(engine.colWorkSelection);
  EXPECT_TRUE(modDrawing::blnDrawingChanged);

  // Copy: the copies are made and recorded as added; the originals stay selected.
  calls.names.clear();
  Select({a->lngDrawnID});
  modDrawing::StartCommand(modDrawing::cmdCopy);
  modMainEvents::picDrawing_DrawnDynamic2P(x1, y1, x2, y2, none);
  ASSERT_EQ(2, UndoSteps());
  ASSERT_EQ(1, LastUndo().Count());
  EXPECT_EQ(undoAdded, LastUndo().Item(1)->intUndoStatus);
  // Two originals and one copy. The undo step names the copy, whose drawn id differs from the
  // original's, because undoing a copy means removing what was added.
  EXPECT_EQ(3, modMain::objJobData->colDrgEntitys.Count());
  EXPECT_NE(a->lngDrawnID, LastUndo().Item(1)->lngDrawnID);
}

TEST_F(EngineEvents, SecondPointOfTheSinglePathAndThePolarArray) {
  Calls calls;
  RecordRows(calls, {modDrawing::cmdPolarArray, modDrawing::cmdArc});
  // No working set has been made here, so the second point goes to the command's own secondPoint
  // step.
  engine.lngCommand = modDrawing::cmdArc;
  double x1 = 0, y1 = 0, x2 = 4, y2 = 5;
  SnapRef none;
  modMainEvents::picDrawing_DrawnDynamic2P(x1, y1, x2, y2, none);
  EXPECT_EQ(calls.names, std::vector<std::string>{"secondPoint"});
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  // The polar array from step 1 takes the single path with its prompt and step.
  calls.names.clear();
  const EntityRef a = Add(entLine, {0, 0, 10, 0});
  engine.lngCommand = modDrawing::cmdPolarArray;
  // From step 1 the array is still asking for points, so even with a filled working set the single
  // path runs. It moves on to step 2, prompts for the next point and records no undo step.
  engine.intCommandStep = 1;
  engine.colWorkSelection = std::make_shared<EntityCollection>();
  engine.colWorkSelection->Add(a, a->Key());
  modMainEvents::picDrawing_DrawnDynamic2P(x1, y1, x2, y2, none);
  EXPECT_EQ(calls.names, std::vector<std::string>{"secondPoint"});
  EXPECT_EQ(2, engine.intCommandStep);
  EXPECT_EQ("Give Point to Array to : ", LastPrompt());
  EXPECT_EQ(0, UndoSteps());
}

// Walks through three states: no drag, a drag without an acquired snap, and a drag with one while
// the bar is in snap entry. The position has to come back unchanged from each.
TEST_F(EngineEvents, DraggedListFollowsTypedOffsetsOnlyWithAnAcquiredSnapInADrag) {
  double x = 3, y = 4;
  modMainEvents::picDrawing_FixDynamicPos(x, y);
  EXPECT_EQ(3, x);
  engine.blnMoveGrip = true;
  modMainEvents::picDrawing_FixDynamicPos(x, y);
  EXPECT_EQ(3, x);
  engine.objAcquiredSnap = std::make_shared<clsSnap>();
  // Far from the cursor's x of 3, so a position measured from this snap by mistake would be plain
  // to see.
  engine.objAcquiredSnap->dblX = 100;
  // Snap entry: the position itself.
  modMainEvents::picDrawing_FixDynamicPos(x, y);
  EXPECT_EQ(3, x);
}

// ---------------------------------------------------------------- grip drag

std::shared_ptr<GripCollection> Grips(std::initializer_list<std::tuple<int32_t, int32_t, int16_t, double, double>> grips) {
  auto c = std::make_shared<GripCollection>();
  // Each tuple gives entity id, grip id, colour, x and y, in that order.
  for (const auto& [ent, id, colour, x, y] : grips) {
    auto g = std::make_shared<clsGrip>();
    g->lngEntID = ent, g->lngGripID = id, g->intColour = colour, g->dblX = x, g->dblY = y;
    c->Add(g);
  }
  return c;
}

TEST_F(EngineEvents, GripDragStartByTheGrabbedGrips) {
  const EntityRef line = Add(entLine, {0, 0, 10, 0});
  const EntityRef other = Add(entLine, {0, 5, 10, 5});
  // The circle's centre lies on the first line's end at (10, 0), so one press can grab a grip of
  // each; the last case does so.
  const EntityRef circle = Add(entCircle, {10, 0, 15, 0});
  struct Case {
    const char* name;
    std::shared_ptr<GripCollection> grips;
    bool move, stretch;
    const char* prompt;
    std::map<int32_t, int32_t> selectedGrip;
  };
  const int32_t l = line->lngDrawnID, o = other->lngDrawnID, c = circle->lngDrawnID;
  // The grips' colour decides what the drag does: 5 stretches, 1 moves, and one of each sets both
  // flags and gives the combined prompt. In selectedGrip, -1 stands for an entity that is selected
  // but was not grabbed.
  const Case cases[] = {
      {"stretch end", Grips({{l, 2, 5, 10, 0}}), false, true, "Give Point To Stretch To : ", {{l, 2}, {o, -1}, {c, -1}}},
      {"move midpoint", Grips({{l, 3, 1, 5, 0}}), true, false, "Give Point To Move To : ", {{l, 3}, {o, -1}, {c, -1}}},
      {"end and centre", Grips({{l, 2, 5, 10, 0}, {c, 1, 1, 10, 0}}), true, true, "Give Point To Move/Stretch To : ",
       {{l, 2}, {o, -1}, {c, 1}}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Select({l, o, c});
    W().ctlPromptArea->AddLine("before");
    auto grips = k.grips;
    modMainEvents::picDrawing_GripSelected(grips);
    EXPECT_EQ(k.move, engine.blnMoveGrip);
    EXPECT_EQ(k.stretch, engine.blnStretchGrip);
    EXPECT_EQ(1, engine.intCommandStep);
    EXPECT_EQ(k.prompt, LastPrompt());
    EXPECT_TRUE(Shown(W().ctlCoordinateBar));
    // The first grabbed grip gives the base point from which the drag is measured.
    EXPECT_EQ(k.grips->Item(1)->dblX, engine.dblBasePointX);
    ASSERT_TRUE(engine.colWorkSelection);
    // All three selected entities join the working set, not just those whose grip was grabbed.
    EXPECT_EQ(3, engine.colWorkSelection->Count());
    // The set is looked up by the entity's key here, not by its position.
    for (const auto& [id, grip] : k.selectedGrip) EXPECT_EQ(grip, engine.colWorkSelection->Item(EntityKey(id))->lngSelectedGrip);
    EXPECT_TRUE(Canvas().SurpessDynLine());
    // Ends the drag, so that the next round starts with no command step and without the flags of
    // this one.
    modDrawing::CancelCommand();
  }
  // Grips of another colour start no drag and write no prompt.
  Select({l});
  W().ctlCoordinateBar->setVisible(false);
  W().ctlPromptArea->AddLine("before");
  // Colour 2 is neither of the two that start a drag, so the step, the prompt and the hidden bar
  // must stay as they were.
  auto grey = Grips({{l, 1, 2, 0, 0}});
  modMainEvents::picDrawing_GripSelected(grey);
  EXPECT_EQ(0, engine.intCommandStep);
  EXPECT_EQ("before", LastPrompt());
  EXPECT_FALSE(Shown(W().ctlCoordinateBar));
}

// ---------------------------------------------------------------- selection

TEST_F(EngineEvents, SelectionLoadsTheBarsAndSetsTheItems) {
  // A row without any steps is enough for Move to be offered. Rotate has no row, so its item stays
  // disabled even with an entity selected.
  commandSteps::Ensure(modDrawing::cmdMove);
  const EntityRef text = Add(entText, {0, 0});
  // Each property gets a value of its own, so that the bar's fields can only match if they were
  // loaded from this entity.
  text->strFont = "Verdana", text->dblHeight = 7, text->blnBold = true;
  const EntityRef text2 = Add(entText, {0, 20});
  const EntityRef arrow = Add(entLeaderArrow, {0, 0, 10, 10});
  arrow->strPrefix = "P", arrow->intDimTermType = 2, arrow->intDimTextCol = 4, arrow->dblDimRound = 0.5;
  const EntityRef angular = Add(entAngularDim, {0, 0, 10, 0, 0, 10, 5, 5});
  angular->dblDimRound = 1;
  const EntityRef line = Add(entLine, {0, 0, 10, 0});

  Select({text->lngDrawnID});
  EXPECT_TRUE(Shown(W().ctlTextBar));
  EXPECT_EQ("Verdana", W().ctlTextBar->TextFont());
  EXPECT_DOUBLE_EQ(7, W().ctlTextBar->TextHeight());
  EXPECT_TRUE(W().ctlTextBar->TextBold());
  EXPECT_FALSE(Shown(W().ctlDimBar));
  EXPECT_TRUE(W().Menu("mnuEntityInfo")->isEnabled());
  EXPECT_TRUE(W().Menu("mnuDelete")->isEnabled());
  EXPECT_TRUE(W().Menu("mnuMove")->isEnabled());
  EXPECT_TRUE(W().Button(W().tlbModify, "Move")->isEnabled());
  EXPECT_FALSE(W().Menu("mnuRotate")->isEnabled());  // no steps for rotate yet
  // Loading the bar changed nothing in the entity and opened no undo step.
  EXPECT_EQ(0, UndoSteps());

  Select({arrow->lngDrawnID});
  EXPECT_FALSE(Shown(W().ctlTextBar));
  EXPECT_TRUE(Shown(W().ctlDimBar));
  EXPECT_TRUE(Shown(W().ctlTerminatorCombo));
  EXPECT_TRUE(Shown(W().ctlTextColour));
  EXPECT_EQ("P", W().ctlDimBar->DimPrefix());
  EXPECT_EQ(2, W().ctlTerminatorCombo->ListIndex());
  // The list index equals the stored number for both pickers, here terminator 2 and colour 4.
  EXPECT_EQ(4, W().ctlTextColour->ListIndex());
  EXPECT_DOUBLE_EQ(0.5, W().ctlDimBar->DimRoundingLin());

  Select({angular->lngDrawnID});
  // Both kinds of dimension keep their rounding in dblDimRound; the entity's type decides whether
  // it is loaded into the linear or the angular field of the bar.
  EXPECT_DOUBLE_EQ(1, W().ctlDimBar->DimRoundingAng());

  Select({text->lngDrawnID, text2->lngDrawnID});
  // The text bar is for one text at a time. With two selected it hides and the entity information
  // is not offered, while Delete still is.
  EXPECT_FALSE(Shown(W().ctlTextBar));
  EXPECT_FALSE(W().Menu("mnuEntityInfo")->isEnabled());
  EXPECT_TRUE(W().Menu("mnuDelete")->isEnabled());

  Select({line->lngDrawnID});
  EXPECT_FALSE(Shown(W().ctlTextBar));
  EXPECT_FALSE(Shown(W().ctlDimBar));

  // Clearing the selection passes through the same handler, which now has to switch off the items
  // that the earlier selections switched on.
  Canvas().ClearSelection();
  for (const char* item : {"mnuMove", "mnuDelete", "mnuEntityInfo", "mnuCopyIt"})
    EXPECT_FALSE(W().Menu(item)->isEnabled()) << item;
  EXPECT_FALSE(W().Button(W().tlbModify, "Move")->isEnabled());
  EXPECT_EQ(0, UndoSteps());

  // While a radial dimension is placed its bars stay and the items are left alone.
  W().ctlDimBar->setVisible(true);
  W().ctlTextBar->setVisible(true);
  // Both bars were shown by hand, so what follows tells them apart: the dimension bar is kept and
  // the text bar hides. Delete was disabled by the cleared selection above and stays so although a
  // line is now selected, which shows that the items were not updated.
  engine.lngCommand = modDrawing::cmdRadialDimension;
  Select({line->lngDrawnID});
  EXPECT_TRUE(Shown(W().ctlDimBar));
  EXPECT_FALSE(Shown(W().ctlTextBar));
  EXPECT_FALSE(W().Menu("mnuDelete")->isEnabled());
  engine.lngCommand = 0;
}

// ---------------------------------------------------------------- double click

TEST_F(EngineEvents, DoubleClickEditsATextInOneUndoStep) {
  const EntityRef text = Add(entText, {0, 0});
  const EntityRef line = Add(entLine, {0, 0, 10, 0});
  Select({text->lngDrawnID});
  ASSERT_TRUE(Shown(W().ctlTextBar));
  // The dialog blocks inside the double click's handler, so the code that fills and closes it has
  // to be in place before the event is sent.
  WhenModal<frmEditText>([](frmEditText& d) {
    d.UserText("Changed");
    d.cmdOK->click();
  });
  EntityIds one = Ids({text->lngDrawnID});
  modMainEvents::picDrawing_DblClick(one);
  EXPECT_EQ("Changed", text->strText);
  ASSERT_EQ(1, UndoSteps());
  // The undo step keeps the entity as it was before the edit, hence the old text in it and the new
  // one in the drawing.
  EXPECT_EQ("Hello", LastUndo().Item(1)->strText);
  EXPECT_EQ(undoChanged, LastUndo().Item(1)->intUndoStatus);
  EXPECT_FALSE(Shown(W().ctlTextBar));
  EXPECT_TRUE(Selection().empty());

  // Cancelled, or the same text confirmed: nothing changes, no undo step.
  WhenModal<frmEditText>([](frmEditText& d) { d.cmdCancel->click(); });
  // Nothing is selected any more after the first edit. The handler works from the ids it is given,
  // not from the selection.
  modMainEvents::picDrawing_DblClick(one);
  WhenModal<frmEditText>([](frmEditText& d) { d.cmdOK->click(); });
  // OK with the text untouched has to count as no edit, just as Cancel does; otherwise an Undo
  // would appear to do nothing.
  modMainEvents::picDrawing_DblClick(one);
  EXPECT_EQ("Changed", text->strText);
  EXPECT_EQ(1, UndoSteps());

  // A line beeps; two entities do nothing.
  EntityIds onLine = Ids({line->lngDrawnID});
  modMainEvents::picDrawing_DblClick(onLine);
  EXPECT_EQ(1, testsupport::BeepCount());
  EntityIds two = Ids({line->lngDrawnID, text->lngDrawnID});
  modMainEvents::picDrawing_DblClick(two);
  // Still 1 from the line before: a double click on two entities is ignored without a beep, even
  // though one of them is a text.
  EXPECT_EQ(1, testsupport::BeepCount());
  EXPECT_EQ(1, UndoSteps());
  EXPECT_TRUE(Prompts().empty());
}

// ---------------------------------------------------------------- property bars

TEST_F(EngineEvents, ColourAndLineStyleRestyleTheSelectionAfterTheQuestion) {
  const EntityRef line = Add(entLine, {0, 0, 10, 0});
  const EntityRef text = Add(entText, {0, 5});
  // Nothing selected, no command: no question, no undo step.
  UserPicks(*W().cmbColour, 3);
  EXPECT_EQ(3, W().cmbColour->ListIndex());
  EXPECT_TRUE(Prompts().empty());
  EXPECT_EQ(0, UndoSteps());

  Select({line->lngDrawnID, text->lngDrawnID});
  // The question comes up while the pick is being handled, so the answer must be queued
  // beforehand.
  testsupport::QueueAnswers({dialogs::No});
  UserPicks(*W().cmbColour, 4);
  EXPECT_EQ(std::vector<std::string>{modPropertyBarEvents::kColourQuestion}, Prompts());
  EXPECT_EQ(0, UndoSteps());
  // Refusing the question leaves the selected entities alone and opens no undo step.
  EXPECT_NE(4, line->intColour);

  testsupport::ClearMessages();
  testsupport::QueueAnswers({dialogs::Yes});
  UserPicks(*W().cmbColour, 4);
  ASSERT_EQ(1, UndoSteps());
  // The one question covers the whole selection, and both entities go into one undo step.
  EXPECT_EQ(2, LastUndo().Count());
  EXPECT_EQ(4, line->intColour);
  EXPECT_EQ(4, text->intColour);
  EXPECT_EQ((std::vector<int32_t>{line->lngDrawnID, text->lngDrawnID}), Selection());

  // The same colour again changes nothing: no undo step.
  testsupport::QueueAnswers({dialogs::Yes});
  UserPicks(*W().cmbColour, 4);
  // Neither entity differs from the chosen colour, so even a Yes adds no step.
  EXPECT_EQ(1, UndoSteps());

  // A line style changes only the curves; only they are selected again. Style rows count
  // from style 0.
  testsupport::ClearMessages();
  testsupport::QueueAnswers({dialogs::Yes});
  UserPicks(*W().cmbStyle, 3);
  // Pick 3 of the styles gives index 2, whereas pick 3 of the colours gave index 3.
  EXPECT_EQ(2, W().cmbStyle->ListIndex());
  EXPECT_EQ(std::vector<std::string>{modPropertyBarEvents::kLineStyleQuestion}, Prompts());
  ASSERT_EQ(2, UndoSteps());
  ASSERT_EQ(1, LastUndo().Count());
  EXPECT_EQ(line->lngDrawnID, LastUndo().Item(1)->lngDrawnID);
  EXPECT_EQ(2, line->intLineStyle);
  // The text was selected as well but takes no line style: it keeps 0 and is missing from both the
  // undo step and the new selection.
  EXPECT_EQ(0, text->intLineStyle);
  EXPECT_EQ(std::vector<int32_t>{line->lngDrawnID}, Selection());

  // The entity under construction takes the colour at once, whatever the answer.
  engine.objNewEntity = std::make_shared<clsDrgEntity>();
  testsupport::QueueAnswers({dialogs::No});
  UserPicks(*W().cmbColour, 6);
  // The No applies to the selected line. The new entity is not part of the drawing yet, so it
  // follows the picker without a question and without an undo step.
  EXPECT_EQ(6, engine.objNewEntity->intColour);
  EXPECT_EQ(2, UndoSteps());
}

// Code sets the pickers too (a drawing's settings, the window's activation); with entities
// of other colours and styles selected that asks nothing and changes nothing, and the
// entity under construction still follows the pickers.
TEST_F(EngineEvents, PickersSetByCodeNeverAskAboutTheSelection) {
  const EntityRef line = Add(entLine, {0, 0, 10, 0});
  const EntityRef arc = Add(entArc, {0, 0, 5, 0, 0, 5});
  // The values differ between the two entities and from the 4 and 2 assigned below, so an unwanted
  // restyle of either would show.
  line->intColour = 2, line->intLineStyle = 1;
  arc->intColour = 5, arc->intLineStyle = 3;
  struct Case {
    const char* name;
    std::function<void()> set;
  };
  const Case cases[] = {
      {"assignments", [] { W().cmbColour->ListIndex(4), W().cmbStyle->ListIndex(2); }},
      {"activation",
       [] {
         // The activation is sent by hand, so the test does not depend on a window manager giving
         // the window the focus.
         QEvent activate(QEvent::WindowActivate);
         QApplication::sendEvent(&W(), &activate);
       }},
  };
  for (const Case& c : cases) {
    Select({line->lngDrawnID, arc->lngDrawnID});
    testsupport::ClearMessages();
    // With Yes waiting, a question asked by mistake would go on to change the entities, so the
    // fault would show in them and in the undo steps as well as in the prompts.
    testsupport::QueueAnswers({dialogs::Yes, dialogs::Yes});
    c.set();
    EXPECT_TRUE(Prompts().empty()) << c.name;
    EXPECT_EQ(0, UndoSteps()) << c.name;
    EXPECT_EQ(2, line->intColour) << c.name;
    EXPECT_EQ(3, arc->intLineStyle) << c.name;
    EXPECT_EQ((std::vector<int32_t>{line->lngDrawnID, arc->lngDrawnID}), Selection()) << c.name;
  }
  engine.objNewEntity = std::make_shared<clsDrgEntity>();
  // Index 9 becomes the new entity's colour directly, with two entities still selected and no
  // question asked.
  W().cmbColour->ListIndex(9);
  W().cmbStyle->ListIndex(4);
  EXPECT_EQ(9, engine.objNewEntity->intColour);
  EXPECT_EQ(4, engine.objNewEntity->intLineStyle);
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(EngineEvents, BarsEditTheOneSelectedEntityOrTheEntityUnderConstruction) {
  const EntityRef angular = Add(entAngularDim, {0, 0, 10, 0, 0, 10, 5, 5});
  const EntityRef linear = Add(entLinearDim, {0, 0, 10, 0, 5, 5});
  // Hidden bars edit nothing.
  Select({angular->lngDrawnID});
  // Hidden after the selection, because selecting the dimension shows its bar. The edits below
  // then find a selected entity but no visible bar, and do nothing.
  W().ctlDimBar->setVisible(false);
  W().ctlTextBar->setVisible(false);
  modPropertyBarEvents::ApplyDimensionBar();
  modPropertyBarEvents::ApplyTextBar();
  EXPECT_EQ(0, UndoSteps());

  Select({angular->lngDrawnID});
  ASSERT_TRUE(Shown(W().ctlDimBar));
  // Assigning the bar's fields changes nothing in the entity yet. ApplyDimensionBar carries both
  // over together, which makes one undo step for two changed values.
  W().ctlDimBar->DimRoundingAng(5);
  W().ctlDimBar->DimPrefix("A");
  modPropertyBarEvents::ApplyDimensionBar();
  EXPECT_EQ("A", angular->strPrefix);
  EXPECT_DOUBLE_EQ(5, angular->dblDimRound);
  ASSERT_EQ(1, UndoSteps());
  // The step holds the dimension from before the edit, when its prefix was still empty.
  EXPECT_EQ("", LastUndo().Item(1)->strPrefix);
  EXPECT_EQ(std::vector<int32_t>{angular->lngDrawnID}, Selection());
  // Nothing changed since: no step.
  modPropertyBarEvents::ApplyDimensionBar();
  EXPECT_EQ(1, UndoSteps());
  // The pickers raise Click on every assignment.
  W().ctlTerminatorCombo->ListIndex(1);
  EXPECT_EQ(1, angular->intDimTermType);
  W().ctlTextColour->ListIndex(5);
  EXPECT_EQ(5, angular->intDimTextCol);
  // One step from the bar and one from each of the two pickers.
  EXPECT_EQ(3, UndoSteps());

  // Two selected dimensions: nothing changes.
  Select({angular->lngDrawnID, linear->lngDrawnID});
  // Two selected dimensions would leave the bar hidden, which alone stops an edit. Showing it by
  // hand makes the number of selected entities the thing that is tested.
  W().ctlDimBar->setVisible(true);
  W().ctlDimBar->DimPrefix("B");
  modPropertyBarEvents::ApplyDimensionBar();
  EXPECT_EQ("A", angular->strPrefix);
  EXPECT_EQ(3, UndoSteps());

  // Under construction: the new dimension takes the terminator, no undo step.
  engine.objNewEntity = std::make_shared<clsDrgEntity>();
  // The type matters here: the terminator goes to an entity under construction that is a
  // dimension. The two selected dimensions are left out, so the count of undo steps stays at 3.
  engine.objNewEntity->intEntityType = entRadialDim;
  W().ctlTerminatorCombo->setVisible(true);
  W().ctlTerminatorCombo->ListIndex(2);
  EXPECT_EQ(2, engine.objNewEntity->intDimTermType);
  EXPECT_EQ(3, UndoSteps());
}

TEST_F(EngineEvents, EntryModesSetTheSnapFlags) {
  W().ctlCoordinateBar->UnitEntry(kEntryXY);
  // Typed coordinates must not be pulled to a nearby snap, so XY entry suppresses snapping and
  // snap entry allows it again.
  EXPECT_TRUE(Canvas().SurpressSnaps());
  W().ctlCoordinateBar->UnitEntry(kEntrySnap);
  EXPECT_FALSE(Canvas().SurpressSnaps());
  // The command is set before the mode changes, because the handler acts on the command that is
  // running. Here typed entry also switches EnableSnaps off, and returning to snap entry switches
  // it on again.
  engine.lngCommand = modDrawing::cmdTrimExtend;
  W().ctlDistanceBar->UnitEntry(kEntryTyped);
  EXPECT_TRUE(Canvas().SurpressSnaps());
  EXPECT_FALSE(Canvas().EnableSnaps());
  W().ctlDistanceBar->UnitEntry(kEntrySnap);
  EXPECT_FALSE(Canvas().SurpressSnaps());
  EXPECT_TRUE(Canvas().EnableSnaps());
  engine.lngCommand = 0;
}

// ---------------------------------------------------------------- snaps

TEST_F(EngineEvents, SnapCalcAnswersPerpendicularTangentAndCrossings) {
  const EntityRef line = Add(entLine, {0, 0, 100, 0});
  const EntityRef circle = Add(entCircle, {50, 50, 60, 50});
  const EntityRef small = Add(entCircle, {70, 0, 75, 0});
  const EntityRef ellipse = Add(entEllipse, {0, 50, 20, 50, 20, 50, 20, 50, 0, 60});
  // With cmdLine at step 1, the first point (30, 20) is fixed and serves as the base from which
  // perpendiculars are measured.
  engine.lngCommand = modDrawing::cmdLine;
  engine.intCommandStep = 1;
  engine.objNewEntity = std::make_shared<clsDrgEntity>();
  engine.objNewEntity->dblP1X = 30, engine.objNewEntity->dblP1Y = 20;
  struct Case {
    double x, y;
    std::initializer_list<int32_t> ids;
    const char* caption;
    double ex, ey;
  };
  // The circle's foot on the base point's side, and the ellipse's nearest point to the base.
  const double d = std::hypot(20.0, 30.0);
  // The circle has its centre at (50, 50) and radius 10, and the base lies 20 to the left and 30
  // below, so d is about 36.06. The foot is 10 units from the centre towards the base: about
  // (44.45, 41.68).
  const double nx = 50 - 10 * 20 / d, ny = 50 - 10 * 30 / d;
  Point foot{};
  ASSERT_TRUE(modCalcs::PerpPointEllipse({0, 50, 0}, {20, 50, 0}, {0, 60, 0}, {30, 20, 0}, foot));
  // The base at x = 30 drops to (30, 0) on the line. The small circle, centre (70, 0) and radius
  // 5, crosses the line at (75, 0). There the crossing must win over a perpendicular, although the
  // line offers one.
  const Case cases[] = {
      {31, 1, {line->lngDrawnID}, "Perp", 30, 0},
      {75.2, 0.5, {line->lngDrawnID, small->lngDrawnID}, "Int", 75, 0},
      {nx + 0.1, ny, {circle->lngDrawnID}, "Perp", nx, ny},
      {foot[0] + 0.1, foot[1], {ellipse->lngDrawnID}, "Perp", foot[0], foot[1]},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.caption);
    double x = c.x, y = c.y, ix = 0, iy = 0;
    bool found = false;
    int32_t type = 0;
    std::string caption;
    EntityIds ids = std::make_shared<EntityIdCollection>();
    for (int32_t id : c.ids) ids->Add(id);
    ids->Add(0);
    modMainEvents::picDrawing_SnapCalc(x, y, ids, found, type, caption, ix, iy);
    ASSERT_TRUE(found);
    EXPECT_EQ(c.caption, caption);
    // The cursor is at least 0.1 away from the expected x in each case, so an answer that merely
    // returned the cursor's position would not pass within 0.05.
    EXPECT_NEAR(c.ex, ix, 0.05);
    EXPECT_NEAR(c.ey, iy, 0.05);
  }
  // With no command only crossings count.
  engine.lngCommand = 0;
  double x = 31, y = 1, ix = 0, iy = 0;
  // Goes in as true, so the false expected afterwards must have been set by the handler.
  bool found = true;
  int32_t type = 0;
  std::string caption = "kept";
  EntityIds ids = Ids({line->lngDrawnID, 0});
  modMainEvents::picDrawing_SnapCalc(x, y, ids, found, type, caption, ix, iy);
  EXPECT_FALSE(found);
  EXPECT_EQ(3, type);
  // When nothing is found the caller's caption stays as it was, although type has been set to 3.
  EXPECT_EQ("kept", caption);
}

// The canvas shows what the engine answers, through the main window's routing.
TEST_F(EngineEvents, CanvasShowsTheIntersectionAnsweredThroughTheMainWindow) {
  // Lines crossing at (80/3, 80/3), away from their ends and midpoints.
  Add(entLine, {0, 0, 100, 100});
  // The first line is y = x and the second y = 40 - x / 2, so 1.5x = 40 and x = 80/3. The
  // midpoints (50, 50) and (40, 20) are well away, so neither can be taken for the crossing.
  Add(entLine, {0, 40, 80, 0});
  W().show();
  Canvas().ZoomWindow(0, 0, 100, 100);
  Canvas().UseIntersectionSnap(true);
  Canvas().EnableSnaps(true);
  float px = 0, py = 0;
  // Aims 0.3 units to the right of the crossing. The snap shown must lie on the exact point within
  // 1e-6, so it has to come from the engine's calculation and not from the mouse position.
  Canvas().GetCursorValuesFromReal(80.0 / 3 + 0.3, 80.0 / 3, px, py);
  QTest::mouseMove(Canvas().Drawing(), QPoint(int(px), int(py)));
  // Stops the test here if no snap is shown, since the lines below read through this pointer.
  ASSERT_TRUE(Access::Marks(Canvas()).objShownSnap);
  EXPECT_EQ("Int", Access::Marks(Canvas()).objShownSnap->strCaption);
  EXPECT_NEAR(80.0 / 3, Access::Marks(Canvas()).objShownSnap->dblX, 1e-6);
  EXPECT_TRUE(Prompts().empty());
}

}  // namespace
}  // namespace maintest
