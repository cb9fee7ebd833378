/*
 * Checks the line, circle and arc intersection routines against crossings worked out by hand.
 * Plain routines answer for unbounded lines and whole circles, while the snap variants also say,
 * through a flag for each crossing, whether it lies on the given segment or arc. Outputs start
 * from sentinel values, so a case can tell an output left alone from one set to a fallback. The
 * last test drives three routines into overflow and compares the collected messages in call order.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "kernel/modCalcs.h"
#include "tests/support/messages.h"

using namespace modCalcs;

namespace {

constexpr double kNoValue = -999;
// Expecting this value after a call means the routine must not have written the point, as
// QelIntLineArc does on a miss.
const Point kUnsetPoint{kNoValue, kNoValue, kNoValue};

// z is compared as well, which is how a fallback copied from an input point is told from a
// computed crossing with z 0.
void ExpectPoint(const Point& actual, const Point& expected, double tol = 1e-9) {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tol) << "component " << i;
}

// Returning the whole list lets one comparison check the number, order and text of the messages.
std::vector<std::string> Prompts() {
  std::vector<std::string> prompts;
  for (const auto& m : testsupport::Messages()) prompts.push_back(m.prompt);
  return prompts;
}

}  // namespace

// The lines have no ends: the first row crosses at x = 5 although p2 is at x = 1. A found crossing
// has z 0 even when the inputs lie at z 4, whereas the parallel row gets p1 back with its z of 4.
TEST(QelIntLineLine, UnboundedLinesAndParallels) {
  struct Case {
    Point p1, p2, p3, p4;
    bool found;
    Point o;
  } cases[] = {
      {{0, 0, 0}, {1, 0, 0}, {5, -5, 0}, {5, 5, 0}, true, {5, 0, 0}},
      {{0, 0, 4}, {2, 2, 4}, {0, 4, 4}, {1, 3, 4}, true, {2, 2, 0}},
      {{0, 0, 4}, {10, 0, 4}, {0, 1, 0}, {10, 1, 0}, false, {0, 0, 4}},  // o is p1
      {{0, 0, 0}, {10, 0, 0}, {2, 0, 0}, {20, 0, 0}, false, {0, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.p3[0] << "," << k.p3[1]);
    Point o = kUnsetPoint;
    EXPECT_EQ(QelIntLineLine(k.p1, k.p2, k.p3, k.p4, o), k.found);
    ExpectPoint(o, k.o);
  }
}

// Code 1 is a crossing within both segments, ends included, and 2 a crossing outside at least one,
// with x and y still set. Code 4 is parallel and 3 collinear; both give back the first point. The
// degenerate row has no direction to test and also yields 3.
TEST(QelIntLL, CodesAndCrossing) {
  struct Case {
    double x1, y1, x2, y2, x3, y3, x4, y4;
    int code;
    double x, y;
  } cases[] = {
      {0, 0, 10, 0, 5, -5, 5, 5, 1, 5, 0},
      {0, 0, 1, 0, 5, -5, 5, 5, 2, 5, 0},      // outside the first segment
      {0, 0, 10, 0, 5, 1, 5, 5, 2, 5, 0},      // outside the second
      {0, 0, 10, 0, 10, -5, 10, 5, 1, 10, 0},  // ua = 1
      {0, 0, 10, 0, 4, 0, 4, 5, 1, 4, 0},      // ub = 0
      {0, 0, 10, 0, 0, 1, 10, 1, 4, 0, 0},
      {0, 0, 10, 0, 2, 0, 20, 0, 3, 0, 0},
      {3, 3, 3, 3, 0, 0, 1, 1, 3, 3, 3},       // degenerate first segment
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.x3 << "," << k.y3 << " " << k.x4 << "," << k.y4);
    double x = kNoValue, y = kNoValue;
    EXPECT_EQ(QelIntLL(k.x1, k.y1, k.x2, k.y2, k.x3, k.y3, k.x4, k.y4, x, y), k.code);
    EXPECT_NEAR(x, k.x, 1e-12);
    EXPECT_NEAR(y, k.y, 1e-12);
  }
}

// o1 is the crossing met first going from l1 to l2, so swapping the ends swaps the outputs. For
// the line x = 1 and radius 2, the half chord is sqrt(4 - 1), giving y = ±sqrt(3). A miss, a zero
// radius and a zero-length line return false and leave both outputs alone.
TEST(QelIntLineArc, CrossingsInLineOrder) {
  struct Case {
    Point l1, l2, c;
    double r;
    bool found;
    Point o1, o2;
  } cases[] = {
      {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 2, true, {3, 0, 0}, {7, 0, 0}},
      {{10, 0, 0}, {0, 0, 0}, {5, 0, 0}, 2, true, {7, 0, 0}, {3, 0, 0}},
      {{0, 2, 0}, {10, 2, 0}, {5, 0, 0}, 2, true, {5, 2, 0}, {5, 2, 0}},  // tangent
      {{1, 10, 0}, {1, -10, 0}, {0, 0, 0}, 2, true, {1, std::sqrt(3.0), 0},
       {1, -std::sqrt(3.0), 0}},
      {{-5, -5, 0}, {5, 5, 0}, {0, 0, 0}, 2, true, {-std::sqrt(2.0), -std::sqrt(2.0), 0},
       {std::sqrt(2.0), std::sqrt(2.0), 0}},
      {{0, 7, 0}, {7, 0, 0}, {0, 0, 0}, 5, true, {3, 4, 0}, {4, 3, 0}},
      {{0, 3, 0}, {10, 3, 0}, {5, 0, 0}, 2, false, kUnsetPoint, kUnsetPoint},
      {{0, 0, 0}, {10, 0, 0}, {5, 0, 0}, 0, false, kUnsetPoint, kUnsetPoint},
      {{4, 0, 0}, {4, 0, 0}, {5, 0, 0}, 2, false, kUnsetPoint, kUnsetPoint},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.l1[0] << "," << k.l1[1] << " r " << k.r);
    Point o1 = kUnsetPoint, o2 = kUnsetPoint;
    EXPECT_EQ(QelIntLineArc(k.l1, k.l2, k.c, k.r, o1, o2), k.found);
    ExpectPoint(o1, k.o1);
    ExpectPoint(o2, k.o2);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

// With radii 5 and centres 8 apart, the chord crosses the centre line at 4 and its half length is
// sqrt(25 - 16) = 3. Turning c2 to (0, 8) puts left at negative x, so o1 becomes (-3, 4). Failure
// sets both outputs to c1, here the origin, unlike QelIntLineArc. A zero radius fails even though
// c1 then lies on the other circle.
TEST(QelIntArcArc, CrossingsTouchesAndMisses) {
  const Point origin{0, 0, 0};
  struct Case {
    double r1, c2x, c2y, r2;
    bool found;
    Point o1, o2;
  } cases[] = {
      {5, 8, 0, 5, true, {4, 3, 0}, {4, -3, 0}},   // o1 left of c1 -> c2
      {5, 0, 8, 5, true, {-3, 4, 0}, {3, 4, 0}},
      {5, 10, 0, 5, true, {5, 0, 0}, {5, 0, 0}},   // touching outside
      {5, 2, 0, 3, true, {5, 0, 0}, {5, 0, 0}},    // touching inside
      {5, 11, 0, 5, false, origin, origin},
      {5, 0, 0, 5, false, origin, origin},         // concentric
      {5, 1, 0, 2, false, origin, origin},         // one inside the other
      {0, 3, 0, 3, false, origin, origin},
      // Touching circles whose cosine rounds a hair past ±1.
      {73.727, 73.727 + 42.271, 0, 42.271, true, {73.727, 0, 0}, {73.727, 0, 0}},
      {55.984, 55.984 - 36.137, 0, 36.137, true, {55.984, 0, 0}, {55.984, 0, 0}},
      {28.464, 79.252 - 28.464, 0, 79.252, true, {-28.464, 0, 0}, {-28.464, 0, 0}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.r1 << " " << k.c2x << "," << k.c2y << " " << k.r2);
    Point o1 = kUnsetPoint, o2 = kUnsetPoint;
    EXPECT_EQ(QelIntArcArc(origin, k.r1, {k.c2x, k.c2y, 0}, k.r2, o1, o2), k.found);
    ExpectPoint(o1, k.o1);
    ExpectPoint(o2, k.o2);
  }
  EXPECT_EQ(Prompts(), std::vector<std::string>{});  // valid geometry never shows a box
}

// Arcs are given by angles in degrees around a centre.
struct DegArc {
  Point c;
  double r, startDeg, endDeg;
  Point At(double degrees) const {
    double t = degrees * Pi() / 180;
    return Point{c[0] + r * std::cos(t), c[1] + r * std::sin(t), 0};
  }
  Point S() const { return At(startDeg); }
  Point E() const { return At(endDeg); }
};

// The flags start true so that a routine which forgets to clear them on a miss fails the test.
struct SnapResult {
  bool result = false, f1 = true, f2 = true;
  Point o1 = kUnsetPoint, o2 = kUnsetPoint;
};

void ExpectSnap(const SnapResult& s, bool result, bool f1, bool f2) {
  EXPECT_EQ(s.result, result);
  EXPECT_EQ(s.f1, f1);
  EXPECT_EQ(s.f2, f2);
}

// The line y = 3 meets the radius 5 circle at x = ±4. Seen from the centre, (4, 3) is at about 37
// degrees, inside the quarter, and (-4, 3) at about 143, outside it. Reversing the line swaps o1
// and o2, so the flags swap too.
TEST(QelIntSnapLineArc, KeepsCrossingsOnArcAndSegment) {
  const DegArc quarter{{0, 0, 0}, 5, 0, 90};
  // Equal start and end angles stand for the full circle, not an empty arc.
  const DegArc whole{{0, 0, 0}, 5, 30, 30};
  struct Case {
    DegArc arc;
    Point l1, l2;
    bool result, f1, f2;
  } cases[] = {
      {quarter, {-10, 3, 0}, {10, 3, 0}, true, false, true},  // (-4, 3) is off the arc
      {quarter, {10, 3, 0}, {-10, 3, 0}, true, true, false},
      {whole, {-10, 3, 0}, {10, 3, 0}, true, true, true},
      {whole, {0, 3, 0}, {10, 3, 0}, true, false, true},      // (-4, 3) is off the segment
      {quarter, {-10, -3, 0}, {10, -3, 0}, false, false, false},
      {quarter, {-10, 30, 0}, {10, 30, 0}, false, false, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.l1[0] << "," << k.l1[1] << " arc " << k.arc.startDeg
                                    << "-" << k.arc.endDeg);
    SnapResult s;
    s.result = QelIntSnapLineArc(k.l1, k.l2, k.arc.c, k.arc.S(), k.arc.E(), s.o1, s.f1, s.o2,
                                 s.f2);
    ExpectSnap(s, k.result, k.f1, k.f2);
  }
  // A crossing that is flagged off still has its coordinates written: o1 is (-4, 3) although f1 is
  // false for this input. Callers must look at the flag before using the point.
  SnapResult s;
  QelIntSnapLineArc({-10, 3, 0}, {10, 3, 0}, quarter.c, quarter.S(), quarter.E(), s.o1, s.f1,
                    s.o2, s.f2);
  ExpectPoint(s.o1, {-4, 3, 0});
  ExpectPoint(s.o2, {4, 3, 0});
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(QelIntSnapLineCircle, SegmentEndingInsideFlagsOneCrossing) {
  // The rim point (5, 2) gives radius 2, so the line crosses at x = 3 and x = 7. The segment stops
  // at x = 5, which rules out the second.
  SnapResult s;
  s.result = QelIntSnapLineCircle({0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {5, 2, 0}, s.o1, s.f1, s.o2,
                                  s.f2);
  ExpectSnap(s, true, true, false);
  ExpectPoint(s.o1, {3, 0, 0});
  ExpectPoint(s.o2, {7, 0, 0});

  // Resetting puts the flags back to true and the points back to the sentinel, without which the
  // checks after the miss would see leftovers.
  s = SnapResult{};
  s.result = QelIntSnapLineCircle({0, 5, 0}, {10, 5, 0}, {5, 0, 0}, {5, 2, 0}, s.o1, s.f1, s.o2,
                                  s.f2);
  ExpectSnap(s, false, false, false);  // a miss clears the flags too
  ExpectPoint(s.o1, kUnsetPoint);
}

TEST(QelIntSnapCircleCircle, ReturnsThePrimitivesAnswer) {
  Point o1 = kUnsetPoint, o2 = kUnsetPoint;
  // The rim points lie in different directions from their centres; just their distance of 5
  // matters.
  EXPECT_TRUE(QelIntSnapCircleCircle({0, 0, 0}, {0, 5, 0}, {8, 0, 0}, {8, -5, 0}, o1, o2));
  ExpectPoint(o1, {4, 3, 0});
  ExpectPoint(o2, {4, -3, 0});
  // The centres are about 19.1 apart and the radii 5 and 1, so nothing meets. The outputs still
  // hold the previous crossings, which the fallback to the first centre must overwrite.
  EXPECT_FALSE(QelIntSnapCircleCircle({1, 2, 0}, {1, 7, 0}, {20, 0, 0}, {21, 0, 0}, o1, o2));
  ExpectPoint(o1, {1, 2, 0});
  ExpectPoint(o2, {1, 2, 0});
}

// A crossing counts when it lies on both curves. The upper left arc holds (4, 3) and the lower
// right one (4, -3), so although the circles cross twice, that pair gives no result.
TEST(QelIntSnapArcs, CircleAndArcAndTwoArcs) {
  // Circles radius 5 about (0, 0) and (8, 0) cross at (4, 3) (o1) and (4, -3) (o2).
  const DegArc upperRight{{8, 0, 0}, 5, 90, 180};   // holds (4, 3) only
  const DegArc lowerRight{{8, 0, 0}, 5, 180, 270};  // holds (4, -3) only
  const DegArc upperLeft{{0, 0, 0}, 5, 0, 90};      // holds (4, 3) only
  const DegArc fullLeft{{0, 0, 0}, 5, 10, 10};

  SnapResult s;
  s.result = QelIntSnapCircleArc({0, 0, 0}, {5, 0, 0}, upperRight.c, upperRight.S(),
                                 upperRight.E(), s.o1, s.f1, s.o2, s.f2);
  ExpectSnap(s, true, true, false);
  ExpectPoint(s.o1, {4, 3, 0});

  struct Case {
    DegArc first, second;
    bool result, f1, f2;
  } cases[] = {
      {upperLeft, upperRight, true, true, false},
      {upperLeft, lowerRight, false, false, false},
      {fullLeft, lowerRight, true, false, true},
      {fullLeft, {{8, 0, 0}, 5, 300, 300}, true, true, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.second.startDeg << "-" << k.second.endDeg);
    s = SnapResult{};
    s.result = QelIntSnapArcArc(k.first.c, k.first.S(), k.first.E(), k.second.c, k.second.S(),
                                k.second.E(), s.o1, s.f1, s.o2, s.f2);
    ExpectSnap(s, k.result, k.f1, k.f2);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

// The lines rise by 1e-10 over 1e300, so meeting y = 2 would need x near 2e310, past the double
// range. For the circles, 1e200 squared is already out of range. QelIntLL reports the trap as 0,
// distinct from its codes 1 to 4.
TEST(IntersectionTraps, ShowTheirFormAndReturnTheirDefaults) {
  const Point p1{1, 2, 3};
  Point o = kUnsetPoint;
  // Nearly parallel lines whose crossing lies beyond the largest number.
  EXPECT_FALSE(QelIntLineLine(p1, {1e300, 2, 0}, {0, 0, 0}, {1e300, 1e-10, 0}, o));
  // p1 has z 3, so this also shows that the fallback is the whole point and not a flattened copy.
  ExpectPoint(o, p1);

  double x = kNoValue, y = kNoValue;
  EXPECT_EQ(QelIntLL(1, 2, 1e300, 2, 0, 0, 1e300, 1e-10, x, y), 0);
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);

  Point o1 = kUnsetPoint, o2 = kUnsetPoint;
  EXPECT_FALSE(QelIntArcArc(p1, 1e200, {2, 2, 0}, 1e200, o1, o2));
  ExpectPoint(o1, p1);
  ExpectPoint(o2, p1);

  // The messages accumulate over the three calls, so this list must follow the order in which they
  // are made.
  EXPECT_EQ(Prompts(), (std::vector<std::string>{"Error QelIntLineLine : Overflow",
                                                  "modCalcs:QelIntLL: Overflow",
                                                  "Error QelIntArcArc : Overflow"}));
  for (const auto& m : testsupport::Messages()) EXPECT_EQ(m.style, dialogs::OkOnly);
}
