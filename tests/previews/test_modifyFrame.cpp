// The modify-preview frame: the walk's 2000-entity budget (per walk or shared), texts and
// dimensions left out above 500 entities, which dynamic member draws each type with which
// arguments, the caption override, the exchanged ends of a mirror and the arrow forms.
#include <string>

#include "previews/modifyFrame.h"
#include "tests/previews/previewFixture.h"

namespace previewtest {
namespace {

using modDynamics::PreviewCounter;
using modDynamics::PreviewStyle;

// Moves every point by (100, 50).
class Shift : public modDynamics::PreviewTransform {
 public:
  void Map(double x, double y, double& nx, double& ny) const override {
    // The two offsets differ, so a swapped x and y shows up in the expected calls: (10, 0) must
    // come out as (110, 50).
    nx = x + 100;
    ny = y + 50;
  }
};

class ModifyFrame : public PreviewTest {
 protected:
  // The index is the x of both ends, so each recorded call tells which entity it came from, and a
  // lost or reordered entity breaks the comparison.
  static EntityRef Line(double i) { return Make(entLine, {i, 0, i, 10}); }
  static EntityRef Text() {
    auto t = Make(entText, {1, 1});
    t->strText = "Ab";
    return t;
  }
  // The override text is empty on purpose: the default style still has to pass a blank " " for it,
  // while the mirror style passes the empty text through.
  static EntityRef Radial() {
    auto r = Make(entRadialDim, {0, 0, 10, 0, 0, 10, 20, 20});
    r->strPrefix = "R";
    r->strText = "";
    return r;
  }
  // Each call makes its own counter, so a walk through this helper starts with the full budget.
  // Tests of a shared budget call DrawTransformedSet themselves.
  std::vector<ListSegment> Walk(const EntityCollection& set, const PreviewStyle& style = {}) {
    return Recorded([&] {
      PreviewCounter counter;
      modDynamics::DrawTransformedSet(*canvas, set, shift, style, counter);
    });
  }
  // The shifted line i, drawn directly.
  void ShiftedLine(double i) { canvas->DrawDynamicLine(i + 100, 50, i + 100, 60); }

