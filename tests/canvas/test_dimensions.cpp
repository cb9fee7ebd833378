// The canvas's dimension members: what the builder leaves in the lists, the extents folded
// from the construction points, the variants' lists, and the arrow-point queries.
#include <array>
#include <cmath>
#include <map>

#include "dims/modDims.h"
#include "tests/canvas/canvasTesting.h"
#include "tests/canvas/listRecords.h"
#include "tests/support/RecordingTarget.h"

using namespace canvastest;

namespace {

using Ext = std::array<double, 4>;

class CanvasDims : public CanvasTest {
 protected:
  // P1 (0, 0), P2 (100, 0), D (50, 20), aligned; offset 2, extension 3, arrows of 4.
  // Construction points 1 to 10 span x 0..100 and y 2..23.
  Ext Linear(ctlDrawing& c, Ext e, bool text) {
    c.DrawLinearDimension(5, 2, 0, 0, 100, 0, 50, 20, -1, true, true, 2, 3, 4, 1, 2.5, 6, 3, "Arial", 0, 0, "", "",
                          "", true, true, text, e[0], e[1], e[2], e[3]);
    return e;
  }
  Ext Extents() { return {view().dblExtentMinX, view().dblExtentMaxX, view().dblExtentMinY, view().dblExtentMaxY}; }
};

}  // namespace

