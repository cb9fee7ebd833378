// Two ellipses crossed by their chords through the chord index, checked against the plain
// search that meets every chord of the first with every chord of the second.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "kernel/chordIndex.h"
#include "kernel/ellipseChords.h"
#include "kernel/ellipseIntersections.h"
#include "kernel/ellipseParameters.h"
#include "kernel/intersections.h"
#include "kernel/snapSupport.h"
#include "tests/kernel/planeTesting.h"
#include "tests/support/messages.h"

using namespace modCalcs;

namespace {

using kerneltest::At;
using kerneltest::kPi;

struct ChordArc {
  Point c, s, e, a, b;
};

// The whole ellipse of semi-axes ra (at angle t) and rb about (x, y).
ChordArc Whole(double x, double y, double ra, double rb, double t = 0) {
  const Point a = At(x + ra * std::cos(t), y + ra * std::sin(t));
  return {At(x, y), a, a, a, At(x - rb * std::sin(t), y + rb * std::cos(t))};
}

// Its arc from direction from to direction to (radians, seen from the centre).
ChordArc Part(ChordArc whole, double from, double to) {
  whole.s = At(whole.c[0] + std::cos(from), whole.c[1] + std::sin(from));
  whole.e = At(whole.c[0] + std::cos(to), whole.c[1] + std::sin(to));
  return whole;
}

// The plain search: every chord of the first (cut to the second's extents) against every
// chord of the second (cut to the first's), in order; four stored, all counted.
int32_t EveryChordPair(const ChordArc& p, const ChordArc& q, Point o[4]) {
  double minX1, maxX1, minY1, maxY1, minX2, maxX2, minY2, maxY2;
  EllipseParameters(q.c, q.a, q.b, q.s, q.e, minX2, maxX2, minY2, maxY2);
  EllipseParameters(p.c, p.a, p.b, p.s, p.e, minX1, maxX1, minY1, maxY1);
  auto chords1 = EllipseToSegments(p.c[0], p.c[1], p.a[0], p.a[1], p.b[0], p.b[1], minX2, maxX2, minY2, maxY2);
  auto chords2 = EllipseToSegments(q.c[0], q.c[1], q.a[0], q.a[1], q.b[0], q.b[1], minX1, maxX1, minY1, maxY1);
  int32_t count = 0;
  for (const clsSegment& u : chords1)
    for (const clsSegment& v : chords2) {
      double x = 0, y = 0;
      if (QelIntLL(u.dblXS, u.dblYS, u.dblXE, u.dblYE, v.dblXS, v.dblYS, v.dblXE, v.dblYE, x, y) == IntLLOnBoth) {
        if (count < 4) o[count] = At(x, y);
        ++count;
      }
    }
  return count;
}

struct PairCase {
  std::string name;
  ChordArc first, second;
};

void PrintTo(const PairCase& c, std::ostream* os) { *os << c.name; }

// The answers of the indexed search must equal the plain search's bit for bit: the same
// crossings in the same order, so the snap search picks the same point.
void ExpectSameAsEveryPair(const ChordArc& p, const ChordArc& q) {
  const Point unset = At(-7, -7);
  Point want[4] = {unset, unset, unset, unset}, got[4] = {unset, unset, unset, unset};
  const int32_t n = EveryChordPair(p, q, want);
  EXPECT_EQ(IntEllipseEllipseBySegments(p.c, p.s, p.e, p.a, p.b, q.c, q.s, q.e, q.a, q.b, got[0], got[1], got[2],
                                        got[3]),
            n);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(got[i], want[i]) << "crossing " << i;

  // The snap, from the points and from the arcs made ready: the plain search's first four,
  // each flagged when it lies on both arcs.
  Point wantSnap[4] = {unset, unset, unset, unset};
  const int32_t stored = std::min(EveryChordPair(q, p, wantSnap), 4);
  EllipseChords readyQ, readyP;
  ASSERT_TRUE(MakeEllipseChords(q.c, q.s, q.e, q.a, q.b, readyQ));
  ASSERT_TRUE(MakeEllipseChords(p.c, p.s, p.e, p.a, p.b, readyP));
  for (bool ready : {false, true}) {
    SCOPED_TRACE(ready ? "made ready" : "from the points");
    Point o[4] = {unset, unset, unset, unset};
    bool f[4] = {true, true, true, true};
    const bool r = ready ? QelIntSnapEllipseEllipse(readyQ, readyP, o[0], f[0], o[1], f[1], o[2], f[2], o[3], f[3])
                         : QelIntSnapEllipseEllipse(q.c, q.s, q.e, q.a, q.b, p.c, p.s, p.e, p.a, p.b, o[0], f[0], o[1],
                                                    f[1], o[2], f[2], o[3], f[3]);
    bool any = false;
    for (int i = 0; i < 4; ++i) {
      const bool flag = i < stored && OnArc(p.c, p.s, p.e, wantSnap[i]) && OnArc(q.c, q.s, q.e, wantSnap[i]);
      EXPECT_EQ(f[i], flag) << "flag " << i;
      EXPECT_EQ(o[i], wantSnap[i]) << "point " << i;
      any = any || flag;
    }
    EXPECT_EQ(r, any);
  }
}

class EllipsePairs : public ::testing::TestWithParam<PairCase> {};

TEST_P(EllipsePairs, CrossLikeEveryChordPair) {
  const PairCase& k = GetParam();
  ExpectSameAsEveryPair(k.first, k.second);
  ExpectSameAsEveryPair(k.second, k.first);
  EXPECT_TRUE(testsupport::Messages().empty());
}

const ChordArc kWideTen = Whole(0, 0, 10, 5);

INSTANTIATE_TEST_SUITE_P(
    Table, EllipsePairs,
    ::testing::Values(
        PairCase{"Crossing", kWideTen, Whole(0, 0, 10, 5, kPi / 2)},
        PairCase{"CrossingOffCentre", kWideTen, Whole(4, 3, 7, 2, 0.3)},
        PairCase{"TwoCrossings", kWideTen, Whole(9, 0, 3, 2)},
        PairCase{"TouchingOutside", kWideTen, Whole(20, 0, 10, 5)},
        PairCase{"TouchingInside", kWideTen, Whole(0, 0, 10, 3)},
        PairCase{"Coincident", kWideTen, kWideTen},
        PairCase{"CoincidentOtherAxisPoint", kWideTen, Whole(0, 0, 10, 5, kPi)},
        PairCase{"CoincidentTurned", Whole(3, -2, 8, 3, 0.7), Whole(3, -2, 8, 3, 0.7)},
        PairCase{"Inside", kWideTen, Whole(0, 0, 4, 2)},
        PairCase{"InsideOffCentre", kWideTen, Whole(-3, 1, 2, 1, 1.0)},
        PairCase{"Apart", kWideTen, Whole(40, 40, 3, 2)},
        PairCase{"NearlyCoincidentLarger", kWideTen, Whole(0, 0, 10.001, 5.001)},
        PairCase{"NearlyCoincidentTurned", kWideTen, Whole(0, 0, 10, 5, 0.01)},
        PairCase{"NearlyCoincidentMoved", kWideTen, Whole(0.01, 0.005, 10, 5)},
        PairCase{"PolarArrayNeighbours", Whole(10, 0, 10, 4), Whole(10 * std::cos(0.157), 10 * std::sin(0.157), 10, 4, 0.157)},
        PairCase{"ArcsCrossing", Part(kWideTen, 0, kPi), Part(Whole(0, 0, 10, 5, kPi / 2), -kPi / 2, kPi / 2)},
        PairCase{"ArcsOfCoincident", Part(kWideTen, 0.5, 2.0), Part(kWideTen, 1.5, 4.0)},
        PairCase{"ArcApart", Part(kWideTen, 0, 0.5), Part(Whole(0, 0, 10, 5, kPi / 2), kPi, 1.5 * kPi)},
        PairCase{"FarFromTheOrigin", Whole(1e6, -2e6, 10, 5), Whole(1e6 + 1, -2e6, 10, 5, 0.2)},
        PairCase{"Small", Whole(0, 0, 0.1, 0.05), Whole(0.02, 0, 0.1, 0.05, 1.0)},
        PairCase{"VeryFlat", Whole(0, 0, 100, 0.01), Whole(0, 0, 100, 0.01, 0.001)},
        PairCase{"Flat", kWideTen, ChordArc{At(0, 0), At(10, 0), At(10, 0), At(10, 0), At(5, 0)}}),
    [](const auto& info) { return info.param.name; });

// Random pairs near each other: ellipses of any size and turn, copies slightly changed, arcs.
TEST(EllipsePairs, RandomPairsCrossLikeEveryChordPair) {
  std::mt19937 rng(73);
  std::uniform_real_distribution<double> u(0, 1);
  auto randomArc = [&] {
    ChordArc a = Whole(u(rng) * 10 - 5, u(rng) * 10 - 5, 0.5 + u(rng) * 12, 0.2 + u(rng) * 8, u(rng) * 2 * kPi);
    return u(rng) < 0.3 ? Part(a, u(rng) * 2 * kPi, u(rng) * 2 * kPi) : a;
  };
  for (int i = 0; i < 40; ++i) {
    SCOPED_TRACE(i);
    const ChordArc p = randomArc();
    ChordArc q = randomArc();
    if (i % 3 == 0) {  // a copy moved, grown or turned a little
      const double d = std::pow(10.0, -1 - 5 * u(rng));
      q = p;
      for (Point* pt : {&q.c, &q.s, &q.e, &q.a, &q.b}) (*pt)[0] += d, (*pt)[1] += d * (i % 2);
      q.b[1] += d;
    }
    ExpectSameAsEveryPair(p, q);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(EllipsePairs, SnapStopsAtTheFourthCrossing) {
  // Coincident copies cross at every vertex of their polygon: the count runs to hundreds, the
  // snap keeps the first four and works no chord pair after the fourth crossing.
  const ChordArc& e = kWideTen;
  Point o[4];
  bool f[4];
  uint64_t before = ChordPairsCrossed();
  EXPECT_GT(IntEllipseEllipseBySegments(e.c, e.s, e.e, e.a, e.b, e.c, e.s, e.e, e.a, e.b, o[0], o[1], o[2], o[3]), 300);
  const uint64_t every = ChordPairsCrossed() - before;
  EllipseChords ready;
  ASSERT_TRUE(MakeEllipseChords(e.c, e.s, e.e, e.a, e.b, ready));
  for (const bool fromPoints : {true, false}) {
    SCOPED_TRACE(fromPoints ? "from the points" : "from the chords made ready");
    before = ChordPairsCrossed();
    EXPECT_TRUE(fromPoints ? QelIntSnapEllipseEllipse(e.c, e.s, e.e, e.a, e.b, e.c, e.s, e.e, e.a, e.b, o[0], f[0],
                                                      o[1], f[1], o[2], f[2], o[3], f[3])
                           : QelIntSnapEllipseEllipse(ready, ready, o[0], f[0], o[1], f[1], o[2], f[2], o[3], f[3]));
    const uint64_t snap = ChordPairsCrossed() - before;
    EXPECT_GT(snap, 0u);
    EXPECT_LT(snap * 20, every) << snap << " of " << every << " pairs";
  }
}

// ---- the index ----

TEST(ChordIndex, VisitsTheChordsWhoseBoxesMeetInTheirOrder) {
  std::vector<clsSegment> chords;
  for (int i = 0; i < 40; ++i) chords.push_back({double(i), 0, double(i + 1), 1});
  chords[7] = {NAN, 0, 8, 1};  // never visited
  chords[20] = {5.5, 0, 5.5, 0};  // a point among the first ones, found after them
  const ChordIndex index(chords);
  std::vector<size_t> seen;
  // The box is closed: chord 4 ends at x = 5.
  EXPECT_TRUE(index.Each(5, 8.5, 0.5, 0.5, [&](size_t i) { return seen.push_back(i), true; }));
  EXPECT_EQ(seen, (std::vector<size_t>{4, 5, 6, 8}));
  seen.clear();
  EXPECT_TRUE(index.Each(5.5, 5.5, 0, 0, [&](size_t i) { return seen.push_back(i), true; }));
  EXPECT_EQ(seen, (std::vector<size_t>{5, 20}));
  seen.clear();
  EXPECT_FALSE(index.Each(0, 40, 0, 1, [&](size_t i) { return seen.push_back(i), seen.size() < 3; }));
  EXPECT_EQ(seen, (std::vector<size_t>{0, 1, 2}));
  seen.clear();
  EXPECT_TRUE(index.Each(41, 50, 0, 1, [&](size_t i) { return seen.push_back(i), true; }));
  EXPECT_TRUE(seen.empty());
  // Chords filed far apart in the index are found in their order too.
  std::vector<clsSegment> many;
  for (int i = 0; i < 300; ++i) many.push_back({double(i), 0, double(i + 1), 1});
  many[250] = {2.5, 0.5, 2.5, 0.5};
  many[70] = {2.5, 0.5, 2.6, 0.5};
  seen.clear();
  EXPECT_TRUE(ChordIndex(many).Each(2.5, 2.5, 0.5, 0.5, [&](size_t i) { return seen.push_back(i), true; }));
  EXPECT_EQ(seen, (std::vector<size_t>{2, 70, 250}));
  EXPECT_TRUE(ChordIndex(std::vector<clsSegment>{}).Each(-1, 1, -1, 1, [](size_t) { return false; }));
}

}  // namespace
