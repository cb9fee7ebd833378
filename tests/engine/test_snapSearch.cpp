// The special snap search: perpendicular and tangent points seen from a base point, and the
// crossings of the entities listed near the cursor.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <initializer_list>
#include <random>
#include <vector>
#include <string>

#include "engine/events/snapSearch.h"
#include "kernel/modCalcs.h"
#include "model/entityTypes.h"
#include "tests/support/entities.h"
#include "tests/support/messages.h"

namespace {

using snapSearch::Answer;

// A time for the search that no test reaches, where a test compares answers.
constexpr std::chrono::hours kAmple{1};

class SnapSearch : public testing::Test {
 protected:
  void SetUp() override { testsupport::ClearMessages(); }
  void TearDown() override { EXPECT_TRUE(testsupport::Messages().empty()) << "a box opened on the move path"; }

  // Adds an entity of the type with the points P1, P2, ... given as x, y pairs.
  int32_t Add(int32_t type, std::initializer_list<double> xy) {
    const EntityRef e = testsupport::MakeEntity(type, xy);
    const int32_t id = e->lngDrawnID;
    doc_.Add(e, EntityKey(id));
    return id;
  }

  // The canvas's list: the ids near the cursor followed by its own 0.
  Answer Find(double x, double y, std::initializer_list<int32_t> ids, const Point* base = nullptr) {
    modMisc::EntityIdCollection list;
    for (int32_t id : ids) list.Add(id);
    list.Add(0);
    return snapSearch::Search(x, y, list, doc_, base, snapSearch::Pairs::Nearest, kAmple);
  }

  Answer Find(double x, double y, const std::vector<int32_t>& ids) {
    modMisc::EntityIdCollection list;
    for (int32_t id : ids) list.Add(id);
    return snapSearch::Search(x, y, list, doc_, nullptr, snapSearch::Pairs::Nearest, kAmple);
  }

  // The crossings worked pair by pair in the list order, cross giving a pair's points in
  // their order: the nearest, of equally near ones the first.
  template <class Cross>
  Point FirstNearest(double x, double y, const std::vector<int32_t>& ids, Cross&& cross) {
    Point best = Answer{}.point;
    double bestDistance = std::hypot(best[0] - x, best[1] - y);
    for (size_t i = 0; i < ids.size(); ++i)
      for (size_t j = i + 1; j < ids.size(); ++j) {
        std::vector<Point> points;
        cross(*doc_.Item(EntityKey(ids[i])), *doc_.Item(EntityKey(ids[j])), points);
        for (const Point& p : points) {
          const double d = std::hypot(p[0] - x, p[1] - y);
          if (d < bestDistance) bestDistance = d, best = p;
        }
      }
    return best;
  }

  // The crossing of two lines, if any.
  static void LineCrossing(const clsDrgEntity& a, const clsDrgEntity& b, std::vector<Point>& points) {
    double cx = 0, cy = 0;
    if (modCalcs::QelIntLL(a.dblP1X, a.dblP1Y, a.dblP2X, a.dblP2Y, b.dblP1X, b.dblP1Y, b.dblP2X, b.dblP2Y, cx, cy) ==
        modCalcs::IntLLOnBoth)
      points.push_back({cx, cy, 0});
  }

  // The elliptic arc about (x, y) of semi-axes a (turned by t) and b, from direction from to
  // direction to (whole when they are equal).
  int32_t AddEllipse(double x, double y, double a, double b, double t, double from = 0, double to = 0) {
    const double c = std::cos(t), s = std::sin(t);
    return Add(entEllipse, {x, y, x + std::cos(from), y + std::sin(from), x + std::cos(to), y + std::sin(to),
                            x + a * c, y + a * s, x - b * s, y + b * c});
  }

