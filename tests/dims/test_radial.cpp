// The radial dimension builder.
#include "tests/dims/dimCalls.h"

namespace dimtest {
namespace {

class RadialDim : public DimTest {};

const double h = std::sqrt(0.5);
const double k = 10 * h;  // the arc point at 45 degrees

Point OnCircle(double angle) { return {10 * std::cos(angle), 10 * std::sin(angle), 0}; }

// Arc of radius 10 from 0 to 90 degrees, D (20, 20): arrow point toward D, shoulder right.
std::vector<Expected> InSweepCalls(const RadialArgs& a) {
  return Join({{Line(a, {k, k}, {20, 20}), Line(a, {20, 20}, {23, 20})},
               Head(a, {k, k}, {k + 3 * h, k + 5 * h}, {k + 5 * h, k + 3 * h}),
               {Text(a, {23, 21}, 0, 0, 0, "10.00")}});
}

TEST_F(RadialDim, DimensionPointInTheSweepPointsAtIt) {
  RadialArgs a;
  Result r = Draw(target, a);
  ExpectCalls(target, InSweepCalls(a));
  ExpectPoint(r.p[1], 0, 0);
  ExpectPoint(r.p[2], 10, 0);
  ExpectPoint(r.p[3], k, k);
  ExpectPoint(r.p[4], k + 3 * h, k + 5 * h);
  ExpectPoint(r.p[5], k + 5 * h, k + 3 * h);
  ExpectPoint(r.p[6], 20, 20);
  ExpectPoint(r.p[7], 23, 20);
  ExpectPoint(r.p[8], 23, 21);
}

TEST_F(RadialDim, EachDrawModeIssuesTheSameStrokesAndReturnsTheSamePoints) {
  ExpectEveryDrawMode(RadialArgs{}, InSweepCalls);
}

TEST_F(RadialDim, OppositePointInTheSweepTakesTheLeaderThroughTheCentre) {
  RadialArgs a;
  a.d = {-20, -20, 0};
  Result r = Draw(target, a);
  ExpectCalls(target, Join({{Line(a, {k, k}, {-20, -20}), Line(a, {-20, -20}, {-23, -20})},
                            Head(a, {k, k}, {k - 3 * h, k - 5 * h}, {k - 5 * h, k - 3 * h}),
                            {Text(a, {-23, -19}, 0, 2, 0, "10.00")}}));
  ExpectPoint(r.p[3], k, k);
}

// Neither D's direction nor its opposite on the arc: an extension arc from a gap past the
// nearer end of the arc to the overrun past the arrow point comes first.
TEST_F(RadialDim, BesideTheArcAnExtensionArcComesFirst) {
  {
    RadialArgs a;
    a.d = {-20, 5, 0};  // the end (90 degrees) is nearer
    const double toward = std::atan2(5.0, -20.0);
    Result r = Draw(target, a);
    ExpectPoint(r.p[3], OnCircle(toward)[0], OnCircle(toward)[1]);
    ExpectCall(target.calls()[0], Arc(a, {0, 0}, OnCircle(M_PI / 2 + 0.2), OnCircle(toward + 0.3)));
    EXPECT_EQ(target.calls().size(), 7u);
    ExpectCall(target.calls()[2], Line(a, {-20, 5}, {-23, 5}));
  }
  {
    RecordingTarget t;
    RadialArgs a;
    a.d = {5, -20, 0};  // the start (0 degrees) is nearer
    const double toward = std::atan2(-20.0, 5.0) + 2 * M_PI;
    Draw(t, a);
    ExpectCall(t.calls()[0], Arc(a, {0, 0}, OnCircle(toward - 0.3), OnCircle(-0.2)));
  }
  {
    RecordingTarget t;  // D in the start's exact direction is beside the arc
    RadialArgs a;
    a.d = {20, 0, 0};
    Draw(t, a);
    ExpectCall(t.calls()[0], Arc(a, {0, 0}, OnCircle(-0.3), OnCircle(-0.2)));
  }
}

TEST_F(RadialDim, FullCirclePointsTowardTheDimensionPointWithoutExtensionArc) {
  RadialArgs a;
  a.e = a.s;
  a.e[1] += 4e-6;  // within the closing tolerance
  a.d = {-20, 5, 0};
  Result r = Draw(target, a);
  EXPECT_EQ(target.names(), (std::vector<std::string>{"DrawLineNoExtents", "DrawLineNoExtents",
                                                      "DrawLineNoExtents", "DrawLineNoExtents",
                                                      "DrawLineNoExtents", "DrawText"}));
  const double toward = std::atan2(5.0, -20.0);
  ExpectPoint(r.p[3], OnCircle(toward)[0], OnCircle(toward)[1]);
}

TEST_F(RadialDim, LeaderOfNoLengthLaysTheHeadAlongXAndShouldersRight) {
  RadialArgs a;
  a.e = a.s;
  a.d = {10, 0, 0};
  Draw(target, a);
  ExpectCalls(target, Join({{Line(a, {10, 0}, {10, 0}), Line(a, {10, 0}, {13, 0})},
                            Head(a, {10, 0}, {14, 1}, {14, -1}),
                            {Text(a, {13, 1}, 0, 0, 0, "10.00")}}));
}

TEST_F(RadialDim, TickAndDotTerminators) {
  RadialArgs a;
  a.termType = DimTermObliqueTick;
  Result r = Draw(target, a);
  ExpectCall(target.calls()[2], Line(a, {k, k + 2 * 2 * h}, {k, k - 2 * 2 * h}));
  ExpectPoint(r.p[4], k, k + 4 * h);

  RecordingTarget dots;
  a.termType = DimTermDot;
  r = Draw(dots, a);
  ExpectCall(dots.calls()[2], Arc(a, {k, k}, {k + 2, k}, {k + 2, k}));
  ExpectPoint(r.p[5], k + 2, k);
}

// A circle of no radius: no extension arc (its angles would divide by zero), no message;
// the leader, shoulder, terminator and caption are still drawn.
TEST_F(RadialDim, ZeroRadiusDrawsWhatCanBeDrawnWithoutDividing) {
  for (DimDrawMode mode : {DimDrawMode::Final, DimDrawMode::Dynamic}) {
    SCOPED_TRACE(int(mode));
    RecordingTarget t;
    RadialArgs a;
    a.mode = mode;
    a.c = {5, 5, 0};
    a.s = a.c;
    a.e = {15, 5, 0};
    Result r = Draw(t, a);
    std::vector<Expected> expected =
        Join({{Line(a, {5, 5}, {20, 20}), Line(a, {20, 20}, {23, 20})},
              Head(a, {5, 5}, {5 + 3 * h, 5 + 5 * h}, {5 + 5 * h, 5 + 3 * h}),
              {Text(a, {23, 21}, 0, 0, 0, "0.00")}});
    ExpectCalls(t, mode == DimDrawMode::Final ? expected : AsDynamic(expected, mode));
    ExpectPoint(r.p[3], 5, 5);
  }
}

TEST_F(RadialDim, NoTerminatorWithoutLengthAndNoCaptionWithoutHeight) {
  RadialArgs a;
  a.termLen = -1;
  a.textHgt = 0;
  Draw(target, a);
  EXPECT_EQ(target.names(), (std::vector<std::string>{"DrawLineNoExtents", "DrawLineNoExtents"}));
}

}  // namespace
}  // namespace dimtest