TEST_F(CanvasDims, WithoutAMainListNothingHappens) {
  ctlDrawing bare;
  EXPECT_EQ(Linear(bare, {1, 2, 3, 4}, true), (Ext{1, 2, 3, 4}));
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasDims, LinearExtentsFoldTheConstructionPoints) {
  struct Case {
    Ext in, out;
  };
  const Case cases[] = {
      {{0, 0, 0, 0}, {0, 100, 2, 23}},
      {{-5, 5, -3, 3}, {0, 100, 2, 23}},  // a sum of 0 starts from point 1 too
      {{-10, 20, 10, 30}, {-10, 100, 2, 30}},
  };
  for (const Case& c : cases) {
    const Ext e = Linear(*canvas, c.in, false);
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(e[i], c.out[i], 1e-9) << i;
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasDims, RecordsLandInTheMainListUnderTheDimensionsPensAndLayer) {
  const Ext e = Linear(*canvas, {0, 0, 0, 0}, true);
  std::map<std::int32_t, int> byColour;
  for (const ListSegment& s : ListSegments(mainList())) {
    EXPECT_EQ(s.layer, 2);
    ++byColour[s.colour];
  }
  EXPECT_GT(byColour[3], 3);  // dimension line, extension lines, arrowheads
  EXPECT_GT(byColour[6], 10);  // the caption "100" as outlines
  EXPECT_EQ(byColour.size(), 2u);
  // The caption stands above the line, so it lifts the top; the drawing extents take the box.
  EXPECT_GT(e[3], 23);
  EXPECT_EQ(Extents(), e);
}

TEST_F(CanvasDims, EmptyDrawingExtentsAreReplacedAxisByAxis) {
  canvas->SetExtents(7, -40, 7, 10);  // x empty, y not
  Linear(*canvas, {0, 0, 0, 0}, false);
  EXPECT_EQ(Extents(), (Ext{0, 100, -40, 23}));
}

TEST_F(CanvasDims, NoExtentsFormsGrowTheDrawingExtentsByTheTextOnly) {
  // Centre (0, 0), radius 10, D (30, 40): the circle's far point lies at (-6, -8).
  canvas->DrawDiameterDimensionNoExtents(5, 2, 0, 0, 10, 0, 30, 40, 3, 4, 1, 2.5, 6, 3, "Arial", 0, 0, "", "", "");
  const Ext e = Extents();
  EXPECT_GT(e[0], 20);
  EXPECT_GT(e[2], 30);
  EXPECT_LT(e[3] - e[2], 4);
  EXPECT_FALSE(ListSegments(mainList()).empty());
}

TEST_F(CanvasDims, RubberBandFormsDrawIntoTheirOwnListOnly) {
  canvas->DrawDynamicRadialDimension(0, 0, 10, 0, 0, 10, 20, 20, 2, 3, 4, 1, 2.5, "Arial", 0, 0, "", "", "");
  EXPECT_TRUE(messages().empty());
  Access::Lists(*canvas).objCursorDynamicList = canvas::CreateDisplayList();
  canvas->DrawCursorDynamicRadialDimension(0, 0, 10, 0, 0, 10, 20, 20, 2, 3, 4, 1, 2.5, "Arial", 0, 0, "", "", "");
  const auto segs = ListSegments(Access::Lists(*canvas).objCursorDynamicList.get());
  EXPECT_GT(segs.size(), 10u);
  for (const auto& s : segs) EXPECT_EQ(s.colour, 7);  // no pen set: the list's first colour
  EXPECT_TRUE(ListSegments(mainList()).empty());
  EXPECT_EQ(Extents(), (Ext{0, 0, 0, 0}));
}

TEST_F(CanvasDims, AngularExtentsTakeAllTwelvePoints) {
  // Arms along +x and toward (-10, -2), arc through (0, 20): the second extension line
  // reaches below the vertex.
  double l = 0, r = 0, b = 0, t = 0;
  canvas->DrawAngularDimension(5, 2, 0, 0, 10, 0, -10, -2, 0, 20, true, true, 2, 3, 4, 1, 2.5, 6, 3, "Arial", 0, 0,
                               "", "", "", l, r, b, t);
  testsupport::RecordingTarget rec;
  std::array<Point, 12> p{};
  double el = 0, er = 0, eb = 0, et = 0;
  modDims::DrawAngularDim(rec, DimDrawMode::Final, 5, 3, 2, 0, 0, 10, 0, -10, -2, 0, 20, true, true, p[0], p[1], p[2],
                          p[3], p[4], p[5], p[6], p[7], p[8], p[9], p[10], p[11], 2, 3, 0, 4, 1, 0, 6, "Arial", 2.5,
                          "", "", "", el, er, eb, et);
  double lowest = 1e9;
  for (const Point& q : p) lowest = std::min(lowest, q[1]);
  EXPECT_LT(lowest, -2);
  EXPECT_NEAR(b, lowest, 1e-9);
  EXPECT_NEAR(p[6][1], lowest, 1e-9);  // the second extension line's far end
}

TEST_F(CanvasDims, ArrowPointsFollowTheBuildersRules) {
  auto near = [](const Point& p, double x, double y) {
    EXPECT_NEAR(p[0], x, 1e-9);
    EXPECT_NEAR(p[1], y, 1e-9);
    EXPECT_EQ(p[2], 0);
  };
  Point a, b, c;
  canvas->GetLinearDimensionArrowPoints(0, 0, 10, 3, 5, 7, 0, a, b);
  near(a, 0, 7);
  near(b, 10, 7);
  canvas->GetLinearDimensionArrowPoints(0, 0, 10, 0, 5, 7, -1, a, b);
  near(a, 0, 7);
  near(b, 10, 7);

  const double h = 10 / std::sqrt(2.0);
  canvas->GetRadialDimensionArrowPoints(0, 0, 10, 0, 0, 10, 20, 20, a, b);
  near(a, h, h);
  near(b, 20, 20);
  canvas->GetRadialDimensionArrowPoints(0, 0, 10, 0, 0, 10, -20, -20, a, b);
  near(a, h, h);
  canvas->GetRadialDimensionArrowPoints(0, 0, 10, 0, 0, 10, -20, 5, a, b);
  near(a, -20 * 10 / std::sqrt(425.0), 5 * 10 / std::sqrt(425.0));

  canvas->GetDiameterDimensionArrowPoints(0, 0, 10, 0, 30, 40, a, b, c);
  near(a, 6, 8);
  near(b, -6, -8);
  near(c, 30, 40);

  canvas->GetAngularDimensionArrowPoints(0, 0, 10, 0, 0, 5, 3, 4, a, b);
  near(a, 5, 0);
  near(b, 0, 5);
  EXPECT_TRUE(messages().empty());
}