  // The crossings of two ellipses flagged by the snap routine, from their points.
  static void EllipseCrossings(const clsDrgEntity& a, const clsDrgEntity& b, std::vector<Point>& points) {
    auto p = [](const clsDrgEntity& e, int k) {
      const double xy[5][2] = {{e.dblP1X, e.dblP1Y}, {e.dblP2X, e.dblP2Y}, {e.dblP3X, e.dblP3Y},
                               {e.dblP4X, e.dblP4Y}, {e.dblP5X, e.dblP5Y}};
      return Point{xy[k][0], xy[k][1], 0};
    };
    Point o[4];
    bool f[4];
    modCalcs::QelIntSnapEllipseEllipse(p(b, 0), p(b, 1), p(b, 2), p(b, 3), p(b, 4), p(a, 0), p(a, 1), p(a, 2),
                                       p(a, 3), p(a, 4), o[0], f[0], o[1], f[1], o[2], f[2], o[3], f[3]);
    for (int k = 0; k < 4; ++k)
      if (f[k]) points.push_back(o[k]);
  }

  // The cursor at (50, 50), then at random places within [from, to), the list shuffled after
  // each round: the search gives the point that FirstNearest with cross gives.
  template <class Cross>
  void ExpectFirstNearestInRounds(std::vector<int32_t> ids, int rounds, double from, double to, Cross&& cross) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<double> coord(from, to);
    for (int round = 0; round < rounds; ++round) {
      SCOPED_TRACE(round);
      const double x = round == 0 ? 50 : coord(rng), y = round == 0 ? 50 : coord(rng);
      const Point expected = FirstNearest(x, y, ids, cross);
      const Answer got = Find(x, y, ids);
      ASSERT_TRUE(got.blnFound);
      EXPECT_EQ(got.point[0], expected[0]);
      EXPECT_EQ(got.point[1], expected[1]);
      std::shuffle(ids.begin(), ids.end(), rng);
    }
  }

  EntityCollection doc_;
};

void ExpectAt(const Answer& a, double x, double y, const char* caption, int32_t type, double tol = 1e-9) {
  ASSERT_TRUE(a.blnFound) << caption;
  EXPECT_EQ(a.strCaption, caption);
  EXPECT_EQ(a.intSnapType, type);
  EXPECT_NEAR(a.point[0], x, tol);
  EXPECT_NEAR(a.point[1], y, tol);
}

void ExpectNothing(const Answer& a) {
  EXPECT_FALSE(a.blnFound);
  EXPECT_EQ(a.intSnapType, snapSearch::kIntersection);
  EXPECT_EQ(a.strCaption, "");
}

constexpr int32_t kPerp = snapSearch::kPerpendicular;
constexpr int32_t kTan = snapSearch::kTangent;
constexpr int32_t kInt = snapSearch::kIntersection;

TEST_F(SnapSearch, PassesRunOnlyWhereTheyApply) {
  const int32_t line = Add(entLine, {0, 0, 10, 0});
  const Point base{5, 5, 0};
  ExpectNothing(Find(5, 0, {}, &base));      // only the canvas's 0
  ExpectNothing(Find(5, 0, {line}));         // no base: no foot, one entity: no pair
  ExpectAt(Find(5, 0.2, {line}, &base), 5, 0, "Perp", kPerp);
  EXPECT_TRUE(snapSearch::SeesFromBase(3001, 1));
  EXPECT_TRUE(snapSearch::SeesFromBase(3005, 2));
  EXPECT_FALSE(snapSearch::SeesFromBase(3003, 0));
  EXPECT_FALSE(snapSearch::SeesFromBase(3014, 1));
  EXPECT_FALSE(snapSearch::SeesFromBase(0, 1));
}

TEST_F(SnapSearch, LineFootAlsoBeyondTheSegment) {
  const Point base{20, 5, 0};
  for (int32_t type : {entLine, entLeaderArrow, entDoubleArrow}) {
    const int32_t id = Add(type, {0, 0, 10, 0});
    ExpectAt(Find(19, 0, {id}, &base), 20, 0, "Perp", kPerp);
  }
  const int32_t rect = Add(entRectangle, {0, 0, 10, 10});
  ExpectNothing(Find(10, 5, {rect}, &base));
  const int32_t text = Add(entText, {0, 0, 10, 0});
  ExpectNothing(Find(10, 0, {text}, &base));
}

