// Lines, arcs and ellipses recorded into the canvas's lists: the records the engine
// exports, dash patterns per style, chord counts, extents, and the rubber-band forms.
#include <cmath>

#include "canvas/canvasCurves.h"
#include "kernel/modMisc.h"
#include "tests/canvas/canvasTesting.h"
#include "tests/canvas/listRecords.h"

using namespace canvastest;

namespace {

// Serves as the sweep unit in the chord cases below, where 2 * kPi stands for a full circle.
constexpr double kPi = 3.141592653589793;

// The canvas owns the dynamic list that MakeDynamic installs, so the raw pointer it returns holds
// only until that list is replaced. The starting extents 1, 2, 3, 4 are all different, so a test
// can tell an untouched extent from a written one and notice two that were swapped.
class CanvasLines : public CanvasTest {
 protected:
  std::vector<ListSegment> Main() { return ListSegments(mainList()); }
  IDisplayList* MakeDynamic() {
    Access::Lists(*canvas).objDynamicList = canvas::CreateDisplayList();
    return Access::Lists(*canvas).objDynamicList.get();
  }
  double l = 1, r = 2, b = 3, t = 4;  // the caller's extents
};

}  // namespace

// The record starts with pen and layer, which are the second and fourth arguments; the third is
// the line style, 0 for solid. The first argument, 5 here, does not appear in the record at all.
TEST_F(CanvasLines, SolidLineIsOneRecordWithPenLayerAndExtents) {
  canvas->DrawLine(5, 3, 0, 2, 10, 20, 30, 5, l, r, b, t);
  EXPECT_EQ(Main(), (std::vector<ListSegment>{{3, 2, L(10), L(20), L(30), L(5)}}));
  // The caller's extents are overwritten, not widened: l was 1, below the line's 10, and still
  // becomes 10. They are also sorted, since this line falls from y 20 to y 5 and yet gives b = 5
  // and t = 20.
  EXPECT_EQ((std::array{l, r, b, t}), (std::array{10.0, 30.0, 5.0, 20.0}));
  EXPECT_EQ((std::array{view().dblExtentMinX, view().dblExtentMaxX, view().dblExtentMinY, view().dblExtentMaxY}),
            (std::array{10.0, 30.0, 5.0, 20.0}));
  // A second line widens the drawing extents; the NoExtents form leaves them alone.
  canvas->DrawLine(6, 3, 0, 2, 0, 0, 1, 1, l, r, b, t);
  EXPECT_EQ(view().dblExtentMinX, 0);
  canvas->DrawLineNoExtents(7, 4, 0, 1, -50, -50, 100, 100);
  // Had the -50 of this line counted, the minimum would have dropped below 0.
  EXPECT_EQ(view().dblExtentMinX, 0);
  EXPECT_EQ(Main().back(), (ListSegment{4, 1, L(-50), L(-50), L(100), L(100)}));
  EXPECT_TRUE(messages().empty());
}

// The expected pieces come from the same kernel function the canvas is meant to use, so this
// checks the canvas's conversion and rounding and not the pattern itself. The kernel is given list
// units throughout, with a pattern length of L(10 * scale), so dashes grow with the drawing scale.
TEST_F(CanvasLines, DashesFollowTheStyleInListUnits) {
  for (double scale : {1.0, 2.0}) {
    canvas->DrgScale(scale);
    for (std::int16_t style = 1; style <= 4; ++style) {
      canvas->InitialiseDisplay();
      canvas->DrawLineNoExtents(1, 7, style, 0, 0, 0, 95, 12);
      std::vector<ListSegment> expected;
      for (const clsSegment& s :
           modMisc::LineStyleSegments(style, L(10 * scale), L(0), L(0), L(95), L(12)))
        expected.push_back({7, 0, std::int32_t(std::nearbyint(s.dblXS)), std::int32_t(std::nearbyint(s.dblYS)),
                            std::int32_t(std::nearbyint(s.dblXE)), std::int32_t(std::nearbyint(s.dblYE))});
      // Guards the comparison below: a line left in one or two pieces would show no real dash
      // pattern.
      EXPECT_GT(expected.size(), 2u) << style;
      EXPECT_EQ(Main(), expected) << "style " << style << " scale " << scale;
    }
  }
  // A dashed line's extents are those of its end points.
  canvas->DrawLine(1, 7, 2, 0, 0, 12, 95, 0, l, r, b, t);
  EXPECT_EQ((std::array{l, r, b, t}), (std::array{0.0, 95.0, 0.0, 12.0}));
}

