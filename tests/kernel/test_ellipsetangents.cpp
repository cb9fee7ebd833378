#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/ellipseTangents.h"
#include "kernel/planeGeometry.h"
#include "platform/Error.h"
#include "tests/kernel/planeTesting.h"
#include "tests/support/messages.h"

using namespace modCalcs;

namespace {

using kerneltest::At;

void ExpectAt(const Point& p, const Point& want, double tol) {
  EXPECT_NEAR(p[0], want[0], tol);
  EXPECT_NEAR(p[1], want[1], tol);
  EXPECT_EQ(p[2], 0.0);
}

// An ellipse with semi-axes a (along rot degrees) and b, about c.
struct Ellipse {
  Point c, axis, minor;
  double a, b, rot;
  Ellipse(Point centre, double sa, double sb, double rotDeg)
      : c(centre), a(sa), b(sb), rot(rotDeg * DegToRad()) {
    axis = At(c[0] + a * std::cos(rot), c[1] + a * std::sin(rot));
    minor = At(c[0] - b * std::sin(rot), c[1] + b * std::cos(rot));
  }
  // Local coordinates along and across the axis.
  Point Local(const Point& p) const {
    double dx = p[0] - c[0], dy = p[1] - c[1];
    return At(dx * std::cos(rot) + dy * std::sin(rot), -dx * std::sin(rot) + dy * std::cos(rot));
  }
  Point World(double u, double v) const {
    return At(c[0] + u * std::cos(rot) - v * std::sin(rot),
              c[1] + u * std::sin(rot) + v * std::cos(rot));
  }
  // u²/a² + v²/b² - 1: zero on the curve.
  double Level(const Point& p) const {
    Point l = Local(p);
    return l[0] * l[0] / (a * a) + l[1] * l[1] / (b * b) - 1;
  }
  // Sine of the angle between the line t -> from and the curve's tangent at t.
  double TangentMiss(const Point& t, const Point& from) const {
    Point l = Local(t), f = Local(from);
    double nx = l[0] / (a * a), ny = l[1] / (b * b);  // normal
    double dx = f[0] - l[0], dy = f[1] - l[1];
    return (nx * dx + ny * dy) / (std::hypot(nx, ny) * std::hypot(dx, dy));
  }
};

const Ellipse kTenByFive(At(0, 0), 10, 5, 0);

}  // namespace

// ---- tangents ----

struct TangentCase {
  const char* name;
  Point from;
  bool ok;
  Point t1, t2;
};

void PrintTo(const TangentCase& c, std::ostream* os) { *os << c.name; }

class Tangent : public ::testing::TestWithParam<TangentCase> {};