TEST_F(SnapSearch, CircleFeetAndTangents) {
  const int32_t circle = Add(entCircle, {0, 0, 5, 0});
  const Point outside{10, 0, 0};
  ExpectAt(Find(6, 0, {circle}, &outside), 5, 0, "Perp", kPerp);     // N1, the base's side
  ExpectAt(Find(-6, 0, {circle}, &outside), -5, 0, "Perp", kPerp);   // N2
  // Tangents from (10, 0) touch at (2.5, ±4.330).
  const double ty = 5 * std::sqrt(0.75);
  ExpectAt(Find(2.5, 4.5, {circle}, &outside), 2.5, ty, "Tan", kTan, 1e-9);
  ExpectAt(Find(2.5, -4.5, {circle}, &outside), 2.5, -ty, "Tan", kTan, 1e-9);

  const Point centre{0, 0, 0};
  ExpectNothing(Find(5, 0.1, {circle}, &centre));
  const Point onRim{0, 5, 0};
  ExpectAt(Find(0, 4.9, {circle}, &onRim), 0, 5, "Perp", kPerp);
  ExpectAt(Find(0.5, -4.9, {circle}, &onRim), 0, -5, "Perp", kPerp);
  const Point inside{0, 1, 0};
  ExpectAt(Find(0, -3, {circle}, &inside), 0, -5, "Perp", kPerp);
  const int32_t zero = Add(entCircle, {1, 1, 1, 1});
  ExpectNothing(Find(1, 1, {zero}, &outside));
}

TEST_F(SnapSearch, ArcOffersOnlyPointsStrictlyInsideItsSweep) {
  // Upper half from (5, 0) to (-5, 0).
  const int32_t arc = Add(entArc, {0, 0, 5, 0, -5, 0});
  const Point below{0, -10, 0};
  // N1 (0, -5) lies outside the sweep; N2 (0, 5) inside.
  const Answer a = Find(0, -5, {arc}, &below);
  ExpectAt(a, 0, 5, "Perp", kPerp);
  // The tangents from (0, -10) touch the lower half: none.
  const Point right{10, 0, 0};
  ExpectAt(Find(2.5, 4.4, {arc}, &right), 2.5, 5 * std::sqrt(0.75), "Tan", kTan, 1e-9);
  // A foot exactly in the start direction is not offered.
  const Point alongStart{10, 0, 0};
  const Answer start = Find(5, 0, {arc}, &alongStart);
  EXPECT_GT(std::hypot(start.point[0] - 5, start.point[1]), 1e-6);
  // An arc whose end meets its start is the whole circle.
  const int32_t whole = Add(entArc, {0, 0, 5, 0, 5, 0.00001});
  ExpectAt(Find(0, -5, {whole}, &below), 0, -5, "Perp", kPerp);
}

TEST_F(SnapSearch, EllipseFootAndTangents) {
  const int32_t ellipse = Add(entEllipse, {0, 0, 10, 0, 10, 0, 10, 0, 0, 5});
  const Point base{20, 0, 0};
  ExpectAt(Find(11, 0, {ellipse}, &base), 10, 0, "Perp", kPerp, 1e-6);
  // The tangents from (20, 0) touch at (5, ±4.330).
  ExpectAt(Find(5, 5, {ellipse}, &base), 5, 5 * std::sqrt(0.75), "Tan", kTan, 1e-3);
  ExpectAt(Find(5, -5, {ellipse}, &base), 5, -5 * std::sqrt(0.75), "Tan", kTan, 1e-3);
  // An elliptic arc over the upper half keeps only its upper tangent point.
  const int32_t half = Add(entEllipse, {0, 0, 10, 0, -10, 0, 10, 0, 0, 5});
  const Answer a = Find(5, -5, {half}, &base);
  ASSERT_TRUE(a.blnFound);
  EXPECT_GT(a.point[1], 0);
  // Inside the ellipse there is no tangent, only the foot.
  const Point inside{1, 0, 0};
  const Answer in = Find(5, 5, {ellipse}, &inside);
  ASSERT_TRUE(in.blnFound);
  EXPECT_EQ(in.strCaption, "Perp");
}

