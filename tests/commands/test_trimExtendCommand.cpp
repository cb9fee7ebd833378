// Trim/extend through the main window: the end nearer the pick moves to the point's foot
// on the line or its direction round the arc, typed changes of length, a full circle
// opened, the refusals, Esc after the pick, and the undo step with the old ends.
#include <cmath>

#include "commands/modDrawingModify.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

using TrimExtendCommand = ModifyWindow;

constexpr double kR = 20;
// The point of the circle about (50, 50) with radius kR in the direction of (x, y).
std::vector<double> Rim(double x, double y) {
  const double a = std::atan2(y - 50, x - 50);
  return {50 + kR * std::cos(a), 50 + kR * std::sin(a)};
}
std::vector<double> Cat(std::vector<double> a, const std::vector<double>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const std::vector<double> kTrimLine{10, 10, 110, 10};
const std::vector<double> kQuarter{50, 50, 70, 50, 50, 70};  // 0 to 90 degrees
const std::vector<double> kFull{50, 50, 70, 50, 70, 50};

struct TrimCase {
  const char* name;
  int32_t type;
  std::vector<double> points;
  double pickX, pickY;
  const char* typed;  // null: Snap mode
  double x, y;
  std::vector<double> want;
};

TEST_F(TrimExtendCommand, LinesAndArcs) {
  const TrimCase cases[] = {
      {"line end extended", entLine, kTrimLine, 100, 10, nullptr, 140, 40, {10, 10, 140, 10}},
      {"line end trimmed", entLine, kTrimLine, 100, 10, nullptr, 50, 5, {10, 10, 50, 10}},
      {"line end past the other", entLine, kTrimLine, 100, 10, nullptr, 0, 17, {10, 10, 0, 10}},
      {"line start moves", entLine, kTrimLine, 20, 10, nullptr, 30, 30, {30, 10, 110, 10}},
      {"line, typed 10 wherever", entLine, kTrimLine, 100, 10, "10", 50, 40, {10, 10, 120, 10}},
      {"line, typed -10", entLine, kTrimLine, 100, 10, "-10", 140, 40, {10, 10, 100, 10}},
      {"arc end trimmed", entArc, kQuarter, 50, 70, nullptr, 60, 60, Cat({50, 50, 70, 50}, Rim(60, 60))},
      {"arc end extended", entArc, kQuarter, 50, 70, nullptr, 40, 67, Cat({50, 50, 70, 50}, Rim(40, 67))},
      {"arc start back", entArc, kQuarter, 70, 50, nullptr, 60, 33, Cat(Cat({50, 50}, Rim(60, 33)), {50, 70})},
      {"arc end, typed -10: shorter by that arc length", entArc, kQuarter, 50, 70, "-10", 90, 90,
       Cat({50, 50, 70, 50}, {50 + kR * std::sin(0.5), 50 + kR * std::cos(0.5)})},
      {"full circle opened at its end", entArc, kFull, 50, 30, nullptr, 50, 80,
       Cat({50, 50, 70, 50}, Rim(50, 80))},
  };
  for (const TrimCase& c : cases) {
    NewDrawingHere();
    const EntityRef e = Put(c.type, c.points);
    Mode(c.typed);
    Modify("Extend");
    EXPECT_EQ((std::vector<std::string>{"Trim/Extend ", "Give Arc/Line to Trim/Extend : "}), LastPrompts(2))
        << c.name;
    Click(c.pickX, c.pickY);
    ASSERT_EQ(e, engine.objTrimEntity) << c.name;
    EXPECT_EQ("Give Point to Trim/Extend to : ", LastPrompts(1).at(0)) << c.name;
    EXPECT_TRUE(OnCanvas(c.pickX - 1, c.pickY - 1, c.pickX + 1, c.pickY + 1).empty()) << c.name;
    modDrawing::blnDrawingChanged = false;
    Click(c.x, c.y);
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand) << c.name;
    EXPECT_FALSE(engine.objTrimEntity) << c.name;
    // The rubber line delivers its point in single precision.
    EXPECT_TRUE(Near(Pts(*e, static_cast<int>(c.want.size() / 2)), c.want, 1e-4)) << c.name;
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoChanged, e->lngDrawnID}}), TopStep()) << c.name;
    EXPECT_TRUE(Near(Pts(*TopRecords().at(0), static_cast<int>(c.points.size() / 2)), c.points)) << c.name;
    EXPECT_TRUE(modDrawing::blnDrawingChanged) << c.name;
    EXPECT_EQ(1u, Entities().size()) << c.name;
  }
}

