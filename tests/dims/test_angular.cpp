// The angular dimension builder.
#include "tests/dims/dimCalls.h"

namespace dimtest {
namespace {

// Checks the angular dimension builder by drawing into a recording target and comparing the
// recorded calls and returned points with hand-worked geometry. RightAngleCalls lists the calls
// for the default arms and serves both the final-mode test and the all-modes test. Later tests
// vary the arguments and pick calls by position, so they rely on its order: arc, extension lines,
// terminators, caption last.
class AngularDim : public DimTest {};

const double R = std::sqrt(800.0);  // C (0, 0) to D (20, 20)
const double kHalfRoot2 = std::sqrt(0.5);

// C (0, 0), X (10, 0), Y (0, 10), D (20, 20), gap 2, overrun 3, T 4.
std::vector<Expected> RightAngleCalls(const AngularArgs& a) {
  // The caption sits the text offset of 1 beyond the arc on the bisector, so both coordinates are
  // (28.284 + 1) * 0.7071, about 20.71.
  const double q = (R + 1) * kHalfRoot2;
  // Each head follows the arc's tangent, T 4 long and a quarter of T to either side. Three lines
  // per head make ten calls in all.
  return Join({{Arc(a, {0, 0}, {R, 0}, {0, R}), Line(a, {12, 0}, {R + 3, 0}),
                Line(a, {0, 12}, {0, R + 3})},
               Head(a, {R, 0}, {R - 1, 4}, {R + 1, 4}),
               Head(a, {0, R}, {4, R - 1}, {4, R + 1}),
               {Text(a, {q, q}, 0, 0, 1, "90.0\xC2\xB0")}});
}

TEST_F(AngularDim, RightAngleDrawsArcExtensionsTangentHeadsAndCaption) {
  AngularArgs a;
  Result r = Draw(target, a);
  ExpectCalls(target, RightAngleCalls(a));
  ExpectPoint(r.p[1], 20, 20);
  ExpectPoint(r.p[2], R, 0);
  ExpectPoint(r.p[3], 0, R);
  ExpectPoint(r.p[4], 12, 0);
  ExpectPoint(r.p[5], R + 3, 0);
  ExpectPoint(r.p[6], 0, 12);
  ExpectPoint(r.p[7], 0, R + 3);
  ExpectPoint(r.p[8], R - 1, 4);
  ExpectPoint(r.p[9], R + 1, 4);
  ExpectPoint(r.p[10], 4, R - 1);
  ExpectPoint(r.p[11], 4, R + 1);
  ExpectPoint(r.p[12], (R + 1) * kHalfRoot2, (R + 1) * kHalfRoot2);
}

TEST_F(AngularDim, EachDrawModeIssuesTheSameStrokesAndReturnsTheSamePoints) {
  ExpectEveryDrawMode(AngularArgs{}, RightAngleCalls);
}

TEST_F(AngularDim, ExchangedArmsMeasureTheLongWayRound) {
  AngularArgs a;
  // The sweep runs counterclockwise from the first arm to the second, so the swap gives 90 to 360
  // degrees. Its middle is 225, which puts the caption at negative x and y.
  std::swap(a.x, a.y);
  Result r = Draw(target, a);
  ExpectCall(target.calls()[0], Arc(a, {0, 0}, {0, R}, {R, 0}));
  const double q = -(R + 1) * kHalfRoot2;
  ExpectCall(target.calls().back(), Text(a, {q, q}, 0, 2, 1, "270.0\xC2\xB0"));
  ExpectPoint(r.p[12], q, q);
}

// The caption's justification follows the middle direction of the arc (degrees, unreduced).
TEST_F(AngularDim, CaptionJustificationFollowsTheArcsMiddle) {
  // The limits 45 and 315 belong to the right-hand side, 135 and 225 to the left. The last row
  // shows the unreduced sum: 350 plus half of 90 is 395, placed as 35 would be.
  struct Case {
    double first, second;  // arm directions in degrees
    int justX, justY;
  } cases[] = {
      {0, 90, 0, 1},     // middle 45
      {30, 120, 1, 0},   // 75
      {90, 178, 1, 0},   // 134
      {90, 180, 2, 1},   // 135
      {180, 270, 2, 1},  // 225
      {200, 290, 1, 2},  // 245
      {270, 360, 0, 1},  // 315
      {350, 80, 0, 1},   // 395
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first);
    RecordingTarget t;
    AngularArgs a;
    a.x = {10 * std::cos(c.first * M_PI / 180), 10 * std::sin(c.first * M_PI / 180), 0};
    a.y = {10 * std::cos(c.second * M_PI / 180), 10 * std::sin(c.second * M_PI / 180), 0};
    Draw(t, a);
    const Call& text = t.calls().back();
    EXPECT_EQ(text.numbers[10], c.justX);
    EXPECT_EQ(text.numbers[11], c.justY);
  }
}

TEST_F(AngularDim, ArmPointsBeyondTheArcHaveZeroLengthExtensionLines) {
  AngularArgs a;
  // With the gap this arm passes the arc, so both line ends fall on the arc end without the
  // overrun. The call is still issued, which keeps later calls in place.
  a.x = {27, 0, 0};     // 27 + 2 > R
  a.y = {0, R - 2, 0};  // exactly R - gap: the line is drawn
  Result r = Draw(target, a);
  ExpectCall(target.calls()[1], Line(a, {R, 0}, {R, 0}));
  ExpectCall(target.calls()[2], Line(a, {0, R}, {0, R + 3}));
  ExpectPoint(r.p[4], R, 0);
  ExpectPoint(r.p[5], R, 0);

  RecordingTarget off;
  // Hidden lines issue no call at all: one arc, six head lines and a caption leave 8.
  a.show1 = a.show2 = false;
  Draw(off, a);
  EXPECT_EQ(off.names()[1], "DrawLineNoExtents");  // straight to the first head
  EXPECT_EQ(off.calls().size(), 8u);
}

TEST_F(AngularDim, TicksAndDots) {
  AngularArgs a;
  a.termType = DimTermObliqueTick;
  Draw(target, a);
  // A tick is a single line through the arc end, T/2 = 2 each way in x and y, so the second arm's
  // mark is already call 4.
  ExpectCall(target.calls()[3], Line(a, {R + 2, -2}, {R - 2, 2}));
  ExpectCall(target.calls()[4], Line(a, {2, R + 2}, {-2, R - 2}));

  RecordingTarget dots;
  a.termType = DimTermDot;
  Result r = Draw(dots, a);
  ExpectCall(dots.calls()[3], Arc(a, {R, 0}, {R + 2, 0}, {R + 2, 0}));
  ExpectCall(dots.calls()[4], Arc(a, {0, R}, {2, R}, {2, R}));  // due +x whatever the arm
  ExpectPoint(r.p[9], R, 0);
  ExpectPoint(r.p[11], 0, R);
}

TEST_F(AngularDim, OverrideHasNoDegreeSignAndRoundingStepSetsTheDecimals) {
  AngularArgs a;
  a.prefix = "<";
  a.override_ = "right";
  a.suffix = ">";
  Draw(target, a);
  EXPECT_EQ(target.calls().back().strings[1], "<right>");

  RecordingTarget rounded;
  AngularArgs b;
  b.y = {10 * std::cos(0.7), 10 * std::sin(0.7), 0};  // 40.107 degrees
  // A step of 0.25 takes 40.107 to 40.00 and shows two decimals instead of one.
  b.round = 0.25;
  Draw(rounded, b);
  EXPECT_EQ(rounded.calls().back().strings[1], "40.00\xC2\xB0");
}

// Arms in one direction sweep the full circle; arms of no length point along +x; a
// dimension point on the vertex collapses the arc. None of them divides or complains.
TEST_F(AngularDim, DegenerateArmsDrawWhatCanBeDrawn) {
  AngularArgs a;
  a.y = {5, 0, 0};
  Result r = Draw(target, a);
  ExpectCall(target.calls()[0], Arc(a, {0, 0}, {R, 0}, {R, 0}));
  EXPECT_EQ(target.calls().back().strings[1], "360.0\xC2\xB0");

  RecordingTarget zero;
  AngularArgs b;
  b.x = b.c;
  b.y = b.c;
  r = Draw(zero, b);
  ExpectPoint(r.p[2], R, 0);
  ExpectPoint(r.p[3], R, 0);
  EXPECT_EQ(zero.calls().back().strings[1], "360.0\xC2\xB0");

  RecordingTarget collapsed;
  AngularArgs c;
  c.d = c.c;
  r = Draw(collapsed, c);
  ExpectCall(collapsed.calls()[0], Arc(c, {0, 0}, {0, 0}, {0, 0}));
  // Radius 0 still leaves the text offset of 1 along the bisector.
  ExpectPoint(r.p[12], 1 * kHalfRoot2, 1 * kHalfRoot2);
}

TEST_F(AngularDim, NoTerminatorWithoutLengthAndNoCaptionWithoutHeight) {
  AngularArgs a;
  a.termLen = 0;
  a.textHgt = -1;
  Result r = Draw(target, a);
  EXPECT_EQ(target.names(), (std::vector<std::string>{"DrawArcNoExtents", "DrawLineNoExtents",
                                                      "DrawLineNoExtents"}));
  // Without a terminator its point falls back to the arc end instead of staying unset.
  ExpectPoint(r.p[8], R, 0);
}

}  // namespace
}  // namespace dimtest