TEST_F(SnapSearch, LineCrossings) {
  const int32_t a = Add(entLine, {0, 0, 10, 10});
  const int32_t b = Add(entLine, {0, 10, 10, 0});
  ExpectAt(Find(4, 4, {a, b}), 5, 5, "Int", kInt);
  const int32_t shortLine = Add(entLine, {0, 10, 4, 6});  // meets a only on its extension
  ExpectNothing(Find(5, 5, {a, shortLine}));
  const int32_t touching = Add(entLine, {10, 10, 20, 0});  // shares a's end
  ExpectAt(Find(9, 9, {a, touching}), 10, 10, "Int", kInt);
  const int32_t parallel = Add(entLine, {1, 0, 11, 10});
  const int32_t collinear = Add(entLine, {2, 2, 20, 20});
  ExpectNothing(Find(5, 5, {a, parallel}));
  ExpectNothing(Find(5, 5, {a, collinear}));
  ExpectNothing(Find(5, 5, {a, a}));  // the same id twice is no pair
}

TEST_F(SnapSearch, RectangleCrossedSideBySideInEitherOrder) {
  const int32_t rect = Add(entRectangle, {0, 0, 10, 10});
  const int32_t line = Add(entLine, {-5, 5, 15, 5});
  ExpectAt(Find(1, 5, {line, rect}), 0, 5, "Int", kInt);
  ExpectAt(Find(9, 5, {line, rect}), 10, 5, "Int", kInt);
  ExpectAt(Find(9, 5, {rect, line}), 10, 5, "Int", kInt);
  // Through a corner: two sides meet there; the point stands.
  const int32_t diagonal = Add(entLine, {-5, -5, 5, 5});
  ExpectAt(Find(0.2, 0.1, {diagonal, rect}), 0, 0, "Int", kInt);
  const int32_t circle = Add(entCircle, {10, 5, 13, 5});
  ExpectAt(Find(10, 7, {circle, rect}), 10, 8, "Int", kInt, 1e-9);
  ExpectAt(Find(10, 7, {rect, circle}), 10, 8, "Int", kInt, 1e-9);
  // Rectangle with rectangle or ellipse: nothing.
  const int32_t rect2 = Add(entRectangle, {5, 5, 15, 15});
  const int32_t ellipse = Add(entEllipse, {10, 5, 14, 5, 14, 5, 14, 5, 10, 7});
  ExpectNothing(Find(10, 5, {rect, rect2}));
  ExpectNothing(Find(10, 5, {rect, ellipse}));
  ExpectNothing(Find(10, 5, {ellipse, rect}));
}

TEST_F(SnapSearch, CircleAndArcCrossings) {
  const int32_t circle = Add(entCircle, {0, 0, 5, 0});
  const int32_t line = Add(entLine, {-10, 0, 10, 0});
  ExpectAt(Find(4, 1, {line, circle}), 5, 0, "Int", kInt);
  ExpectAt(Find(-4, 1, {circle, line}), -5, 0, "Int", kInt);
  // Upper half arc centred at (5, 0), radius 5: crosses the circle at (2.5, ±4.33), only
  // the upper point in its sweep.
  const int32_t arc = Add(entArc, {5, 0, 10, 0, 0, 0});
  const double y = 5 * std::sqrt(0.75);
  ExpectAt(Find(2.5, -4, {circle, arc}), 2.5, y, "Int", kInt, 1e-9);
  ExpectAt(Find(2.5, -4, {arc, circle}), 2.5, y, "Int", kInt, 1e-9);
  const int32_t arc2 = Add(entArc, {0, 0, 5, 0, -5, 0});  // upper half about the origin
  ExpectAt(Find(2, 4, {arc, arc2}), 2.5, y, "Int", kInt, 1e-9);
  // Touching circles: the touching point; concentric and apart: nothing.
  const int32_t touching = Add(entCircle, {10, 0, 15, 0});
  ExpectAt(Find(5, 1, {circle, touching}), 5, 0, "Int", kInt, 1e-6);
  const int32_t concentric = Add(entCircle, {0, 0, 3, 0});
  const int32_t apart = Add(entCircle, {50, 0, 51, 0});
  ExpectNothing(Find(4, 0, {circle, concentric}));
  ExpectNothing(Find(4, 0, {circle, apart}));
}

