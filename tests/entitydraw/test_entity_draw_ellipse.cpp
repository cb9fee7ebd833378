// Ellipses drawing themselves onto the canvas: the normal form written back, the snaps of the
// quadrant points they sweep, the grips.
#include "tests/entitydraw/entityDrawFixture.h"

namespace entitydrawtest {
namespace {

using EllipseDraw = EntityDrawTest;

struct EllipseCase {
  const char* name;
  Point p2, p3, p5;           // as given; centre (0, 0), axis point (10, 0)
  Point p2Out, p3Out, p5Out;  // as stored after drawing
  std::vector<int> quadrants;
};

TEST_F(EllipseDraw, NormalFormSnapsAndGrips) {
  const double d = 10 / std::sqrt(5.0);  // the curve x^2/100 + y^2/25 = 1 on the 45 degree rays
  const std::vector<EllipseCase> cases{
      {"full, minor point on the right", {7, 7, 0}, {7, 7, 0}, {0, -5, 0}, {0, -5, 0}, {0, -5, 0}, {0, 5, 0}, {4, 5, 6, 7}},
      {"minor point off the perpendicular", {7, 7, 0}, {7, 7, 0}, {3, 5, 0}, {0, -5, 0}, {0, -5, 0}, {0, 5, 0}, {4, 5, 6, 7}},
      {"arc from 45 to 135 degrees", {20, 20, 0}, {-20, 20, 0}, {0, 5, 0}, {d, d, 0}, {-d, d, 0}, {0, 5, 0}, {5}},
      {"quadrants on the ends only", {10, 0, 0}, {0, 5, 0}, {0, 5, 0}, {10, 0, 0}, {0, 5, 0}, {0, 5, 0}, {}},
  };
  const Point quads[4] = {{10, 0, 0}, {0, 5, 0}, {-10, 0, 0}, {0, -5, 0}};
  for (const EllipseCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto e = Make(entEllipse);
    e->dblP4X = 10;
    e->dblP2X = c.p2[0], e->dblP2Y = c.p2[1], e->dblP3X = c.p3[0], e->dblP3Y = c.p3[1];
    e->dblP5X = c.p5[0], e->dblP5Y = c.p5[1];
    e->intLineStyle = 2;
    e->DrawMeDrawing(*canvas, 0, 0, 1);
    const auto drawn = Main();
    const Box got = ExtentsOf(*e);
    for (const auto& [v, w] : {std::pair{e->dblP2X, c.p2Out[0]}, {e->dblP2Y, c.p2Out[1]}, {e->dblP3X, c.p3Out[0]},
                               {e->dblP3Y, c.p3Out[1]}, {e->dblP5X, c.p5Out[0]}, {e->dblP5Y, c.p5Out[1]}})
      EXPECT_NEAR(v, w, 1e-9);
    const std::string g = e->Key();
    std::vector<SnapRec> want{{"E0", 1, 0, 0, 2, "Cen"},
                              {g, 2, e->dblP2X, e->dblP2Y, 1, "End"},
                              {g, 3, e->dblP3X, e->dblP3Y, 1, "End"}};
    for (int q : c.quadrants) want.push_back({g, q, quads[q - 4][0], quads[q - 4][1], 4, "Quad"});
    auto snaps = Snaps(e->lngDrawnID);
    ASSERT_EQ(snaps.size(), want.size());
    for (size_t i = 0; i < want.size(); ++i) {  // the quadrant points come out of sines and cosines
      EXPECT_EQ(snaps[i].id, want[i].id);
      EXPECT_NEAR(snaps[i].x, want[i].x, 1e-9);
      EXPECT_NEAR(snaps[i].y, want[i].y, 1e-9);
    }
    EXPECT_EQ(Grips(), (std::vector<GripRec>{{1, 0, 0, 6, 1},
                                             {2, e->dblP2X, e->dblP2Y, 7, 5},
                                             {3, e->dblP3X, e->dblP3Y, 7, 5},
                                             {4, 10, 0, 7, 5},
                                             {5, e->dblP5X, e->dblP5Y, 7, 5}}));
    Box box{};
    const auto direct = Direct([&](ctlDrawing& cv) {
      cv.DrawEllipse(e->lngDrawnID, 7, 2, 0, 0, 0, e->dblP2X, e->dblP2Y, e->dblP3X, e->dblP3Y, 10, 0, e->dblP5X,
                     e->dblP5Y, box.l, box.r, box.b, box.t);
    });
    EXPECT_EQ(drawn, direct);
    ExpectBox(got, box);
    // In normal form already: drawn again, the points stay.
    const double x2 = e->dblP2X, y5 = e->dblP5Y;
    e->DrawMeDrawing(*canvas, 0, 0, 1);
    EXPECT_NEAR(e->dblP2X, x2, 1e-9);
    EXPECT_NEAR(e->dblP5Y, y5, 1e-9);
    canvas->InitialiseDisplay();
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(EllipseDraw, TransformedHighlightedAndWithoutGrips) {
  auto e = Make(entEllipse);
  e->dblP1X = e->dblP1Y = 1;
  e->dblP4X = 11, e->dblP4Y = 1;
  e->dblP5X = 1, e->dblP5Y = 6;
  e->dblP2X = e->dblP3X = 1, e->dblP2Y = e->dblP3Y = -4;  // full, already in normal form
  Box want{};
  const auto direct = Direct([&](ctlDrawing& cv) {
    cv.DrawEllipse(e->lngDrawnID, 17, 0, 0, 202, 102, 202, 92, 202, 92, 222, 102, 202, 112, want.l, want.r, want.b,
                   want.t);
  });
  e->DrawMeDrawing(*canvas, 100, 50, 2, true, true);
  EXPECT_EQ(Main(), direct);
  ExpectBox(ExtentsOf(*e), want);
  const auto snaps = Snaps(e->lngDrawnID);
  ASSERT_EQ(snaps.size(), 7u);
  EXPECT_EQ(snaps[0], (SnapRec{"E0", 1, 202, 102, 2, "Cen"}));
  EXPECT_TRUE(Grips().empty());
  EXPECT_EQ(e->dblP1X, 1);
}

// An ellipse with an axis of no length has no minor axis and no curve: its points stay as
// stored, bit for bit (so it comes back the same from a file and from the undo log), it draws
// nothing and offers no quadrant, and the drawing goes on.
TEST_F(EllipseDraw, FlatEllipsesKeepTheirPointsAndDrawNothing) {
  auto e = Make(entEllipse);
  e->dblP4X = 10;
  e->dblP5X = 5;  // on the axis line: no minor semi-axis
  e->dblP2X = 3, e->dblP3Y = 3;
  e->DrawMeDrawing(*canvas, 0, 0, 1);
  EXPECT_EQ(e->dblP5X, 5);
  EXPECT_EQ(e->dblP5Y, 0);
  EXPECT_EQ(e->dblP2X, 3);
  EXPECT_EQ(e->dblP3Y, 3);
  EXPECT_TRUE(Main().empty());
  for (const SnapRec& snap : Snaps(e->lngDrawnID)) EXPECT_NE(snap.caption, "Quad");

  auto point = Make(entEllipse);  // the axis point on the centre
  point->dblP2X = point->dblP3X = 4;
  point->dblP5Y = 5;
  point->DrawMeDrawing(*canvas, 0, 0, 1);
  EXPECT_EQ(point->dblP5X, 0);
  EXPECT_EQ(point->dblP5Y, 5);
  EXPECT_EQ(point->dblP2X, 4);
  EXPECT_EQ(point->dblP2Y, 0);
  EXPECT_TRUE(Main().empty()) << "nothing drawn, not a line along the minor point";
  auto after = Make(entLine);  // the drawing goes on
  after->dblP2X = 1;
  after->DrawMeDrawing(*canvas, 0, 0, 1);
  EXPECT_FALSE(Main().empty());
}

}  // namespace
}  // namespace entitydrawtest
