// The state block, the command groups, the command-step table and the controls interface.
#include <gtest/gtest.h>

#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "model/clsSnap.h"
#include "platform/Error.h"

namespace {

using modDrawing::engine;

// Gives a sample of the members values unlike those of the program start, then resets. The state
// block is shared by the tests in this program, so a member that Reset misses would carry over
// from one test to the next.
TEST(EngineState, ResetGivesTheProgramStartValues) {
  engine.lngCommand = 3003;
  // This is the value that the end of a command leaves, so the reset must not be confused with an
  // end.
  engine.lngSavedUnitEntry = -1;
  engine.objNewEntity = std::make_shared<clsDrgEntity>();
  engine.colWorkSelection = std::make_shared<EntityCollection>();
  engine.varCmdPoint2 = {1, 2, 0};
  engine.blnCtrlDown = true;
  modDrawing::ResetEngineState();
  EXPECT_EQ(0, engine.lngCommand);
  EXPECT_EQ(0, engine.lngLastCommand);
  // Zero, not -1: the first end of a command puts the coordinate bar into snap entry.
  EXPECT_EQ(0, engine.lngSavedUnitEntry);
  EXPECT_EQ(nullptr, engine.objNewEntity);
  EXPECT_EQ(nullptr, engine.colWorkSelection);
  EXPECT_EQ((Point{0, 0, 0}), engine.varCmdPoint2);
  EXPECT_FALSE(engine.blnCtrlDown);
}

// Checks the five group predicates against one table. The groups overlap and do not cover every
// command: 2003 is in three of them, 0 and 3008 in none.
TEST(EngineState, CommandGroups) {
  struct Case {
    int32_t id;
    // The columns stand in the order of the five checks below and are filled by position.
    bool selection, entity, rightCancels, ignoresPause, nothing;
  };
  // 3014 has no entity at the start in this sense, because its text entity comes only after the
  // dialog. 2005 needs no selection, yet the right button cancels it.
  const Case cases[] = {
      {0, false, false, false, false, false},        {2001, true, false, false, false, false},
      {2003, true, false, true, true, false},        {2005, false, false, true, false, false},
      {2006, false, false, false, false, true},      {2010, false, false, false, true, false},
      {3001, false, true, false, false, false},      {3003, false, true, false, false, false},
      {3008, false, false, false, false, false},     {3011, false, false, false, true, false},
      {3014, false, false, false, false, false},     {3018, false, true, false, true, false},
      {3020, false, false, true, true, false},       {3022, false, false, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(c.selection, modDrawing::NeedsSelection(c.id));
    EXPECT_EQ(c.entity, modDrawing::MakesEntityAtStart(c.id));
    EXPECT_EQ(c.rightCancels, modDrawing::RightButtonCancels(c.id));
    EXPECT_EQ(c.ignoresPause, modDrawing::IgnoresPausedSnap(c.id));
    EXPECT_EQ(c.nothing, modDrawing::HasNoEngineHandling(c.id));
  }
}

TEST(CommandSteps, UnhandledCommandsHaveEmptyRowsAndRegisteredColumnsStay) {
  commandSteps::Reset();
  // The comparison is exact and includes the order. 2006 has no engine handling either, but it has
  // no row here.
  EXPECT_EQ((std::vector<int32_t>{3006, 3007, 3009, 3021, 3022}), commandSteps::Ids());
  EXPECT_FALSE(commandSteps::Has(3003));
  EXPECT_EQ(nullptr, commandSteps::Find(3003));

  int previews = 0;
  int clicks = 0;
  // Ensure() adds the row if there is none and otherwise returns the one that exists. The second
  // call therefore fills click and leaves preview in place.
  commandSteps::Ensure(3003).preview = [&](double&, double&) { ++previews; };
  commandSteps::Ensure(3003).click = [&](commandSteps::EntityIds&) { ++clicks; };  // a second Register
  // The row belongs to the table, so the pointer is used up before the Reset() below drops 3003.
  const commandSteps::Row* row = commandSteps::Find(3003);
  ASSERT_NE(nullptr, row);
  double x = 0, y = 0;
  row->preview(x, y);
  commandSteps::EntityIds ids;
  row->click(ids);
  EXPECT_EQ(1, previews);
  EXPECT_EQ(1, clicks);
  // A column that nobody has filled tests as false, so callers can ask before they call it.
  EXPECT_FALSE(row->secondPoint);

  commandSteps::Reset();
  EXPECT_FALSE(commandSteps::Has(3003));
  EXPECT_TRUE(commandSteps::Has(3006));
}

TEST(CommandSteps, CoordinateEntryFallsBackToSnapEntry) {
  commandSteps::Reset();
  auto snap = std::make_shared<clsSnap>();
  snap->dblX = 7;
  snap->dblY = 8;
  double nx = 0, ny = 0;
  // With no routine set, the base point 1, 1 has no effect: the result is the given point 3, 4, or
  // the snap's 7, 8 when there is a snap.
  commandSteps::ApplyCoordinateEntry(0, 1, 1, 3, 4, nullptr, nx, ny);
  EXPECT_EQ(3, nx);
  EXPECT_EQ(4, ny);
  commandSteps::ApplyCoordinateEntry(0, 1, 1, 3, 4, snap, nx, ny);
  EXPECT_EQ(7, nx);
  EXPECT_EQ(8, ny);

  // A filled routine is used; outputs may alias the inputs.
  commandSteps::SetCoordinateEntry([](double&, double& bx, double& by, double& px, double& py,
                                      commandSteps::SnapRef&, double& nx2, double& ny2) {
    nx2 = bx + px;
    ny2 = by + py;
  });
  double x = 3, y = 4;
  // x and y are both the point and the result: 10 + 3 gives 13 and 20 + 4 gives 24. A routine must
  // read each input before it writes the output that may share its storage.
  commandSteps::ApplyCoordinateEntry(0, 10, 20, x, y, nullptr, x, y);
  EXPECT_EQ(13, x);
  EXPECT_EQ(24, y);
  // The routine outlives this test, so it is taken out again to restore the fallback for others.
  commandSteps::SetCoordinateEntry(nullptr);
}

TEST(MainControls, UnsetControlsRaiseError91) {
  mainControls::Clear();
  EXPECT_FALSE(mainControls::Available());
  try {
    mainControls::Get();
    // Reached only if Get() returns instead of raising the error.
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_EQ(91, e.Number());
  }
}

}  // namespace
