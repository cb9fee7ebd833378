// The dimension completions through the real main window: points and picks clicked on the
// canvas, the dimension built from the dimension bar and the pickers, stored with its undo
// step.
#include "bars/ctlDimBarFull.h"
#include "bars/ctlStyleCombo.h"
#include "commands/modDrawingModify.h"
#include "tests/commands/commandsFixture.h"

namespace commandstest {
namespace {

class DimensionCommands : public CommandsWindow {
 protected:
  void SetUp() override {
    CommandsWindow::SetUp();
    W().cmbColour->ListIndex(3);
    W().ctlTextColour->ListIndex(5);
    W().ctlTerminatorCombo->ListIndex(2);
  }
  // A circle (stored as an arc) drawn with the Circle command.
  static EntityRef DrawCircle(double cx, double cy, double r) {
    Button("Circle");
    Click(cx, cy);
    Click(cx + r, cy);
    return LastEntity();
  }
  static void DrawLine(double x1, double y1, double x2, double y2) {
    Button("Line");
    Click(x1, y1);
    Click(x2, y2);
    Key(Qt::Key_Escape);
  }
  // The stored dimension: the last entity, its own undo step, the command ended.
  static EntityRef Stored(int32_t type) {
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
    const EntityRef d = LastEntity();
    EXPECT_EQ(type, d->intEntityType);
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoAdded, d->lngDrawnID}}), TopStep());
    EXPECT_EQ(3, d->intColour);
    EXPECT_EQ(5, d->intDimTextCol);
    EXPECT_EQ(2, d->intDimTermType);
    EXPECT_EQ(0, d->intLineStyle);
    EXPECT_TRUE(modDrawing::blnDrawingChanged);
    EXPECT_GT(SnapsOf(d->lngDrawnID) + GripsOf(d->lngDrawnID), 0);
    EXPECT_EQ(d->lngDrawnID + 1, modDrawing::lngNextDrawnID);
    return d;
  }
};

TEST_F(DimensionCommands, LinearTakesTwoPointsAndTheDimensionPoint) {
  Button("Linear Dimension");
  W().ctlDimBar->DimSuffix(" mm");
  W().ctlDimBar->TextHeight(5);
  Click(10, 10);
  Click(110, 10);
  EXPECT_EQ("Give Dimension Point : ", LastPrompts(1).at(0));
  EXPECT_TRUE(Entities().empty());
  Click(60, 30);
  const EntityRef d = Stored(entLinearDim);
  ExpectPoints(*d, {10, 10, 110, 10, 60, 30});
  EXPECT_EQ(0, d->dblRotation);  // the preview's choice for a point above the two
  EXPECT_EQ(" mm", d->strSuffix);
  EXPECT_DOUBLE_EQ(5, d->dblHeight);
  EXPECT_DOUBLE_EQ(W().ctlDimBar->DimRoundingLin(), d->dblDimRound);
  EXPECT_EQ((std::vector<int32_t>{d->lngDrawnID}), OnCanvas(9, 12, 11, 30));  // the first extension line
}

TEST_F(DimensionCommands, AngularTakesCornerArmsAndTheDimensionPoint) {
  W().ctlDimBar->DimRoundingAng(5);
  Button("Angular Dimension");
  Click(60, 20);  // first point A
  Click(20, 20);  // corner C
  EXPECT_EQ("Give Second Point : ", LastPrompts(1).at(0));
  Click(20, 60);  // second point B
  EXPECT_EQ("Give Dimension Point : ", LastPrompts(1).at(0));
  Click(50, 50);  // dimension point D
  const EntityRef d = Stored(entAngularDim);
  ExpectPoints(*d, {20, 20, 60, 20, 20, 60, 50, 50});
  EXPECT_DOUBLE_EQ(W().ctlDimBar->DimRoundingAng(), d->dblDimRound);
}

// Radial and diameter: a pick of one arc or circle, then the dimension point. A change of
// the bar between the two is in the stored dimension.
TEST_F(DimensionCommands, RadialAndDiameterPickACircleThenThePoint) {
  struct Case {
    const char* button;
    int32_t type;
    const char* prefix;
    std::vector<double> points;
  };
  const Case cases[] = {
      {"Radial Dimension", entRadialDim, "R", {40, 40, 60, 40, 60, 40, 75, 60}},
      {"Diameter Dimension", entDiameterDim, "\u00d8", {40, 40, 60, 40, 75, 60}},
  };
  const EntityRef circle = DrawCircle(40, 40, 20);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    const size_t before = Entities().size();
    Button(c.button);
    Click(60, 40);
    EXPECT_EQ("Give Dimension Point : ", LastPrompts(1).at(0));
    EXPECT_EQ(before, Entities().size());
    W().ctlDimBar->DimSuffix("x");
    Click(75, 60);
    ASSERT_EQ(before + 1, Entities().size());
    const EntityRef d = Stored(c.type);
    ExpectPoints(*d, c.points);
    EXPECT_EQ(c.prefix, d->strPrefix);
    EXPECT_EQ("x", d->strSuffix);
  }
}

// A line is refused with a beep and two prompts, a pick of several entities only clears
// the selection; the next pick of the circle starts the dimension.
TEST_F(DimensionCommands, RadialRefusesAnythingButOneArcOrCircle) {
  DrawCircle(40, 40, 20);
  DrawLine(100, 0, 100, 80);
  DrawLine(50, 60, 70, 20);
  const size_t count = Entities().size();
  const int32_t next = modDrawing::lngNextDrawnID;
  Button("Radial Dimension");
  testsupport::ClearMessages();
  Click(100, 70);
  EXPECT_EQ(1, testsupport::BeepCount());
  EXPECT_EQ((std::vector<std::string>{"Selected Entity is not an Arc/Circle, try again ", "Give Arc/Circle : "}),
            LastPrompts(2));
  // A pick of two entities, as the canvas reports one under a crowded click.
  auto two = std::make_shared<EntityIdCollection>();
  ASSERT_GE(Entities().size(), 3u);
  two->Add(Entities()[0]->lngDrawnID);
  two->Add(Entities()[2]->lngDrawnID);
  Canvas().AddGroupToSelection(two);
  modDrawingModify::PlaceRadialDimension(0, 0, two);
  EXPECT_EQ(0, Canvas().GetSelection()->Count());
  EXPECT_EQ(1, testsupport::BeepCount());
  EXPECT_EQ("Give Arc/Circle : ", LastPrompts(1).at(0));
  EXPECT_EQ(modDrawing::cmdRadialDimension, engine.lngCommand);
  Click(40, 20);
  EXPECT_EQ("Give Dimension Point : ", LastPrompts(1).at(0));
  // Esc drops the dimension under construction, which gives its id back.
  Key(Qt::Key_Escape);
  EXPECT_EQ(count, Entities().size());
  EXPECT_EQ(next, modDrawing::lngNextDrawnID);
}

}  // namespace
}  // namespace commandstest