// Styles 0 to 4 are drawn in these tests and 5 is the first past them. The error does not reach
// the caller as an exception; it becomes a message, and the extents keep their 1, 2, 3, 4.
// DrawEllipse differs here, as its own bad style case shows.
TEST_F(CanvasLines, StyleOutOfRangeRecordsNoGeometryAndKeepsTheExtents) {
  canvas->DrawLine(1, 7, 5, 0, 0, 0, 10, 10, l, r, b, t);
  EXPECT_EQ(messages(), std::vector<std::string>{"ctlDrawing:DrawLine: Subscript out of range"});
  EXPECT_TRUE(Main().empty());
  EXPECT_EQ((std::array{l, r, b, t}), (std::array{1.0, 2.0, 3.0, 4.0}));
}

// Two ways of having no list: a bare control that was never given one, and the fixture's canvas,
// which has a main list but no dynamic ones until a test installs them. Both must return quietly
// and leave the extents alone.
TEST_F(CanvasLines, WithoutListsNothingIsRecordedOrReported) {
  ctlDrawing bare;
  bare.DrawLine(1, 7, 0, 0, 0, 0, 10, 10, l, r, b, t);
  bare.DrawArc(1, 7, 0, 0, 0, 0, 10, 0, 0, 10, l, r, b, t);
  bare.DrawEllipse(1, 7, 0, 0, 0, 0, 10, 0, 10, 0, 10, 0, 0, 5, l, r, b, t);
  canvas->DrawDynamicLine(0, 0, 10, 10);
  canvas->DrawCursorDynamicArc(0, 0, 10, 0, 0, 10);
  canvas->DrawDynamicEllipse(0, 0, 10, 0, 10, 0, 10, 0, 0, 5);
  EXPECT_EQ((std::array{l, r, b, t}), (std::array{1.0, 2.0, 3.0, 4.0}));
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasLines, RubberBandFormsRecordOneSolidPieceOnlyIntoTheirList) {
  IDisplayList* dynamic = MakeDynamic();
  canvas->DrawDynamicLine(0, 0, 100, 0);
  // No pen of its own: the list's first colour, 7.
  EXPECT_EQ(ListSegments(dynamic), (std::vector<ListSegment>{{7, 0, L(0), L(0), L(100), L(0)}}));
  canvas->DrawDynamicArc(0, 0, 10, 0, 10, 0);
  // The end lies in the start's direction, so the arc is a full circle of radius 10 with 161
  // chords. The list is not emptied between calls, hence the 1 for the line drawn before.
  EXPECT_EQ(ListSegments(dynamic).size(), 1u + 161u);
  EXPECT_TRUE(Main().empty());
  EXPECT_EQ(view().dblExtentMaxX, 0);
}

// A rubber line with an end past the reach has no list value for that end: it is left out of
// the dynamic and the cursor-dynamic list alike, never recorded toward list 0.
TEST_F(CanvasLines, RubberLinesWithAnEndPastTheReachAreLeftOut) {
  // Multiplied by the list scale this gives 1.5 * 2^31, about 3.2e9, which no 32-bit list value
  // can hold whatever the scale is.
  const double far = 1.5 * 2147483648.0 / view().dblListScale;
  ASSERT_FALSE(canvas->Drawable(far, 0));
  // The ends go past the reach in x and in y, on both sides, one at a time and together. The last
  // line crosses the reachable area with both ends outside it and is still left out whole, not
  // clipped.
  const double ends[][4] = {{10, 20, far, 20},   {10, 20, 10, far},  {-far, 20, 10, 20},
                            {10, 20, 10, -far},  {far, far, far, 0}, {-far, 5, far, 5}};
  // Both lists must exist before the loop; without them nothing would be recorded anyway and the
  // checks for emptiness would prove nothing.
  IDisplayList* dynamic = MakeDynamic();
  Access::Lists(*canvas).objCursorDynamicList = canvas::CreateDisplayList();
  IDisplayList* cursor = Access::Lists(*canvas).objCursorDynamicList.get();
  for (const auto& e : ends) {
    SCOPED_TRACE(std::to_string(e[0]) + "," + std::to_string(e[1]) + " to " + std::to_string(e[2]) + "," +
                 std::to_string(e[3]));
    canvas->DrawDynamicLine(e[0], e[1], e[2], e[3]);
    canvas->DrawCursorDynamicLine(e[0], e[1], e[2], e[3]);
    EXPECT_TRUE(ListSegments(dynamic).empty());
    EXPECT_TRUE(ListSegments(cursor).empty());
  }
  // In reach, recorded.
  canvas->DrawDynamicLine(10, 20, 30, 40);
  canvas->DrawCursorDynamicLine(10, 20, 30, 40);
  EXPECT_EQ(ListSegments(dynamic), (std::vector<ListSegment>{{7, 0, L(10), L(20), L(30), L(40)}}));
  EXPECT_EQ(ListSegments(cursor), (std::vector<ListSegment>{{7, 0, L(10), L(20), L(30), L(40)}}));
  EXPECT_TRUE(messages().empty());
}

