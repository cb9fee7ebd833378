// Offset through the main window: each entity type picked and offset to the side of the
// point, the typed distance (inwards for a point inside an ellipse too), the pickers'
// style, the undo step, and the picks and points that are refused.
#include "commands/modDrawingModify.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

using OffsetCommand = ModifyWindow;

const std::vector<double> kLine{10, 20, 90, 20};
const std::vector<double> kCircle{50, 50, 70, 50};
const std::vector<double> kArc{50, 50, 70, 50, 50, 70};
const std::vector<double> kEllipse{50, 50, 80, 50, 80, 50, 80, 50, 50, 60};
// A point of the ellipse away from its grips (a click on a grip starts a grip drag).
const double kEllipseX = 50 + 30 * std::cos(0.7);
const double kEllipseY = 50 + 10 * std::sin(0.7);

// The points that define the shape: a line's ends, a circle's centre and rim point, an
// arc's centre and ends, an ellipse's centre and axis points (its arc ends are its own).
std::vector<double> Shape(const clsDrgEntity& e) {
  switch (e.intEntityType) {
    case entLine:
    case entCircle: return {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y};
    case entEllipse: return {e.dblP1X, e.dblP1Y, e.dblP4X, e.dblP4Y, e.dblP5X, e.dblP5Y};
    default: return {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y};
  }
}

struct OffsetCase {
  const char* name;
  int32_t type;
  std::vector<double> points;
  double pickX, pickY;
  const char* typed;  // null: Snap mode
  double x, y;        // the point given
  std::vector<double> want;  // the copy's Shape
};

TEST_F(OffsetCommand, EachTypeToThePointsSide) {
  const double d45 = 20 / std::sqrt(2.0);
  const OffsetCase cases[] = {
      {"line, left", entLine, kLine, 50, 20, nullptr, 30, 27, {10, 27, 90, 27}},
      {"line, right", entLine, kLine, 50, 20, nullptr, 30, 13, {10, 13, 90, 13}},
      {"line, point on it: coincides", entLine, kLine, 50, 20, nullptr, 70, 20, {10, 20, 90, 20}},
      {"line, typed 5", entLine, kLine, 50, 20, "5", 30, 40, {10, 25, 90, 25}},
      {"circle, outside", entCircle, kCircle, 70, 50, nullptr, 50, 75, {50, 50, 75, 50}},
      {"circle, inside", entCircle, kCircle, 70, 50, nullptr, 50, 60, {50, 50, 60, 50}},
      {"circle, on it: same radius", entCircle, kCircle, 70, 50, nullptr, 30, 50, {50, 50, 70, 50}},
      {"circle, typed 5 inside", entCircle, kCircle, 70, 50, "5", 50, 60, {50, 50, 65, 50}},
      {"arc, outside: its end on the new radius", entArc, kArc, 50 + d45, 50 + d45, nullptr, 50, 80, {50, 50, 80, 50, 50, 80}},
      {"ellipse, outside", entEllipse, kEllipse, kEllipseX, kEllipseY, nullptr, 50, 70, {50, 50, 110, 50, 50, 70}},
      {"ellipse, inside: shrinks", entEllipse, kEllipse, kEllipseX, kEllipseY, nullptr, 50, 55, {50, 50, 65, 50, 50, 55}},
      {"ellipse, typed 6 outside", entEllipse, kEllipse, kEllipseX, kEllipseY, "6", 50, 90, {50, 50, 86, 50, 50, 62}},
      {"ellipse, typed 6 inside: inwards", entEllipse, kEllipse, kEllipseX, kEllipseY, "6", 50, 55, {50, 50, 74, 50, 50, 58}},
  };
  for (const OffsetCase& c : cases) {
    NewDrawingHere();
    W().cmbColour->ListIndex(5);
    W().cmbStyle->ListIndex(2);
    const EntityRef picked = Put(c.type, c.points, 2);
    const std::vector<double> before = Shape(*picked);
    Mode(c.typed);
    modDrawing::blnDrawingChanged = false;
    Modify("Offset");
    EXPECT_EQ((std::vector<std::string>{"Offset Entity ", "Give Line/Arc/Circle/Ellipse to Offset : "}),
              LastPrompts(2))
        << c.name;
    Click(c.pickX, c.pickY);
    ASSERT_EQ(1, engine.intCommandStep) << c.name;
    EXPECT_EQ("Give Point to Offset To : ", LastPrompts(1).at(0)) << c.name;
    EXPECT_TRUE(Distance().isVisible()) << c.name;
    Click(c.x, c.y);
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand) << c.name;
    ASSERT_EQ(2u, Entities().size()) << c.name;
    const EntityRef copy = Entities()[1];
    EXPECT_EQ(c.type, copy->intEntityType) << c.name;
    EXPECT_TRUE(Near(Shape(*copy), c.want)) << c.name;
    EXPECT_EQ(5, copy->intColour) << c.name;
    EXPECT_EQ(2, copy->intLineStyle) << c.name;
    EXPECT_EQ(before, Shape(*picked)) << c.name;
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoAdded, copy->lngDrawnID}}), TopStep()) << c.name;
    EXPECT_TRUE(modDrawing::blnDrawingChanged) << c.name;
    EXPECT_TRUE(Canvas().GetSelection() == nullptr || Canvas().GetSelection()->Count() == 0) << c.name;
    EXPECT_FALSE(Distance().isVisible()) << c.name;
  }
}

