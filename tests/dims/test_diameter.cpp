// The diameter dimension builder.
#include "tests/dims/dimCalls.h"

namespace dimtest {
namespace {

// Checks the diameter dimension builder against hand-worked geometry, mostly on a circle of radius
// 10. Two argument sets with matching call lists cover its main cases: D outside, with a shoulder
// and a level caption, and D inside, with one line across the circle. Both lists are also run
// through the draw modes, and the other tests change an input and check the calls or points it
// moves.
class DiameterDim : public DimTest {};

// Radius 10, D (30, 40) outside: A (6, 8), B (-6, -8); T 2, so the heads sit inside.
std::vector<Expected> OutsideCalls(const DiameterArgs& a) {
  // A is D scaled to the radius, (30, 40) * 10 / 50, and B its mirror image. Each head goes T 2
  // back toward the centre and T/4 to either side: (4.8, 6.4) plus and minus (0.4, -0.3) at A.
  return Join({{Line(a, {-6, -8}, {30, 40}), Line(a, {30, 40}, {33, 40})},
               Head(a, {6, 8}, {5.2, 6.1}, {4.4, 6.7}),
               Head(a, {-6, -8}, {-5.2, -6.1}, {-4.4, -6.7}),
               {Text(a, {33, 41}, 0, 0, 0, "20.00")}});
}

DiameterArgs OutsideArgs() {
  DiameterArgs a;
  // The default T 4 would count as too large for this radius and turn the heads outward.
  a.termLen = 2;
  return a;
}

// D (0, 5) inside: the line spans the circle, heads inside, caption turned along the line.
DiameterArgs InsideArgs() {
  DiameterArgs a = OutsideArgs();
  a.d = {0, 5, 0};
  return a;
}

std::vector<Expected> InsideCalls(const DiameterArgs& a) {
  // With the line vertical, the caption stands 1 to its left, turned 90 degrees, and there is no
  // shoulder.
  return Join({{Line(a, {0, 10}, {0, -10})},
               Head(a, {0, 10}, {0.5, 8}, {-0.5, 8}),
               Head(a, {0, -10}, {-0.5, -8}, {0.5, -8}),
               {Text(a, {-1, 0}, 90, 1, 0, "20.00")}});
}

TEST_F(DiameterDim, OutsideRunsFromTheFarSideToTheShoulder) {
  DiameterArgs a = OutsideArgs();
  Result r = Draw(target, a);
  ExpectCalls(target, OutsideCalls(a));
  ExpectPoint(r.p[1], 0, 0);
  ExpectPoint(r.p[2], 10, 0);
  ExpectPoint(r.p[3], 6, 8);
  ExpectPoint(r.p[4], -5.2, -6.1);  // the far end's terminator
  ExpectPoint(r.p[5], -4.4, -6.7);
  ExpectPoint(r.p[6], 30, 40);
  ExpectPoint(r.p[7], 33, 40);
  ExpectPoint(r.p[8], 33, 41);
  // p[9] is B and p[10] the line's far end; they part when the line is carried on past a small
  // circle.
  ExpectPoint(r.p[9], -6, -8);
  ExpectPoint(r.p[10], -6, -8);
}

TEST_F(DiameterDim, EachDrawModeIssuesTheSameStrokesAndReturnsTheSamePoints) {
  ExpectEveryDrawMode(OutsideArgs(), OutsideCalls);
  ExpectEveryDrawMode(InsideArgs(), InsideCalls);
}

TEST_F(DiameterDim, SmallCircleCarriesTheLineOnAndTheHeadsOutside) {
  DiameterArgs a;  // T 4: 3T > r
  Result r = Draw(target, a);
  // 3T is 12, above the radius 10, so the heads turn outward and the line passes B by overrun 3
  // plus T 4: 17 from the centre, (-10.2, -13.6).
  ExpectCalls(target, Join({{Line(a, {-10.2, -13.6}, {30, 40}), Line(a, {30, 40}, {33, 40})},
                            Head(a, {6, 8}, {7.6, 11.8}, {9.2, 10.6}),
                            Head(a, {-6, -8}, {-7.6, -11.8}, {-9.2, -10.6}),
                            {Text(a, {33, 41}, 0, 0, 0, "20.00")}}));
  ExpectPoint(r.p[10], -10.2, -13.6);

  RecordingTarget equal;  // 3T equal to r: not small
  DiameterArgs b;
  // With 3T and the radius both 12, the line stops at B.
  b.s = {12, 0, 0};
  r = Draw(equal, b);
  ExpectPoint(r.p[10], -7.2, -9.6);
  ExpectCall(equal.calls()[0], Line(b, {-7.2, -9.6}, {30, 40}));
}

TEST_F(DiameterDim, ShoulderGoesLeftWhenTheDimensionPointIsLeftOfTheArrow) {
  DiameterArgs a = OutsideArgs();
  a.d = {-30, 40, 0};
  Result r = Draw(target, a);
  ExpectCall(target.calls()[1], Line(a, {-30, 40}, {-33, 40}));
  ExpectCall(target.calls().back(), Text(a, {-33, 41}, 0, 2, 0, "20.00"));
  ExpectPoint(r.p[7], -33, 40);
}

// Inside the circle the line spans it, heads inside, and the caption sits over the centre
// along the line, never upside down.
TEST_F(DiameterDim, InsideSpansTheCircleWithAReadableCaption) {
  DiameterArgs a = InsideArgs();
  Result r = Draw(target, a);
  ExpectCalls(target, InsideCalls(a));
  ExpectPoint(r.p[7], 0, 5);
  ExpectPoint(r.p[10], 0, -10);

  struct Case {
    Point d;
    double rotation;
    Point caption;
  } cases[] = {
      {{0, -5, 0}, 90, {-1, 0}},  // A to B pointing up
      {{5, 0, 0}, 0, {0, 1}},     // pointing left
      {{-5, 0, 0}, 0, {0, 1}},    // pointing right
      {{0, 0, 0}, 0, {0, 1}},     // D at the centre: A and B both at (10, 0)
  };
  for (const Case& c : cases) {
    RecordingTarget t;
    DiameterArgs b = OutsideArgs();
    b.d = c.d;
    Draw(t, b);
    const Call& text = t.calls().back();
    EXPECT_NEAR(text.numbers[9], c.rotation, kTol);
    EXPECT_NEAR(text.numbers[3], c.caption[0], kTol);
    EXPECT_NEAR(text.numbers[4], c.caption[1], kTol);
  }
}

TEST_F(DiameterDim, DimensionPointOnTheCircleIsOutside) {
  DiameterArgs a = OutsideArgs();
  // D and A coincide here, and with equal x the shoulder goes right.
  a.d = {10, 0, 0};
  Draw(target, a);
  ExpectCall(target.calls()[0], Line(a, {-10, 0}, {10, 0}));
  ExpectCall(target.calls()[1], Line(a, {10, 0}, {13, 0}));
}

TEST_F(DiameterDim, TicksAndDotsAreAlikeAtBothEnds) {
  DiameterArgs a = OutsideArgs();
  a.termType = DimTermObliqueTick;
  Result r = Draw(target, a);
  // T/2 = 1 along the line plus 1 across it gives (-0.2, 1.4) from the tip, the same slant at both
  // ends.
  ExpectCall(target.calls()[2], Line(a, {5.8, 9.4}, {6.2, 6.6}));
  ExpectCall(target.calls()[3], Line(a, {-6.2, -6.6}, {-5.8, -9.4}));
  ExpectPoint(r.p[4], -6.2, -6.6);

  RecordingTarget dots;
  a.termType = DimTermDot;
  r = Draw(dots, a);
  ExpectCall(dots.calls()[2], Arc(a, {6, 8}, {7, 8}, {7, 8}));
  ExpectCall(dots.calls()[3], Arc(a, {-6, -8}, {-5, -8}, {-5, -8}));
  ExpectPoint(r.p[5], -5, -8);
}

TEST_F(DiameterDim, ZeroRadiusDrawsWhatCanBeDrawn) {
  DiameterArgs a = OutsideArgs();
  a.s = a.c;
  a.mode = DimDrawMode::Dynamic;
  Result r = Draw(target, a);
  ExpectPoint(r.p[3], 0, 0);
  // D still gives the direction, so the line reaches 3 + 2 = 5 past the centre, and all nine calls
  // are kept.
  ExpectPoint(r.p[10], -3, -4);  // carried on by the overrun plus T
  EXPECT_EQ(target.calls().back().strings[1], "0.00");
  EXPECT_EQ(target.calls().size(), 9u);
}

TEST_F(DiameterDim, NoTerminatorWithoutLengthAndNoCaptionWithoutHeight) {
  DiameterArgs a = OutsideArgs();
  a.termLen = 0;
  a.textHgt = 0;
  Draw(target, a);
  EXPECT_EQ(target.names(), (std::vector<std::string>{"DrawLineNoExtents", "DrawLineNoExtents"}));
}

}  // namespace
}  // namespace dimtest
