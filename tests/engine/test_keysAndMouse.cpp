// The keys (Esc, Enter, C, F7, F8, Ctrl), the current point, the right button and the
// paused-over snap, on the real main window.
#include <QAction>
#include <QToolBar>

#include "engineFixture.h"
#include "platform/Error.h"

namespace enginetest {
namespace {

constexpr const char* kCancel = " **Cancel**";

using KeysAndMouse = EngineWindow;

TEST_F(KeysAndMouse, EscIdleAndRunning) {
  // With no command running, Esc still marks the last line, whatever wrote it, and asks for a
  // selection again.
  W().ctlPromptArea->AddLine("Last ");
  Key(27);
  EXPECT_EQ((std::vector<std::string>{"Last  **Cancel**", kSelect}), LastPrompts(2));
  modDrawing::StartCommand(3003);
  Key(27);
  EXPECT_EQ((std::vector<std::string>{"Draw Line ", "Give Start Point :  **Cancel**", kSelect}), LastPrompts(3));
  EXPECT_EQ(0, engine.lngCommand);
}

TEST_F(KeysAndMouse, EnterRepeatsTheLastCommandOnlyWhenIdle) {
  modDrawing::StartCommand(3002);
  Key(27);
  Key(13);
  EXPECT_EQ(3002, engine.lngCommand);
  EXPECT_EQ("Give Centre Point : ", LastPrompts(1)[0]);
  // Counts the lines so that the second Enter is shown to write nothing, which the unchanged
  // command number alone would not prove.
  const size_t lines = PromptLines().size();
  Key(13);  // running: nothing
  EXPECT_EQ(3002, engine.lngCommand);
  EXPECT_EQ(lines, PromptLines().size());
}

// One stroke of C is a key-down and a key press, and each acts: before a segment it beeps
// twice.
TEST_F(KeysAndMouse, CBeforeASegmentBeepsTwiceAndAfterOneClosesTheChain) {
  int placed = 0;
  double p2x = 0, p2y = 0;
  // Stands in for the step that places a point. It reads the entity's end at the moment of the
  // call, because the end of the command releases objNewEntity before the checks run.
  commandSteps::Ensure(3003).secondPoint = [&](double&, double&, double&, double&) {
    ++placed;
    p2x = engine.objNewEntity->dblP2X;
    p2y = engine.objNewEntity->dblP2Y;
  };
  modDrawing::StartCommand(3003);
  // Both codes of the letter act, 67 and 99. The key-down and the key press give one beep each, so
  // the count goes 2, 4 and then 5 for the lone press.
  KeyDown(67);
  Key(99);
  EXPECT_EQ(2, testsupport::BeepCount());
  KeyDown(67);
  Key(67);
  EXPECT_EQ(4, testsupport::BeepCount());  // the next stroke beeps twice again
  Key(99);
  EXPECT_EQ(5, testsupport::BeepCount());  // a key press passed on its own acts once
  EXPECT_EQ(3003, engine.lngCommand);
  EXPECT_EQ(0, placed);

  // Sets by hand the state after one segment. Closing then means placing the second point on the
  // start of the chain, here 4, 5.
  engine.intCommandStep = 2;  // one segment placed
  engine.dblChainStartX = 4;
  engine.dblChainStartY = 5;
  KeyDown(67);
  int16_t c = 67;
  // Calls the handler itself with a variable, as it takes the key by reference. The command has
  // already ended on the key-down, so the count of beeps must stay at 5.
  modMainEvents::picDrawing_KeyPress(c);  // the key press that follows finds no command
  EXPECT_EQ(1, placed);
  EXPECT_EQ(4, p2x);
  EXPECT_EQ(5, p2y);
  EXPECT_EQ(0, engine.lngCommand);
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  // The closing counts as a taken point, which keeps the next move from offering the snap at that
  // place again.
  EXPECT_TRUE(engine.blnPointTaken);
  EXPECT_EQ(5, testsupport::BeepCount());
  EXPECT_EQ(kSelect, LastPrompts(1)[0]);

  // C in another command does nothing.
  modDrawing::StartCommand(3002);
  KeyDown(67);
  Key(67);
  EXPECT_EQ(5, testsupport::BeepCount());
  EXPECT_EQ(3002, engine.lngCommand);
}

TEST_F(KeysAndMouse, AnErrorUnderTheKeyHandlerIsShownNotPassedOn) {
  // The error starts two levels down, in the step that the key handler calls to close the chain.
  commandSteps::Ensure(3003).secondPoint = [](double&, double&, double&, double&) {
    throw platform::Error(5);
  };
  modDrawing::StartCommand(3003);
  engine.intCommandStep = 2;
  EXPECT_NO_THROW(KeyDown(67));
  ASSERT_EQ(1u, testsupport::Messages().size());
  // The key-down is reported under the name of the key press handler, through which it passes.
  EXPECT_EQ("modMainEvents:picDrawing_KeyPress: Invalid procedure call or argument",
            testsupport::Messages()[0].prompt);
  EXPECT_EQ(3003, engine.lngCommand);  // the rest of the handler was skipped
}

TEST_F(KeysAndMouse, F7AndF8ChangeVisibleBarsOnly) {
  struct Case {
    bool coordShown, distShown, factorShown;
    std::vector<int16_t> keys;
    int32_t coord, dist, factor;
  };
  // Key 119 takes the coordinate bar from 0 to 1 and then changes between 1 and 2, so three
  // presses end at 1; key 118 returns it to 0. The other two bars go straight from 0 to 2. In the
  // row with two bars shown, 119 then 118 brings both back to 0.
  const Case cases[] = {
      {true, false, false, {119}, 1, 0, 0},
      {true, false, false, {119, 119}, 2, 0, 0},
      {true, false, false, {119, 119, 119}, 1, 0, 0},
      {true, false, false, {119, 119, 118}, 0, 0, 0},
      {false, true, true, {119}, 0, 2, 2},
      {true, true, false, {119, 118}, 0, 0, 0},
      {false, false, true, {119}, 0, 0, 2},
      {false, false, false, {119, 119}, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coordShown << c.distShown << c.factorShown << " keys " << c.keys.size());
    // All modes start at 0, so that a hidden bar which reacted would be noticed.
    W().ctlCoordinateBar->UnitEntry(0);
    W().ctlDistanceBar->UnitEntry(0);
    W().ctlFactorBar->UnitEntry(0);
    W().ctlCoordinateBar->setVisible(c.coordShown);
    W().ctlDistanceBar->setVisible(c.distShown);
    W().ctlFactorBar->setVisible(c.factorShown);
    for (int16_t k : c.keys) KeyUp(k);
    EXPECT_EQ(c.coord, W().ctlCoordinateBar->UnitEntry());
    EXPECT_EQ(c.dist, W().ctlDistanceBar->UnitEntry());
    EXPECT_EQ(c.factor, W().ctlFactorBar->UnitEntry());
  }
}

TEST_F(KeysAndMouse, CtrlAloneMarksAndAnyReleaseClears) {
  // The mark is set only if the shift state is exactly 2, which is Ctrl. 3 and 6 contain that bit
  // together with another one and do not count.
  const std::pair<int16_t, bool> cases[] = {{2, true}, {3, false}, {6, false}, {0, false}, {1, false}};
  for (const auto& [shift, down] : cases) {
    SCOPED_TRACE(shift);
    engine.blnCtrlDown = false;
    KeyDown(65, shift);
    EXPECT_EQ(down, engine.blnCtrlDown);
    // Another key than the one pressed is released, to show that the clearing does not depend on
    // the key.
    KeyUp(66, shift);
    EXPECT_FALSE(engine.blnCtrlDown);
  }
}

TEST_F(KeysAndMouse, RightButtonPerCommand) {
  struct Case {
    int32_t command;
    int32_t after;
  };
  // When idle, the button repeats the last command. Otherwise 0 means that it ended the command,
  // and an unchanged number that it left it running. 2006 ends too, although RightButtonCancels()
  // is false for it.
  const Case cases[] = {{0, 3003},    {2003, 0},    {2005, 0},    {3010, 0},    {3013, 0},
                        {3016, 0},    {3020, 0},    {2006, 0},    {2002, 2002}, {3011, 3011},
                        {3003, 3003}, {3014, 3014}, {2010, 2010}};
  SelectLines(1);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    engine.lngLastCommand = 3003;
    // The number is set without a start, so the row tests only what the button makes of it.
    engine.lngCommand = c.command;
    Release(2, 1, 2);
    EXPECT_EQ(c.after, engine.lngCommand);
    EXPECT_EQ(2, engine.intLastMouseButton);
    // Ends what the button left running or started, so that the next row begins idle.
    Key(27);
  }
  // The left button is noted in the same way, and its release also moves the current point.
  Release(1, 3, 4);
  EXPECT_EQ(1, engine.intLastMouseButton);
  EXPECT_EQ(3, engine.dblCursorX);
  EXPECT_EQ(4, engine.dblCursorY);
}

TEST_F(KeysAndMouse, CurrentPointIsTheSnapElseTheCursorRelativeToAnAcquiredSnap) {
  Move(1, 2);
  EXPECT_EQ(1, engine.dblCursorX);
  EXPECT_EQ(2, engine.dblCursorY);
  // The snap at 5, 6 takes the place of the cursor position 1, 2.
  Move(1, 2, Snap(5, 6));
  EXPECT_EQ(5, engine.dblCursorX);
  EXPECT_EQ(6, engine.dblCursorY);

  std::vector<double> seen;
  commandSteps::SetCoordinateEntry([&](double& a, double& bx, double& by, double& px, double& py, SnapRef&,
                                       double& nx, double& ny) {
    // Keeps the arguments and returns a point that cannot come from them, so the checks see both
    // what went in and that the result is used.
    seen = {a, bx, by, px, py};
    nx = 100;
    ny = 200;
  });
  // From here on the current point is measured from 10, 20. The move passes its snap 5, 6 as the
  // point; the release below has no snap and passes 7, 8 as it is.
  engine.objAcquiredSnap = Snap(10, 20);
  Move(1, 2, Snap(5, 6));
  EXPECT_EQ((std::vector<double>{0, 10, 20, 5, 6}), seen);
  EXPECT_EQ(100, engine.dblCursorX);
  EXPECT_EQ(200, engine.dblCursorY);
  Release(1, 7, 8);
  EXPECT_EQ((std::vector<double>{0, 10, 20, 7, 8}), seen);
  // Removes the routine, whose reference to seen would dangle after this test.
  commandSteps::SetCoordinateEntry(nullptr);
}

TEST_F(KeysAndMouse, PausedSnapAcquiredOnlyWithCtrlAlone) {
  struct Case {
    int16_t shift;
    int32_t modeBefore;
    bool barShownBefore;
    bool acquired;
    int32_t modeAfter;
  };
  // Acquiring shows a hidden coordinate bar and raises mode 0 to 1, while 1 and 2 stay as they
  // are. With shift 3 or 0 neither the bar nor its mode changes.
  const Case cases[] = {
      {2, 0, false, true, 1}, {2, 2, true, true, 2}, {2, 1, false, true, 1},
      {3, 0, false, false, 0}, {0, 0, false, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "shift " << c.shift << " mode " << c.modeBefore);
    engine.objAcquiredSnap = nullptr;
    W().ctlCoordinateBar->setVisible(c.barShownBefore);
    W().ctlCoordinateBar->UnitEntry(c.modeBefore);
    SnapRef end = Snap(3, 4);
    Move(3, 4, end);
    // The pause only remembers the snap. Whether it is acquired is decided by the next move, from
    // the shift state of that move.
    modMainEvents::picDrawing_SnapPausedOver(end);
    EXPECT_EQ(end, engine.objPausedSnap);
    // Moves off the snap. The remembered pause is used up in either case, so a later Ctrl cannot
    // acquire it.
    Move(9, 9, nullptr, c.shift);
    EXPECT_EQ(nullptr, engine.objPausedSnap);
    EXPECT_EQ(c.acquired ? end : nullptr, engine.objAcquiredSnap);
    EXPECT_EQ(c.acquired || c.barShownBefore, Shown(W().ctlCoordinateBar));
    EXPECT_EQ(c.modeAfter, W().ctlCoordinateBar->UnitEntry());
  }
}

TEST_F(KeysAndMouse, SnapPauseRemembersByCaptionAndCommand) {
  struct Case {
    int32_t command;
    const char* caption;
    bool remembered;
  };
  // Only the exact spelling "Grid" is refused; "grid" and "GRID" are remembered. The other
  // refusals depend on the command and not on the caption.
  const Case cases[] = {{0, "End", true},     {0, "Grid", false},    {0, "grid", true},     {0, "GRID", true},
                        {3003, "Mid", true},  {2001, "End", true},   {2003, "End", false},  {2010, "End", false},
                        {3010, "End", false}, {3011, "End", false},  {3013, "End", false},  {3015, "End", false},
                        {3016, "End", false}, {3017, "End", false},  {3018, "End", false},  {3019, "End", false},
                        {3020, "End", false}, {3001, "Cen", true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.command << " " << c.caption);
    // Cleared for each row, as a refused pause leaves the member untouched and an old snap would
    // be mistaken for a new one.
    engine.objPausedSnap = nullptr;
    engine.lngCommand = c.command;
    SnapRef s = Snap(1, 1, c.caption);
    modMainEvents::picDrawing_SnapPausedOver(s);
    EXPECT_EQ(c.remembered ? s : nullptr, engine.objPausedSnap);
  }
  engine.lngCommand = 0;
}

TEST_F(KeysAndMouse, TheSnapOfATakenPointIsNotOfferedWhileTheCursorStaysOnIt) {
  SnapRef end = Snap(3, 4);
  // Stands for a point just taken. The next move uses the flag up and notes the snap under the
  // cursor as the one not to offer.
  engine.blnPointTaken = true;
  Move(3, 4, end);
  EXPECT_EQ(end, engine.objLastPointSnap);
  EXPECT_FALSE(engine.blnPointTaken);
  // A pause over the same snap is dropped by the next move as long as the cursor stays there.
  engine.objPausedSnap = end;  // paused over it again
  Move(3, 4, end);
  EXPECT_EQ(end, engine.objLastPointSnap);
  EXPECT_EQ(nullptr, engine.objPausedSnap);
  // Leaving the snap lifts the block, so it can be offered again on a later visit.
  Move(8, 8);  // left it
  EXPECT_EQ(nullptr, engine.objLastPointSnap);
  // With Ctrl held the forgotten pause is not acquired.
  engine.objPausedSnap = nullptr;
  Move(3, 4, end, 2);
  EXPECT_EQ(nullptr, engine.objAcquiredSnap);
}

TEST_F(KeysAndMouse, EscFromABarOrAMenuWritesTheCancelMarkOnce) {
  modDrawing::StartCommand(3003);
  W().ctlCoordinateBar->setVisible(true);
  // A test key goes straight to the widget named, whereas a typed one would go to the focus proxy
  // if the bar has one. The proxy is therefore chosen here.
  QWidget* box = W().ctlCoordinateBar->focusProxy() ? W().ctlCoordinateBar->focusProxy() : W().ctlCoordinateBar;
  QTest::keyClick(box, Qt::Key_Escape);
  EXPECT_EQ((std::vector<std::string>{"Give Start Point :  **Cancel**", kSelect}), LastPrompts(2));
  EXPECT_EQ(0, engine.lngCommand);

  modDrawing::StartCommand(3002);
  // A menu item that starts no command leaves the running one alone.
  W().Menu("mnuRepaint")->trigger();
  EXPECT_EQ(3002, engine.lngCommand);
  // Without a row for its command the button is disabled, and this test registers none.
  W().Button(W().tlbDraw, "Line")->setEnabled(true);
  W().ClickButton(W().tlbDraw, "Line");  // the start cancels once
  // Four lines are compared, so a second cancel would show as another mark or another kSelect
  // before "Draw Line ".
  EXPECT_EQ((std::vector<std::string>{"Give Centre Point :  **Cancel**", kSelect, "Draw Line ", "Give Start Point : "}),
            LastPrompts(4));
}

TEST_F(KeysAndMouse, CanvasKeysReachTheEngineThroughTheMainWindow) {
  modDrawing::StartCommand(3003);
  // The keys go to the drawing widget as Qt events, so the path from the widget through the main
  // window to the engine is tested as well.
  QWidget* area = Canvas().Drawing();
  QTest::keyClick(area, Qt::Key_Escape);
  EXPECT_EQ(0, engine.lngCommand);
  EXPECT_EQ(kSelect, LastPrompts(1)[0]);
  QTest::keyClick(area, Qt::Key_Return);
  EXPECT_EQ(3003, engine.lngCommand);
  QTest::keyPress(area, Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(engine.blnCtrlDown);
  QTest::keyRelease(area, Qt::Key_A, Qt::ControlModifier);
  EXPECT_FALSE(engine.blnCtrlDown);
}

TEST_F(KeysAndMouse, ItemsAndButtonsEnabledForIdsWithARow) {
  // The rows are registered before the window is made anew, so that it finds them when it decides
  // what to enable.
  commandSteps::Ensure(3003);
  commandSteps::Ensure(2007);
  Fresh();
  frmMain& w = Window();
  EXPECT_TRUE(w.MenuItemEnabled("mnuLine"));
  EXPECT_TRUE(w.ButtonEnabled("tlbDraw", "Line"));
  // Move needs a selection as well.
  EXPECT_FALSE(w.MenuItemEnabled("mnuMove"));
  // Two conditions meet here: the row for 2007 and a selection. Before this line only the first
  // held.
  SelectLines(1);
  EXPECT_TRUE(w.MenuItemEnabled("mnuMove"));
  EXPECT_TRUE(w.ButtonEnabled("tlbModify", "Move"));
  // The test registers nothing for these; Reset() keeps rows for commands without engine handling.
  for (const char* name : {"mnuAreaFill", "mnuHatch", "mnuSymbol", "mnuPolygon", "mnuPolyline"})
    EXPECT_TRUE(w.MenuItemEnabled(name)) << name;
  EXPECT_FALSE(w.MenuItemEnabled("mnuArc"));
  EXPECT_FALSE(w.ButtonEnabled("tlbDraw", "Arc"));
  // There is a selection by now, so it is the lacking row that keeps Copy disabled.
  EXPECT_FALSE(w.ButtonEnabled("tlbModify", "Copy"));
  // Starting from the menu item runs the engine's start.
  w.Menu("mnuLine")->trigger();
  EXPECT_EQ(3003, engine.lngCommand);
  EXPECT_EQ(3003, w.HelpContextID());
}

}  // namespace
}  // namespace enginetest