TEST_F(SnapSearch, EllipseCrossings) {
  const int32_t flat = Add(entEllipse, {0, 0, 10, 0, 10, 0, 10, 0, 0, 5});
  const int32_t tall = Add(entEllipse, {0, 0, 0, 10, 0, 10, 0, 10, 5, 0});
  const double c = std::sqrt(20.0);
  for (const double sx : {1.0, -1.0})
    for (const double sy : {1.0, -1.0})
      ExpectAt(Find(sx * c, sy * c, {flat, tall}), sx * c, sy * c, "Int", kInt, 0.1);
  const int32_t line = Add(entLine, {-20, 0, 20, 0});
  ExpectAt(Find(9, 0.5, {line, flat}), 10, 0, "Int", kInt, 1e-3);
  ExpectAt(Find(-9, 0.5, {flat, line}), -10, 0, "Int", kInt, 1e-3);
  const int32_t arc = Add(entArc, {10, 0, 14, 0, 6, 0});  // upper half about the flat's end
  const Answer a = Find(8, 3, {arc, flat});
  ASSERT_TRUE(a.blnFound);
  EXPECT_GT(a.point[1], 0);
  const int32_t circle = Add(entCircle, {0, 0, 7, 0});
  ExpectNothing(Find(7, 3, {circle, flat}));
  ExpectNothing(Find(7, 3, {flat, circle}));
}

TEST_F(SnapSearch, NearestOfAllCandidatesWins) {
  const int32_t a = Add(entLine, {0, 0, 10, 10});
  const int32_t b = Add(entLine, {0, 10, 10, 0});
  // The foot from (0, 5) on a is (2.5, 2.5), nearer the cursor than the crossing (5, 5).
  const Point base{0, 5, 0};
  ExpectAt(Find(2.6, 2.6, {a, b}, &base), 2.5, 2.5, "Perp", kPerp);
  ExpectAt(Find(4.9, 5, {a, b}, &base), 5, 5, "Int", kInt);
  // Texts and dimensions never cross.
  const int32_t text = Add(entText, {0, 0, 10, 10});
  const int32_t dim = Add(entLinearDim, {0, 10, 10, 0});
  ExpectNothing(Find(5, 5, {text, dim}));
}

TEST_F(SnapSearch, AFailingCandidateIsSkippedQuietly) {
  const int32_t a = Add(entLine, {0, 0, 10, 10});
  const int32_t b = Add(entLine, {0, 10, 10, 0});
  // An id the drawing does not hold is passed over; the rest is still searched.
  ExpectAt(Find(4, 4, {9999999, a, b}), 5, 5, "Int", kInt);
  // A calculation that overflows offers nothing and shows no box.
  const int32_t huge = Add(entLine, {-1e308, -1e308, 1e308, 1e308});
  const int32_t huge2 = Add(entLine, {-1e308, 1e308, 1e308, -1e308});
  const Point base{1e308, -1e308, 0};
  const Answer found = Find(0, 0, {huge, huge2, a, b}, &base);
  EXPECT_TRUE(std::isfinite(found.point[0]) && std::isfinite(found.point[1]));
}

}  // namespace

