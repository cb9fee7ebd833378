// Lines, rectangles, circles and arcs drawing themselves onto the canvas, and the frame all
// types share: offset and scale, highlight, suppressed grips, unknown types, the error trap.
#include "tests/canvas/forwardingList.h"
#include "tests/entitydraw/entityDrawFixture.h"

namespace entitydrawtest {
namespace {

using LinesDraw = EntityDrawTest;

// Offset, scale and highlight as handed to DrawMeDrawing.
struct FrameCase {
  double xo, yo, s;
  bool highlighted;
};

TEST_F(LinesDraw, LineReachesTheCanvasTransformedWithItsSnapsAndGrips) {
  // The plain frame, one with offset and enlargement, and one with a negative offset, a reduction
  // and the highlight.
  for (const FrameCase c : {FrameCase{0, 0, 1, false}, FrameCase{10, 20, 2, false}, FrameCase{-3, 0.5, 0.25, true}}) {
    SCOPED_TRACE(c.xo);
    auto e = Make(entLine);
    e->dblP1X = 1, e->dblP1Y = 2, e->dblP2X = 3, e->dblP2Y = 4;
    e->intColour = 3, e->intLineStyle = 2;
    // The offset is added in drawing units and then scaled with the point: in the second frame x =
    // 1 becomes (1 + 10) * 2 = 22. Scaling first would give 12.
    auto X = [&](double x) { return (x + c.xo) * c.s; };
    auto Y = [&](double y) { return (y + c.yo) * c.s; };
    Box want{};
    const auto direct = Direct([&](ctlDrawing& cv) {
      // The highlight replaces the colour 3 by pen 17 but leaves line style 2 as it is.
      cv.DrawLine(e->lngDrawnID, c.highlighted ? 17 : 3, 2, 0, X(1), Y(2), X(3), Y(4), want.l, want.r, want.b, want.t);
    });
    e->DrawMeDrawing(*canvas, c.xo, c.yo, c.s, false, c.highlighted);
    EXPECT_EQ(Main(), direct);
    ASSERT_FALSE(direct.empty());
    ExpectBox(ExtentsOf(*e), want);
    const std::string g = e->Key();
    // Both ends and the midpoint, all in canvas coordinates. The midpoint of (1, 2) and (3, 4) is
    // (2, 3), transformed like the ends.
    EXPECT_EQ(Snaps(e->lngDrawnID), (std::vector<SnapRec>{{g, 1, X(1), Y(2), 1, "End"},
                                                          {g, 2, X(3), Y(4), 1, "End"},
                                                          {g, 3, X(2), Y(3), 5, "Mid"}}));
    EXPECT_EQ(Grips(), (std::vector<GripRec>{{1, X(1), Y(2), 7, 5}, {2, X(3), Y(4), 7, 5}, {3, X(2), Y(3), 6, 1}}));
    EXPECT_EQ(e->dblP1X, 1);  // the stored points stay as they were
    EXPECT_EQ(e->dblP2Y, 4);
    // Main() and Grips() take no id, so what this frame left behind would be counted in the next
    // one.
    canvas->InitialiseDisplay();
  }
  EXPECT_TRUE(messages().empty());
}

// The fifth argument holds back the grips alone: the records and the three snaps of the line must
// still arrive.
TEST_F(LinesDraw, SuppressedGripsKeepTheSnaps) {
  auto e = Make(entLine);
  e->dblP2X = 5;
  e->DrawMeDrawing(*canvas, 0, 0, 1, true);
  EXPECT_EQ(Snaps(e->lngDrawnID).size(), 3u);
  EXPECT_TRUE(Grips().empty());
  EXPECT_FALSE(Main().empty());
}

TEST_F(LinesDraw, TypesWithoutABranchDrawAndRegisterNothing) {
  for (int32_t type : {0, 3006, 3007, 3010, 3013}) {
    auto e = Make(type);
    e->dblP2X = 5, e->dblP2Y = 5;
    // Four different values, so that extents that are reset or swapped would show. A type without
    // a branch must leave them as they are.
    e->dblLeftExtent = 1, e->dblRightExtent = 2, e->dblBottomExtent = 3, e->dblTopExtent = 4;
    e->DrawMeDrawing(*canvas, 0, 0, 1);
    EXPECT_TRUE(Main().empty());
    EXPECT_TRUE(Snaps(e->lngDrawnID).empty());
    EXPECT_TRUE(Grips().empty());
    ExpectBox(ExtentsOf(*e), {1, 2, 3, 4});
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(LinesDraw, AnOverflowEndsTheBranchInOneMessage) {
  auto e = Make(entLine);
  // 1e308 times the scale of 10 is beyond the range of a double, while the first point transforms
  // without trouble to 10.
  e->dblP1X = 1, e->dblP2X = 1e308;
  e->dblLeftExtent = 7;
  e->DrawMeDrawing(*canvas, 0, 0, 10);
  EXPECT_EQ(messages(), std::vector<std::string>{"clsDrgEntity:DrawMeDrawing: Overflow"});
  // The error comes before anything reaches the canvas: no record, no snap, and the left extent of
  // 7 set above is kept. The caller sees no exception, just the one message.
  EXPECT_TRUE(Main().empty());
  EXPECT_TRUE(Snaps(e->lngDrawnID).empty());
  EXPECT_EQ(e->dblLeftExtent, 7);
}

TEST_F(LinesDraw, RectangleFromItsUpperRightCorner) {
  auto e = Make(entRectangle);
  // The first point is the upper right corner and the second the lower left, so code that took the
  // first for the smaller one would swap the extents.
  e->dblP1X = 10, e->dblP1Y = 8, e->dblP2X = 2, e->dblP2Y = 4;
  e->intLineStyle = 1;
  // The sides run from the first point across to the other x, down to the second point, and back.
  // The modulo closes the outline from the fourth corner to the first.
  const auto direct = Direct([&](ctlDrawing& cv) {
    const double x[] = {10, 2, 2, 10}, y[] = {8, 8, 4, 4};
    for (int i = 0; i < 4; ++i)
      cv.DrawLineNoExtents(e->lngDrawnID, 7, 1, 0, x[i], y[i], x[(i + 1) % 4], y[(i + 1) % 4]);
  });
  e->DrawMeDrawing(*canvas, 0, 0, 1);
  EXPECT_EQ(Main(), direct);
  // The member that draws the sides hands back no extents, so the box is written out: left 2,
  // right 10, bottom 4, top 8.
  ExpectBox(ExtentsOf(*e), {2, 10, 4, 8});
  const std::string g = e->Key();
  // Corners come first in drawing order, then the midpoints of the right, left, top and bottom
  // sides. The centre (6, 6) gets a grip but no snap.
  EXPECT_EQ(Snaps(e->lngDrawnID),
            (std::vector<SnapRec>{{g, 1, 10, 8, 1, "End"}, {g, 2, 2, 8, 1, "End"}, {g, 3, 2, 4, 1, "End"},
                                  {g, 4, 10, 4, 1, "End"}, {g, 5, 10, 6, 5, "Mid"}, {g, 6, 2, 6, 5, "Mid"},
                                  {g, 7, 6, 8, 5, "Mid"}, {g, 8, 6, 4, 5, "Mid"}}));
  EXPECT_EQ(Grips(), (std::vector<GripRec>{{1, 10, 8, 7, 5}, {2, 2, 8, 7, 5}, {3, 2, 4, 7, 5}, {4, 10, 4, 7, 5},
                                           {5, 6, 6, 6, 1}}));
}

TEST_F(LinesDraw, CircleIsAFullArcThroughItsPoint) {
  auto e = Make(entCircle);
  e->dblP1X = 1, e->dblP1Y = 1, e->dblP2X = 4, e->dblP2Y = 5;  // radius 5
  Box want{};
  const auto direct = Direct([&](ctlDrawing& cv) {
    // Start and end are the same point, which the canvas draws as a full turn. The offset of 1
    // moves the centre to (2, 2) and the point to (5, 6).
    cv.DrawArc(e->lngDrawnID, 7, 0, 0, 2, 2, 5, 6, 5, 6, want.l, want.r, want.b, want.t);
  });
  e->DrawMeDrawing(*canvas, 1, 1, 1);
  EXPECT_EQ(Main(), direct);
  ExpectBox(ExtentsOf(*e), want);
  EXPECT_NEAR(want.r - want.l, 10, 0.01);
  const std::string g = e->Key();
  // The centre snap is filed under "E0" instead of the entity's key, yet takes number 1, so the
  // entity's own snaps begin at 2. The quadrants follow as east, north, west, south.
  EXPECT_EQ(Snaps(e->lngDrawnID),
            (std::vector<SnapRec>{{"E0", 1, 2, 2, 2, "Cen"}, {g, 2, 7, 2, 4, "Quad"}, {g, 3, 2, 7, 4, "Quad"},
                                  {g, 4, -3, 2, 4, "Quad"}, {g, 5, 2, -3, 4, "Quad"}}));
  EXPECT_EQ(Grips(), (std::vector<GripRec>{{1, 2, 2, 6, 1}, {2, 5, 6, 7, 5}}));
}

// The end stands before the start in each row. Quadrants are given by snap number: 4 east, 5
// north, 6 west, 7 south.
struct ArcCase {
  const char* name;
  double p3x, p3y;             // the end as given (centre at the origin, start as below)
  double p2x, p2y;
  double endX, endY;           // the end as stored after drawing
  std::vector<int> quadrants;  // quadrant snaps registered
};

TEST_F(LinesDraw, ArcMovesItsEndOntoTheCircleAndSnapsTheQuadrantsItSweeps) {
  // Puts (h, h) on the circle of radius 2 at 45 degrees, since the square root of 2 squared twice
  // over sums to 4.
  const double h = std::sqrt(0.5) * 2;
  // Sweeps run counterclockwise: from 45 to 135 degrees only north is passed, from 135 to 45 west,
  // south and east. A quadrant exactly on an end is left out, as in the row from (2, 0) to (0, 2).
  // An end on the centre has no direction and is stored at angle 0, here (2, 0). Where start and
  // end coincide the arc counts as a full circle with all four quadrants, and so does a radius of
  // zero.
  const std::vector<ArcCase> cases{
      {"north-east to north-west", -h, h, h, h, -h, h, {5}},
      {"north-west to north-east", h, h, -h, h, h, h, {4, 6, 7}},
      {"end off the circle", 0, 10, 2, 0, 0, 2, {}},
      {"end on the centre", 0, 0, 0, 2, 2, 0, {6, 7}},
      {"end on the start: full circle", 4, 0, 2, 0, 2, 0, {4, 5, 6, 7}},
      {"end within half the tolerance of the start", 2, 0.000004, 2, 0, 2, 0.000004, {4, 5, 6, 7}},
      {"zero radius", 3, 3, 0, 0, 0, 0, {4, 5, 6, 7}},
  };
  for (const ArcCase& c : cases) {
    SCOPED_TRACE(c.name);
    canvas->InitialiseDisplay();
    auto e = Make(entArc);
    e->dblP2X = c.p2x, e->dblP2Y = c.p2y, e->dblP3X = c.p3x, e->dblP3Y = c.p3y;
    e->DrawMeDrawing(*canvas, 0, 0, 1);
    EXPECT_NEAR(e->dblP3X, c.endX, 1e-6);
    EXPECT_NEAR(e->dblP3Y, c.endY, 1e-6);
    const double r = std::hypot(c.p2x, c.p2y);
    // Indexed by snap number less 4, so 4 to 7 pick east, north, west and south.
    const double qx[] = {r, 0, -r, 0}, qy[] = {0, r, 0, -r};
    const std::string g = e->Key();
    // The end is read back after drawing, so that the exact comparison of the snaps does not fail
    // on rounding in the moved point; its position was checked above with a tolerance.
    std::vector<SnapRec> want{{"E0", 1, 0, 0, 2, "Cen"}, {g, 2, c.p2x, c.p2y, 1, "End"}, {g, 3, e->dblP3X, e->dblP3Y, 1, "End"}};
    for (int q : c.quadrants) want.push_back({g, q, qx[q - 4], qy[q - 4], 4, "Quad"});
    EXPECT_EQ(Snaps(e->lngDrawnID), want);
    EXPECT_EQ(Grips(), (std::vector<GripRec>{{1, 0, 0, 6, 1}, {2, c.p2x, c.p2y, 7, 5}, {3, e->dblP3X, e->dblP3Y, 7, 5}}));
    // Drawn again, the moved end stays where it is.
    const double x3 = e->dblP3X, y3 = e->dblP3Y;
    // A move that shifted the point a little each time would make the stored entity drift with
    // every redraw.
    e->DrawMeDrawing(*canvas, 0, 0, 1);
    EXPECT_NEAR(e->dblP3X, x3, 1e-12);
    EXPECT_NEAR(e->dblP3Y, y3, 1e-12);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(LinesDraw, ArcRecordsAreTheCanvasArcOfTheMovedEnd) {
  auto e = Make(entArc);
  // The radius is 10, from (5, 0) to (15, 0), so the end at (5, 30) is pulled straight down.
  e->dblP1X = 5, e->dblP2X = 15, e->dblP3X = 5, e->dblP3Y = 30;  // end moves to (5, 10)
  e->intColour = 4, e->intLineStyle = 3;
  Box want{};
  const auto direct = Direct([&](ctlDrawing& cv) {
    cv.DrawArc(e->lngDrawnID, 17, 3, 0, 5, 0, 15, 0, 5, 10, want.l, want.r, want.b, want.t);
  });
  e->DrawMeDrawing(*canvas, 0, 0, 1, false, true);
  EXPECT_EQ(Main(), direct);
  ExpectBox(ExtentsOf(*e), want);
}

// Arcs and circles give the same records whether their chords go to the list in one call or
// line by line: every line style, radii from where chords vanish to where one record cannot
// hold them, sweeps from a sliver to the whole turn, one after another in one list.
TEST_F(LinesDraw, ArcsRecordTheSameWhetherChordsGoInOneCallOrLineByLine) {
  // Angles are in degrees, with the end ignored as a separate point for circles, whose rows have
  // both at 0.
  struct Case {
    std::int32_t type;
    std::int16_t style;
    double r, startDeg, endDeg;
  };
  const Case cases[] = {
      {entCircle, 0, 5, 0, 0},       {entCircle, 1, 40, 0, 0},     {entCircle, 2, 0.001, 0, 0},
      {entCircle, 4, 3000, 0, 0},    {entArc, 0, 12, 10, 100},     {entArc, 3, 7.5, 350, 20},
      {entArc, 4, 2500, -30, 200},   {entArc, 2, 60, 0, 0.01},     {entArc, 1, 0.0001, 0, 180},
  };
  const double deg = std::acos(-1.0) / 180;
  auto drawAll = [&](bool lineByLine) {
    canvas->InitialiseDisplay();
    // Holds on to the canvas's own list before it is replaced, because the wrapper is built around
    // it.
    canvas::DisplayListRef real = Access::Lists(*canvas).objMainList;
    if (lineByLine) Access::Lists(*canvas).objMainList = canvas::DisplayListRef(new canvastest::LineByLineList(real.get()));
    // A snapshot of the whole list after each case, so every entry also contains the records of
    // the cases before it.
    std::vector<std::pair<std::vector<canvastest::ListLine>, std::int32_t>> out;
    for (const Case& c : cases) {
      auto e = Make(c.type);
      // A different id for each case, counting up from 70, so that the records tell which arc they
      // belong to; the colour changes along with it.
      e->lngDrawnID = 70 + static_cast<std::int32_t>(out.size());
      e->dblP1X = 3, e->dblP1Y = -4;
      // Start and end are computed on the circle round (3, -4), so the entity has no more than
      // rounding to correct.
      e->dblP2X = 3 + c.r * std::cos(c.startDeg * deg), e->dblP2Y = -4 + c.r * std::sin(c.startDeg * deg);
      e->dblP3X = 3 + c.r * std::cos(c.endDeg * deg), e->dblP3Y = -4 + c.r * std::sin(c.endDeg * deg);
      e->intColour = static_cast<std::int16_t>(1 + out.size() % 15), e->intLineStyle = c.style;
      e->DrawMeDrawing(*canvas, 0, 0, 1);
      std::int32_t size = 0;
      EXPECT_EQ(mainList()->Size(&size), com::S_OK);
      out.emplace_back(canvastest::ListLines(mainList()), size);
    }
    return out;
  };
  const auto bulk = drawAll(false), single = drawAll(true);
  ASSERT_EQ(bulk.size(), single.size());
  for (std::size_t i = 0; i < bulk.size(); ++i) {
    SCOPED_TRACE(i);
    // The list has to grow with each case, the first one starting from nothing. An arc that left
    // no record in either run would otherwise pass as equal.
    EXPECT_GT(bulk[i].first.size(), i == 0 ? 0u : bulk[i - 1].first.size());
    EXPECT_EQ(bulk[i].second, single[i].second);
    // Stops at the first difference: later snapshots include this arc's records and would only
    // repeat the failure.
    ASSERT_NO_FATAL_FAILURE(canvastest::ExpectSameLines(bulk[i].first, single[i].first));
  }
  EXPECT_TRUE(messages().empty());
}

}  // namespace
}  // namespace entitydrawtest
