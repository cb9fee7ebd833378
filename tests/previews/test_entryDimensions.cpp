// Annotation dimensions of typed values: nothing in Snap mode; the X and Y offsets as two
// linear dimensions beside the effective point and the base; the distance as an aligned
// dimension and the angle as an angular one; the rectangle's own placements; the dashed
// line from an acquired snap and the solid line of a stretch-grip drag.
#include <QLineEdit>
#include <cmath>
#include <string>

#include "kernel/planeGeometry.h"
#include "previews/entryDimensions.h"
#include "tests/previews/previewFixture.h"

namespace previewtest {
namespace {

using modCalcs::DegToRad;

// Builds the expected annotation from dimension entities and compares it, segment by segment and
// in order, with what DrawEntryDimensions records. The entry bar has to be filled before each run:
// its two values decide which dimensions appear, and its box texts become their labels. The
// command, the step, an acquired snap and the grip flags in the engine then change the placement
// or add lines. Sizes and distances derive from the view width, so the expected entities follow
// the current view.
class EntryDimensions : public PreviewTest {
 protected:
  // The annotation dimension with these points, drawn as the entity draws itself.
  void Dim(int32_t type, Pt p1, Pt p2, Pt p3, Pt p4, double rotation, const std::string& text) {
    const double w = ViewWidth();
    auto d = Make(type, {p1.x, p1.y, p2.x, p2.y, p3.x, p3.y, p4.x, p4.y});
    // Text height, extension, offset and terminator length are fractions of the view width, which
    // keeps the annotation equally large on screen at any zoom. A width of 1050 gives a text
    // height of 14 and terminators of 10.
    d->dblHeight = w / 75;
    d->dblDimExt = d->dblDimOff = d->dblDimTermLen = w / 105;
    d->dblDimTextOff = w / 160;
    d->strFont = "Verdana";
    d->dblRotation = rotation;
    d->strText = text;
    d->DrawMeDynamic(*canvas, 0, 0, 1);
  }
  void Linear(Pt p1, Pt p2, Pt p3, double rotation, const std::string& text) {
    Dim(entLinearDim, p1, p2, p3, {0, 0}, rotation, text);
  }
  void Angular(Pt vertex, Pt from, Pt to, Pt p4, const std::string& text) {
    Dim(entAngularDim, vertex, from, to, p4, 0, text);
  }
  // The distance between a dimension and what it measures, a fifteenth of the view width: 70 for a
  // width of 1050.
  double G() { return ViewWidth() / 15; }
  Pt Polar(Pt p, double degrees, double d) {
    return {p.x + d * std::cos(degrees * DegToRad()), p.y + d * std::sin(degrees * DegToRad())};
  }
  std::vector<ListSegment> Drawn(double a, Pt b, Pt c) {
    return Recorded([&] { modDynamics::DrawEntryDimensions(a, b.x, b.y, c.x, c.y); });
  }
  // Labels are read from the boxes, so the expected text has whatever format the bar gave the
  // number.
  std::string Text(int i) { return bar->Box(i)->text().toStdString(); }
};

// The annotation is a temporary outside the id sequence: mouse moves use up no ids.
TEST_F(EntryDimensions, SnapModeDrawsNothingAndTakesNoId) {
  bar->UnitEntry(kEntrySnap);
  const int32_t before = modDrawing::lngNextDrawnID;
  // The offset is not zero in either direction, so the empty drawing comes from the mode and not
  // from values left out.
  EXPECT_TRUE(Drawn(0, {0, 0}, {30, -20}).empty());
  EXPECT_EQ(modDrawing::lngNextDrawnID, before);
}

// The X dimension lies beyond the effective point and the Y dimension beyond the base, each on the
// side facing away from the other point. From (0, 0) to (30, -20) the first goes below the point
// and the second to the left of the base.
TEST_F(EntryDimensions, XYOffsetsAsTwoLinearDimensions) {
  struct Case {
    const char* name;
    int32_t command;
    bool acquired;  // a snap acquired at the base
    Pt b, c;
  };
  const Case cases[] = {
      {"below right", modDrawing::cmdLine, false, {0, 0}, {30, -20}},
      {"above left", modDrawing::cmdLine, false, {5, 5}, {-25, 45}},
      {"from an acquired snap", modDrawing::cmdLine, true, {0, 0}, {30, -20}},
      {"rectangle: from the corner beside the base", modDrawing::cmdRectangle, false, {0, 0}, {30, -20}},
      {"rectangle with an acquired snap: as any other", modDrawing::cmdRectangle, true, {0, 0}, {30, -20}},
  };
  for (const Case& c : cases) {
    engine.lngCommand = c.command;
    engine.objAcquiredSnap = c.acquired ? Snap(c.b.x, c.b.y) : nullptr;
    // The offsets keep their signs: from (5, 5) to (-25, 45) the bar gets -30 and 40.
    bar->SetValuesUsingXY(c.c.x - c.b.x, c.c.y - c.b.y);
    const double g = G();
    // A rectangle without a snap measures along its own edges through the corner (b.x, c.y). For
    // (0, 0) and (30, -20) that is (0, -20): X runs from there to the cursor, and Y from the base
    // down to it.
    const bool rect = c.command == modDrawing::cmdRectangle && !c.acquired;
    // The placement starts half a unit from the point towards the base and then moves out by the
    // gap; q2 does the same from the base towards the point.
    const Pt q1 = Polar(c.c, std::atan2(c.b.y - c.c.y, c.b.x - c.c.x) / DegToRad(), 0.5);
    const Pt q2 = Polar(c.b, std::atan2(c.c.y - c.b.y, c.c.x - c.b.x) / DegToRad(), 0.5);
    const auto want = Recorded([&] {
      if (c.acquired) canvas->DrawDynamicLineDashed(c.b.x, c.b.y, c.c.x, c.c.y);
      Linear(rect ? Pt{c.b.x, c.c.y} : c.b, c.c, Polar(q1, c.c.y < c.b.y ? -90 : 90, g), 0, Text(0));
      Linear(c.b, rect ? Pt{c.b.x, c.c.y} : c.c, Polar(q2, c.c.x < c.b.x ? 0 : 180, g), 90, Text(1));
    });
    EXPECT_EQ(Drawn(0, c.b, c.c), want) << c.name;
  }
}

// An offset of 0 has nothing to measure, so the X dimension is dropped and the Y dimension keeps
// its usual place left of the base.
TEST_F(EntryDimensions, XYLeavesOutAZeroOffset) {
  bar->SetValuesUsingXY(0, 40);
  const auto want = Recorded([&] {
    const Pt q2 = Polar({0, 0}, 90, 0.5);
    Linear({0, 0}, {0, 40}, Polar(q2, 180, G()), 90, Text(1));
  });
  EXPECT_EQ(Drawn(0, {0, 0}, {0, 40}), want);
  EXPECT_FALSE(want.empty());
}

TEST_F(EntryDimensions, XYAlongATurnedAxis) {
  bar->SetValuesUsingXY(10, 10);
  // Equal offsets point 45 degrees from the axis, and the axis itself is turned by 45, so the
  // point lies straight up at a distance of about 14.14. The dimensions turn with the axis: 45 and
  // 135 in place of 0 and 90, moved out towards 135 and 225.
  const Pt c{0, 10 * std::sqrt(2.0)};  // (10, 10) along an axis turned by 45
  const Pt q1 = Polar(c, -90, 0.5);
  const Pt q2 = Polar({0, 0}, 90, 0.5);
  const auto want = Recorded([&] {
    Linear({0, 0}, c, Polar(q1, 135, G()), 45, Text(0));
    Linear({0, 0}, c, Polar(q2, 225, G()), 135, Text(1));
  });
  EXPECT_EQ(Drawn(45, {0, 0}, c), want);
}

TEST_F(EntryDimensions, DistanceAndAngle) {
  struct Case {
    const char* name;
    int32_t command;
    int16_t step;
    const char* typedAngle;  // locked angle box, or null
    Pt c;
    bool aligned, angular;
  };
  const Pt b{10, 10};
  const Pt c30 = Polar(b, 30, 20);
  const Pt cm45 = Polar(b, -45, 20);
  const Case cases[] = {
      {"both", modDrawing::cmdLine, 1, nullptr, c30, true, true},
      {"rotate: the angle only", modDrawing::cmdRotate, 2, nullptr, c30, false, true},
      {"polar array after its reference: the angle only", modDrawing::cmdPolarArray, 2, nullptr, c30, false, true},
      {"polar array before its reference: both", modDrawing::cmdPolarArray, 1, nullptr, c30, true, true},
      {"a negative angle runs from the point to the axis", modDrawing::cmdLine, 1, "-45", cm45, true, true},
      {"360 degrees: no angle", modDrawing::cmdLine, 1, "360", Polar(b, 0, 20), true, false},
      {"on the base point: the angle alone", modDrawing::cmdLine, 1, "60", b, false, true},
  };
  for (const Case& c : cases) {
    engine.lngCommand = c.command;
    engine.intCommandStep = c.step;
    // The typed text locks the angle box, so it has to be there before the values are set. The
    // call below then leaves it alone: -45 stays -45 although the direction passed is 315.
    if (c.typedAngle) bar->Box(1)->setText(c.typedAngle);
    const double dist = std::hypot(c.c.x - b.x, c.c.y - b.y);
    // The arctangent gives negative angles below the axis, and adding 360 turns -45 into 315. On
    // the base point both differences are 0 and so is the direction, which leaves the angle to the
    // typed 60.
    const double dir = std::atan2(c.c.y - b.y, c.c.x - b.x) / DegToRad();
    bar->SetValuesUsingAngle(dist, dir < 0 ? dir + 360 : dir);
    // Read back from the bar, because a locked box may differ from the direction just computed.
    const double angle = bar->SecondValue();
    const auto want = Recorded([&] {
      if (c.aligned)
        Linear(b, c.c, Polar({(b.x + c.c.x) / 2, (b.y + c.c.y) / 2}, dir + 90, G()), -1, Text(0));
      // A point one unit along the axis serves as the first arm. For a negative angle the arms
      // change places, so the dimension spans the 45 degrees below the axis and not the 315 above.
      // Its position follows half the angle, -22.5 in that case.
      const Pt r = Polar(b, 0, 1);
      if (c.angular)
        Angular(b, angle < 0 ? c.c : r, angle < 0 ? r : c.c, Polar(b, angle / 2, G()), Text(1));
    });
    EXPECT_EQ(Drawn(0, b, c.c), want) << c.name;
    EXPECT_EQ(want.empty(), !c.aligned && !c.angular) << c.name;
    // Releases the typed angle; otherwise the next case would still read it.
    bar->UnlockValues();
  }
}

// The rectangle has its own arms: the axis point lies a full gap from the corner, and the other
// only half a unit along the 30 degree direction. The dimension point stays at half the angle, 15
// degrees.
TEST_F(EntryDimensions, RectangleAngleFromItsFirstCorner) {
  engine.lngCommand = modDrawing::cmdRectangle;
  engine.objNewEntity = Make(entRectangle, {2, 3});
  const Pt c = Polar({2, 3}, 30, 20);
  bar->SetValuesUsingAngle(20, 30);
  const auto want = Recorded([&] {
    Linear({2, 3}, c, Polar({(2 + c.x) / 2, (3 + c.y) / 2}, 120, G()), -1, Text(0));
    Angular({2, 3}, {2 + G(), 3}, Polar({2, 3}, 30, 0.5), Polar({2, 3}, 15, G()), Text(1));
  });
  EXPECT_EQ(Drawn(0, {2, 3}, c), want);
}

TEST_F(EntryDimensions, StretchGripDragAddsASolidLineAndASnapTheDashedOne) {
  const Pt c = Polar({0, 0}, 30, 20);
  bar->SetValuesUsingAngle(20, 30);
  engine.blnStretchGrip = true;
  engine.objAcquiredSnap = Snap(0, 0);
  // The sequence is part of the check: dashed snap line, distance, solid drag line, angle.
  const auto want = Recorded([&] {
    canvas->DrawDynamicLineDashed(0, 0, c.x, c.y);
    Linear({0, 0}, c, Polar({c.x / 2, c.y / 2}, 120, G()), -1, Text(0));
    canvas->DrawDynamicLine(0, 0, c.x, c.y);
    Angular({0, 0}, {1, 0}, c, Polar({0, 0}, 15, G()), Text(1));
  });
  EXPECT_EQ(Drawn(0, {0, 0}, c), want);
  // The stretch flag is still set, so this shows that the move flag overrides it. The dashed line
  // belongs to the snap and stays.
  engine.blnMoveGrip = true;  // whole entities too: no solid line
  const auto without = Recorded([&] {
    canvas->DrawDynamicLineDashed(0, 0, c.x, c.y);
    Linear({0, 0}, c, Polar({c.x / 2, c.y / 2}, 120, G()), -1, Text(0));
    Angular({0, 0}, {1, 0}, c, Polar({0, 0}, 15, G()), Text(1));
  });
  EXPECT_EQ(Drawn(0, {0, 0}, c), without);
}

}  // namespace
}  // namespace previewtest