TEST(ChordRule, CountsAreHeldByTheSweep) {
  struct Case {
    double viewRes, scale, length, sweep;
    std::int32_t n;
  };
  const Case cases[] = {
      {256, 1, 2 * kPi * 10, 2 * kPi, 161},  {256, 1, 2 * kPi * 1, 2 * kPi, 36},
      {256, 1, 2 * kPi * 1000, 2 * kPi, 360}, {256, 1, 1000, kPi / 2, 180},
      {256, 1, 0.1, kPi / 2, 18},             {256, 1, 1000, 1.4999, 90},
      {256, 1, 1000, 2.5, 180},               {256, 1, 1000, 3.5, 270},
      {512, 1, 2 * kPi * 10, 2 * kPi, 322},   {256, 10, 2 * kPi * 10, 2 * kPi, 36},
      {128, 0.5, 2 * kPi * 10, 2 * kPi, 161}, {256, 1, 0, 0.5, 9},
  };
  for (const Case& c : cases) {
    std::int32_t n = 0;
    const double d = canvas::ChordIncrement(c.viewRes, c.scale, c.length, c.sweep, n);
    EXPECT_EQ(n, c.n) << c.viewRes << " " << c.scale << " " << c.length << " " << c.sweep;
    // The step is the sweep divided by the rounded count, so n steps end exactly on the end angle.
    EXPECT_DOUBLE_EQ(d, c.sweep / c.n);
  }
}

TEST_F(CanvasLines, ArcChordsAtSeveralResolutionsAndScales) {
  struct Case {
    double viewRes, scale;
    size_t chords;
  };
  // A radius of 10 at resolution 64 gives 62.83 * 0.64 = 40.2, so 40 chords. At scale 10 the rule
  // would give 16, and the full circle's minimum of 36 applies instead.
  for (const Case& c : {Case{256, 1, 161}, Case{512, 1, 322}, Case{64, 1, 40}, Case{256, 10, 36}}) {
    canvas->ViewRes(c.viewRes);
    canvas->DrgScale(c.scale);
    canvas->InitialiseDisplay();
    canvas->DrawArc(1, 7, 0, 0, 0, 0, 10, 0, 10, 0, l, r, b, t);  // end in the start's direction: full circle
    const auto segs = Main();
    EXPECT_EQ(segs.size(), c.chords) << c.viewRes << "/" << c.scale;
    ASSERT_FALSE(segs.empty());
    // First start and last end share the same list value, so the circle closes without a gap.
    EXPECT_EQ(segs.front().x1, L(10));
    EXPECT_EQ(segs.back().x2, L(10));
  }
  EXPECT_EQ((std::array{l, r, b, t}), (std::array{-10.0, 10.0, -10.0, 10.0}));
}

TEST_F(CanvasLines, ArcExtentsAndDashedPieces) {
  canvas->DrawArc(1, 7, 0, 0, 0, 0, 10, 0, 0, 10, l, r, b, t);  // a quarter
  EXPECT_NEAR(l, 0, 1e-12);
  EXPECT_NEAR(r, 10, 1e-12);
  EXPECT_NEAR(b, 0, 1e-12);
  EXPECT_NEAR(t, 10, 1e-12);
  const size_t quarter = Main().size();
  EXPECT_GE(quarter, 18u);
  EXPECT_LE(quarter, 180u);

  // Dashed: the pieces are drawn from the kernel's angle ranges, each with at least 9 chords,
  // and the extents stay those of the whole arc.
  canvas->InitialiseDisplay();
  // Arcs run counterclockwise, so from (100, 0) to (0, -100) this is three quarters of a circle.
  // It passes the left, top and bottom extremes, which is why l, b and t are checked at the full
  // radius.
  canvas->DrawArc(1, 7, 3, 0, 0, 0, 100, 0, 0, -100, l, r, b, t);
  const auto pieces = modMisc::ArcStyleSegments(3, 10, 0, 0, 0, 3 * kPi / 2, 100, 100 * 3 * kPi / 2);
  size_t minimum = 0;
  for (const auto& p : pieces) {
    std::int32_t n = 0;
    // In these pieces dblXS and dblXE hold start and end angles, not coordinates. Each piece gets
    // its chord count from its own sweep and length, not from a share of the whole arc's count.
    canvas::ChordIncrement(256, 1, 100 * canvas::CcwSweep(p.dblXS, p.dblXE), canvas::CcwSweep(p.dblXS, p.dblXE), n);
    EXPECT_GE(n, 9);
    minimum += size_t(n);
  }
  // Despite its name, minimum is the exact total expected over all pieces.
  EXPECT_EQ(Main().size(), minimum);
  EXPECT_NEAR(l, -100, 1e-9);
  EXPECT_NEAR(b, -100, 1e-9);
  EXPECT_NEAR(t, 100, 1e-9);

  // Radius 0: chords of no length (point records) and the centre as extents.
  canvas->InitialiseDisplay();
  // Start and centre coincide, which makes the radius 0. The end point 9, 9 only gives a direction
  // and must not enter the extents.
  canvas->DrawArc(1, 7, 0, 0, 5, 5, 5, 5, 9, 9, l, r, b, t);
  EXPECT_TRUE(Main().empty());
  EXPECT_EQ((std::array{l, r, b, t}), (std::array{5.0, 5.0, 5.0, 5.0}));
  EXPECT_TRUE(messages().empty());
}

