// Point transforms: the stretch box with its edges, scaling about a centre by the current
// factor, turning by a given cosine and sine, reflecting in a line.
#include <gtest/gtest.h>

#include "engine/engineState.h"
#include "previews/pointTransforms.h"

namespace {

using modDrawing::engine;

struct TransformPt {
  double x, y;
};

void ExpectPoint(double x, double y, TransformPt want, const char* name) {
  EXPECT_NEAR(x, want.x, 1e-12) << name;
  EXPECT_NEAR(y, want.y, 1e-12) << name;
}

class PointTransforms : public ::testing::Test {
 protected:
  void TearDown() override { modDrawing::ResetEngineState(); }
};

TEST_F(PointTransforms, StretchShiftsPointsInsideTheBoxEdgesIncluded) {
  struct Case {
    const char* name;
    double minX, maxX, minY, maxY;
    TransformPt p;
    TransformPt want;
  };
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
  const Case cases[] = {
      {"factor 1 keeps the point", 1, {7, 5}},
      {"factor 0 gives the centre", 0, {1, 2}},
      {"factor 2 doubles the offset", 2, {13, 8}},
      {"negative factor goes through the centre", -1, {-5, -1}},
  };
  for (const Case& c : cases) {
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

}  // namespace
