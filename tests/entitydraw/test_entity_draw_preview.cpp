// Entity previews: the outline alone in the dynamic and cursor-dynamic lists, nothing
// registered, extents and points left alone.
#include <functional>

#include "tests/entitydraw/entityDrawFixture.h"

namespace entitydrawtest {
namespace {

// Compares what an entity's preview puts into a display list with what the same outline gives when
// drawn straight through the canvas's dynamic members. A case holds the points and the direct
// calls; Entity() turns it into an entity, which is previewed at offset (1, 2) and scale 2, once
// into each of the two lists. X and Y put the expected points where that offset and scale move
// them. FreshLists() has to run before each drawing, or earlier records would join the comparison.
// Two further tests take the lists away and make a coordinate overflow.
class PreviewDraw : public EntityDrawTest {
 protected:
  // Swaps in two new lists and leaves the main list alone, so the tests can still see whether a
  // preview wrote there.
  void FreshLists() {
    Access::Lists(*canvas).objDynamicList = canvas::CreateDisplayList();
    Access::Lists(*canvas).objCursorDynamicList = canvas::CreateDisplayList();
  }
};

struct PreviewCase {
  const char* name;
  int32_t type;
  // At most ten values, one for each slot of the table in Entity(); coordinates left out keep the
  // entity's default.
  std::vector<double> points;  // P1x, P1y, P2x, ...
  std::function<void(ctlDrawing&)> direct;  // the same outline through the dynamic members
};

// Called anew for each run, so that what one preview changes in the entity cannot reach the next.
EntityRef Entity(const PreviewCase& c) {
  auto e = std::make_shared<clsDrgEntity>();
  e->intEntityType = c.type;
  double* p[] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y, &e->dblP3X,
                 &e->dblP3Y, &e->dblP4X, &e->dblP4Y, &e->dblP5X, &e->dblP5Y};
  for (size_t i = 0; i < c.points.size(); ++i) *p[i] = c.points[i];
  e->intColour = 3, e->intLineStyle = 2;
  e->strText = "OVR", e->strPrefix = "R", e->strSuffix = "mm";
  e->blnUseRound = true, e->dblDimRound = 0.5;
  e->blnLeader1 = false;
  e->dblHeight = 10;
  e->strFont = "";
  // Markers for extents that a preview must not recompute: the test expects 1, 2, 3, 4 again
  // wherever the outline lies.
  e->dblLeftExtent = 1, e->dblRightExtent = 2, e->dblBottomExtent = 3, e->dblTopExtent = 4;
  if (c.type == entText) e->strText = "Ab\r\ncd";
  if (c.type == entSymbol) {
    auto line = clsDrgEntity::NewStandIn(e->lngDrawnID);
    line->intEntityType = entLine;
    line->dblP2X = 3;
    // Differs from the symbol's id on purpose: a full drawing gives its parts the symbol's id, a
    // preview must leave 999 standing.
    line->lngDrawnID = 999;
    e->colSubEntities.Add(line);
  }
  return e;
}

TEST_F(PreviewDraw, EveryTypePreviewsItsOutlineOnly) {
  const std::vector<PreviewCase> cases{
      {"arc off its circle, as stored", entArc, {0, 0, 5, 0, 0, 9},
       [](ctlDrawing& cv) { cv.DrawDynamicArc(X(0), Y(0), X(5), Y(0), X(0), Y(9)); }},
      {"circle", entCircle, {0, 0, 5, 0}, [](ctlDrawing& cv) { cv.DrawDynamicArc(X(0), Y(0), X(5), Y(0), X(5), Y(0)); }},
      {"line", entLine, {0, 0, 5, 3}, [](ctlDrawing& cv) { cv.DrawDynamicLine(X(0), Y(0), X(5), Y(3)); }},
      {"rectangle", entRectangle, {5, 3, 0, 0},
       [](ctlDrawing& cv) {
         cv.DrawDynamicLine(X(5), Y(3), X(0), Y(3));
         cv.DrawDynamicLine(X(0), Y(3), X(0), Y(0));
         cv.DrawDynamicLine(X(0), Y(0), X(5), Y(0));
         cv.DrawDynamicLine(X(5), Y(0), X(5), Y(3));
       }},
      {"image box from its upper right corner", entImage, {5, 3, 0, 0},
       [](ctlDrawing& cv) {
         // Starts at the lower left corner, which is P2 here, while the rectangle above starts at
         // P1.
         cv.DrawDynamicLine(X(0), Y(0), X(5), Y(0));
         cv.DrawDynamicLine(X(5), Y(0), X(5), Y(3));
         cv.DrawDynamicLine(X(5), Y(3), X(0), Y(3));
         cv.DrawDynamicLine(X(0), Y(3), X(0), Y(0));
       }},
      {"ellipse off its curve, as stored", entEllipse, {0, 0, 20, 20, -20, 20, 10, 0, 3, -5},
       [](ctlDrawing& cv) { cv.DrawDynamicEllipse(X(0), Y(0), X(20), Y(20), X(-20), Y(20), X(10), Y(0), X(3), Y(-5)); }},
      {"symbol", entSymbol, {10, 5}, [](ctlDrawing& cv) { cv.DrawDynamicLine(X(10), Y(5), X(13), Y(5)); }},
      {"two-line text", entText, {1, 1},
       [](ctlDrawing& cv) {
         cv.DrawDynamicText(X(1), Y(1), "Arial", 20, 400, 0, 20, 0, 0, 2, "Ab");
         // Lines are 1.5 heights apart: height 10 at scale 2 is 20, and 1.5 times 20 is 30.
         cv.DrawDynamicText(X(1), Y(1) - 30, "Arial", 20, 400, 0, 20, 0, 0, 2, "cd");
       }},
      {"linear dimension", entLinearDim, {0, 0, 10, 0, 5, 5},
       [](ctlDrawing& cv) {
         // The height goes in unscaled as 10, where the text above gets 20.
         cv.DrawDynamicLinearDimension(X(0), Y(0), X(10), Y(0), X(5), Y(5), 0, false, true, 3, 3, 3, 2, 10, "", 0.5, 0,
                                       "R", "OVR", "mm", true, true, true);
       }},
      {"radial dimension off its arc, as stored", entRadialDim, {0, 0, 5, 0, 0, 9, 6, 6},
       [](ctlDrawing& cv) {
         // P3 lies 9 from the centre and P2 only 5; the preview passes P3 on without moving it to
         // the arc.
         cv.DrawDynamicRadialDimension(X(0), Y(0), X(5), Y(0), X(0), Y(9), X(6), Y(6), 3, 3, 3, 2, 10, "", 0.5, 0, "R",
                                       "OVR", "mm");
       }},
      {"angular dimension", entAngularDim, {0, 0, 5, 0, 0, 5, 4, 4},
       [](ctlDrawing& cv) {
         cv.DrawDynamicAngularDimension(X(0), Y(0), X(5), Y(0), X(0), Y(5), X(4), Y(4), false, true, 3, 3, 3, 2, 10, "",
                                        0.5, 0, "R", "OVR", "mm");
       }},
      {"diameter dimension", entDiameterDim, {0, 0, 5, 0, 8, 3},
       [](ctlDrawing& cv) {
         cv.DrawDynamicDiameterDimension(X(0), Y(0), X(5), Y(0), X(8), Y(3), 3, 3, 2, 10, "", 0.5, 0, "R", "OVR", "mm");
       }},
      {"leader arrow", entLeaderArrow, {0, 0, 10, 5},
       [](ctlDrawing& cv) {
         // Both arrows are linear dimensions with height 0 and no texts, although the entity
         // carries "OVR". The flag before the last tells them apart: false for the leader arrow,
         // true for the double arrow.
         cv.DrawDynamicLinearDimension(X(0), Y(0), X(10), Y(5), X(0), Y(0), -1, false, false, 0, 0, 3, 0, 0, "Arial", 1,
                                       0, "", "", "", true, false, false);
       }},
      {"double arrow", entDoubleArrow, {0, 0, 10, 5},
       [](ctlDrawing& cv) {
         cv.DrawDynamicLinearDimension(X(0), Y(0), X(10), Y(5), X(0), Y(0), -1, false, false, 0, 0, 3, 0, 0, "Arial", 1,
                                       0, "", "", "", true, true, false);
       }},
      {"a type without a branch", 3006, {0, 0, 5, 5}, [](ctlDrawing&) {}},
  };
  for (const PreviewCase& c : cases) {
    SCOPED_TRACE(c.name);
    FreshLists();
    c.direct(*canvas);
    const auto direct = Dynamic();
    // Guards the comparison below, which would also hold if neither side drew. Type 3006 is the
    // one case meant to be empty.
    EXPECT_EQ(direct.empty(), c.type == 3006);
    for (const bool cursor : {false, true}) {
      FreshLists();
      auto e = Entity(c);
      const std::vector<double> before{e->dblP1X, e->dblP1Y, e->dblP2X, e->dblP2Y, e->dblP3X,
                                       e->dblP3Y, e->dblP4X, e->dblP4Y, e->dblP5X, e->dblP5Y};
      if (cursor)
        e->DrawMeCursorDynamic(*canvas, 1, 2, 2);
      else
        e->DrawMeDynamic(*canvas, 1, 2, 2);
      EXPECT_EQ(cursor ? CursorDynamic() : Dynamic(), direct);
      EXPECT_TRUE((cursor ? Dynamic() : CursorDynamic()).empty());
      EXPECT_TRUE(Main().empty());
      EXPECT_TRUE(Snaps(e->lngDrawnID).empty());
      EXPECT_TRUE(Grips().empty());
      ExpectBox(ExtentsOf(*e), {1, 2, 3, 4});
      EXPECT_EQ((std::vector<double>{e->dblP1X, e->dblP1Y, e->dblP2X, e->dblP2Y, e->dblP3X, e->dblP3Y, e->dblP4X,
                                     e->dblP4Y, e->dblP5X, e->dblP5Y}),
                before);
      if (c.type == entText) {
        // The text preview stores the font it used, so this field does change.
        EXPECT_EQ(e->strFont, "Arial");
      }
      if (c.type == entSymbol) {
        EXPECT_EQ(e->colSubEntities.Item(1)->lngDrawnID, 999);
      }
    }
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(PreviewDraw, WithoutItsListAPreviewDrawsNothingQuietly) {
  Access::Lists(*canvas).objDynamicList.reset();
  Access::Lists(*canvas).objCursorDynamicList.reset();
  auto e = Make(entLinearDim);
  e->dblP2X = 10;
  e->DrawMeDynamic(*canvas, 0, 0, 1);
  e->DrawMeCursorDynamic(*canvas, 0, 0, 1);
  EXPECT_TRUE(Main().empty());
  EXPECT_TRUE(messages().empty());
}

TEST_F(PreviewDraw, AnErrorIsReportedUnderThePreviewsName) {
  FreshLists();
  auto e = Make(entLine);
  // Finite by itself, but times the scale of 10 it passes the largest double, about 1.8e308.
  e->dblP2X = 1e308;
  e->DrawMeDynamic(*canvas, 0, 0, 10);
  e->DrawMeCursorDynamic(*canvas, 0, 0, 10);
  EXPECT_EQ(messages(), (std::vector<std::string>{"clsDrgEntity:DrawMeDynamic: Overflow",
                                                  "clsDrgEntity:DrawMeCursorDynamic: Overflow"}));
}

}  // namespace
}  // namespace entitydrawtest
