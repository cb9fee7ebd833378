// Point transforms: the stretch box with its edges, scaling about a centre by the current
// factor, turning by a given cosine and sine, reflecting in a line.
#include <gtest/gtest.h>

#include "engine/engineState.h"
#include "platform/Error.h"
#include "previews/pointTransforms.h"

namespace {

using modDrawing::engine;

struct TransformPt {
  double x, y;
};

// The tolerance is absolute and tight, which suits the small coordinates of the tables. The name
// tells which row failed.
void ExpectPoint(double x, double y, TransformPt want, const char* name) {
  EXPECT_NEAR(x, want.x, 1e-12) << name;
  EXPECT_NEAR(y, want.y, 1e-12) << name;
}

class PointTransforms : public ::testing::Test {
 protected:
  // The stretch box and the scale factor are set in the global engine state, so without this reset
  // they would carry over into the next test.
  void TearDown() override { modDrawing::ResetEngineState(); }
};

TEST_F(PointTransforms, StretchShiftsPointsInsideTheBoxEdgesIncluded) {
  struct Case {
    const char* name;
    double minX, maxX, minY, maxY;
    TransformPt p;
    TransformPt want;
  };
  // The shift is (2, -3), so (3, 2) becomes (5, -1). The box is closed on its edges and has no
  // tolerance: a point only 1e-9 below it stays. A box of zero width still catches the points on
  // its line.
  const Case cases[] = {
      {"inside", 0, 10, 0, 5, {3, 2}, {5, -1}},
      {"on the left edge", 0, 10, 0, 5, {0, 2}, {2, -1}},
      {"on the top right corner", 0, 10, 0, 5, {10, 5}, {12, 2}},
      {"just right of the box", 0, 10, 0, 5, {10.000001, 2}, {10.000001, 2}},
      {"just below the box", 0, 10, 0, 5, {3, -1e-9}, {3, -1e-9}},
      {"box of zero width, on its line", 4, 4, 0, 5, {4, 5}, {6, 2}},
      {"box of zero width, beside it", 4, 4, 0, 5, {4.5, 1}, {4.5, 1}},
  };
  for (const Case& c : cases) {
    engine.dblStretchMinX = c.minX, engine.dblStretchMaxX = c.maxX;
    engine.dblStretchMinY = c.minY, engine.dblStretchMaxY = c.maxY;
    // Start values that no row expects show that the result is written for points outside the box
    // as well, not just for shifted ones.
    double nx = -99, ny = -99;
    modDynamics::StretchPoint(c.p.x, c.p.y, 2, -3, nx, ny);
    ExpectPoint(nx, ny, c.want, c.name);
  }
}

TEST_F(PointTransforms, ScaleAboutTheCentreByTheCurrentFactor) {
  struct Case {
    const char* name;
    double factor;
    TransformPt want;
  };
  // The point (7, 5) lies (6, 3) from the centre (1, 2). Factor 2 gives (1 + 12, 2 + 6) = (13, 8),
  // and factor -1 gives (1 - 6, 2 - 3) = (-5, -1).
  const Case cases[] = {
      {"factor 1 keeps the point", 1, {7, 5}},
      {"factor 0 gives the centre", 0, {1, 2}},
      {"factor 2 doubles the offset", 2, {13, 8}},
      {"negative factor goes through the centre", -1, {-5, -1}},
  };
  for (const Case& c : cases) {
    // ScalePoint takes the factor from the engine state and not as an argument, so it must be set
    // before the call.
    engine.dblScaleFactor = c.factor;
    double nx = 0, ny = 0;
    modDynamics::ScalePoint(7, 5, 1, 2, nx, ny);
    ExpectPoint(nx, ny, c.want, c.name);
  }
}

TEST_F(PointTransforms, RotateByCosineAndSineAboutTheCentre) {
  struct Case {
    const char* name;
    double cos, sin;
    TransformPt p;
    TransformPt want;
  };
  // The centre is (3, 3). In the clockwise row (3, 5) is (0, 2) from it; cosine 0 and sine -1 turn
  // that to (2, 0), which gives (5, 3).
  const Case cases[] = {
      {"no turn", 1, 0, {4, 7}, {4, 7}},
      {"quarter turn counter-clockwise", 0, 1, {4, 3}, {3, 4}},
      {"half turn", -1, 0, {4, 3}, {2, 3}},
      {"quarter turn clockwise", 0, -1, {3, 5}, {5, 3}},
      {"the centre stays", 0.6, 0.8, {3, 3}, {3, 3}},
  };
  for (const Case& c : cases) {
    double nx = 0, ny = 0;
    modDynamics::RotatePoint(c.p.x, c.p.y, 3, 3, c.cos, c.sin, nx, ny);
    ExpectPoint(nx, ny, c.want, c.name);
  }
}

TEST_F(PointTransforms, MirrorInTheLineThroughTwoPoints) {
  struct Case {
    const char* name;
    TransformPt a, b, p;
    TransformPt want;
  };
  // With both line points at (1, 1) there is no direction, and the result is 2 * (1, 1) - (3, 4) =
  // (-1, -2). A caller that wants no image for such a line has to test for it beforehand.
  const Case cases[] = {
      {"in the x axis", {0, 0}, {10, 0}, {3, 4}, {3, -4}},
      {"the same line given the other way", {10, 0}, {0, 0}, {3, 4}, {3, -4}},
      {"in a vertical line", {2, -5}, {2, 5}, {5, 1}, {-1, 1}},
      {"in the diagonal", {0, 0}, {1, 1}, {3, 1}, {1, 3}},
      {"a point on the line stays", {0, 0}, {1, 1}, {2, 2}, {2, 2}},
      {"coincident points reflect through them", {1, 1}, {1, 1}, {3, 4}, {-1, -2}},
  };
  for (const Case& c : cases) {
    double nx = 0, ny = 0;
    modDynamics::MirrorPoint(c.a.x, c.a.y, c.b.x, c.b.y, c.p.x, c.p.y, nx, ny);
    ExpectPoint(nx, ny, c.want, c.name);
  }
}

// A second point of the line far away costs no digits: the line through (20, 20) and
// (20 + D, 20 + D) is y = x, given either way round, for every D a Double holds.
TEST_F(PointTransforms, MirrorInALineThroughAFarPointIsExact) {
  // From 1e154 on, the sum of two squared differences, 2e308, no longer fits a double, so a plain
  // squared length would overflow. From 1e20 on the added 20 is lost in rounding, but both
  // coordinates stay equal and the line is still y = x.
  for (const double d : {1e12, 1e15, 1e16, 1e20, 1e154, 1.34e154, 1e200, 1e300, 1.7976931348623157e308}) {
    const double far = 20 + d;
    // Both orders are tried, because measuring from the far point would lose the digits of (60,
    // 10) in the subtraction.
    for (const bool farFirst : {false, true}) {
      double nx = 0, ny = 0;
      if (farFirst)
        modDynamics::MirrorPoint(far, far, 20, 20, 60, 10, nx, ny);
      else
        modDynamics::MirrorPoint(20, 20, far, far, 60, 10, nx, ny);
      EXPECT_NEAR(nx, 10, 1e-13) << d << (farFirst ? " far first" : " near first");
      EXPECT_NEAR(ny, 60, 1e-13) << d << (farFirst ? " far first" : " near first");
    }
  }
}

// An image beyond the range of a Double is an overflow, never the point left where it was.
TEST_F(PointTransforms, MirrorBeyondADoubleRaisesOverflow) {
  double nx = 0, ny = 0;
  try {
    // The line is x = -1e308, so the image would lie at 2 * -1e308 - 1e308 = -3e308, past the
    // largest double of about 1.8e308.
    modDynamics::MirrorPoint(-1e308, 0, -1e308, 1, 1e308, 5, nx, ny);
    ADD_FAILURE() << "no overflow, image " << nx << ", " << ny;
  } catch (const platform::Error& e) {
    EXPECT_EQ(platform::ErrNo::Overflow, e.Number());
  }
}

}  // namespace