// Many long lines crossing near the cursor, some crossings equally near it: the search gives
// the crossing that working every pair in the list order gives.
TEST_F(SnapSearch, ManyLongCrossingLinesGiveTheFirstNearestCrossing) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> coord(0, 100);
  std::vector<int32_t> ids;
  for (int i = 0; i < 80; ++i) ids.push_back(Add(entLine, {coord(rng), coord(rng), coord(rng), coord(rng)}));
  // A square of crossings around (50, 50), all sqrt(2) from it.
  for (double v : {49.0, 51.0}) {
    ids.push_back(Add(entLine, {0, v, 100, v}));
    ids.push_back(Add(entLine, {v, 0, v, 100}));
  }
  ExpectFirstNearestInRounds(ids, 40, 0, 100, LineCrossing);
}

// The cursor at a hair from a foot or tangent point of one entity, seen from a base point,
// among lines, arrows, circles, arcs and ellipses of every size (a line of no length too):
// passing over the entities whose points cannot come as near as the best so far gives
// exactly what working every entity gives.
TEST_F(SnapSearch, PassingOverFarFeetGivesWhatWorkingEveryEntityGives) {
  std::mt19937 rng(11);
  std::uniform_real_distribution<double> coord(0, 100), size(0.5, 60), unit(0, 1), hair(-1e-3, 1e-3);
  std::vector<int32_t> ids;
  ids.push_back(Add(entLine, {50, 50, 50, 50}));
  for (int i = 0; i < 80; ++i) {
    const double x = coord(rng), y = coord(rng), r = size(rng);
    const double a = 6.283185307179586 * unit(rng), b = a + 1 + 4 * unit(rng);
    switch (i % 5) {
      case 0: ids.push_back(Add(i % 2 ? entLine : entLeaderArrow, {x, y, coord(rng), coord(rng)})); break;
      case 1: ids.push_back(Add(entCircle, {x, y, x + r, y})); break;
      case 2:
        ids.push_back(Add(entArc, {x, y, x + r * std::cos(a), y + r * std::sin(a), x + r * std::cos(b),
                                   y + r * std::sin(b)}));
        break;
      case 3: ids.push_back(Add(entDoubleArrow, {x, y, coord(rng), coord(rng)})); break;
      default: {
        const double q = r * (0.2 + 0.7 * unit(rng));  // minor semi-axis
        const double c = std::cos(a), s = std::sin(a);
        ids.push_back(Add(entEllipse, {x, y, x + r * c, y + r * s, x + r * c, y + r * s, x + r * c, y + r * s,
                                       x - q * s, y + q * c}));
        break;
      }
    }
  }
  int near = 0;
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    const Point base{coord(rng), coord(rng), 0};
    const int32_t target = ids[static_cast<size_t>(rng() % ids.size())];
    modMisc::EntityIdCollection one;
    one.Add(target);
    const Answer point = snapSearch::Search(coord(rng), coord(rng), one, doc_, &base, snapSearch::Pairs::Every);
    // Off the line or circle square to it, where its distance is that of the point itself.
    const clsDrgEntity& e = *doc_.Item(EntityKey(target));
    double nx = unit(rng) - 0.5, ny = unit(rng) - 0.5;
    if (e.intEntityType == entCircle || e.intEntityType == entArc)
      nx = point.point[0] - e.dblP1X, ny = point.point[1] - e.dblP1Y;
    else if (e.intEntityType != entEllipse)
      nx = e.dblP1Y - e.dblP2Y, ny = e.dblP2X - e.dblP1X;
    const double off = hair(rng) / std::max(std::hypot(nx, ny), 1e-300);
    const double x = point.blnFound ? point.point[0] + off * nx : coord(rng);
    const double y = point.blnFound ? point.point[1] + off * ny : coord(rng);
    near += point.blnFound;
    modMisc::EntityIdCollection list;
    for (int32_t id : ids) list.Add(id);
    const Answer every = snapSearch::Search(x, y, list, doc_, &base, snapSearch::Pairs::Every);
    const Answer nearest = snapSearch::Search(x, y, list, doc_, &base, snapSearch::Pairs::Nearest, kAmple);
    ASSERT_TRUE(every.blnFound);
    EXPECT_EQ(nearest.point[0], every.point[0]);
    EXPECT_EQ(nearest.point[1], every.point[1]);
    EXPECT_EQ(nearest.intSnapType, every.intSnapType);
    EXPECT_EQ(nearest.strCaption, every.strCaption);
    std::shuffle(ids.begin(), ids.end(), rng);
  }
  EXPECT_GT(near, 20);  // most rounds put the cursor at a foot or tangent point
}

