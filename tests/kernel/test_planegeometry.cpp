/*
 * Checks the plane geometry of modCalcs against known values: angles, distances, perpendicular
 * feet, side and sweep tests, and extents. Failures surface in two ways, and the tests keep them
 * apart. The number helpers throw, and ErrorNumber turns the exception into its platform number;
 * the geometry functions show a message and return a default. Messages collect in one shared list,
 * so several tests of ordinary input finish by asserting that it is empty, and PlaneTraps, which
 * compares the whole list, needs it empty at the start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kernel/modCalcs.h"
#include "platform/Error.h"
#include "tests/kernel/planeTesting.h"
#include "tests/support/messages.h"

using namespace modCalcs;

namespace {

using kerneltest::kPi;

void ExpectPlanePoint(const Point& actual, const Point& expected, double tol = 1e-12) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "component " << i;
}

// Runs the call, drops its result and gives the platform number of what it throws; 0 means that
// the call returned normally. Exceptions not derived from std::exception pass through.
int ErrorNumber(auto&& call) {
  try {
    call();
  } catch (const std::exception& e) {
    return platform::NumberOf(e);
  }
  return 0;
}

}  // namespace

TEST(PlaneConstants, PiAndAngleFactors) {
  EXPECT_EQ(Pi(), 4 * std::atan(1.0));
  EXPECT_DOUBLE_EQ(90 * DegToRad(), Pi() / 2);
  EXPECT_DOUBLE_EQ(Pi() * RadToDeg(), 180.0);
}

TEST(PlaneNumbers, ExtremesAndNearlyEqual) {
  EXPECT_EQ(MaxLong(-3, 2), 2);
  EXPECT_EQ(MaxDouble(1.5, -2), 1.5);
  EXPECT_EQ(MinDouble(1.5, -2), -2);
  EXPECT_TRUE(IsNearlyEqual(0, 4e-5, 1e-4));
  EXPECT_FALSE(IsNearlyEqual(0, 5e-5, 1e-4));  // half the width is already outside
  EXPECT_TRUE(IsNearlyEqual(-4e-10, 0, 1e-9));
  EXPECT_EQ(ArrayMax({3, 7, 7}), 7);
  EXPECT_EQ(ArrayMin({-1, 2}), -1);
  std::vector<double> one{4.5};
  EXPECT_EQ(ArrayMax(one), 4.5);
  EXPECT_EQ(ArrayMin(one), 4.5);
  std::vector<double> none;
  EXPECT_EQ(ErrorNumber([&] { ArrayMax(none); }), platform::ErrNo::SubscriptOutOfRange);
  EXPECT_EQ(ErrorNumber([&] { ArrayMin(none); }), platform::ErrNo::SubscriptOutOfRange);
}

TEST(PlaneNumbers, ArcSinAndArcCosInsideAndAtTheirLimits) {
  for (double x : {-0.9, -0.5, 0.0, 0.3, 0.99}) {
    EXPECT_NEAR(ArcSin(x), std::asin(x), 1e-14) << x;
    EXPECT_NEAR(ArcCos(x), std::acos(x), 1e-14) << x;
  }
  // The exact ends are errors here although std::asin and std::acos have values there, so a caller
  // that can reach 1 or -1 has to treat them itself. Past the ends the error number changes.
  for (double x : {1.0, -1.0}) {
    EXPECT_EQ(ErrorNumber([&] { ArcSin(x); }), platform::ErrNo::DivisionByZero);
    EXPECT_EQ(ErrorNumber([&] { ArcCos(x); }), platform::ErrNo::DivisionByZero);
  }
  for (double x : {1.5, -2.0}) {
    EXPECT_EQ(ErrorNumber([&] { ArcSin(x); }), platform::ErrNo::InvalidProcedureCall);
    EXPECT_EQ(ErrorNumber([&] { ArcCos(x); }), platform::ErrNo::InvalidProcedureCall);
  }
  EXPECT_TRUE(testsupport::Messages().empty());  // no trap of their own
}

// Offsets of 1e-10 snap to the axis, so {5, -1e-10} gives 0 and not a value just under 2π, while
// {1, -1e-8} counts as a real direction and gives 2π - 1e-8. When both offsets are tiny the angle
// is 0.
TEST(QelAngle, DirectionsIncludingAxisCases) {
  struct Case {
    double dx, dy, expected;
  } cases[] = {
      {0, 0, 0},
      {5e-10, -5e-10, 0},
      {0, 5, kPi / 2},
      {0, -5, 3 * kPi / 2},
      {-5, 0, kPi},
      {5, 1e-10, 0},
      {5, -1e-10, 0},
      {1e-10, 5, kPi / 2},
      {1, 1, kPi / 4},
      {-1, 1, 3 * kPi / 4},
      {-3, -3, 5 * kPi / 4},
      {1, -1, 7 * kPi / 4},
      {1, -1e-8, 2 * kPi - 1e-8},
  };
  const Point from{2, -3, 7};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
    double a = QelAngle(from, Point{from[0] + c.dx, from[1] + c.dy, 0});
    EXPECT_NEAR(a, c.expected, 1e-12);
    EXPECT_GE(a, 0);
    EXPECT_LT(a, 2 * kPi);
  }
  EXPECT_NEAR(AngleXY(0, 0, 1, 1), kPi / 4, 1e-15);
  EXPECT_NEAR(AngleXY(1, 1, 0, 0), 5 * kPi / 4, 1e-15);
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(QelDist, PlaneDistanceIgnoresZ) {
  EXPECT_EQ(QelDist(Point{1, 1, 0}, Point{4, 5, 100}), 5);
  EXPECT_EQ(Distance(1, 1, 4, 5), 5);
}

TEST(Perpendiculars, FootOnLineInThreeComponentsAndDegenerateLines) {
  // z takes part in the projection: the direction is (10, 0, 10) and the offset (0, 0, 10), so the
  // parameter is 100 / 200 = 0.5. Using x and y alone would put the foot at the origin.
  ExpectPlanePoint(QelPoint2Line({0, 0, 0}, {10, 0, 10}, {0, 0, 10}), {5, 0, 5});
  ExpectPlanePoint(QelPoint2Line({1, 2, 0}, {5, 2, 0}, {3, 7, 0}), {3, 2, 0});
  // Equal line ends give no direction; the foot is then the line's own point.
  ExpectPlanePoint(QelPoint2Line({1, 2, 3}, {1, 2, 3}, {9, 9, 9}), {1, 2, 3});

  Point foot{};
  EXPECT_TRUE(QelPerp({0, 0, 0}, {0, 10, 0}, {4, 3, 0}, foot));
  ExpectPlanePoint(foot, {0, 3, 0});

  double fx = -1, fy = -1;
  QelPoint2Line2D(0, 0, 10, 10, 10, 0, fx, fy);
  EXPECT_NEAR(fx, 5, 1e-12);
  EXPECT_NEAR(fy, 5, 1e-12);
  QelPoint2Line2D(2, 3, 2, 3, 8, 8, fx, fy);
  EXPECT_EQ(fx, 2);
  EXPECT_EQ(fy, 3);
  EXPECT_TRUE(testsupport::Messages().empty());
}

// What counts is where the foot falls along the segment, not how far away the point is. The ends
// have a small allowance: a foot 1e-10 past an end is accepted, one 1e-8 past it is not.
TEST(QelPerpPntOnLine, FootOnClosedSegment) {
  struct Case {
    Point p;
    bool expected;
  } cases[] = {
      {{5, 3, 0}, true},    {{10, 4, 0}, true},         {{0, -4, 0}, true},
      {{10.5, 4, 0}, false}, {{-0.5, 1, 0}, false},     {{10 + 1e-10, 4, 0}, true},
      {{-1e-10, 4, 0}, true}, {{10 + 1e-8, 4, 0}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.p[0] << ", " << c.p[1]);
    EXPECT_EQ(QelPerpPntOnLine({0, 0, 0}, {10, 0, 0}, c.p), c.expected);
  }
  EXPECT_TRUE(QelPerpPntOnLine({3, 3, 0}, {3, 3, 0}, {7, 1, 0}));  // a point-segment holds its foot
}

TEST(QelPntSideLine, LeftIsPlusOneInEveryDirection) {
  const Point l1{1, 2, 0};
  for (int degrees = 0; degrees < 360; degrees += 15) {
    SCOPED_TRACE(degrees);
    double t = degrees * kPi / 180;
    Point l2{l1[0] + 10 * std::cos(t), l1[1] + 10 * std::sin(t), 0};
    Point mid{(l1[0] + l2[0]) / 2, (l1[1] + l2[1]) / 2, 0};
    // (-sin t, cos t) is the line's direction turned left by a quarter turn. At 0 degrees the
    // middle is (6, 2), so left is (6, 5) and right (6, -1).
    Point left{mid[0] - 3 * std::sin(t), mid[1] + 3 * std::cos(t), 0};
    Point right{mid[0] + 3 * std::sin(t), mid[1] - 3 * std::cos(t), 0};
    EXPECT_EQ(QelPntSideLine(l1, l2, left), 1);
    EXPECT_EQ(QelPntSideLine(l1, l2, right), -1);
    EXPECT_EQ(QelPntSideLine(l2, l1, left), -1);
    EXPECT_EQ(QelPntSideLine(l1, l2, l1), 0);
  }
  EXPECT_EQ(QelPntSideLine({0, 0, 0}, {10, 0, 0}, {5, 3, 0}), 1);
  EXPECT_EQ(QelPntSideLine({0, 0, 0}, {10, 0, 0}, {5, -3, 0}), -1);
  EXPECT_EQ(QelPntSideLine({0, 0, 0}, {10, 0, 0}, {5, 0, 0}), 0);
  EXPECT_EQ(QelPntSideLine({10, 0, 0}, {0, 0, 0}, {5, 3, 0}), -1);
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(PolarAndVectors, NewPointsTakeZeroOrSumZ) {
  // Angle comes before distance, and the base point's z of 9 is replaced by 0 instead of being
  // carried over.
  ExpectPlanePoint(QelPolar({1, 2, 9}, kPi / 2, 3), {1, 5, 0});
  ExpectPlanePoint(QelPolar({1, 2, 9}, kPi, 2), {-1, 2, 0});
  ExpectPlanePoint(QelAddVectors({1, 2, 3}, {10, 20, 30}), {11, 22, 33});
}

// A negative third angle is raised by whole turns and written back, so -π/2 returns as 3π/2 even
// when the answer is false. The turn tried for the comparison is not written back: 0.1 lies
// between 3π/2 and 5π/2 as 0.1 + 2π, about 6.38, yet stays 0.1.
TEST(AngleInRange, StrictRangeWithTurnsAndWriteBack) {
  struct Case {
    double a1, a2, a3, expected_a3;
    bool expected;
  } cases[] = {
      {0, kPi, -kPi / 2, 3 * kPi / 2, false},
      {kPi, kPi, 1, 1, false},
      {3 * kPi / 2, 5 * kPi / 2, 0.1, 0.1, true},       // through a3 + 2π
      {-kPi / 2, kPi / 2, 3 * kPi / 2 + 0.1, 3 * kPi / 2 + 0.1, true},  // through a3 - 2π
      {0, kPi, 0, 0, false},                           // an end is outside
      {0, kPi, kPi, kPi, false},
      {0, kPi, -5 * kPi / 2, 3 * kPi / 2, false},      // raised twice
      {-7, 1, 0.5, 0.5, false},                        // a1 below -2π
      {0, 13, 0.5, 0.5, false},                        // a2 above 4π
      {2, 1, 1.5, 1.5, false},                         // a1 after a2
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.a1 << " " << c.a2 << " " << c.a3);
    double a3 = c.a3;
    EXPECT_EQ(AngleInRange(c.a1, c.a2, a3), c.expected);
    EXPECT_NEAR(a3, c.expected_a3, 1e-12);
  }
}

TEST(AngleInRange, HugeNegativeAngleEnds) {
  // At this size neighbouring doubles lie far more than 2π apart, so adding one turn at a time
  // would never change the value; the call must still end with an angle in range.
  double a3 = -1e300;
  AngleInRange(0, kPi, a3);
  EXPECT_GE(a3, 0);
  EXPECT_LT(a3, 2 * kPi);
}

// The arguments are start, centre, end and tested point, and the sweep runs from start to end.
// {300, 30} therefore passes through 0 and holds 350, {90, 0} covers 270 degrees, and equal ends
// make an empty sweep, not a full circle.
TEST(QelPointInSeg, StrictlyInsideCounterClockwiseSweep) {
  const Point c{1, 1, 0};
  auto at = [&](double degrees) {
    double t = degrees * kPi / 180;
    return Point{c[0] + 5 * std::cos(t), c[1] + 5 * std::sin(t), 0};
  };
  struct Case {
    double s, e, p;
    bool expected;
  } cases[] = {
      {0, 90, 45, true},   {0, 90, 135, false},  {0, 90, 0, false},  {0, 90, 90, false},
      {300, 30, 0, true},  {300, 30, 350, true}, {300, 30, 180, false},
      {90, 0, 180, true},  {90, 0, 45, false},   // the long way round
      {60, 60, 10, false}, {60, 60, 200, false}, {60, 60, 60, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.s << " " << k.e << " " << k.p);
    EXPECT_EQ(QelPointInSeg(at(k.s), c, at(k.e), at(k.p)), k.expected);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

// One sweep tested against several points gives what QelPointInSeg gives for each, and shows
// the same messages: points on the ends and the axes, sweeps within the axis tolerance,
// values that are no number (z too) and offsets too large for a double.
TEST(QelPointInSeg, ASweepTestedOnceAnswersAsEachCall) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan(""), big = 1e308;
  const Point c{1, 1, 0};
  const std::vector<Point> sweepPoints{{6, 1, 0},     {1, 6, 0},     {-4, 1, 0},       {1, -4, 0},   {4, 5, 0},
                                       {1 + 1e-12, 6, 0}, {6, 1 - 1e-12, 0}, {1, 1, 0}, {inf, 1, 0}, {1, nan, 0},
                                       {2, 2, nan},   {-big, 1, 0},  {big, big, 0}};
  std::vector<Point> points = sweepPoints;
  points.insert(points.end(), {{1, 1 + 1e300, 0}, {-2, -3, 0}, {1, 1, inf}});
  const std::vector<Point> centres{c, {big, -big, 0}, {-big, 1, 0}, {0, 0, nan}};
  for (const Point& centre : centres)
    for (const Point& s : sweepPoints)
      for (const Point& e : sweepPoints) {
        SCOPED_TRACE(testing::Message() << centre[0] << "," << centre[1] << " " << s[0] << "," << s[1] << " "
                                        << e[0] << "," << e[1]);
        testsupport::ClearMessages();
        std::vector<bool> each;
        for (const Point& p : points) each.push_back(QelPointInSeg(s, centre, e, p));
        // The messages are copied before the list is cleared, and the sweep is built after that,
        // so whatever its constructor shows counts towards the second run.
        const std::vector<dialogs::Message> eachSaid = testsupport::Messages();
        testsupport::ClearMessages();
        const SweepTest sweep(s, centre, e);
        std::vector<bool> once;
        for (const Point& p : points) once.push_back(sweep.Contains(p));
        // ASSERT leaves the test at the first sweep that differs. The size check must come before
        // the loop that indexes both lists.
        ASSERT_EQ(once, each);
        ASSERT_EQ(testsupport::Messages().size(), eachSaid.size());
        for (std::size_t i = 0; i < eachSaid.size(); ++i)
          ASSERT_EQ(testsupport::Messages()[i].prompt, eachSaid[i].prompt);
      }
  testsupport::ClearMessages();
}

TEST(Extents, SegmentAndArc) {
  double l, r, b, t;
  SegmentExtents({4, -1, 0}, {-2, 3, 0}, l, r, b, t);
  EXPECT_EQ(std::vector<double>({l, r, b, t}), std::vector<double>({-2, 4, -1, 3}));

  const Point c{10, 20, 0};
  // The start is in degrees, the sweep in radians. Radii of 0, 4e-6 and -2 reduce the box to the
  // centre. Otherwise an axis extreme counts only if the sweep reaches it: from 45 to 135 degrees
  // the top is 22, reached at 90 degrees, while the other three sides come from the arc's ends.
  struct Case {
    double startDeg, radius, sweep;
    double left, right, bottom, top;
  } cases[] = {
      {0, 0, kPi, 10, 10, 20, 20},
      {0, 4e-6, kPi, 10, 10, 20, 20},
      {0, -2, kPi, 10, 10, 20, 20},
      {0, 2, kPi, 8, 12, 20, 22},             // upper half
      {0, 2, kPi / 2, 10, 12, 20, 22},        // first quarter
      {270, 2, kPi, 10, 12, 18, 22},          // right half, through direction 0
      {45, 2, kPi / 2, 10 - std::sqrt(2.0), 10 + std::sqrt(2.0), 20 + std::sqrt(2.0), 22},
      {30, 2, 2 * kPi, 8, 12, 18, 22},        // whole circle
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.startDeg << " r " << k.radius << " sweep " << k.sweep);
    double a = k.startDeg * kPi / 180;
    Point s{c[0] + k.radius * std::cos(a), c[1] + k.radius * std::sin(a), 0};
    // For these radii the start lies a full unit from the centre, so the collapse must come from
    // the radius argument and not from coinciding points.
    if (k.radius < 1e-5) s = Point{c[0] + 1, c[1], 0};
    ArcExtents(c, s, k.radius, k.sweep, l, r, b, t);
    EXPECT_NEAR(l, k.left, 1e-12);
    EXPECT_NEAR(r, k.right, 1e-12);
    EXPECT_NEAR(b, k.bottom, 1e-12);
    EXPECT_NEAR(t, k.top, 1e-12);
  }
}

TEST(PlaneTraps, ShowOlderFormAndReturnDefaults) {
  // Every call below leaves the double range; 1e200 squared, for example, is 1e400. Numbers fall
  // back to 0 and the vector sum to the origin, but QelPolar returns its base point with z still
  // 3.
  const Point p{1e308, 2, 3};
  EXPECT_EQ(Distance(0, 0, 1e200, 1e200), 0);
  EXPECT_EQ(QelDist({0, 0, 0}, {1e200, 1e200, 0}), 0);
  EXPECT_EQ(QelAngle({-1e308, 0, 0}, {1e308, 1, 0}), 0);
  ExpectPlanePoint(QelPolar(p, 0, 1e308), p);
  ExpectPlanePoint(QelAddVectors({1e308, 0, 0}, {1e308, 0, 0}), {0, 0, 0});
  // The side test's foot fails beneath it: the side test reports that error as its own.
  EXPECT_EQ(QelPntSideLine({-1e308, 0, 0}, {1e308, 0, 0}, {0, 1, 0}), 0);
  // The whole list is compared, so order and number count: one message for each call, and none
  // from the foot calculation under the side test.
  std::vector<std::string> expected = {
      "Error Distance : Overflow",      "Error QelDist : Overflow",
      "Error QelAngle : Overflow",      "Error QelPolar : Overflow",
      "Error QelAddVectors : Overflow", "Error QelPntSideLine : Overflow",
  };
  std::vector<std::string> shown;
  for (const auto& m : testsupport::Messages()) {
    EXPECT_EQ(m.style, dialogs::OkOnly);
    shown.push_back(m.prompt);
  }
  EXPECT_EQ(shown, expected);
}
