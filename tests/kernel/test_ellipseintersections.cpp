/*
 * Tests where a line, a circle or a second ellipse crosses an ellipse, mostly on a 10 x 5 ellipse
 * about the origin whose crossings can be worked out by hand. Tables of named cases and single
 * tests go from the line crossing through the polygon of chords to the chord searches, and then to
 * the snaps, which also flag the crossings that lie on both figures. Outputs and flags usually
 * start at values the right answer would not leave there, so a result that was not written, or was
 * wrongly written, shows. The last part feeds infinite, not-a-number and huge coordinates to the
 * routines and counts the messages shown and errors raised through Observe.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "kernel/ellipseIntersections.h"
#include "kernel/ellipseParameters.h"
#include "kernel/ellipseTangents.h"
#include "kernel/planeGeometry.h"
#include "platform/Error.h"
#include "tests/kernel/hostileInput.h"
#include "tests/kernel/planeTesting.h"
#include "tests/support/messages.h"

using namespace modCalcs;

namespace {

using kerneltest::At;

// The z must be exactly 0 whatever the tolerance. A tolerance of 0 makes x and y exact as well,
// and a result that is not a number fails at any tolerance.
void ExpectAt(const Point& p, double x, double y, double tol = 1e-9) {
  EXPECT_NEAR(p[0], x, tol);
  EXPECT_NEAR(p[1], y, tol);
  EXPECT_EQ(p[2], 0.0);
}

// x²/100 + y²/25 for the 10 x 5 ellipse at the origin: 1 on the curve.
double OnTenByFive(const Point& p) { return p[0] * p[0] / 100 + p[1] * p[1] / 25; }

// Centre, end of the long semi-axis and end of the short one. The routines take the axis ends as
// points of the plane, not as offsets; with the centre at the origin the two are the same.
const Point kO = At(0, 0), kA = At(10, 0), kB = At(0, 5);

}  // namespace

// ---- line and ellipse ----

struct LineCase {
  // Becomes the last part of the test's name through the lambda of the instantiation, so it must
  // be unique in its table and made of letters and digits.
  const char* name;
  // Axis point and minor-axis point of an ellipse about the origin, then two points that give the
  // line.
  Point a, b, l1, l2;
  bool hit;
  // The expected crossings, in the order met going from l1 to l2. For a miss both are the origin,
  // which the routine writes itself.
  Point o1, o2;
};

// GoogleTest finds this by its name and shows the case name in a failure, where it would otherwise
// dump the bytes of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

class LineEllipse : public ::testing::TestWithParam<LineCase> {};

TEST_P(LineEllipse, GivesCrossingsInOrder) {
  const LineCase& k = GetParam();
  // The start value (7, 7) is no case's answer, so a miss passes only if the routine really sets
  // both outputs to the origin.
  Point o1 = At(7, 7), o2 = At(7, 7);
  EXPECT_EQ(IntLineEllipse(kO, k.a, k.b, k.l1, k.l2, o1, o2), k.hit);
  ExpectAt(o1, k.o1[0], k.o1[1], 1e-6);
  ExpectAt(o2, k.o2[0], k.o2[1], 1e-6);
  EXPECT_TRUE(testsupport::Messages().empty());
}

// Height of the 10 x 5 ellipse at x = 5: 25/100 + y²/25 = 1 gives y = 5·√0.75, about 4.33.
const double k433 = 5 * std::sqrt(0.75);

// Turning the line round swaps the two crossings, as the first two cases show. A touching line
// counts as a hit and gives its one point twice. MissingSlanted is the line x + y = 20, while x +
// y on this ellipse reaches only √125, about 11.2.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEllipse,
    ::testing::Values(
        LineCase{"AlongX", kA, kB, At(-20, 0), At(20, 0), true, At(-10, 0), At(10, 0)},
        LineCase{"AlongXBackwards", kA, kB, At(20, 0), At(-20, 0), true, At(10, 0), At(-10, 0)},
        LineCase{"AlongY", kA, kB, At(5, -20), At(5, 20), true, At(5, -k433), At(5, k433)},
        LineCase{"Touching", kA, kB, At(10, -20), At(10, 20), true, At(10, 0), At(10, 0)},
        LineCase{"Missing", kA, kB, At(11, -20), At(11, 20), false, At(0, 0), At(0, 0)},
        LineCase{"MissingSlanted", kA, kB, At(0, 20), At(20, 0), false, At(0, 0), At(0, 0)},
        // Axis straight above the centre: the frame turns by exactly a quarter.
        LineCase{"UprightAxis", At(0, 10), At(5, 0), At(-20, 0), At(20, 0), true, At(-5, 0),
                 At(5, 0)},
        LineCase{"DownwardAxis", At(0, -10), At(5, 0), At(0, -20), At(0, 20), true, At(0, -10),
                 At(0, 10)},
        // Flat ellipses: nothing to cross, and no division by a zero semi-axis.
        LineCase{"AxisOnCentre", At(0, 0), At(0, 5), At(-20, 0), At(20, 0), false, At(0, 0),
                 At(0, 0)},
        LineCase{"MinorOnAxisLine", kA, At(5, 0), At(-20, -1), At(20, 1), false, At(0, 0),
                 At(0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// With no simple coordinates to compare against, each crossing is put back into the equation of
// the ellipse and into that of the line.
TEST(LineEllipse, SlantedLineOnTurnedEllipseMeetsBothFigures) {
  // 10 x 5 ellipse turned by 30 degrees about (2, 1).
  const Point c = At(2, 1);
  const double th = 30 * DegToRad();
  const Point a = At(2 + 10 * std::cos(th), 1 + 10 * std::sin(th));
  const Point b = At(2 - 5 * std::sin(th), 1 + 5 * std::cos(th));
  const Point l1 = At(-9, -4), l2 = At(12, 7);
  Point o1, o2;
  ASSERT_TRUE(IntLineEllipse(c, a, b, l1, l2, o1, o2));
  for (const Point& o : {o1, o2}) {
    double dx = o[0] - c[0], dy = o[1] - c[1];
    // Turns the offset from the centre back by 30 degrees, so u runs along the long axis and v
    // along the short one, and the plain equation of the 10 x 5 ellipse applies.
    double u = dx * std::cos(th) + dy * std::sin(th), v = -dx * std::sin(th) + dy * std::cos(th);
    EXPECT_NEAR(u * u / 100 + v * v / 25, 1.0, 1e-12);
    // Cross product of the line's direction with the offset from l1, zero on the line. It is the
    // distance from the line times the length of l1 to l2, about 23.7.
    double cross = (l2[0] - l1[0]) * (o[1] - l1[1]) - (l2[1] - l1[1]) * (o[0] - l1[0]);
    EXPECT_NEAR(cross, 0.0, 1e-9);
  }
  // The loop would also pass if one crossing were returned twice, so the two must be clearly
  // apart.
  EXPECT_GT(std::abs(o1[0] - o2[0]), 1.0);
}

// ---- ellipse polygon ----

struct PolygonCase {
  const char* name;
  // Ends of the two semi-axes, with the centre at the origin.
  Point a, b;
  size_t chords;
};

void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

class EllipsePolygon : public ::testing::TestWithParam<PolygonCase> {};

TEST_P(EllipsePolygon, HasChordCountAndClosesAtAxisPoint) {
  const PolygonCase& k = GetParam();
  // The window is far larger than any ellipse in the table, so no chord is dropped and the count
  // is that of the whole polygon.
  auto chords = EllipseToSegments(0, 0, k.a[0], k.a[1], k.b[0], k.b[1], -1e6, 1e6, -1e6, 1e6);
  EXPECT_TRUE(testsupport::Messages().empty());
  ASSERT_EQ(chords.size(), k.chords);
  // Flat ellipses have no chords, and front() or back() of an empty vector is undefined.
  if (chords.empty()) return;
  EXPECT_NEAR(chords.front().dblXS, k.a[0], 1e-12);
  EXPECT_NEAR(chords.front().dblYS, k.a[1], 1e-12);
  EXPECT_NEAR(chords.back().dblXE, k.a[0], 1e-12);
  EXPECT_NEAR(chords.back().dblYE, k.a[1], 1e-12);
  // Exact equality on purpose: each chord must start at the very same doubles the one before ended
  // on, so that no gap opens at a vertex.
  for (size_t i = 1; i < chords.size(); ++i) {
    EXPECT_EQ(chords[i].dblXS, chords[i - 1].dblXE);
    EXPECT_EQ(chords[i].dblYS, chords[i - 1].dblYE);
  }
}

// The expected counts follow the size: semi-axes 1 and 1 give 157 chords, while Turned, with 1 and
// √(0.72² + 0.54²) = 0.9, gives 149. Swapping the longer and the shorter semi-axis leaves the
// count at 36.
INSTANTIATE_TEST_SUITE_P(
    Cases, EllipsePolygon,
    ::testing::Values(PolygonCase{"UnitCircle", At(1, 0), At(0, 1), 157},
                      PolygonCase{"TenByFiveClamped", At(10, 0), At(0, 5), 360},
                      PolygonCase{"SmallRaised", At(0.1, 0), At(0, 0.05), 36},
                      // Minor semi-axis the longer: still starts at the axis point.
                      PolygonCase{"MinorLonger", At(0, 0.05), At(0.1, 0), 36},
                      PolygonCase{"Turned", At(0.6, 0.8), At(-0.72, 0.54), 149},
                      PolygonCase{"MinorOnAxisLine", At(10, 0), At(5, 0), 0},
                      PolygonCase{"AxisOnCentre", At(0, 0), At(0, 5), 0}),
    [](const auto& info) { return std::string(info.param.name); });

// The ellipse is the 10 x 5 one moved to (1, 2), so (11, 2) and (1, 7) are its axis ends as
// points. Each vertex is moved back before the equation is applied.
TEST(EllipsePolygon, VerticesLieOnTheEllipse) {
  auto chords = EllipseToSegments(1, 2, 11, 2, 1, 7, -1e6, 1e6, -1e6, 1e6);
  ASSERT_EQ(chords.size(), 360u);
  for (const clsSegment& s : chords)
    EXPECT_NEAR(OnTenByFive(At(s.dblXS - 1, s.dblYS - 2)), 1.0, 1e-12);
  // Vertex 90 of 360 is the end of the minor axis.
  EXPECT_NEAR(chords[90].dblXS, 1, 1e-12);
  EXPECT_NEAR(chords[90].dblYS, 7, 1e-12);
}

// A chord is kept when at least one of its ends is in the closed window; merely crossing it is not
// enough. For the window x from 0 to 2, vertices up to 39 steps either side of vertex 0 lie within
// 90 degrees (39 · 360/157 is about 89.4). That makes 79 vertices, and the chords with an end
// among them number 80.
TEST(EllipsePolygon, KeepsChordsWithAnEndInTheWindow) {
  // Unit circle, 157 chords: vertex 0 at (1, 0).
  const double step = 2 * Pi() / 157;
  auto window = [](double x0, double x1, double y0, double y1) {
    return EllipseToSegments(0, 0, 1, 0, 0, 1, x0, x1, y0, y1);
  };
  // No vertex inside, though the chord from vertex 0 to vertex 1 crosses the thin window.
  const double midX = (1 + std::cos(step)) / 2, topY = std::sin(step);
  // The step is about 0.04 radians, so the chord runs from (1, 0) to about (0.9992, 0.04). The
  // window is a sliver 2e-6 wide round its middle, strictly between the two ends.
  EXPECT_TRUE(window(midX - 1e-6, midX + 1e-6, 0.001, topY - 0.001).empty());
  // A vertex exactly on the window's edge keeps both chords that meet there.
  auto edge = window(1.0, 2.0, -0.001, 0.001);
  // Vertex 0 is the only one with x as large as 1. It is the start of the first chord and the end
  // of the last, and the size must be known before both are indexed.
  ASSERT_EQ(edge.size(), 2u);
  EXPECT_EQ(edge[0].dblXS, 1.0);           // first chord, from vertex 0
  EXPECT_NEAR(edge[1].dblXE, 1.0, 1e-15);  // last chord, back to it
  // The right half of the circle.
  EXPECT_EQ(window(0, 2, -2, 2).size(), 80u);
}

// ---- circle and ellipse by chords ----

TEST(ArcEllipse, FindsTheFourCrossingsOnBothFigures) {
  // The point (9, 9) is about 12.7 from the origin, so an output left unwritten fails the radius
  // check below.
  Point o[4] = {At(9, 9), At(9, 9), At(9, 9), At(9, 9)};
  const Point k = At(0, 0);
  EXPECT_EQ(IntArcEllipseBySegments(kO, kA, kB, k, 7, o[0], o[1], o[2], o[3]), 4);
  for (const Point& p : o) {
    // Only the ellipse is replaced by chords, so a crossing lies on the circle almost exactly. On
    // the ellipse it may fall short: with chords of one degree, the equation drops to cos²(0.5°),
    // about 0.99992, at a chord's middle.
    EXPECT_NEAR(std::hypot(p[0], p[1]), 7, 1e-9);
    EXPECT_NEAR(OnTenByFive(p), 1.0, 2e-3);  // chords cut inside the curve
  }
}

TEST(ArcEllipse, CountsPastFourButStoresFour) {
  // The circle runs through polygon vertices 30, 150, 210 and 330; the two chords that
  // meet at each find it.
  const double t = 30 * 2 * Pi() / 360;
  // About 9.014, the distance of vertex 30 from the centre; the other three vertices share it by
  // symmetry. Two chords at each of the four could give 8 finds, but rounding may put a vertex
  // just inside or outside, hence only "more than 4" is asked.
  const double r = std::hypot(10 * std::cos(t), 5 * std::sin(t));
  Point o[4] = {At(9, 9), At(9, 9), At(9, 9), At(9, 9)};
  EXPECT_GT(IntArcEllipseBySegments(kO, kA, kB, At(0, 0), r, o[0], o[1], o[2], o[3]), 4);
  for (const Point& p : o) EXPECT_NEAR(std::hypot(p[0], p[1]), r, 1e-9);
}

// Here the outputs stay as the caller left them when nothing is found, unlike IntLineEllipse,
// which sets them to the origin.
TEST(ArcEllipse, FarCircleOrFlatEllipseFindsNothingAndKeepsOutputs) {
  Point o[4] = {At(9, 9), At(9, 9), At(9, 9), At(9, 9)};
  EXPECT_EQ(IntArcEllipseBySegments(kO, kA, kB, At(50, 50), 3, o[0], o[1], o[2], o[3]), 0);
  EXPECT_EQ(IntArcEllipseBySegments(kO, kA, At(4, 0), At(0, 0), 7, o[0], o[1], o[2], o[3]), 0);
  for (const Point& p : o) ExpectAt(p, 9, 9);
  EXPECT_TRUE(testsupport::Messages().empty());
}

// ---- two ellipses by chords ----

TEST(EllipseEllipse, CrossingOfTenByFiveAndFiveByTen) {
  Point o[4];
  EXPECT_EQ(IntEllipseEllipseBySegments(kO, kA, kA, kA, kB, kO, At(0, 10), At(0, 10), At(0, 10),
                                        At(5, 0), o[0], o[1], o[2], o[3]),
            4);
  // On the diagonal x²/100 + x²/25 = 1 gives x² = 20, about 4.472. Both curves are made of chords
  // here, so the crossings are only near that point.
  const double x = std::sqrt(20.0);
  for (const Point& p : o) {
    EXPECT_NEAR(std::abs(p[0]), x, 2e-3);
    EXPECT_NEAR(std::abs(p[1]), x, 2e-3);
  }
}

// ---- snaps ----

struct LineSnapCase {
  const char* name;
  // The arc runs counterclockwise from s to e. Both count only as directions from the centre, so
  // (1, 0) serves although it is not on the ellipse; equal directions mean the whole ellipse.
  Point l1, l2, s, e;  // segment; elliptic arc of the 10 x 5 ellipse
  bool f1, f2;
};

void PrintTo(const LineSnapCase& c, std::ostream* os) { *os << c.name; }

class LineEllipseSnap : public ::testing::TestWithParam<LineSnapCase> {};

TEST_P(LineEllipseSnap, FlagsCrossingsOnBothFigures) {
  const LineSnapCase& k = GetParam();
  Point o1, o2;
  // Both flags start true, so a crossing that is off either figure must be cleared by the routine.
  bool f1 = true, f2 = true;
  EXPECT_EQ(QelIntSnapLineEllipse(k.l1, k.l2, kO, k.s, k.e, kA, kB, o1, f1, o2, f2), k.f1 || k.f2);
  EXPECT_EQ(f1, k.f1);
  EXPECT_EQ(f2, k.f2);
  EXPECT_TRUE(testsupport::Messages().empty());
}

// The line x = 5 drawn upwards meets the ellipse at (5, -4.33) first and (5, 4.33) second, so the
// upper half sets only the second flag. In SegmentEndsInside the first crossing falls before the
// segment's start, yet the other one keeps its second place.
INSTANTIATE_TEST_SUITE_P(
    Cases, LineEllipseSnap,
    ::testing::Values(
        LineSnapCase{"WholeEllipse", At(5, -20), At(5, 20), kA, kA, true, true},
        // Start and end 4e-5 apart still close the ellipse.
        LineSnapCase{"NearlyWhole", At(5, -20), At(5, 20), kA, At(10, 4e-5), true, true},
        LineSnapCase{"UpperHalf", At(5, -20), At(5, 20), At(1, 0), At(-1, 0), false, true},
        LineSnapCase{"LowerHalf", At(5, -20), At(5, 20), At(-1, 0), At(1, 0), true, false},
        LineSnapCase{"SegmentEndsInside", At(5, 0), At(5, 20), kA, kA, false, true},
        // Crossings exactly at the arc's ends lie outside its sweep.
        LineSnapCase{"AtArcEnds", At(-20, 0), At(20, 0), At(1, 0), At(-1, 0), false, false},
        LineSnapCase{"AtArcEndsWhole", At(-20, 0), At(20, 0), kA, kA, true, true},
        LineSnapCase{"Missing", At(11, -20), At(11, 20), kA, kA, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ArcEllipseSnap, TestsEllipticArcThenCircularArc) {
  // Circle of radius 7 about the origin crosses in all four quadrants.
  const Point k = At(0, 0);
  // sk and ek bound the circular arc, s and e the elliptic one. The crossings are at x² = 32, y² =
  // 17, so one lies in each quadrant at about (±5.66, ±4.12), and the number flagged is the number
  // of quadrants both arcs cover.
  struct Case {
    Point sk, ek, s, e;
    int flagged;
  } cases[] = {
      {At(7, 0), At(7, 0), kA, kA, 4},               // whole circle, whole ellipse
      {At(7, 0), At(0, 7), kA, kA, 1},               // first-quadrant arc
      {At(7, 0), At(7, 0), At(1, 0), At(-1, 0), 2},  // upper half ellipse
      {At(7, 0), At(0, 7), At(-1, 0), At(1, 0), 0},  // disjoint sweeps
  };
  for (const Case& c : cases) {
    Point o[4];
    bool f[4] = {true, true, true, true};
    bool r = QelIntSnapArcEllipse(k, c.sk, c.ek, kO, c.s, c.e, kA, kB, o[0], f[0], o[1], f[1], o[2],
                                  f[2], o[3], f[3]);
    int flagged = 0;
    for (int i = 0; i < 4; ++i) {
      // A point without its flag is not part of the answer, so its coordinates are not looked at.
      if (!f[i]) continue;
      ++flagged;
      EXPECT_NEAR(std::hypot(o[i][0], o[i][1]), 7, 1e-9);
    }
    EXPECT_EQ(flagged, c.flagged);
    EXPECT_EQ(r, c.flagged > 0);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(EllipseEllipseSnap, TestsBothSweeps) {
  // 10 x 5 and 5 x 10 ellipses cross at (±√20, ±√20).
  const Point a2 = At(0, 10), b2 = At(5, 0);
  struct Case {
    Point s1, e1, s2, e2;
    // Signs are enough: with one crossing per quadrant, (1, -1) stands for (√20, -√20).
    std::vector<Point> flagged;  // quadrant signs of the flagged crossings
  } cases[] = {
      {kA, kA, a2, a2, {At(1, 1), At(1, -1), At(-1, 1), At(-1, -1)}},
      {At(1, 0), At(-1, 0), a2, a2, {At(1, 1), At(-1, 1)}},    // first: upper half
      {kA, kA, At(0, -1), At(0, 1), {At(1, 1), At(1, -1)}},    // second: right half
      {At(1, 0), At(-1, 0), At(0, -1), At(0, 1), {At(1, 1)}},  // both
  };
  for (const Case& c : cases) {
    Point o[4];
    bool f[4] = {true, true, true, true};
    bool r = QelIntSnapEllipseEllipse(kO, c.s1, c.e1, kA, kB, kO, c.s2, c.e2, a2, b2, o[0], f[0],
                                      o[1], f[1], o[2], f[2], o[3], f[3]);
    // Reducing each crossing to its signs removes the small error of the chords and lets the
    // points be compared exactly. Sorting both lists leaves the order of the crossings out of this
    // test.
    std::vector<Point> got;
    for (int i = 0; i < 4; ++i)
      if (f[i]) got.push_back(At(std::copysign(1.0, o[i][0]), std::copysign(1.0, o[i][1])));
    std::sort(got.begin(), got.end());
    std::vector<Point> want = c.flagged;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(got, want);
    EXPECT_EQ(r, !want.empty());
  }
}

TEST(EllipseSnaps, FlatEllipseGivesNothingWithoutMessage) {
  // Used as the minor-axis point with the axis point (10, 0), it leaves the ellipse no width. The
  // last call below tries the other flat form, an axis point on the centre.
  const Point flat = At(5, 0);  // minor-axis point on the axis line
  Point o[4];
  bool f[4];
  EXPECT_FALSE(
      QelIntSnapLineEllipse(At(-20, 0), At(20, 0), kO, kA, kA, kA, flat, o[0], f[0], o[1], f[1]));
  EXPECT_FALSE(QelIntSnapArcEllipse(kO, At(7, 0), At(7, 0), kO, kA, kA, kA, flat, o[0], f[0], o[1],
                                    f[1], o[2], f[2], o[3], f[3]));
  EXPECT_FALSE(QelIntSnapEllipseEllipse(kO, kA, kA, kA, flat, kO, kA, kA, kA, kB, o[0], f[0], o[1],
                                        f[1], o[2], f[2], o[3], f[3]));
  EXPECT_FALSE(
      QelIntSnapLineEllipse(At(-20, 0), At(20, 0), kO, kA, kA, kO, kB, o[0], f[0], o[1], f[1]));
  EXPECT_TRUE(testsupport::Messages().empty());
}

// ---- input from a damaged file or a typed value ----

using hostile::kInf;
using hostile::kNaN;
using hostile::Observe;
using hostile::Outcome;

// Each entry puts an infinite or not-a-number coordinate into one argument of an otherwise
// ordinary call. The routine must give its own failure result, show no message and raise no error.
TEST(HostileInput, NotFiniteGivesTheFailureResultQuietly) {
  Point o[4] = {At(9, 9), At(9, 9), At(9, 9), At(9, 9)};
  bool f[4] = {true, true, true, true};
  struct Case {
    const char* name;
    // Returns true when the routine failed as it should: no crossings, an empty list, or false
    // with the checked flags cleared.
    std::function<bool()> failed;  // the routine's failure result
  } cases[] = {
      // One infinite coordinate: 360 boxes before, one per chord.
      {"IntArcEllipseBySegments",
       [&] { return IntArcEllipseBySegments(kO, kA, kB, At(kInf, 0), 7, o[0], o[1], o[2], o[3]) == 0; }},
      {"IntArcEllipseBySegments, radius", [&] {
         return IntArcEllipseBySegments(kO, kA, kB, kO, kNaN, o[0], o[1], o[2], o[3]) == 0;
       }},
      {"IntEllipseEllipseBySegments", [&] {
         return IntEllipseEllipseBySegments(kO, kA, kA, kA, kB, kO, At(0, 10), At(0, 10), At(0, -kInf),
                                            At(5, 0), o[0], o[1], o[2], o[3]) == 0;
       }},
      {"EllipseToSegments", [&] { return EllipseToSegments(kNaN, 0, 10, 0, 0, 5, -20, 20, -20, 20).empty(); }},
      {"QelIntSnapLineEllipse", [&] {
         return !QelIntSnapLineEllipse(At(-20, 1), At(kInf, 1), kO, kA, kA, kA, kB, o[0], f[0], o[1], f[1]) &&
                !f[0] && !f[1];
       }},
      {"QelIntSnapArcEllipse", [&] {
         return !QelIntSnapArcEllipse(kO, At(7, kNaN), At(7, 0), kO, kA, kA, kA, kB, o[0], f[0], o[1], f[1],
                                      o[2], f[2], o[3], f[3]) &&
                !f[0] && !f[3];
       }},
      {"QelIntSnapEllipseEllipse", [&] {
         return !QelIntSnapEllipseEllipse(kO, kA, kA, kA, kB, At(kNaN, 0), At(0, 10), At(0, 10), At(0, 10),
                                          At(5, 0), o[0], f[0], o[1], f[1], o[2], f[2], o[3], f[3]) &&
                !f[0] && !f[3];
       }},
      {"PerpPointEllipse", [&] { return !PerpPointEllipse(kO, kA, kB, At(3, kInf), o[0]); }},
      {"QelPointEllipseTangent", [&] { return !QelPointEllipseTangent(kO, At(kNaN, 0), kB, At(20, 0), o[0], o[1]); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bool failed = false;
    Outcome out = Observe([&] { failed = c.failed(); });
    EXPECT_TRUE(failed);
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(out.messages.empty()) << out.messages.front();
    EXPECT_EQ(out.raised, 0);
  }
  for (int i = 2; i < 4; ++i) ExpectAt(o[i], 9, 9);  // outputs past the count are kept
  Point line1 = At(7, 7), line2 = At(7, 7);
  // The line routine differs from the chord searches on bad input too: it sets both outputs to the
  // origin, checked with tolerance 0.
  Outcome out = Observe([&] { EXPECT_FALSE(IntLineEllipse(kO, kA, At(0, kNaN), At(-20, 0), At(20, 0), line1, line2)); });
  EXPECT_TRUE(out.messages.empty());
  ExpectAt(line1, 0, 0, 0);
  ExpectAt(line2, 0, 0, 0);
}

TEST(HostileInput, AnOverflowIsReportedOncePerCall) {
  // A circle centred at (1e154, 0) reaching the ellipse: 266 boxes before, one per chord.
  Point o[4] = {At(9, 9), At(9, 9), At(9, 9), At(9, 9)};
  bool f[4];
  bool result = true;
  // All coordinates are finite, so this is not the quiet case above. 1e154 squared is 1e308, still
  // under the greatest double of about 1.8e308, but the sum of two such squares is beyond it.
  Outcome out = Observe([&] {
    result = QelIntSnapArcEllipse(At(1e154, 0), At(14, 0), At(14, 0), kO, kA, kA, kA, kB, o[0], f[0], o[1],
                                  f[1], o[2], f[2], o[3], f[3]);
  });
  EXPECT_FALSE(result);
  EXPECT_FALSE(f[0] || f[1] || f[2] || f[3]);
  // The whole list is compared, so a second message, or one naming another routine, fails.
  EXPECT_EQ(out.messages, std::vector<std::string>{"modCalcs:QelIntSnapArcEllipse: Overflow"});

  // Without a trap of its own, the chord search stops at the first failing chord and
  // passes that one error on.
  out = Observe([&] { IntArcEllipseBySegments(kO, kA, kB, At(1e154, 0), 1e154, o[0], o[1], o[2], o[3]); });
  EXPECT_TRUE(out.messages.empty());
  EXPECT_EQ(out.raised, platform::ErrNo::Overflow);
}

// Random points made of ordinary, huge and non-finite coordinates, thrown at every ellipse
// routine: a routine with a trap shows at most its one message and never raises; one
// without a trap shows nothing and passes at most one error on.
TEST(HostileInput, NoRoutineShowsMoreThanOneMessage) {
  hostile::RandomPoints points(27);
  struct Routine {
    const char* name;
    // Chooses the rule checked below: true means errors end inside the routine, with at most one
    // message; false means they may reach the caller, with no message shown.
    bool trapped;
    // Receives ten points and uses as many as the routine needs; where a radius is wanted, the x
    // of a point serves.
    std::function<void(const std::vector<Point>&)> call;
  };
  Point o[4];
  bool f[4];
  double box[4];
  const Routine routines[] = {
      {"EllipseParameters", false,
       [&](const std::vector<Point>& p) { EllipseParameters(p[0], p[1], p[2], p[3], p[4], box[0], box[1], box[2], box[3]); }},
      {"PerpPointEllipse", false, [&](const std::vector<Point>& p) { PerpPointEllipse(p[0], p[1], p[2], p[3], o[0]); }},
      {"IntLineEllipse", false, [&](const std::vector<Point>& p) { IntLineEllipse(p[0], p[1], p[2], p[3], p[4], o[0], o[1]); }},
      {"IntArcEllipseBySegments", false,
       [&](const std::vector<Point>& p) { IntArcEllipseBySegments(p[0], p[1], p[2], p[3], p[4][0], o[0], o[1], o[2], o[3]); }},
      {"IntEllipseEllipseBySegments", false,
       [&](const std::vector<Point>& p) {
         IntEllipseEllipseBySegments(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], o[0], o[1], o[2], o[3]);
       }},
      {"QelPointEllipseTangent", true,
       [&](const std::vector<Point>& p) { QelPointEllipseTangent(p[0], p[1], p[2], p[3], o[0], o[1]); }},
      {"EllipseToSegments", true,
       [&](const std::vector<Point>& p) { EllipseToSegments(p[0][0], p[0][1], p[1][0], p[1][1], p[2][0], p[2][1], -1e300, 1e300, -1e300, 1e300); }},
      {"QelIntSnapLineEllipse", true,
       [&](const std::vector<Point>& p) { QelIntSnapLineEllipse(p[0], p[1], p[2], p[3], p[4], p[5], p[6], o[0], f[0], o[1], f[1]); }},
      {"QelIntSnapArcEllipse", true,
       [&](const std::vector<Point>& p) {
         QelIntSnapArcEllipse(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], o[0], f[0], o[1], f[1], o[2], f[2], o[3], f[3]);
       }},
      {"QelIntSnapEllipseEllipse", true,
       [&](const std::vector<Point>& p) {
         QelIntSnapEllipseEllipse(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8], p[9], o[0], f[0], o[1], f[1],
                                  o[2], f[2], o[3], f[3]);
       }},
  };
  for (const Routine& r : routines) {
    SCOPED_TRACE(r.name);
    for (int i = 0; i < 1000; ++i) {
      std::vector<Point> p;
      for (int k = 0; k < 10; ++k) p.push_back(points.Next());
      // The results are ignored, since random input has no known answer; only messages and raised
      // errors are judged.
      Outcome out = Observe([&] { r.call(p); });
      // Two or more messages are needed for this to fail, so reading entries 0 and 1 for the
      // failure text stays in range.
      ASSERT_LE(out.messages.size(), 1u) << out.messages[0] << " / " << out.messages[1];
      if (r.trapped) ASSERT_EQ(out.raised, 0);
      else ASSERT_TRUE(out.messages.empty()) << out.messages[0];
    }
  }
}