  Shift shift;
};

TEST_F(ModifyFrame, TheWalkDrawsAtMost2000EntitiesInOrder) {
  EntityCollection set;
  for (int i = 0; i < 2001; ++i) set.Add(Line(i));
  const auto want = Recorded([&] {
    for (int i = 0; i < 2000; ++i) ShiftedLine(i);
  });
  EXPECT_EQ(Walk(set), want);
}

TEST_F(ModifyFrame, TextsAndDimensionsOnlyUpTo500EntitiesButTheyCount) {
  EntityCollection big;
  for (int i = 0; i < 1999; ++i) big.Add(Text());
  big.Add(Line(1));
  big.Add(Line(2));
  EXPECT_EQ(Walk(big), Recorded([&] { ShiftedLine(1); })) << "texts left out, the 2001st not drawn";

  // 500 is the last size that still shows dimensions and 501 the first that does not. The size of
  // the whole set decides, not the position in it: the dimension is the first entity in both
  // rounds. The rectangles are mere padding, since they draw nothing.
  for (long size : {500L, 501L}) {
    EntityCollection set;
    set.Add(Radial());
    set.Add(Make(entLeaderArrow, {0, 0, 10, 0}));
    while (set.Count() < size) set.Add(Make(entRectangle, {0, 0, 5, 5}));
    const auto want = Recorded([&] {
      if (size <= 500)
        canvas->DrawDynamicRadialDimension(100, 50, 110, 50, 100, 60, 120, 70, 3, 3, 3, 2, 3.5, "Arial", 0.01, 0,
                                           "R", " ", "");
      // The arrow is expected at both sizes, because the limit concerns only texts and dimensions.
      // Item counts from 1, so Item(2) is the arrow added second.
      modDynamics::DrawArrowForm(*canvas, *set.Item(2), 100, 50, 110, 50, 110, 50);
    });
    EXPECT_EQ(Walk(set), want) << size;
  }
}

TEST_F(ModifyFrame, ASharedCounterSpendsOneBudgetOverSeveralWalks) {
  EntityCollection set;
  for (int i = 0; i < 600; ++i) set.Add(Line(i));
  // One counter lives across all four walks of 600 lines. Three copies spend 1800 of the 2000, so
  // the fourth copy gets its first 200 lines and then stops.
  const auto drawn = Recorded([&] {
    PreviewCounter counter;
    for (int copy = 0; copy < 4; ++copy) modDynamics::DrawTransformedSet(*canvas, set, shift, {}, counter);
  });
  const auto want = Recorded([&] {
    for (int copy = 0; copy < 3; ++copy)
      for (int i = 0; i < 600; ++i) ShiftedLine(i);
    for (int i = 0; i < 200; ++i) ShiftedLine(i);
  });
  EXPECT_EQ(drawn, want);

  const auto perCopy = Recorded([&] {
    PreviewCounter counter;
    for (int copy = 0; copy < 4; ++copy) {
      // Reset before each copy gives every walk the full budget again, so all 4 * 600 = 2400 lines
      // are drawn although they exceed 2000 together.
      counter.Reset();
      modDynamics::DrawTransformedSet(*canvas, set, shift, {}, counter);
    }
  });
  EXPECT_EQ(perCopy.size(), 4 * 600u);
}

TEST_F(ModifyFrame, EachTypeByItsDynamicMember) {
  // Each row is walked alone in a set of one entity, far below both limits, so only its type and
  // style decide what is drawn.
  struct Case {
    const char* name;
    EntityRef e;
    PreviewStyle style;
    std::function<void(ctlDrawing&, const clsDrgEntity&)> direct;  // null: nothing
  };
  auto arc = Make(entArc, {0, 0, 10, 0, 0, 10});
  auto ellipse = Make(entEllipse, {0, 0, 20, 0, 0, 20, 20, 0, 0, 10});
  auto linear = Make(entLinearDim, {0, 0, 30, 0, 15, 10});
  linear->strText = "OVR";
  linear->dblRotation = -1;
  auto angular = Make(entAngularDim, {0, 0, 10, 0, 0, 10, 7, 7});
  angular->strText = "A";
  auto diameter = Make(entDiameterDim, {0, 0, 10, 0, 20, 5});
  // Only the third flag is set. The rows that use it expect P2 and P3 exchanged in arcs, ellipses
  // and radial dimensions, the entity's own override text instead of a blank, and a single arrow
  // reduced to its bare line.
  PreviewStyle mirror{false, false, true};
  const Case cases[] = {
      {"arc by its three points", arc, {},
       [](ctlDrawing& cv, const clsDrgEntity&) { cv.DrawDynamicArc(100, 50, 110, 50, 100, 60); }},
      {"arc mirrored: ends exchanged", arc, mirror,
       [](ctlDrawing& cv, const clsDrgEntity&) { cv.DrawDynamicArc(100, 50, 100, 60, 110, 50); }},
      {"circle: an arc from its point round to it", Make(entCircle, {0, 0, 10, 0}), {},
       [](ctlDrawing& cv, const clsDrgEntity&) { cv.DrawDynamicArc(100, 50, 110, 50, 110, 50); }},
      {"ellipse", ellipse, {},
       [](ctlDrawing& cv, const clsDrgEntity&) { cv.DrawDynamicEllipse(100, 50, 120, 50, 100, 70, 120, 50, 100, 60); }},
      {"ellipse mirrored", ellipse, mirror,
       [](ctlDrawing& cv, const clsDrgEntity&) { cv.DrawDynamicEllipse(100, 50, 100, 70, 120, 50, 120, 50, 100, 60); }},
      {"linear: value hidden", linear, {},
       [](ctlDrawing& cv, const clsDrgEntity&) {
         // The default style passes " " in place of "OVR", so the stored text must not reach the
         // canvas. The rotation of -1 is handed on unchanged.
         cv.DrawDynamicLinearDimension(100, 50, 130, 50, 115, 60, -1, true, true, 3, 3, 3, 2, 3.5, "Arial", 0.01, 0, "",
                                       " ", "", true, true, true);
       }},
      {"linear: its own text", linear, mirror,
       [](ctlDrawing& cv, const clsDrgEntity&) {
         cv.DrawDynamicLinearDimension(100, 50, 130, 50, 115, 60, -1, true, true, 3, 3, 3, 2, 3.5, "Arial", 0.01, 0, "",
                                       "OVR", "", true, true, true);
       }},
      {"radial: prefix and a blank override", Radial(), {},
       [](ctlDrawing& cv, const clsDrgEntity&) {
         cv.DrawDynamicRadialDimension(100, 50, 110, 50, 100, 60, 120, 70, 3, 3, 3, 2, 3.5, "Arial", 0.01, 0, "R", " ",
                                       "");
       }},
      {"radial mirrored: the measured radius", Radial(), mirror,
       [](ctlDrawing& cv, const clsDrgEntity&) {
         // Besides the exchanged points (100, 60) and (110, 50), the override is now the entity's
         // own empty text rather than " ".
         cv.DrawDynamicRadialDimension(100, 50, 100, 60, 110, 50, 120, 70, 3, 3, 3, 2, 3.5, "Arial", 0.01, 0, "R", "",
                                       "");
       }},
      {"angular: always its own text", angular, {},
       [](ctlDrawing& cv, const clsDrgEntity&) {
         // Unlike the linear dimension, this one passes its stored text "A" even in the default
         // style, so a common rule that blanks every caption would fail here.
         cv.DrawDynamicAngularDimension(100, 50, 110, 50, 100, 60, 107, 57, true, true, 3, 3, 3, 2, 3.5, "Arial", 0.01,
                                        0, "", "A", "");
       }},
      {"diameter", diameter, {},
       [](ctlDrawing& cv, const clsDrgEntity&) {
         cv.DrawDynamicDiameterDimension(100, 50, 110, 50, 120, 55, 3, 3, 2, 3.5, "Arial", 0.01, 0, "", " ", "");
       }},
      {"double arrow as a dimension with two terminators", Make(entDoubleArrow, {0, 0, 30, 0}), {},
       [](ctlDrawing& cv, const clsDrgEntity&) {
         // The entity has only two points, so its end point is passed twice, the second time as
         // the third point of the dimension.
         cv.DrawDynamicLinearDimension(100, 50, 130, 50, 130, 50, -1, false, false, 0, 0, 3, 0, 1, "Arial", 1, 0, "",
                                       "", "", true, true, false);
       }},
      {"arrow as a plain line", Make(entLeaderArrow, {0, 0, 30, 0}), mirror,
       [](ctlDrawing& cv, const clsDrgEntity&) { cv.DrawDynamicLine(100, 50, 130, 50); }},
      {"text: a copy at the moved point", Text(), {},
       [](ctlDrawing& cv, const clsDrgEntity& e) {
         // The expected drawing is made from a copy as well, since moving the entity itself would
         // change the set that is walked next.
         clsDrgEntity copy;
         copy.CopyFrom(e);
         copy.dblP1X = 101, copy.dblP1Y = 51;
         copy.DrawMeDynamic(cv, 0, 0, 1);
       }},
      {"rectangle: nothing", Make(entRectangle, {0, 0, 5, 5}), {}, nullptr},
      {"image: nothing", Make(entImage, {0, 0, 5, 5}), {}, nullptr},
      {"symbol: nothing", Make(entSymbol, {0, 0}), {}, nullptr},
  };
  for (const Case& c : cases) {
    EntityCollection set;
    set.Add(c.e);
    const auto want = Recorded([&] {
      if (c.direct) c.direct(*canvas, *c.e);
    });
    EXPECT_EQ(Walk(set, c.style), want) << c.name;
    // A row expects an empty drawing exactly when it has no direct call. Without this check, a
    // direct call that recorded nothing would match a walk that drew nothing.
    EXPECT_EQ(want.empty(), c.direct == nullptr) << c.name;
  }
  // The arc went through the shift and the exchange of its ends, yet its stored P2 must still be
  // the unshifted (10, 0).
  EXPECT_EQ(arc->dblP2X, 10) << "the working set is left as it was";
}

}  // namespace
}  // namespace previewtest
