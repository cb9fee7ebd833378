#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "kernel/modCalcs.h"
#include "tests/kernel/planeTesting.h"
#include "tests/support/messages.h"

using namespace modCalcs;

namespace {

using kerneltest::kPi;
constexpr double kNoRoot = -999;  // a slot the solver must not touch

// The first n slots, in order.
std::vector<double> Roots(std::initializer_list<double> values, int n) {
  return std::vector<double>(values.begin(), values.begin() + n);
}

void ExpectRoots(const std::vector<double>& actual, const std::vector<double>& expected) {
  ASSERT_EQ(actual.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-9) << "root " << i + 1;
}

}  // namespace

TEST(SolveQuadratic, RootsAndRejectedDiscriminants) {
  struct Case {
    double a, b, c;
    bool found;
    double x1, x2;
  } cases[] = {
      {1, -2, 1, true, 1, 1},
      {1, -3, 2, true, 2, 1},                   // (-b + s) / 2a first
      {-1, 0, 4, true, -2, 2},                  // a negative a turns the order round
      {1, 2, 1 + 2e-10, true, -1, -1},          // d = -8e-10 counts as a double root
      {1, 0, 1, false, kNoRoot, kNoRoot},
      {1, 2, 1 + 3e-10, false, kNoRoot, kNoRoot}, // d = -1.2e-9 is no root
      {0, 2, -4, true, 2, 2},                   // no x²: the linear root in both slots
      {0x1p-34, 1, 0, true, 0, -0x1p34},        // a tiny x² term is still a quadratic
      {1e-17, 1, -1, true, 1, 1},               // an x² term lost in rounding: the linear root
      {0, 0, 1, false, kNoRoot, kNoRoot},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a << " " << k.b << " " << k.c);
    double x1 = kNoRoot, x2 = kNoRoot;
    EXPECT_EQ(SolveQuadratic(k.a, k.b, k.c, x1, x2), k.found);
    EXPECT_NEAR(x1, k.x1, 1e-9);
    EXPECT_NEAR(x2, k.x2, 1e-9);
  }
}

TEST(SolveQuadraticMonic, CountsDistinctRoots) {
  struct Case {
    double a, b, c;
    std::vector<double> roots;
  } cases[] = {
      {1, -3, 2, {2, 1}},
      {2, -6, 4, {2, 1}},
      {1, -2, 1, {1}},
      {1, 0, 1, {}},
      {0, 2, -4, {2}},  // no x²
      {0, 0, 5, {}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a << " " << k.b << " " << k.c);
    double x1 = kNoRoot, x2 = kNoRoot;
    int n = SolveQuadraticMonic(k.a, k.b, k.c, x1, x2);
    ExpectRoots(Roots({x1, x2}, n), k.roots);
  }
}

TEST(QelCubeRoot, KeepsTheSignAndTrapsNonFiniteValues) {
  EXPECT_DOUBLE_EQ(QelCubeRoot(-8), -2);
  EXPECT_DOUBLE_EQ(QelCubeRoot(27), 3);
  EXPECT_EQ(QelCubeRoot(0), 0);
  EXPECT_TRUE(testsupport::Messages().empty());
  EXPECT_EQ(QelCubeRoot(std::numeric_limits<double>::infinity()), 0);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "modCalcs:QelCubeRoot: Overflow");
}

TEST(SolveCubic, RootsInTheOrderOfTheirCases) {
  struct Case {
    double a, b, c, d;
    std::vector<double> roots;
  } cases[] = {
      {1, -6, 11, -6, {3, 2, 1}},    // three real roots
      {2, -12, 22, -12, {3, 2, 1}},
      {1, 0, -7, 6, {2, 1, -3}},
      {1, 0, -3, 2, {-2, 1}},        // single, then double root
      {1, -3, 3, -1, {1}},           // triple root
      {1, 0, 0, -1, {1}},            // one real root
      {1, 1, 1, 1, {-1}},
      {0, 1, -3, 2, {2, 1}},         // no x³: the quadratic's roots
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a << " " << k.b << " " << k.c << " " << k.d);
    double x1 = kNoRoot, x2 = kNoRoot, x3 = kNoRoot;
    int n = SolveCubic(k.a, k.b, k.c, k.d, x1, x2, x3);
    ExpectRoots(Roots({x1, x2, x3}, n), k.roots);
  }
}

TEST(SolveQuartic, RootsInTheOrderOfFerrarisSteps) {
  struct Case {
    double a, b, c, d, e;
    std::vector<double> roots;
  } cases[] = {
      {1, -10, 35, -50, 24, {2, 1, 4, 3}},
      {1, -11, 41, -61, 30, {5, 3, 2, 1}},  // q < 0 after the shift
      {1, 0, -7, 6, 0, {2, 1, -3, 0}},      // r = 0: the cubic's roots, then 0
      {2, -20, 70, -100, 48, {2, 1, 4, 3}},
      {1, 0, 0, 0, -1, {1, -1}},
      {1, 0, 2, 0, 1, {}},                  // (x² + 1)²
      {0, 1, -6, 11, -6, {3, 2, 1}},        // no x⁴: the cubic's roots
      {0, 0, 2, 0, -1, {std::sqrt(0.5), -std::sqrt(0.5)}},  // a circle's normal feet
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.a << " " << k.b << " " << k.c << " " << k.d << " "
                                    << k.e);
    double x1 = kNoRoot, x2 = kNoRoot, x3 = kNoRoot, x4 = kNoRoot;
    int n = SolveQuartic(k.a, k.b, k.c, k.d, k.e, x1, x2, x3, x4);
    ExpectRoots(Roots({x1, x2, x3, x4}, n), k.roots);
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(ArcTanSafe, GuardedAxisCases) {
  struct Case {
    double num, den, expected;
  } cases[] = {
      {0, -1, kPi},     {1e-10, -1, kPi}, {0, 3, 0},        {0, 0, 0},
      {2, 0, kPi / 2},  {-2, 0, -kPi / 2}, {2, 1e-10, kPi / 2},
      {1, -1, -kPi / 4}, {-1, 1, -kPi / 4}, {1, 1, kPi / 4}, {-1, -1, kPi / 4},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << k.num << " / " << k.den);
    EXPECT_NEAR(ArcTanSafe(k.num, k.den), k.expected, 1e-15);
  }
}