// A pick exactly half-way along a line moves P2. The line's middle grip lies there (a click
// on it starts a grip drag), so the pick is given as the engine's click.
TEST_F(TrimExtendCommand, HalfWayPickMovesTheSecondEnd) {
  const EntityRef e = Put(entLine, kTrimLine);
  Distance().UnitEntry(kEntrySnap);
  Modify("Extend");
  commandSteps::EntityIds pick = std::make_shared<modMisc::EntityIdCollection>();
  pick->Add(e->lngDrawnID);
  engine.dblCursorX = 60;
  engine.dblCursorY = 10;
  commandSteps::Find(modDrawing::cmdTrimExtend)->click(pick);
  EXPECT_EQ(2, engine.intTrimEnd);
  Click(120, 20);
  EXPECT_TRUE(Near(Pts(*e, 2), {10, 10, 120, 10}, 1e-4));
}

TEST_F(TrimExtendCommand, OtherTypesAreRefused) {
  Put(entCircle, {50, 50, 70, 50});
  Put(entEllipse, {120, 60, 140, 60, 140, 60, 140, 60, 120, 70});
  Modify("Extend");
  for (const auto& [x, y] : {std::pair{70.0, 50.0}, std::pair{140.0, 60.0}}) {
    testsupport::ClearMessages();
    Click(x, y);
    EXPECT_EQ(1, testsupport::BeepCount());
    EXPECT_EQ((std::vector<std::string>{"Selected Entity is not a Line/Arc, try again ",
                                        "Give Arc/Line to Trim/Extend : "}),
              LastPrompts(2));
    EXPECT_FALSE(engine.objTrimEntity);
  }
  Click(10, 100);  // nothing
  EXPECT_EQ(1, testsupport::BeepCount());
  EXPECT_EQ(modDrawing::cmdTrimExtend, engine.lngCommand);
}

TEST_F(TrimExtendCommand, EscAfterThePickChangesNothing) {
  const EntityRef e = Put(entLine, kTrimLine);
  Distance().UnitEntry(kEntrySnap);
  Modify("Extend");
  Click(100, 10);
  MoveTo(140, 40);
  Key(Qt::Key_Escape);
  EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  EXPECT_EQ(kTrimLine, Pts(*e, 2));
  EXPECT_EQ(0, Doc().colUndoEntitys.Count());
  EXPECT_EQ((std::vector<int32_t>{e->lngDrawnID}), OnCanvas(59, 9, 61, 11));
}

// A point that would leave no line or no sweep is refused with a beep: nothing recorded.
TEST_F(TrimExtendCommand, NothingLeftIsRefused) {
  const TrimCase cases[] = {
      {"line end onto the other end", entLine, kTrimLine, 100, 10, nullptr, 10, 30, kTrimLine},
      {"arc end typed past its start", entArc, kQuarter, 50, 70, "-40", 60, 60, kQuarter},
  };
  for (const TrimCase& c : cases) {
    NewDrawingHere();
    const EntityRef e = Put(c.type, c.points);
    Mode(c.typed);
    Modify("Extend");
    Click(c.pickX, c.pickY);
    testsupport::ClearMessages();
    Click(c.x, c.y);
    EXPECT_EQ(1, testsupport::BeepCount()) << c.name;
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand) << c.name;
    EXPECT_TRUE(Near(Pts(*e, static_cast<int>(c.want.size() / 2)), c.want)) << c.name;
    EXPECT_EQ(0, Doc().colUndoEntitys.Count()) << c.name;
    EXPECT_EQ((std::vector<int32_t>{e->lngDrawnID}), OnCanvas(c.pickX - 1, c.pickY - 1, c.pickX + 1, c.pickY + 1))
        << c.name;
  }
}

}  // namespace
}  // namespace commandstest
