// The linear dimension builder, and the leader and double arrows drawn through it.
#include "tests/dims/dimCalls.h"

namespace dimtest {
namespace {

// These tests check a linear dimension by what it draws and what it reports. A test alters a few
// fields of a default LinearArgs and lets Draw run the builder on a recording target. It then
// compares the recorded calls, in order, with hand-computed strokes, and the returned points with
// coordinates. The order expected is dimension line or stubs, extension lines, terminators,
// caption, so tests that read the first or last call depend on it. Loops use their own
// RecordingTarget, which keeps one case's calls apart from the next.
class LinearDim : public DimTest {};

// P1 (0, 0), P2 (100, 0), D (50, 20), aligned: feet (0, 20) and (100, 20), inside.
std::vector<Expected> AlignedInsideCalls(const LinearArgs& a) {
  // The default sizes can be read from the numbers. An extension line starts 2 from its measured
  // point and ends 3 past the foot, so y runs from 2 to 23. A head reaches 4 along the line and 1
  // to either side. The caption sits 1 above the line at its middle, (50, 21).
  return Join({{Line(a, {0, 20}, {100, 20}), Line(a, {0, 2}, {0, 23}), Line(a, {100, 2}, {100, 23})},
               Head(a, {0, 20}, {4, 21}, {4, 19}),
               Head(a, {100, 20}, {96, 19}, {96, 21}),
               {Text(a, {50, 21}, 0, 1, 0, "100.00")}});
}

TEST_F(LinearDim, AlignedInsideDrawsLineExtensionsHeadsAndCentredCaption) {
  LinearArgs a;
  Result r = Draw(target, a);
  ExpectCalls(target, AlignedInsideCalls(a));
  // Points 1 and 2 are the extension line starts, 3 and 4 the dimension line ends, 5 and 6 the
  // extension line ends, 7 to 10 the side corners of the two heads, and 11 the caption.
  ExpectPoint(r.p[1], 0, 2);
  ExpectPoint(r.p[2], 100, 2);
  ExpectPoint(r.p[3], 0, 20);
  ExpectPoint(r.p[4], 100, 20);
  ExpectPoint(r.p[5], 0, 23);
  ExpectPoint(r.p[6], 100, 23);
  ExpectPoint(r.p[7], 4, 21);
  ExpectPoint(r.p[8], 4, 19);
  ExpectPoint(r.p[9], 96, 19);
  ExpectPoint(r.p[10], 96, 21);
  ExpectPoint(r.p[11], 50, 21);
}

TEST_F(LinearDim, ExchangedPointsGiveTheSameStrokesAndUprightCaption) {
  LinearArgs a;
  a.p1 = {100, 0, 0};
  a.p2 = {0, 0, 0};
  Result r = Draw(target, a);
  ExpectCalls(target, Join({{Line(a, {100, 20}, {0, 20}), Line(a, {100, 2}, {100, 23}),
                             Line(a, {0, 2}, {0, 23})},
                            Head(a, {100, 20}, {96, 19}, {96, 21}),
                            Head(a, {0, 20}, {4, 21}, {4, 19}),
                            {Text(a, {50, 21}, 0, 1, 0, "100.00")}}));
  // The corner left of the inward direction comes first. From (100, 20) that direction is -x and
  // its left is -y, which gives (96, 19) before (96, 21).
  ExpectPoint(r.p[7], 96, 19);
  ExpectPoint(r.p[9], 4, 21);
}

TEST_F(LinearDim, EachDrawModeIssuesTheSameStrokesAndReturnsTheSamePoints) {
  ExpectEveryDrawMode(LinearArgs{}, AlignedInsideCalls);
}

TEST_F(LinearDim, FinalCaptionHandsTheBuildersExtentsToDrawText) {
  LinearArgs a;
  a.extents = {-1, 1, -2, 2};
  target.textExtents = std::array<double, 4>{10, 90, 21, 24};
  Result r = Draw(target, a);
  EXPECT_EQ(target.calls().back().name, "DrawText");
  // The extents returned are those the target reports for the caption, not the ones passed in.
  EXPECT_EQ(r.extents, (std::array<double, 4>{10, 90, 21, 24}));
}

TEST_F(LinearDim, FixedAnglesMeasureAlongTheirDirection) {
  struct Case {
    double angle;
    Point d;
    Point foot1, foot2;
    double rotation;
    // P1 (0, 0) and P2 (30, 40) are 50 apart, so a builder that ignored the angle would give 50.00
    // instead of 30.00 or 40.00.
    std::string value;
  } cases[] = {
      {0, {10, 60, 0}, {0, 60}, {30, 60}, 0, "30.00"},
      {90, {80, 20, 0}, {80, 0}, {80, 40}, 90, "40.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.angle);
    RecordingTarget t;
    LinearArgs a;
    a.p2 = {30, 40, 0};
    a.angle = c.angle;
    a.d = c.d;
    Result r = Draw(t, a);
    ExpectPoint(r.p[3], c.foot1[0], c.foot1[1]);
    ExpectPoint(r.p[4], c.foot2[0], c.foot2[1]);
    const Call& line = t.calls().front();
    EXPECT_EQ(line.name, "DrawLineNoExtents");  // inside: one line between the feet
    const Call& text = t.calls().back();
    EXPECT_EQ(text.strings[1], c.value);
    EXPECT_NEAR(text.numbers[9], c.rotation, kTol);
  }
}

// D beyond an extension line: two outward stubs of twice the terminator length and the
// caption at the end of the stub on D's side, running away from the dimension.
TEST_F(LinearDim, OutsideDrawsStubsAndPlacesCaptionOnTheDimensionPointsSide) {
  // The stub is 2 * 4 = 8 long, so the caption lands at 100 + 8 = 108 or 0 - 8 = -8. The first two
  // cases swap P1 and P2 and expect the same caption, so D picks the side, not the point order.
  // Justification 0 runs the text to the right and 2 to the left.
  struct Case {
    const char* name;
    Point p1, p2, d;
    Point caption;
    int justX;
  } cases[] = {
      {"beyond P2, P1 left", {0, 0, 0}, {100, 0, 0}, {130, 20, 0}, {108, 21}, 0},
      {"beyond P1, P1 right", {100, 0, 0}, {0, 0, 0}, {130, 20, 0}, {108, 21}, 0},
      {"beyond P1, P1 left", {0, 0, 0}, {100, 0, 0}, {-30, 20, 0}, {-8, 21}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RecordingTarget t;
    LinearArgs a;
    a.p1 = c.p1;
    a.p2 = c.p2;
    a.d = c.d;
    Result r = Draw(t, a);
    const Call& text = t.calls().back();
    EXPECT_NEAR(text.numbers[3], c.caption[0], kTol);
    EXPECT_NEAR(text.numbers[4], c.caption[1], kTol);
    EXPECT_EQ(text.numbers[10], c.justX);
    ExpectPoint(r.p[11], c.caption[0], c.caption[1]);
  }
  // The first case call by call: heads beyond the feet, tips swapped.
  LinearArgs a;
  a.d = {130, 20, 0};
  Result r = Draw(target, a);
  // The first head keeps its inside offsets (+4, +1) and (+4, -1) but moves to the second foot,
  // giving (104, 21) and (104, 19). Both heads therefore point inward from beyond the feet.
  ExpectCalls(target, Join({{Line(a, {0, 20}, {-8, 20}), Line(a, {100, 20}, {108, 20}),
                             Line(a, {0, 2}, {0, 23}), Line(a, {100, 2}, {100, 23})},
                            Head(a, {100, 20}, {104, 21}, {104, 19}),
                            Head(a, {0, 20}, {-4, 19}, {-4, 21}),
                            {Text(a, {108, 21}, 0, 0, 0, "100.00")}}));
  // Outside, points 3 and 4 hold the outer stub ends rather than the feet.
  ExpectPoint(r.p[3], -8, 20);
  ExpectPoint(r.p[4], 108, 20);
}

TEST_F(LinearDim, DimensionPointOnTheFirstNormalIsInside) {
  LinearArgs a;
  // D projects exactly onto the first foot, at distance 0 along the line. That boundary counts as
  // inside, so one line is drawn and no stubs.
  a.d = {0, 20, 0};
  Draw(target, a);
  ExpectCalls(target, Join({{Line(a, {0, 20}, {100, 20}), Line(a, {0, 2}, {0, 23}),
                             Line(a, {100, 2}, {100, 23})},
                            Head(a, {0, 20}, {4, 21}, {4, 19}),
                            Head(a, {100, 20}, {96, 19}, {96, 21}),
                            {Text(a, {50, 21}, 0, 1, 0, "100.00")}}));
}

TEST_F(LinearDim, MeasuredPointOnTheLineExtendsAlongTheLeftNormal) {
  LinearArgs a;
  // P1 is its own foot here, so the two give no direction for the extension line. It follows the
  // left normal of the +x direction instead, from 20 + 2 to 20 + 3.
  a.p1 = {0, 20, 0};
  a.angle = 0;
  Result r = Draw(target, a);
  ExpectPoint(r.p[1], 0, 22);
  ExpectPoint(r.p[5], 0, 23);
  ExpectCall(target.calls()[1], Line(a, {0, 22}, {0, 23}));
}

TEST_F(LinearDim, CoincidentFeetGiveStubsBothWaysAndAZeroValue) {
  LinearArgs a;
  a.p2 = {0, 10, 0};
  a.angle = 0;
  Result r = Draw(target, a);
  // With both feet at (0, 20), the first stub runs to +x and the second to -x, the reverse of the
  // ordinary outside case.
  ExpectPoint(r.p[3], 8, 20);
  ExpectPoint(r.p[4], -8, 20);
  ExpectCall(target.calls()[0], Line(a, {0, 20}, {8, 20}));
  ExpectCall(target.calls()[1], Line(a, {0, 20}, {-8, 20}));
  EXPECT_EQ(target.calls().back().strings[1], "0.00");
}

TEST_F(LinearDim, TicksStayOnTheFeetAndDotsCircleThem) {
  LinearArgs a;
  a.d = {130, 20, 0};  // outside
  a.termType = DimTermObliqueTick;
  Result r = Draw(target, a);
  const auto& calls = target.calls();
  ASSERT_EQ(calls.size(), 7u);
  // Unlike heads, ticks don't swap feet when D is outside. A tick reaches half the terminator
  // length, 2, both ways in x and y, so the first runs from (2, 22) to (-2, 18).
  ExpectCalls(target, {Line(a, {0, 20}, {-8, 20}), Line(a, {100, 20}, {108, 20}),
                       Line(a, {0, 2}, {0, 23}), Line(a, {100, 2}, {100, 23}),
                       Line(a, {2, 22}, {-2, 18}), Line(a, {102, 22}, {98, 18}),
                       Text(a, {108, 21}, 0, 0, 0, "100.00")});
  ExpectPoint(r.p[7], 2, 22);

  RecordingTarget dots;
  LinearArgs b;
  b.termType = DimTermDot;
  r = Draw(dots, b);
  // A dot is an arc whose start and end coincide, with radius 4 / 2 = 2. The start lies on the
  // outward side, and points 8 and 10 return the centres.
  ExpectCalls(dots, {Line(b, {0, 20}, {100, 20}), Line(b, {0, 2}, {0, 23}),
                     Line(b, {100, 2}, {100, 23}), Arc(b, {0, 20}, {-2, 20}, {-2, 20}),
                     Arc(b, {100, 20}, {102, 20}, {102, 20}), Text(b, {50, 21}, 0, 1, 0, "100.00")});
  ExpectPoint(r.p[8], 0, 20);
  ExpectPoint(r.p[10], 100, 20);
}

TEST_F(LinearDim, LeaderArrowIsOneLineAndOneHeadOnItsTip) {
  LinearArgs a;
  a.p1 = {10, 10, 0};
  a.p2 = {40, 50, 0};
  // Putting D on P1 makes the dimension line run through the measured points themselves, and D on
  // the first normal counts as inside, so a single line results.
  a.d = a.p1;
  a.show1 = a.show2 = false;
  a.off = a.ext = a.textOff = a.textHgt = 0;
  a.round = 1;
  a.termLen = 5;
  a.arrow2 = false;
  a.text = false;
  Draw(target, a);
  // The line is 50 long with direction (0.6, 0.8). Five along it from the tip gives (13, 14), and
  // 5 / 4 = 1.25 to either side gives (12, 14.75) and (14, 13.25).
  ExpectCalls(target, Join({{Line(a, {10, 10}, {40, 50})}, Head(a, {10, 10}, {12, 14.75}, {14, 13.25})}));

  RecordingTarget both;  // double arrow
  a.arrow2 = true;
  Draw(both, a);
  // One line plus two heads of three strokes.
  EXPECT_EQ(both.calls().size(), 7u);
}

TEST_F(LinearDim, SwitchesLeaveOutExtensionLinesHeadsAndCaption) {
  LinearArgs a;
  a.show1 = false;
  a.arrow2 = false;
  a.text = false;
  a.extents = {1, 2, 3, 4};
  target.textExtents = std::array<double, 4>{0, 0, 0, 0};
  Result r = Draw(target, a);
  ExpectCalls(target, Join({{Line(a, {0, 20}, {100, 20}), Line(a, {100, 2}, {100, 23})},
                            Head(a, {0, 20}, {4, 21}, {4, 19})}));
  // Without a caption nothing replaces the caller's extents, so the zeros set on the target must
  // not appear.
  EXPECT_EQ(r.extents, a.extents);
}

TEST_F(LinearDim, UnknownTerminatorTypeKeepsTheCallersTerminatorPoints) {
  LinearArgs a;
  a.termType = 3;
  Result r = Draw(target, a);
  EXPECT_EQ(target.names(), (std::vector<std::string>{"DrawLineNoExtents", "DrawLineNoExtents",
                                                      "DrawLineNoExtents", "DrawText"}));
  for (int i = 7; i <= 10; ++i) EXPECT_EQ(r.p[i], kUnset) << i;
  ExpectPoint(r.p[11], 50, 21);
}

// Terminators and captions that have no size are left out rather than drawn degenerate.
TEST_F(LinearDim, NoTerminatorWithoutLengthAndNoCaptionWithoutHeight) {
  for (double length : {0.0, -4.0}) {
    RecordingTarget t;
    LinearArgs a;
    a.termLen = length;
    Result r = Draw(t, a);
    EXPECT_EQ(t.names(), (std::vector<std::string>{"DrawLineNoExtents", "DrawLineNoExtents",
                                                   "DrawLineNoExtents", "DrawText"}));
    // For -4 the corner falls behind the foot, at (-4, 19).
    ExpectPoint(r.p[7], 0 + length, 20 + length / 4);  // still computed
  }
  for (double height : {0.0, -2.5}) {
    RecordingTarget t;
    LinearArgs a;
    a.textHgt = height;
    Draw(t, a);
    // Three lines and two heads of three strokes remain, so the last call is a head stroke.
    EXPECT_EQ(t.calls().size(), 9u);
    EXPECT_NE(t.calls().back().name, "DrawText");
  }
}

}  // namespace
}  // namespace dimtest