TEST_P(Tangent, TenByFive) {
  const TangentCase& k = GetParam();
  Point t1 = At(7, 7), t2 = At(7, 7);
  EXPECT_EQ(QelPointEllipseTangent(kTenByFive.c, kTenByFive.axis, kTenByFive.minor, k.from, t1, t2),
            k.ok);
  ExpectAt(t1, k.t1, 1e-6);
  ExpectAt(t2, k.t2, 1e-6);
  EXPECT_TRUE(testsupport::Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Tangent,
    ::testing::Values(
        // On the axis line: one root, both signs touch.
        TangentCase{"OnAxisLine", At(20, 0), true, At(5, 4.330127), At(5, -4.330127)},
        TangentCase{"RootOfOne", At(10, 10), true, At(10, 0), At(-6, 4)},
        TangentCase{"Above", At(0, 20), true, At(9.682458, 1.25), At(-9.682458, 1.25)},
        TangentCase{"Below", At(0, -20), true, At(9.682458, -1.25), At(-9.682458, -1.25)},
        TangentCase{"OnTheCurve", At(6, 4), true, At(6, 4), At(6, 4)},
        TangentCase{"Inside", At(3, 1), false, At(0, 0), At(0, 0)},
        TangentCase{"Centre", At(0, 0), false, At(0, 0), At(0, 0)}),
    [](const auto& info) { return std::string(info.param.name); });

// The same figure at any size and turn: both points on the curve, each line from the point
// touching it there, and the two points distinct. Semi-axes from 0.1 mm to 10 m.
TEST(Tangent, TouchesAtEverySize) {
  const Point froms[] = {At(5, 5), At(1, 6), At(-12, 3), At(10.5, -0.6), At(30, -1)};
  for (double scale : {0.01, 1.0, 100.0, 1000.0}) {
    for (double rot : {0.0, 35.0, 90.0, 200.0}) {
      Ellipse e(At(3 * scale, -2 * scale), 10 * scale, 5 * scale, rot);
      for (Point f : froms) {
        Point from = e.World(f[0] * scale, f[1] * scale);
        SCOPED_TRACE(::testing::Message()
                     << "scale " << scale << " rot " << rot << " from " << f[0] << "," << f[1]);
        Point t1, t2;
        ASSERT_TRUE(QelPointEllipseTangent(e.c, e.axis, e.minor, from, t1, t2));
        for (const Point& t : {t1, t2}) {
          EXPECT_NEAR(e.Level(t), 0.0, 1e-12);
          EXPECT_NEAR(e.TangentMiss(t, from), 0.0, 1e-7);
        }
        EXPECT_GT(std::hypot(t1[0] - t2[0], t1[1] - t2[1]), scale);
      }
    }
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(Tangent, LargeEllipseSeenFromAfar) {
  // A 10 m x 5 m ellipse (semi-axes in millimetres) seen from (5000, 5000).
  Ellipse e(At(0, 0), 5000, 2500, 0);
  Point t1, t2;
  ASSERT_TRUE(QelPointEllipseTangent(e.c, e.axis, e.minor, At(5000, 5000), t1, t2));
  ExpectAt(t1, At(5000, 0), 1e-6);
  ExpectAt(t2, At(-3000, 2000), 1e-6);
}

// From the tangent line at the end of the axis both tangents are found, though the root
// for the axis end may come out a hair beyond 1.
TEST(Tangent, FromTheTangentAtTheAxisEnd) {
  for (double rot : {0.0, 10.0}) {
    for (double y : {0.87, 1.24, 1.61}) {
      Ellipse e(At(1, 2), 10, 5, rot);
      Point from = e.World(10, y);
      SCOPED_TRACE(::testing::Message() << "rot " << rot << " y " << y);
      Point t1, t2;
      ASSERT_TRUE(QelPointEllipseTangent(e.c, e.axis, e.minor, from, t1, t2));
      ExpectAt(t1, e.axis, 1e-6);  // acos near 1 costs half the digits
      EXPECT_NEAR(e.Level(t2), 0.0, 1e-12);
      EXPECT_NEAR(e.TangentMiss(t2, from), 0.0, 1e-7);
      EXPECT_GT(std::hypot(t1[0] - t2[0], t1[1] - t2[1]), 1.0);
    }
  }
}

TEST(Tangent, CircleDrawnAsEllipse) {
  Ellipse e(At(1, 1), 5, 5, 30);
  Point t1, t2;
  ASSERT_TRUE(QelPointEllipseTangent(e.c, e.axis, e.minor, At(11, 1), t1, t2));
  // From 10 away on a radius-5 circle the tangent points lie 60 degrees off the line.
  ExpectAt(t1, At(3.5, 1 + 2.5 * std::sqrt(3.0)), 1e-9);
  ExpectAt(t2, At(3.5, 1 - 2.5 * std::sqrt(3.0)), 1e-9);
}

// A point so far away that the arithmetic overflows: the trap's message, and no tangents.
TEST(Tangent, OverflowIsTrapped) {
  Point t1 = At(7, 7), t2 = At(7, 7);
  EXPECT_FALSE(
      QelPointEllipseTangent(At(0, 0), At(1e-3, 0), At(0, 5e-4), At(1e160, 1e160), t1, t2));
  ExpectAt(t1, At(0, 0), 0);
  ExpectAt(t2, At(0, 0), 0);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "ctlDrawing:QelPointEllipseTangent: Overflow");
}

TEST(Tangent, FlatEllipseGivesNone) {
  Point t1 = At(7, 7), t2 = At(7, 7);
  EXPECT_FALSE(QelPointEllipseTangent(At(0, 0), At(10, 0), At(5, 0), At(20, 20), t1, t2));
  ExpectAt(t1, At(0, 0), 0);
  ExpectAt(t2, At(0, 0), 0);
  EXPECT_TRUE(testsupport::Messages().empty());
}

// ---- nearest point ----

struct FootCase {
  const char* name;
  Point axis, minor, from;
  Point foot;
};

void PrintTo(const FootCase& c, std::ostream* os) { *os << c.name; }

class Foot : public ::testing::TestWithParam<FootCase> {};

TEST_P(Foot, TenByFive) {
  const FootCase& k = GetParam();
  Point foot = At(7, 7);
  ASSERT_TRUE(PerpPointEllipse(At(0, 0), k.axis, k.minor, k.from, foot));
  ExpectAt(foot, k.foot, 1e-4);
  EXPECT_TRUE(testsupport::Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Foot,
    ::testing::Values(FootCase{"Above", At(10, 0), At(0, 5), At(0, 20), At(0, 5)},
                      FootCase{"OnAxisLine", At(10, 0), At(0, 5), At(20, 0), At(10, 0)},
                      FootCase{"Inside", At(10, 0), At(0, 5), At(3, 2), At(3.5016, 4.6835)},
                      // Both ends of the minor axis are 5 away: the first candidate wins.
                      FootCase{"Centre", At(10, 0), At(0, 5), At(0, 0), At(0, -5)},
                      // Axis and minor-axis points swapped: b > a.
                      FootCase{"SwappedAxes", At(0, 5), At(10, 0), At(7, -9), At(5.4417, -4.1949)},
                      // Circles drawn as ellipses: the point on the ray from the centre.
                      FootCase{"CircleOutside", At(5, 0), At(0, 5), At(6, 8), At(3, 4)},
                      FootCase{"CircleInside", At(3, 4), At(-4, 3), At(-0.6, -0.8), At(-3, -4)},
                      FootCase{"CircleCentre", At(5, 0), At(0, 5), At(0, 0), At(0, -5)}),
    [](const auto& info) { return std::string(info.param.name); });

// The foot is the curve's nearest point: compared with a fine walk round the curve, for
// ellipses of every shape down to a circle.
TEST(Foot, IsTheNearestPoint) {
  const Point froms[] = {At(0.3, 0.2), At(2, 1),       At(-1.5, 0.4),
                         At(0.1, -3),  At(-0.7, -0.9), At(1.2, 0.01)};
  for (double ratio : {0.3, 0.9, 1.0 - 1e-4, 1.0 - 1e-7, 1.0, 1.0 + 1e-11, 2.5}) {
    for (double rot : {0.0, 50.0, 125.0}) {
      Ellipse e(At(4, -1), 8, 8 * ratio, rot);
      for (Point f : froms) {
        Point from = e.World(f[0] * 8, f[1] * 8);
        SCOPED_TRACE(::testing::Message()
                     << "ratio " << ratio << " rot " << rot << " from " << f[0] << "," << f[1]);
        Point foot;
        ASSERT_TRUE(PerpPointEllipse(e.c, e.axis, e.minor, from, foot));
        EXPECT_NEAR(e.Level(foot), 0.0, 1e-9);
        double best = 1e300;
        for (int i = 0; i < 100000; ++i) {
          double t = 2 * Pi() * i / 100000;
          Point q = e.World(e.a * std::cos(t), e.b * std::sin(t));
          best = std::min(best, std::hypot(q[0] - from[0], q[1] - from[1]));
        }
        EXPECT_NEAR(std::hypot(foot[0] - from[0], foot[1] - from[1]), best, 1e-6);
      }
    }
  }
}

// Nothing in the search depends on the size: the Inside case a ten-thousandth as large.
// Near the ends of a long ellipse's axis the closed-form roots come out a little off; the
// foot must still be the nearest point.
TEST(Foot, NearTheEndOfALongEllipse) {
  struct Case {
    double a, b;
    Point from;
  } cases[] = {
      {26, 3, At(0.26, 3)},  {26, 3, At(20.8, 0.6)}, {26, 3, At(21.32, 0.53)},
      {10, 1, At(9.2, 0.78)}, {10, 1, At(9.3, 0.6)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(::testing::Message() << k.a << " x " << k.b << " from " << k.from[0] << ","
                                      << k.from[1]);
    const Ellipse e(At(0, 0), k.a, k.b, 0);
    Point foot;
    ASSERT_TRUE(PerpPointEllipse(e.c, e.axis, e.minor, k.from, foot));
    double best = 1e300;
    for (int i = 0; i < 100000; ++i) {
      double t = 2 * Pi() * i / 100000;
      best = std::min(best, std::hypot(k.a * std::cos(t) - k.from[0],
                                       k.b * std::sin(t) - k.from[1]));
    }
    EXPECT_NEAR(e.Level(foot), 0.0, 1e-12);
    EXPECT_LE(std::hypot(foot[0] - k.from[0], foot[1] - k.from[1]), best + 1e-9);
  }
}

TEST(Foot, TinyEllipse) {
  const double k = 1e-4;
  Point foot;
  ASSERT_TRUE(PerpPointEllipse(At(0, 0), At(10 * k, 0), At(0, 5 * k), At(3 * k, 2 * k), foot));
  ExpectAt(foot, At(3.5016 * k, 4.6835 * k), 1e-4 * k);
}

// Semi-axes so large that the quartic overflows: no foot, rather than a NaN point.
TEST(Foot, OverflowGivesNone) {
  Point foot = At(7, 7);
  EXPECT_FALSE(PerpPointEllipse(At(0, 0), At(1e100, 0), At(0, 2e100), At(3e100, 1e100), foot));
  ExpectAt(foot, At(0, 0), 0);
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(Foot, FlatEllipseGivesNone) {
  Point foot = At(7, 7);
  EXPECT_FALSE(PerpPointEllipse(At(0, 0), At(10, 0), At(5, 0), At(3, 3), foot));
  ExpectAt(foot, At(0, 0), 0);
}

// Coordinates from a damaged file or a typed value. Not finite: the failure result, quietly.
// Finite but overflowing: the tangents show their own one message; the foot, which traps
// nothing, passes one error to its caller (up to 6 boxes before).
TEST(Foot, HostileInputShowsNothing) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const Point c = At(0, 0), a = At(10, 0), b = At(0, 5);
  struct Case {
    const char* name;
    Point c, a, b, p;
    int error;
  } cases[] = {
      {"point not a number", c, a, b, At(nan, 3), 0},
      {"infinite centre", At(-inf, 0), a, b, At(3, 3), 0},
      {"z of the axis point infinite", c, Point{10, 0, inf}, b, At(3, 3), 0},
      {"axis point at 1e308", At(-1e308, 0), At(1e308, 0), b, At(3, 3), platform::ErrNo::Overflow},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    testsupport::ClearMessages();
    Point foot = At(7, 7), t1 = At(7, 7), t2 = At(7, 7);
    int error = 0;
    try {
      EXPECT_FALSE(PerpPointEllipse(k.c, k.a, k.b, k.p, foot));
    } catch (const platform::Error& e) {
      error = e.Number();
    }
    EXPECT_EQ(error, k.error);
    ExpectAt(foot, At(0, 0), 0);
    EXPECT_TRUE(testsupport::Messages().empty());

    EXPECT_FALSE(QelPointEllipseTangent(k.c, k.a, k.b, k.p, t1, t2));
    ExpectAt(t1, At(0, 0), 0);
    ExpectAt(t2, At(0, 0), 0);
    EXPECT_EQ(testsupport::Messages().size(), k.error ? 1u : 0u);
  }
  testsupport::ClearMessages();
}