// Crossings equally near the cursor, found by pairs whose boxes lie nearer and farther: in
// every order of the list the first pair in that order gives the answer.
TEST_F(SnapSearch, EquallyNearCrossingsGoToTheFirstPairInEveryOrder) {
  std::vector<int32_t> ids = {
      Add(entLine, {0, 49, 100, 49}),  Add(entLine, {49, 0, 49, 100}), Add(entLine, {0, 51, 100, 51}),
      Add(entLine, {51, 0, 51, 100}),  Add(entLine, {40, 40, 62, 62}), Add(entLine, {40, 62, 62, 40}),
  };
  std::sort(ids.begin(), ids.end());
  do {
    const Point expected = FirstNearest(50, 50, ids, LineCrossing);
    const Answer got = Find(50, 50, ids);
    ASSERT_TRUE(got.blnFound);
    ASSERT_EQ(got.point[0], expected[0]);
    ASSERT_EQ(got.point[1], expected[1]);
  } while (std::next_permutation(ids.begin(), ids.end()));
}

// Lines, circles, arcs, rectangles and ellipses of every size around the cursor, with and
// without a base point: working only the pairs that can come as near as the nearest
// crossing gives exactly what working every pair gives (point, type and caption).
TEST_F(SnapSearch, NearestPairsGiveWhatEveryPairGives) {
  std::mt19937 rng(5);
  std::uniform_real_distribution<double> coord(0, 100), size(0.5, 60), unit(0, 1);
  std::vector<int32_t> ids;
  for (int i = 0; i < 90; ++i) {
    const double x = coord(rng), y = coord(rng), r = size(rng);
    const double a = 6.283185307179586 * unit(rng), b = a + 1 + 4 * unit(rng);
    switch (i % 5) {
      case 0: ids.push_back(Add(entLine, {x, y, coord(rng), coord(rng)})); break;
      case 1: ids.push_back(Add(entCircle, {x, y, x + r, y})); break;
      case 2:
        ids.push_back(Add(entArc, {x, y, x + r * std::cos(a), y + r * std::sin(a), x + r * std::cos(b),
                                   y + r * std::sin(b)}));
        break;
      case 3: ids.push_back(Add(entRectangle, {x, y, x + r, y + size(rng)})); break;
      default:
        ids.push_back(Add(entEllipse, {x, y, x + r, y, x + r, y, x + r, y, x, y + r / 2}));
        break;
    }
  }
  for (int round = 0; round < 16; ++round) {
    SCOPED_TRACE(round);
    const double x = coord(rng), y = coord(rng);
    const Point base{coord(rng), coord(rng), 0};
    modMisc::EntityIdCollection list;
    for (int32_t id : ids) list.Add(id);
    for (const Point* from : {static_cast<const Point*>(nullptr), &base}) {
      const Answer every = snapSearch::Search(x, y, list, doc_, from, snapSearch::Pairs::Every);
      const Answer nearest = snapSearch::Search(x, y, list, doc_, from, snapSearch::Pairs::Nearest, kAmple);
      ASSERT_TRUE(every.blnFound);
      EXPECT_EQ(nearest.blnFound, every.blnFound);
      EXPECT_EQ(nearest.point[0], every.point[0]);
      EXPECT_EQ(nearest.point[1], every.point[1]);
      EXPECT_EQ(nearest.intSnapType, every.intSnapType);
      EXPECT_EQ(nearest.strCaption, every.strCaption);
    }
    std::shuffle(ids.begin(), ids.end(), rng);
  }
}

