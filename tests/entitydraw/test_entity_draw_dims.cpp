// Dimensions and arrows drawing themselves onto the canvas: the arguments the canvas's
// dimension members receive (compared through their records), the snaps at the points the
// canvas reports, the grips.
#include <functional>

#include "tests/entitydraw/entityDrawFixture.h"

namespace entitydrawtest {
namespace {

using DimsDraw = EntityDrawTest;

// Every member away from its default, so that a swapped argument shows.
EntityRef Dimension(int32_t type, std::vector<double> points) {
  // Builds a fresh entity on each call, which matters because drawing can write back into it: a
  // radial dimension gets its third point moved.
  auto e = std::make_shared<clsDrgEntity>();
  e->intEntityType = type;
  // Maps the flat list onto P1 to P4 in x, y order. A shorter list leaves the remaining points at
  // their defaults; a list of more than eight numbers would run past this table.
  double* p[] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y, &e->dblP3X, &e->dblP3Y, &e->dblP4X, &e->dblP4Y};
  for (size_t i = 0; i < points.size(); ++i) *p[i] = points[i];
  // Line pen 3 and text pen 4 differ on purpose, since the canvas members take the two side by
  // side.
  e->intColour = 3, e->intDimTextCol = 4;
  e->strText = "OVR", e->strPrefix = "R", e->strSuffix = "mm";
  e->blnLeader2 = false;
  e->dblDimRound = 0.5;
  e->intDimTermType = 1;
  e->dblDimExt = 2, e->dblDimOff = 1, e->dblDimTermLen = 4, e->dblDimTextOff = 1.5, e->dblHeight = 3;
  return e;
}

// What highlighting and rounding change between the two passes of the test. The order is line
// before text, the reverse of the order in which the canvas members take them.
struct Pens {
  int16_t line, text;
  double round;
};

// One row of the table: the stored points, and what drawing them must give as records, snaps and
// grips. Coordinates in the last three are already transformed, so a stored (10, 5) appears as
// ((10 + 1) * 2, (5 + 2) * 2) = (22, 14).
struct DimCase {
  const char* name;
  int32_t type;
  std::vector<double> points;
  // The same drawing through the canvas member, at offset (1, 2) and scale 2.
  std::function<void(ctlDrawing&, int32_t, const Pens&, Box&)> direct;
  // The snap points as the canvas reports them.
  std::function<std::vector<Point>(ctlDrawing&)> snaps;
  // Number, x, y and two further values for each grip, in the order in which the entity registers
  // them.
  std::vector<GripRec> grips;
};

// An arrow: a linear dimension without text, extension lines or the entity's style.
DimCase Arrow(const char* name, int32_t type, bool second) {
  // The third point is not given, and the grip expected for it stands halfway between the ends:
  // (5, 2.5) for an arrow from (0, 0) to (10, 5).
  return {name, type, {0, 0, 10, 5},
          [second](ctlDrawing& cv, int32_t id, const Pens& p, Box& b) {
            // The entity still carries "OVR", "R", "mm" and its rounding of 0.5, so the empty
            // strings and the 1 expected here show that an arrow ignores them. The text pen stays
            // 7 even when highlighted; only the line pen follows the highlight.
            cv.DrawLinearDimension(id, 0, X(0), Y(0), X(10), Y(5), X(0), Y(0), -1, false, false, 0, 0, 4, 0, 0, 7,
                                   p.line, "Arial", 1, 1, "", "", "", true, second, false, b.l, b.r, b.b, b.t);
          },
          [](ctlDrawing&) { return std::vector<Point>{{X(0), Y(0), 0}, {X(10), Y(5), 0}}; },
          {{1, X(0), Y(0), 7, 5}, {2, X(10), Y(5), 7, 5}, {3, X(5), Y(2.5), 6, 1}}};
}

TEST_F(DimsDraw, EveryTypeDrawsThroughItsMemberAndSnapsAtItsTerminators) {
  const std::vector<DimCase> cases{
      {"linear", entLinearDim, {0, 0, 10, 0, 5, 5},
       [](ctlDrawing& cv, int32_t id, const Pens& p, Box& b) {
         cv.DrawLinearDimension(id, 0, X(0), Y(0), X(10), Y(0), X(5), Y(5), 0, true, false, 1, 2, 4, 1.5, 3, p.text,
                                p.line, "Arial", p.round, 1, "R", "OVR", "mm", true, true, true, b.l, b.r, b.b, b.t);
       },
       [](ctlDrawing& cv) {
         Point a{}, b{};
         // The canvas is asked for the terminators instead of having them worked out here, so the
         // snaps are held to the same geometry as the drawing.
         cv.GetLinearDimensionArrowPoints(X(0), Y(0), X(10), Y(0), X(5), Y(5), 0, a, b);
         return std::vector<Point>{a, b};
       },
       {{1, X(0), Y(0), 7, 5}, {2, X(10), Y(0), 7, 5}, {3, X(5), Y(5), 7, 5}}},
      {"radial, end moved onto the arc", entRadialDim, {0, 0, 5, 0, 0, 9, 6, 6},
       [](ctlDrawing& cv, int32_t id, const Pens& p, Box& b) {
         // The stored third point is (0, 9), but the radius from (0, 0) to (5, 0) is 5, so the
         // canvas must receive (0, 5). The third grip follows the moved point as well.
         cv.DrawRadialDimension(id, 0, X(0), Y(0), X(5), Y(0), X(0), Y(5), X(6), Y(6), 1, 2, 4, 1.5, 3, p.text, p.line,
                                "Arial", p.round, 1, "R", "OVR", "mm", b.l, b.r, b.b, b.t);
       },
       [](ctlDrawing& cv) {
         Point a{}, b{};
         cv.GetRadialDimensionArrowPoints(X(0), Y(0), X(5), Y(0), X(0), Y(5), X(6), Y(6), a, b);
         return std::vector<Point>{a, b};
       },
       {{1, X(0), Y(0), 6, 1}, {2, X(5), Y(0), 7, 5}, {3, X(0), Y(5), 7, 5}, {4, X(6), Y(6), 7, 5}}},
      {"angular", entAngularDim, {0, 0, 5, 0, 0, 5, 4, 4},
       [](ctlDrawing& cv, int32_t id, const Pens& p, Box& b) {
         cv.DrawAngularDimension(id, 0, X(0), Y(0), X(5), Y(0), X(0), Y(5), X(4), Y(4), true, false, 1, 2, 4, 1.5, 3,
                                 p.text, p.line, "Arial", p.round, 1, "R", "OVR", "mm", b.l, b.r, b.b, b.t);
       },
       [](ctlDrawing& cv) {
         Point a{}, b{};
         cv.GetAngularDimensionArrowPoints(X(0), Y(0), X(5), Y(0), X(0), Y(5), X(4), Y(4), a, b);
         return std::vector<Point>{a, b};
       },
       {{1, X(0), Y(0), 6, 1}, {2, X(5), Y(0), 7, 5}, {3, X(0), Y(5), 7, 5}, {4, X(4), Y(4), 7, 5}}},
      {"diameter", entDiameterDim, {0, 0, 5, 0, 8, 3},
       [](ctlDrawing& cv, int32_t id, const Pens& p, Box& b) {
         cv.DrawDiameterDimension(id, 0, X(0), Y(0), X(5), Y(0), X(8), Y(3), 2, 4, 1.5, 3, p.text, p.line, "Arial",
                                  p.round, 1, "R", "OVR", "mm", b.l, b.r, b.b, b.t);
       },
       [](ctlDrawing& cv) {
         Point near{}, far{}, dim{};
         cv.GetDiameterDimensionArrowPoints(X(0), Y(0), X(5), Y(0), X(8), Y(3), near, far, dim);
         // The order differs from that of the output arguments: the snap on the dimension point is
         // numbered 2, between the near and the far one.
         return std::vector<Point>{near, dim, far};
       },
       {{1, X(0), Y(0), 6, 1}, {2, X(5), Y(0), 7, 5}, {3, X(8), Y(3), 7, 5}}},
      Arrow("leader arrow", entLeaderArrow, false),
      Arrow("double arrow", entDoubleArrow, true),
  };
  // Highlight and rounding are switched together, so two passes cover both settings of each.
  for (const bool highlighted : {false, true}) {
    for (const DimCase& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (highlighted ? ", highlighted, not rounded" : ", rounded"));
      auto e = Dimension(c.type, c.points);
      e->blnUseRound = !highlighted;
      // Highlighting puts pen 17 in place of both colours. With rounding off the canvas must get
      // 0, although the entity still stores 0.5.
      const Pens pens{int16_t(highlighted ? 17 : 3), int16_t(highlighted ? 17 : 4), highlighted ? 0 : 0.5};
      Box want{};
      // Drawn under the entity's own id, because the records are compared whole and the id is an
      // argument of every member called here.
      const auto direct = Direct([&](ctlDrawing& cv) { c.direct(cv, e->lngDrawnID, pens, want); });
      // Without this, two empty lists would compare equal and the case would pass having drawn
      // nothing.
      ASSERT_FALSE(direct.empty());
      e->DrawMeDrawing(*canvas, 1, 2, 2, false, highlighted);
      EXPECT_EQ(Main(), direct);
      ExpectBox(ExtentsOf(*e), want);
      std::vector<SnapRec> snaps;
      int id = 0;
      // Snaps are numbered from 1 in the order the canvas lists the points, which gives two for
      // most types and three for a diameter.
      for (const Point& p : c.snaps(*canvas)) snaps.push_back({e->Key(), ++id, p[0], p[1], 1, "End"});
      EXPECT_EQ(Snaps(e->lngDrawnID), snaps);
      EXPECT_EQ(Grips(), c.grips);
      // Empties the display so that the second drawing is judged alone; otherwise the grips of the
      // first would still be there.
      canvas->InitialiseDisplay();
      e->DrawMeDrawing(*canvas, 1, 2, 2, true);
      EXPECT_EQ(Snaps(e->lngDrawnID), snaps);
      EXPECT_TRUE(Grips().empty());
      canvas->InitialiseDisplay();
    }
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(DimsDraw, RadialEndIsStoredOnTheArc) {
  // From (1, 1) to (4, 5) is 3 across and 4 up. The third point lies straight above the centre, so
  // it comes down from (1, 20) to (1, 6) and keeps its direction.
  auto e = Dimension(entRadialDim, {1, 1, 4, 5, 1, 20, 9, 9});  // radius 5
  e->DrawMeDrawing(*canvas, 0, 0, 1);
  EXPECT_NEAR(e->dblP3X, 1, 1e-12);
  EXPECT_NEAR(e->dblP3Y, 6, 1e-12);
  e->DrawMeDynamic(*canvas, 0, 0, 1);  // the previews leave it alone
  EXPECT_NEAR(e->dblP3Y, 6, 1e-12);
}

TEST_F(DimsDraw, SymbolPartSnapsAtItsDrawnTerminators) {
  auto s = std::make_shared<clsDrgEntity>();
  s->intEntityType = entSymbol;
  s->dblP1X = 100, s->dblP1Y = 50;
  // The part is created with the symbol's drawn id, and it is under that id that its snaps are
  // looked up below.
  auto dim = clsDrgEntity::NewStandIn(s->lngDrawnID);
  dim->intEntityType = entLinearDim;
  dim->dblP2X = 10, dim->dblP3Y = 5, dim->dblRotation = -1;
  s->colSubEntities.Add(dim);
  s->DrawMeDrawing(*canvas, 0, 0, 1);
  Point a{}, b{};
  // The symbol's insertion point (100, 50) is added to each of the part's points: (0, 0), (10, 0)
  // and (0, 5) become (100, 50), (110, 50) and (100, 55).
  canvas->GetLinearDimensionArrowPoints(100, 50, 110, 50, 100, 55, -1, a, b);
  const auto snaps = Snaps(s->lngDrawnID);
  ASSERT_EQ(snaps.size(), 3u);  // the symbol's insertion point, then the dimension's two
  // The part's snaps carry the symbol's key, not one of their own, and their numbering starts
  // again at 1 after the insertion point.
  EXPECT_EQ(snaps[1], (SnapRec{s->Key(), 1, a[0], a[1], 1, "End"}));
  EXPECT_EQ(snaps[2], (SnapRec{s->Key(), 2, b[0], b[1], 1, "End"}));
  // The terminator sits on the dimension line at y = 55, not at the measured point at y = 50, so a
  // snap placed on the stored points would fail here.
  EXPECT_NEAR(a[1], 55, 1e-9);
}

}  // namespace
}  // namespace entitydrawtest
