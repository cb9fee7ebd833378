// Fillet and chamfer previews: the sides chosen from the cursor and kept on a line, the size
// from the cursor's foot or the distance bar, the arc or chamfer line drawn, the annotation
// dimension of the typed mode, what they leave in the engine state, and sizes of zero or
// less that draw nothing.
#include "previews/cornerPreviews.h"
#include "previews/registerPreviews.h"
#include "tests/previews/distanceFixture.h"

namespace previewtest {
namespace {

using modDynamics::DynamicChamfer;
using modDynamics::DynamicFillet;

// Runs the fillet and chamfer previews on two lines placed in the engine state and compares the
// recorded canvas segments with the same arc, line or dimension drawn directly. A test sets the
// lines, the entry mode and, for the chamfer, the command step, runs the preview at a cursor
// point, and then reads what it left in the engine: sides, radius, chamfer sizes and the three
// command points. That state carries over from one run to the next within a test, so values a
// preview reads back are either preset before the run or deliberately left over from the previous
// one.
class CornerPreviews : public DistancePreviewTest {
 protected:
  // The first line a1 -> b1 and the second a2 -> b2, as the command's picks leave them.
  void Lines(Pt a1, Pt b1, Pt a2, Pt b2) {
    // Each call replaces both lines with new entities but leaves the sides, sizes and command
    // points of an earlier run in place; a case that depends on those has to preset them itself.
    engine.objFirstLine = Make(entLine, {a1.x, a1.y, b1.x, b1.y});
    engine.objSecondLine = Make(entLine, {a2.x, a2.y, b2.x, b2.y});
  }
  // L1 along +x and L2 along +y from a common corner at the origin.
  void RightCorner() { Lines({0, 0}, {100, 0}, {0, 0}, {0, 100}); }
  // Two lines crossing at the origin, each running through it.
  void Cross() { Lines({-100, 0}, {100, 0}, {0, -100}, {0, 100}); }
  // The expected arc comes from the canvas itself, so a comparison checks the points handed over
  // and not how an arc is split into segments. The order is centre, start, end. Read
  // counterclockwise around (30, 30), the way from (0, 30) to (30, 0) is the quarter facing the
  // corner; swapping the two would describe the other three quarters.
  std::vector<ListSegment> Arc(Pt c, Pt s, Pt e) {
    return Recorded([&] { canvas->DrawDynamicArc(c.x, c.y, s.x, s.y, e.x, e.y); });
  }
  std::vector<ListSegment> Line(Pt a, Pt b) {
    return Recorded([&] { canvas->DrawDynamicLine(a.x, a.y, b.x, b.y); });
  }
  // Compares x and y with a tolerance, since some of the points come from sines and tangents. The
  // third coordinate is not looked at.
  void ExpectPoint(const Point& p, Pt want, const char* what) {
    EXPECT_NEAR(p[0], want.x, 1e-9) << what;
    EXPECT_NEAR(p[1], want.y, 1e-9) << what;
  }
};

// In the first case the cursor (30, 5) is 5 from the first line and 30 from the second, so its
// foot is (30, 0), 30 from the corner. At a right angle that distance is also the radius, which
// puts the centre at (30, 30). Side 1 means left of a line's direction and -1 right: the centre is
// left of the +x line and right of the +y line.
TEST_F(CornerPreviews, FilletSidesAndRadiusFromTheCursor) {
  struct Case {
    const char* name;
    bool cross;
    // The value dblLineSide1 has before the run. It matters for a cursor exactly on the first
    // line, which has no side of its own: 0 gives left, and -1 is kept, moving the centre from
    // (50, 50) to (50, -50).
    double keptSide1;
    Pt c;
    double side1, side2, radius;
    Pt centre, start, end;
  };
  const Case cases[] = {
      {"inside the corner: the foot on the nearer line", false, 0, {30, 5}, 1, -1, 30, {30, 30}, {0, 30}, {30, 0}},
      {"beyond the corner: the second side flips into the bodies", false, 0, {-30, 5}, 1, -1, 30, {30, 30},
       {0, 30}, {30, 0}},
      {"nearer the second line", false, 0, {4, 20}, 1, -1, 20, {20, 20}, {0, 20}, {20, 0}},
      {"on the first line, first call: left", true, 0, {50, 0}, 1, -1, 50, {50, 50}, {0, 50}, {50, 0}},
      {"on the first line: the side of the last call", true, -1, {50, 0}, -1, -1, 50, {50, -50}, {50, 0},
       {0, -50}},
  };
  for (const Case& c : cases) {
    if (c.cross)
      Cross();
    else
      RightCorner();
    // Both sides are set for every case because the run before has overwritten them. With the
    // second at 0, the expected -1 has to come from this run.
    engine.dblLineSide1 = c.keptSide1;
    engine.dblLineSide2 = 0;
    const auto drawn = Run(DynamicFillet, c.c);
    EXPECT_EQ(engine.dblLineSide1, c.side1) << c.name;
    EXPECT_EQ(engine.dblLineSide2, c.side2) << c.name;
    EXPECT_NEAR(engine.dblFilletRadius, c.radius, 1e-9) << c.name;
    EXPECT_TRUE(SameDrawing(drawn, Arc(c.centre, c.start, c.end))) << c.name;
    // Keeps the comparison above from passing on two empty recordings.
    EXPECT_FALSE(drawn.empty()) << c.name;
  }
}

TEST_F(CornerPreviews, FilletTypedRadiusAndItsDimension) {
  RightCorner();
  // Unlocked: the cursor's radius rounded to the increment is offered and used; no text.
  TypedFree();
  // The foot of (30.4, 5) is 30.4 from the corner and is rounded to 30. The same rounded value has
  // to reach the engine, the distance box and the drawn arc.
  auto drawn = Run(DynamicFillet, {30.4, 5});
  EXPECT_EQ(engine.dblFilletRadius, 30);
  EXPECT_EQ(distance->FirstValue(), 30);
  const Pt z{30, 30};
  auto want = Recorded([&] {
    canvas->DrawDynamicArc(30, 30, 0, 30, 30, 0);
    // The dimension's fourth point lies a tenth of the radius from the centre, at 225 degrees and
    // so towards the corner: 3 for a radius of 30, and 1.25 for 12.5 below.
    const Pt p4 = Polar(z, 225, 3);
    Dim(entRadialDim, {30, 30, 0, 30, 30, 0, p4.x, p4.y}, -1, "");
  });
  EXPECT_TRUE(SameDrawing(drawn, want));
  // Shows that the dimension added segments of its own; if it drew nothing, the comparison above
  // would hold for the arc alone.
  EXPECT_GT(drawn.size(), Arc(z, {0, 30}, {30, 0}).size());

  // Locked: the typed radius wherever the cursor is.
  TypedLocked("12.5");
  // The foot of this cursor is 60 from the corner, so a radius of 12.5 can only come from the
  // locked box. The box text is checked at the end because the run must not replace what was
  // typed.
  drawn = Run(DynamicFillet, {60, 2});
  EXPECT_EQ(engine.dblFilletRadius, 12.5);
  want = Recorded([&] {
    canvas->DrawDynamicArc(12.5, 12.5, 0, 12.5, 12.5, 0);
    const Pt p4 = Polar({12.5, 12.5}, 225, 1.25);
    Dim(entRadialDim, {12.5, 12.5, 0, 12.5, 12.5, 0, p4.x, p4.y}, -1, "");
  });
  EXPECT_TRUE(SameDrawing(drawn, want));
  EXPECT_EQ(BoxText(), "12.5");
}

// A radius of zero or less suppresses the arc and also the dimension of the typed mode.
TEST_F(CornerPreviews, FilletOfNoRadiusDrawsNothing) {
  struct Case {
    const char* name;
    const char* typed;  // null: Snap mode
    Pt c;
    double radius;
  };
  const Case cases[] = {{"cursor at the corner", nullptr, {0, 0}, 0},
                        {"typed 0", "0", {30, 5}, 0},
                        {"typed negative", "-5", {30, 5}, -5}};
  for (const Case& c : cases) {
    RightCorner();
    Mode(c.typed);
    EXPECT_TRUE(Run(DynamicFillet, c.c).empty()) << c.name;
    // The value is stored although nothing is drawn, and it is not clamped: a typed -5 is left in
    // the engine as -5.
    EXPECT_NEAR(engine.dblFilletRadius, c.radius, 1e-9) << c.name;
  }
}

// At step 2 one size is applied along both lines, so the two ends lie equally far from the corner.
TEST_F(CornerPreviews, ChamferFirstSizeSetsBothEnds) {
  struct Case {
    const char* name;
    Pt otherEnd;  // of the second line, from the origin
    Pt c;
    double dist;
    Pt first, second;  // varCmdPoint1 (nearer the cursor), varCmdPoint2
  };
  const Pt e60 = Polar({0, 0}, 60, 100);
  // The size is the radius of the circle that touches both lines at the foot: foot distance times
  // the tangent of half the angle. At 60 degrees, 40 * tan(30) is about 23.09. At a right angle
  // the tangent is 1, so radius and foot distance agree, and only this case tells them apart.
  const double d60 = 40 * std::tan(30 * modCalcs::DegToRad());
  const Case cases[] = {
      {"right corner, nearer the first line", {0, 100}, {30, 5}, 30, {30, 0}, {0, 30}},
      {"right corner, nearer the second line", {0, 100}, {5, 30}, 30, {0, 30}, {30, 0}},
      {"60 degrees: the radius at the foot, not the foot's distance", e60, {40, 0.5}, d60, {d60, 0},
       Polar({0, 0}, 60, d60)},
  };
  for (const Case& c : cases) {
    Lines({0, 0}, {100, 0}, {0, 0}, c.otherEnd);
    engine.intCommandStep = 2;
    const auto drawn = Run(DynamicChamfer, c.c);
    EXPECT_NEAR(engine.dblChamferDist1, c.dist, 1e-9) << c.name;
    EXPECT_NEAR(engine.dblChamferDist2, c.dist, 1e-9) << c.name;
    ExpectPoint(engine.varCmdPoint1, c.first, c.name);
    ExpectPoint(engine.varCmdPoint2, c.second, c.name);
    ExpectPoint(engine.varCmdPoint3, {0, 0}, c.name);
    // Drawn from the end on the first line.
    const bool firstOnL1 = std::abs(c.first.y) < 1e-9;
    // The stored order follows the cursor while the drawn order follows the lines. For the cursor
    // (5, 30) varCmdPoint1 is (0, 30), yet the line runs from (30, 0) to (0, 30). The first line
    // lies on the x axis here, so an end with y near 0 belongs to it.
    EXPECT_TRUE(SameDrawing(drawn, firstOnL1 ? Line(c.first, c.second) : Line(c.second, c.first))) << c.name;
  }
}

TEST_F(CornerPreviews, ChamferSecondSizeMovesOnlyTheSecondEnd) {
  struct Case {
    const char* name;
    Pt c;
    Pt second;  // where varCmdPoint2 ends up
    bool drawn;
  };
  // The foot of (3, -12) is (0, -12), behind the corner. Its distance of 12 is measured along the
  // line's own direction, so the end still lands on (0, 12). A cursor at the corner gives size 0,
  // which moves nothing.
  const Case cases[] = {{"foot on the ray", {3, 12}, {0, 12}, true},
                        {"foot beyond the corner: by its distance", {3, -12}, {0, 12}, true},
                        {"cursor at the corner: nothing, the end stays", {0, 0}, {0, 30}, false}};
  for (const Case& c : cases) {
    RightCorner();
    engine.intCommandStep = 3;
    // These are the points an equal first size of 30 leaves: an end on each line and the corner.
    // They are set again for each case because a run moves varCmdPoint2.
    engine.varCmdPoint1 = {30, 0, 0};
    engine.varCmdPoint2 = {0, 30, 0};
    engine.varCmdPoint3 = {0, 0, 0};
    const auto drawn = Run(DynamicChamfer, c.c);
    ExpectPoint(engine.varCmdPoint1, {30, 0}, c.name);
    ExpectPoint(engine.varCmdPoint2, c.second, c.name);
    ExpectPoint(engine.varCmdPoint3, {0, 0}, c.name);
    EXPECT_TRUE(SameDrawing(drawn, c.drawn ? Line({30, 0}, c.second) : std::vector<ListSegment>{})) << c.name;
  }
}

TEST_F(CornerPreviews, ChamferTypedSizesAddTheirDimension) {
  RightCorner();
  TypedLocked("5");
  engine.intCommandStep = 2;
  auto drawn = Run(DynamicChamfer, {40, 3});
  ExpectPoint(engine.varCmdPoint1, {5, 0}, "first end");
  ExpectPoint(engine.varCmdPoint2, {0, 5}, "second end");
  // The first size is dimensioned from its end (5, 0) to the corner, with the third point on the
  // corner too.
  EXPECT_TRUE(SameDrawing(drawn, Recorded([&] {
              canvas->DrawDynamicLine(5, 0, 0, 5);
              Dim(entLinearDim, {5, 0, 0, 0, 0, 0}, -1, "");
            })));

  TypedLocked("8");
  // Step 3 goes on from the points step 2 has just stored, which is why the new line still starts
  // at (5, 0). The first size has to stay 5 while the second becomes 8.
  engine.intCommandStep = 3;
  drawn = Run(DynamicChamfer, {50, 50});
  ExpectPoint(engine.varCmdPoint2, {0, 8}, "second end");
  EXPECT_EQ(engine.dblChamferDist2, 8);
  EXPECT_EQ(engine.dblChamferDist1, 5);
  EXPECT_TRUE(SameDrawing(drawn, Recorded([&] {
              canvas->DrawDynamicLine(5, 0, 0, 8);
              Dim(entLinearDim, {0, 0, 0, 8, 0, 8}, -1, "");
            })));

  // Unlocked: the foot's distance rounded to the increment is offered.
  TypedFree();
  // The foot on the second line is 11.6 from the corner and is rounded to 12; the box, the engine
  // and the moved end have to agree on it.
  drawn = Run(DynamicChamfer, {2, 11.6});
  EXPECT_EQ(engine.dblChamferDist2, 12);
  EXPECT_EQ(distance->FirstValue(), 12);
  ExpectPoint(engine.varCmdPoint2, {0, 12}, "offered");
}

TEST_F(CornerPreviews, ChamferOfNoSizeDrawsNothing) {
  for (const char* typed : {"0", "-3"}) {
    RightCorner();
    TypedLocked(typed);
    engine.intCommandStep = 2;
    EXPECT_TRUE(Run(DynamicChamfer, {30, 5}).empty()) << typed;
    // As with the fillet, the refused size is still stored as typed, negative sign included.
    EXPECT_EQ(engine.dblChamferDist1, std::stod(typed)) << typed;
    ExpectPoint(engine.varCmdPoint3, {0, 0}, typed);

    engine.intCommandStep = 3;
    // Gives the second end a known place, so that a refused size can be seen to leave it there.
    engine.varCmdPoint2 = {0, 30, 0};
    EXPECT_TRUE(Run(DynamicChamfer, {30, 5}).empty()) << typed;
    ExpectPoint(engine.varCmdPoint2, {0, 30}, typed);
  }
}

TEST_F(CornerPreviews, WithoutBothLinesTheyRaise) {
  engine.objFirstLine = Make(entLine, {0, 0, 10, 0});
  // At step 2 the chamfer has work to do, so the error comes from the second line that was never
  // set and not from an idle step.
  engine.intCommandStep = 2;
  double x = 1, y = 2;
  EXPECT_THROW(DynamicFillet(x, y), platform::Error);
  EXPECT_THROW(DynamicChamfer(x, y), platform::Error);
}

TEST_F(CornerPreviews, RegisterEntersTheModifyPreviews) {
  previews::Register();
  for (int32_t id : {modDrawing::cmdFillet, modDrawing::cmdChamfer, modDrawing::cmdOffset,
                     modDrawing::cmdTrimExtend}) {
    const commandSteps::Row* row = commandSteps::Find(id);
    // Stops the test on a missing row, since the next line dereferences it.
    ASSERT_NE(row, nullptr) << id;
    EXPECT_TRUE(row->preview) << id;
  }
  RightCorner();
  // A filled row could still hold the wrong function. Running the fillet row at the first case's
  // cursor and comparing the arc shows that it holds the fillet preview.
  const auto viaRow = Recorded([] {
    double x = 30, y = 5;
    commandSteps::Find(modDrawing::cmdFillet)->preview(x, y);
  });
  EXPECT_TRUE(SameDrawing(viaRow, Arc({30, 30}, {0, 30}, {30, 0})));
}

}  // namespace
}  // namespace previewtest