// Copies of one ellipse, copies of a slightly moved one, arcs of both and a polar array, each
// pair crossed from the points as every pair in the list order: the search, which makes each
// ellipse's chords once and works the pairs of one shape once, gives the same point.
TEST_F(SnapSearch, EllipsesLyingOnEachOtherGiveWhatEveryPairFromThePointsGives) {
  std::vector<int32_t> ids;
  for (int i = 0; i < 6; ++i) ids.push_back(AddEllipse(50, 50, 30, 12, 0.3));
  for (int i = 0; i < 6; ++i) ids.push_back(AddEllipse(50.2, 50.1, 30, 12, 0.3));
  // Arcs of those ellipses: the same ellipse with other sweeps crosses with other points.
  for (int i = 0; i < 4; ++i) ids.push_back(AddEllipse(50, 50, 30, 12, 0.3, 0.5 * i, 0.5 * i + 2));
  ids.push_back(AddEllipse(50.2, 50.1, 30, 12, 0.3, 1, 4));
  for (int i = 0; i < 8; ++i) {
    const double t = 6.283185307179586 * i / 8;
    ids.push_back(AddEllipse(50 + 20 * std::cos(t), 50 + 20 * std::sin(t), 20, 7, t));
  }
  ExpectFirstNearestInRounds(ids, 6, 20, 80, EllipseCrossings);
}

// Two arcs of one ellipse and the whole ellipse: the arcs' crossings lie where the polygons
// start, outside the second arc, so only the first arc with the whole ellipse offers them;
// pairs of one ellipse with other sweeps are worked each on its own.
TEST_F(SnapSearch, ArcsOfOneEllipseAreCrossedEachWithItsOwnSweep) {
  const std::vector<int32_t> ids = {AddEllipse(50, 50, 30, 12, 0.3, 0, 2), AddEllipse(50, 50, 30, 12, 0.3, 1, 3),
                                    AddEllipse(50, 50, 30, 12, 0.3)};
  ExpectFirstNearestInRounds(ids, 3, 20, 80, EllipseCrossings);
}

// A search that runs out of time stops with what the curves nearest the cursor gave: here
// twenty lines through the cursor's neighbourhood, which cross one another only far away (at
// (500, 50)), are worked before the two that cross them a unit from the cursor.
TEST_F(SnapSearch, ASearchOutOfTimeKeepsWhatTheNearestCurvesGave) {
  std::vector<int32_t> ids;
  ids.push_back(Add(entLine, {49, 40, 49, 60}));
  ids.push_back(Add(entLine, {51, 40, 51, 60}));
  for (int i = 0; i < 20; ++i) ids.push_back(Add(entLine, {0, 50 + 0.001 * i, 1000, 50 - 0.001 * i}));
  modMisc::EntityIdCollection list;
  for (int32_t id : ids) list.Add(id);
  const Answer whole = snapSearch::Search(50, 50, list, doc_, nullptr, snapSearch::Pairs::Nearest, kAmple);
  ASSERT_TRUE(whole.blnFound);
  EXPECT_NEAR(std::hypot(whole.point[0] - 50, whole.point[1] - 50), 1, 0.02);
  const Answer cut = snapSearch::Search(50, 50, list, doc_, nullptr, snapSearch::Pairs::Nearest,
                                        std::chrono::steady_clock::duration::zero());
  ASSERT_TRUE(cut.blnFound);
  EXPECT_NEAR(cut.point[0], 500, 1e-6);  // where the twenty cross
  EXPECT_NEAR(cut.point[1], 50, 1e-6);
  // Working every pair is for comparison: it is never cut short.
  const Answer every = snapSearch::Search(50, 50, list, doc_, nullptr, snapSearch::Pairs::Every,
                                          std::chrono::steady_clock::duration::zero());
  EXPECT_EQ(every.point, whole.point);
}
