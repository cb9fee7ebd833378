#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "kernel/ellipseParameters.h"
#include "kernel/planeGeometry.h"
#include "platform/Error.h"
#include "tests/kernel/planeTesting.h"
#include "tests/support/messages.h"

using namespace modCalcs;

namespace {

struct Box {
  double minX, maxX, minY, maxY;
};

using kerneltest::At;
Point Polar(const Point& c, double deg, double len = 1.0) {
  return At(c[0] + len * std::cos(deg * DegToRad()), c[1] + len * std::sin(deg * DegToRad()));
}

Box Params(const Point& c, const Point& a, const Point& b, const Point& s, const Point& e) {
  Box r{};
  EllipseParameters(c, a, b, s, e, r.minX, r.maxX, r.minY, r.maxY);
  return r;
}

void ExpectBox(const Box& got, const Box& want, double tol) {
  EXPECT_NEAR(got.minX, want.minX, tol);
  EXPECT_NEAR(got.maxX, want.maxX, tol);
  EXPECT_NEAR(got.minY, want.minY, tol);
  EXPECT_NEAR(got.maxY, want.maxY, tol);
}

}  // namespace

struct BoxCase {
  const char* name;
  Point axis, minor, start, end;
  Box box;
};

void PrintTo(const BoxCase& c, std::ostream* os) { *os << c.name; }

class EllipseBox : public ::testing::TestWithParam<BoxCase> {};

TEST_P(EllipseBox, MatchesKnownBox) {
  const BoxCase& k = GetParam();
  ExpectBox(Params(At(0, 0), k.axis, k.minor, k.start, k.end), k.box, 1e-4);
  EXPECT_TRUE(testsupport::Messages().empty());
}

const double r45 = std::sqrt(50.0);
const double h45 = std::sqrt(100 * 0.5 + 25 * 0.5);

INSTANTIATE_TEST_SUITE_P(
    Cases, EllipseBox,
    ::testing::Values(
        BoxCase{"Whole", At(10, 0), At(0, 5), At(10, 0), At(10, 0), {-10, 10, -5, 5}},
        BoxCase{"Upright", At(0, 10), At(5, 0), At(10, 0), At(10, 0), {-5, 5, -10, 10}},
        BoxCase{"Turned45",
                At(r45, r45),
                Polar(At(0, 0), 135, 5),
                At(1, 0),
                At(1, 0),
                {-h45, h45, -h45, h45}},
        // Within half a degree of upright: the aligned box, half width b.
        BoxCase{"NearlyUpright",
                Polar(At(0, 0), 89.6, 10),
                Polar(At(0, 0), 179.6, 5),
                At(1, 0),
                At(1, 0),
                {-5, 5, -10, 10}},
        BoxCase{"Quarter", At(10, 0), At(0, 5), At(1, 0), At(0, 1), {0, 10, 0, 5}},
        BoxCase{"UpperHalf", At(10, 0), At(0, 5), At(1, 0), At(-1, 0), {-10, 10, 0, 5}},
        // The end on +x sweeps up to the full turn.
        BoxCase{"LowerHalf", At(10, 0), At(0, 5), At(-1, 0), At(1, 0), {-10, 10, -5, 0}},
        // Three quarters, 90 to 0 degrees: everything but the first quadrant's corner.
        BoxCase{"ThreeQuarters", At(10, 0), At(0, 5), At(0, 1), At(1, 0), {-10, 10, -5, 5}},
        // A flat ellipse's half turn keeps the whole box.
        BoxCase{"FlatHalf", At(10, 0), At(5, 0), At(1, 0), At(-1, 0), {-10, 10, 0, 0}},
        BoxCase{"Point", At(0, 0), At(0, 0), At(1, 0), At(2, 1), {0, 0, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

// The box of any arc is the least and greatest x and y over its points (away from the
// half degree around an axis, where the aligned box stands in).
TEST(EllipseBox, BoundsSampledArcPoints) {
  const Point c = At(3, -2);
  const double a = 10;
  for (double rot : {17.0, 63.0, 130.0, 200.0, 311.0}) {
    for (double b2 : {4.0, 14.0}) {  // a the longer, then the shorter semi-axis
      Point axis = Polar(c, rot, a), minor = Polar(c, rot + 90, b2);
      for (double startDeg : {0.0, 40.0, 170.0, 300.0}) {
        for (double sweepDeg : {30.0, 100.0, 180.0, 250.0, 359.0}) {
          Point s = Polar(c, startDeg), e = Polar(c, startDeg + sweepDeg);
          Box got = Params(c, axis, minor, s, e);

          Box want{1e300, -1e300, 1e300, -1e300};
          const int steps = 20000;
          for (int i = 0; i <= steps; ++i) {
            double dir = (startDeg + sweepDeg * i / steps) * DegToRad();
            double psi = dir - rot * DegToRad();
            double t = std::atan2(a * std::sin(psi), b2 * std::cos(psi));
            double lx = a * std::cos(t), ly = b2 * std::sin(t);
            double rho = std::hypot(lx, ly);
            double x = c[0] + rho * std::cos(dir), y = c[1] + rho * std::sin(dir);
            want = {std::min(want.minX, x), std::max(want.maxX, x), std::min(want.minY, y),
                    std::max(want.maxY, y)};
          }
          SCOPED_TRACE(::testing::Message() << "rot " << rot << " b " << b2 << " start " << startDeg
                                            << " sweep " << sweepDeg);
          ExpectBox(got, want, 1e-4);
        }
      }
    }
  }
}

// Coordinates from a damaged file or a typed value: the box is not computed, one error
// (6, Overflow) reaches the caller and no message is shown (there were up to 6 before).
TEST(EllipseBox, InputThatOverflowsRaisesOneErrorAndShowsNothing) {
  const double inf = std::numeric_limits<double>::infinity(), nan = std::nan("");
  const Point c = At(0, 0), a = At(10, 0), b = At(0, 5);
  struct Case {
    const char* name;
    Point c, a, b, s, e;
  } cases[] = {
      {"centre not a number", At(nan, 0), a, b, a, a},
      {"infinite axis point", c, At(inf, 0), b, a, a},
      {"z not a number", c, a, Point{0, 5, nan}, a, a},
      {"end at -inf", c, a, b, a, At(-inf, 1)},
      {"centre at 1e308, axis at -1e308", At(1e308, 0), At(-1e308, 0), b, a, a},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    testsupport::ClearMessages();
    Box box{1, 2, 3, 4};
    try {
      EllipseParameters(k.c, k.a, k.b, k.s, k.e, box.minX, box.maxX, box.minY, box.maxY);
      ADD_FAILURE() << "no error";
    } catch (const platform::Error& e) {
      EXPECT_EQ(e.Number(), platform::ErrNo::Overflow);
    }
    EXPECT_TRUE(testsupport::Messages().empty());
  }
}