// The copy goes where the point is at the click, whatever the last preview left.
TEST_F(OffsetCommand, TheClickTakesItsOwnPointsDistance) {
  Put(entLine, kLine);
  Modify("Offset");
  Click(50, 20);
  engine.dblOffsetDist = 33;
  engine.dblCursorX = 30;
  engine.dblCursorY = 28;
  commandSteps::EntityIds none;
  commandSteps::Find(modDrawing::cmdOffset)->click(none);
  ASSERT_EQ(2u, Entities().size());
  EXPECT_TRUE(Near(Pts(*Entities()[1], 2), {10, 28, 90, 28}));
  EXPECT_DOUBLE_EQ(8, engine.dblOffsetDist);
}

// A point that leaves no radius (or a negative one) is refused; the command waits on.
TEST_F(OffsetCommand, NoRadiusLeftIsRefused) {
  struct Refused {
    const char* name;
    int32_t type;
    std::vector<double> points;
    double pickX, pickY;
    const char* typed;
    double x, y;
  };
  const Refused cases[] = {
      {"circle, point at the centre", entCircle, kCircle, 70, 50, nullptr, 50, 50},
      {"circle, typed past the centre", entCircle, kCircle, 70, 50, "25", 50, 60},
      {"arc, typed to the centre", entArc, kArc, 70, 50, "20", 50, 60},
      {"ellipse, typed past the centre", entEllipse, kEllipse, kEllipseX, kEllipseY, "31", 50, 55},
  };
  for (const Refused& c : cases) {
    NewDrawingHere();
    Put(c.type, c.points);
    Mode(c.typed);
    Modify("Offset");
    Click(c.pickX, c.pickY);
    testsupport::ClearMessages();
    const size_t steps = static_cast<size_t>(Doc().colUndoEntitys.Count());
    Click(c.x, c.y);
    EXPECT_EQ(1, testsupport::BeepCount()) << c.name;
    EXPECT_EQ("Give Point to Offset To : ", LastPrompts(1).at(0)) << c.name;
    EXPECT_EQ(modDrawing::cmdOffset, engine.lngCommand) << c.name;
    EXPECT_EQ(1, engine.intCommandStep) << c.name;
    EXPECT_EQ(1u, Entities().size()) << c.name;
    EXPECT_EQ(steps, static_cast<size_t>(Doc().colUndoEntitys.Count())) << c.name;
    Key(Qt::Key_Escape);
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand) << c.name;
    EXPECT_EQ(1u, Entities().size()) << c.name;
  }
}

TEST_F(OffsetCommand, OtherPicksAreRefusedOrIgnored) {
  Put(entRectangle, {20, 80, 60, 100});
  Modify("Offset");
  Click(140, 100);  // nothing there: ignored
  EXPECT_EQ(0, testsupport::BeepCount());
  EXPECT_EQ(0, engine.intCommandStep);
  Click(40, 80);
  EXPECT_EQ(1, testsupport::BeepCount());
  EXPECT_EQ((std::vector<std::string>{"Selected Entity is not a Line/Arc/Circle/Ellipse, try again ",
                                      "Give Line/Arc/Circle/Ellipse to Offset : "}),
            LastPrompts(2));
  EXPECT_EQ(0, engine.intCommandStep);
  EXPECT_EQ(modDrawing::cmdOffset, engine.lngCommand);
  EXPECT_FALSE(engine.objNewEntity);
}

}  // namespace
}  // namespace commandstest