// After the centre come the start, end, major and minor points, each as x and y. Equal start and
// end points mean the whole curve, as they do for arcs.
TEST_F(CanvasLines, EllipseChordsExtentsAndDegenerateMinor) {
  // Centre 0,0, major (20, 0), minor (0, 10): the whole curve.
  canvas->DrawEllipse(1, 7, 0, 0, 0, 0, 20, 0, 20, 0, 20, 0, 0, 10, l, r, b, t);
  const auto whole = Main();
  EXPECT_FALSE(whole.empty());
  EXPECT_NEAR(l, -20, 1e-9);
  EXPECT_NEAR(r, 20, 1e-9);
  EXPECT_NEAR(b, -10, 0.01);
  EXPECT_NEAR(t, 10, 0.01);
  EXPECT_EQ(view().dblExtentMaxX, r);

  // The axes given the other way round draw the same curve.
  canvas->InitialiseDisplay();
  canvas->DrawEllipseNoExtents(1, 7, 0, 0, 0, 0, 20, 0, 20, 0, 0, 10, 20, 0);
  const auto swapped = Main();
  // Stops the test on a different count, because the loop below indexes both vectors by the same
  // i.
  ASSERT_EQ(swapped.size(), whole.size());
  for (size_t i = 0; i < whole.size(); ++i) {
    // Comparing chord by chord also demands the same starting point and direction, within 2 list
    // units of rounding.
    EXPECT_NEAR(swapped[i].x1, whole[i].x1, 2);
    EXPECT_NEAR(swapped[i].y1, whole[i].y1, 2);
  }

  // A minor point on the major axis: nothing at all, no message, extents kept.
  canvas->InitialiseDisplay();
  // Separate values are needed because l, r, b and t already hold the first ellipse's extents.
  double keep[4] = {1, 2, 3, 4};
  canvas->DrawEllipse(1, 7, 0, 0, 0, 0, 20, 0, 20, 0, 20, 0, 5, 0, keep[0], keep[1], keep[2], keep[3]);
  EXPECT_TRUE(Main().empty());
  EXPECT_EQ((std::array{keep[0], keep[1], keep[2], keep[3]}), (std::array{1.0, 2.0, 3.0, 4.0}));

  // A bad style: the extents become the start point, nothing recorded.
  canvas->DrawEllipse(1, 7, -1, 0, 0, 0, 20, 0, 20, 0, 20, 0, 0, 10, l, r, b, t);
  // In the order l, r, b, t this is the single point (20, 0).
  EXPECT_EQ((std::array{l, r, b, t}), (std::array{20.0, 20.0, 0.0, 0.0}));
  EXPECT_EQ(messages(), std::vector<std::string>{"ctlDrawing:DrawEllipse: Subscript out of range"});
  EXPECT_TRUE(Main().empty());
}

// Both calls draw the same circle of radius 1000, once as an arc and once as an ellipse with equal
// axes. The arc's pattern is stretched by the scale of 50 and the ellipse's is not, so the ellipse
// has about 50 times as many pieces.
TEST_F(CanvasLines, EllipseDashesRepeatByTheStyleLengthNotTheScale) {
  auto pieces = [&](bool ellipse) {
    canvas->InitialiseDisplay();
    if (ellipse)
      canvas->DrawEllipseNoExtents(1, 7, 1, 0, 0, 0, 1000, 0, 1000, 0, 1000, 0, 0, 1000);
    else
      canvas->DrawArcNoExtents(1, 7, 1, 0, 0, 0, 1000, 0, 1000, 0);
    return ListLines(mainList()).size();
  };
  // Set once for both drawings; the scale has to survive the InitialiseDisplay call inside the
  // lambda.
  canvas->DrgScale(50);
  const size_t arc = pieces(false), ellipse = pieces(true);
  EXPECT_GT(arc, 1u);
  EXPECT_NEAR(double(ellipse) / double(arc), 50, 10);
}
