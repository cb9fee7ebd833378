// Draw-command previews: the point each step moves in the entity under construction, what
// is drawn into the dynamic list in which order, the linear dimension's angle by where the
// cursor is, and the rows that start-up fills.
#include <QLineEdit>
#include <functional>
#include <string>

#include "previews/drawPreviews.h"
#include "previews/entryDimensions.h"
#include "previews/registerPreviews.h"
#include "tests/previews/previewFixture.h"

namespace previewtest {
namespace {

using Preview = void (*)(double&, double&);

// Runs the draw-command previews on an entity under construction held in the engine and checks two
// results: the entity's points afterwards, and the segments recorded, in their order. The expected
// drawing is made on the same canvas, either by direct calls or by letting a copy of the entity
// draw itself. That copy is taken from the entity's current state, so it has to be drawn after the
// preview has moved the points. The command step chooses which point moves, and the entry bar and
// an acquired snap decide whether annotation dimensions are added.
class DrawPreviews : public PreviewTest {
 protected:
  // Runs the preview at c on the entity under construction and returns what it drew.
  std::vector<ListSegment> Run(Preview preview, Pt c) {
    // The previews take the cursor by non-const reference, so they get local variables, and the
    // point of the case stays as it was for the checks that follow.
    return Recorded([&] {
      double x = c.x, y = c.y;
      preview(x, y);
    });
  }
  // The points of the entity under construction, P1x .. P5y.
  std::vector<double> Points() {
    // Five points as ten numbers in a fixed order, so that one comparison also catches a point the
    // step should have left alone.
    const clsDrgEntity& e = *engine.objNewEntity;
    return {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y, e.dblP4X, e.dblP4Y, e.dblP5X, e.dblP5Y};
  }
  // The entity under construction as it draws itself now, on a stand-in copy.
  void DrawAsEntity() {
    clsDrgEntity copy;
    copy.CopyFrom(*engine.objNewEntity);
    copy.DrawMeDynamic(*canvas, 0, 0, 1);
  }
};

// The cursor's x is tried first: within the range of the two points, ends included, the dimension
// is horizontal (0). Failing that, a y within range makes it vertical (90), and otherwise it is
// aligned (-1). For (0, 0) and (100, 50), the cursor (100, 80) gives 0, (130, 50) gives 90 and
// (130, 80) gives -1. A vertical pair has an x range of a single value, so only a cursor exactly
// at x = 5 counts as inside.
TEST_F(DrawPreviews, LinearDimensionAngleByCursorPlace) {
  struct Case {
    const char* name;
    Pt p1, p2, c;
    double want;
  };
  const Case cases[] = {
      {"x on the end is inside: horizontal", {0, 0}, {100, 50}, {100, 80}, 0},
      {"y inside only: vertical", {0, 0}, {100, 50}, {130, 50}, 90},
      {"neither: aligned", {0, 0}, {100, 50}, {130, 80}, -1},
      {"points given right to left", {100, 50}, {0, 0}, {40, -30}, 0},
      {"vertical pair, cursor on its x", {5, 0}, {5, 10}, {5, 30}, 0},
      {"vertical pair, y between", {5, 0}, {5, 10}, {6, 5}, 90},
      {"vertical pair, elsewhere", {5, 0}, {5, 10}, {6, 30}, -1},
  };
  for (const Case& c : cases) {
    // The rule is checked on its own first and then through the preview, which has to store the
    // same angle in the entity.
    EXPECT_EQ(modDynamics::LinearDimensionRotation(c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.c.x, c.c.y), c.want) << c.name;
    engine.objNewEntity = Make(entLinearDim, {c.p1.x, c.p1.y, c.p2.x, c.p2.y});
    const auto drawn = Run(modDynamics::DynamicLinearDimension, c.c);
    EXPECT_EQ(engine.objNewEntity->dblRotation, c.want) << c.name;
    // The points are compared exactly: the cursor is copied into the third point, and the first
    // two keep their order even when given right to left.
    EXPECT_EQ(Points(), (std::vector<double>{c.p1.x, c.p1.y, c.p2.x, c.p2.y, c.c.x, c.c.y, 0, 0, 0, 0})) << c.name;
    EXPECT_EQ(drawn, Recorded([&] { DrawAsEntity(); })) << c.name;
    EXPECT_FALSE(drawn.empty()) << c.name;
  }
}

// One step of a preview: the entity as the command left it, the step, the cursor, the
// points after, and the drawing expected.
struct StepCase {
  const char* name;
  Preview preview;
  int32_t type;
  int16_t step;
  // May hold fewer than five points; the missing coordinates count as 0, as the expected values of
  // the first steps show.
  std::vector<double> before;
  Pt c;
  std::vector<double> after;
  std::function<void(ctlDrawing&)> direct;  // null: nothing drawn
  bool drawsEntity;                         // the entity itself first
};

// One step can move several points. The ellipse's major axis step puts the cursor into the second,
// third and fourth points, so start and end coincide until the minor axis is set. The angular
// dimension's step 2 moves the second arm and the dimension point together, and step 3 moves the
// dimension point alone. No entry mode is set here, so the fixture's starting mode applies.
TEST_F(DrawPreviews, StepsMoveTheirPointAndDrawInSnapMode) {
  const StepCase cases[] = {
      {"arc, centre", modDynamics::DynamicArc, entCircle, 0, {}, {3, 4}, {3, 4, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr,
       false},
      {"arc, start: a full circle and its radius", modDynamics::DynamicArc, entCircle, 1, {3, 4}, {13, 4},
       {3, 4, 13, 4, 0, 0, 0, 0, 0, 0},
       [](ctlDrawing& cv) {
         // Equal start and end points make a full circle. The entity's third point is still unset
         // at this step, so the cursor is passed for both.
         cv.DrawDynamicArc(3, 4, 13, 4, 13, 4);
         cv.DrawDynamicLine(3, 4, 13, 4);
       },
       false},
      {"arc, end: the arc and the radius to the end", modDynamics::DynamicArc, entArc, 2, {3, 4, 13, 4}, {3, 14},
       {3, 4, 13, 4, 3, 14, 0, 0, 0, 0},
       [](ctlDrawing& cv) {
         // The radius now runs to the end point under the cursor and no longer to the start.
         cv.DrawDynamicArc(3, 4, 13, 4, 3, 14);
         cv.DrawDynamicLine(3, 4, 3, 14);
       },
       false},
      {"arc, another step: nothing", modDynamics::DynamicArc, entArc, 3, {3, 4, 13, 4, 3, 14}, {9, 9},
       {3, 4, 13, 4, 3, 14, 0, 0, 0, 0}, nullptr, false},
      {"ellipse, centre", modDynamics::DynamicEllipse, entEllipse, 0, {}, {1, 2}, {1, 2, 0, 0, 0, 0, 0, 0, 0, 0},
       nullptr, false},
      {"ellipse, major axis: the axis line only", modDynamics::DynamicEllipse, entEllipse, 1, {1, 2}, {21, 2},
       {1, 2, 21, 2, 21, 2, 21, 2, 0, 0}, [](ctlDrawing& cv) { cv.DrawDynamicLine(1, 2, 21, 2); }, false},
      {"ellipse, minor axis: the ellipse and the minor axis", modDynamics::DynamicEllipse, entEllipse, 2,
       {1, 2, 21, 2, 21, 2, 21, 2}, {1, 12}, {1, 2, 21, 2, 21, 2, 21, 2, 1, 12},
       [](ctlDrawing& cv) {
         // The ellipse call takes centre, start, end, major axis and minor axis. The line after it
         // marks the axis being placed.
         cv.DrawDynamicEllipse(1, 2, 21, 2, 21, 2, 21, 2, 1, 12);
         cv.DrawDynamicLine(1, 2, 1, 12);
       },
       false},
      {"text follows the cursor", modDynamics::DynamicText, entText, 0, {}, {5, 6}, {5, 6, 0, 0, 0, 0, 0, 0, 0, 0},
       nullptr, true},
      {"angular, second arm and dimension point", modDynamics::DynamicAngularDimension, entAngularDim, 2,
       {0, 0, 20, 0}, {10, 15}, {0, 0, 20, 0, 10, 15, 10, 15, 0, 0}, nullptr, true},
      {"angular, dimension point only", modDynamics::DynamicAngularDimension, entAngularDim, 3,
       {0, 0, 20, 0, 0, 20}, {12, 12}, {0, 0, 20, 0, 0, 20, 12, 12, 0, 0}, nullptr, true},
      {"angular before its arms: nothing", modDynamics::DynamicAngularDimension, entAngularDim, 1, {0, 0}, {12, 12},
       {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}, nullptr, false},
      {"radial: the dimension point", modDynamics::DynamicRadialDimension, entRadialDim, 1,
       {0, 0, 10, 0, 10, 0}, {20, 20}, {0, 0, 10, 0, 10, 0, 20, 20, 0, 0}, nullptr, true},
      {"diameter: the dimension point", modDynamics::DynamicDiameterDimension, entDiameterDim, 1, {0, 0, 10, 0},
       {-20, 5}, {0, 0, 10, 0, -20, 5, 0, 0, 0, 0}, nullptr, true},
  };
  for (const StepCase& c : cases) {
    engine.objNewEntity = Make(c.type, c.before);
    // Gives the text entity something to draw; with an empty string the check for a non-empty
    // drawing would have nothing to find.
    engine.objNewEntity->strText = c.type == entText ? "Ab" : "";
    engine.intCommandStep = c.step;
    const auto drawn = Run(c.preview, c.c);
    EXPECT_EQ(Points(), c.after) << c.name;
    const auto want = Recorded([&] {
      // The order counts, because the recordings are compared segment by segment: the entity comes
      // before the direct calls.
      if (c.drawsEntity) DrawAsEntity();
      if (c.direct) c.direct(*canvas);
    });
    EXPECT_EQ(drawn, want) << c.name;
    // Ties the result to the case's own flags, so a step expected to draw cannot pass with two
    // empty recordings, and an idle step has to record nothing.
    EXPECT_EQ(drawn.empty(), !c.drawsEntity && !c.direct) << c.name;
  }
}

TEST_F(DrawPreviews, TypedEntryAddsTheEntryDimensions) {
  bar->UnitEntry(kEntryXY);
  // The values match the offset from the centre (3, 4) to the cursor (13, 4). They are not entered
  // again for the snap at (-5, -5), and both sides of each comparison read the same bar.
  bar->SetValuesUsingXY(10, 0);

  // Arc start: from the centre; with an acquired snap, from the snap.
  for (bool acquired : {false, true}) {
    engine.objAcquiredSnap = acquired ? Snap(-5, -5) : nullptr;
    engine.objNewEntity = Make(entCircle, {3, 4});
    engine.intCommandStep = 1;
    // The snap replaces the centre as the base of the annotation, but not as the start of the
    // radius line, which keeps running from (3, 4).
    const Pt base = acquired ? Pt{-5, -5} : Pt{3, 4};
    const auto drawn = Run(modDynamics::DynamicArc, {13, 4});
    const auto want = Recorded([&] {
      // The annotation is recorded ahead of the entity and the radius line.
      modDynamics::DrawEntryDimensions(0, base.x, base.y, 13, 4);
      DrawAsEntity();
      canvas->DrawDynamicLine(3, 4, 13, 4);
    });
    EXPECT_EQ(drawn, want) << acquired;
  }

  // Text and the first points: only with an acquired snap.
  struct Case {
    const char* name;
    Preview preview;
    int32_t type;
    bool drawsEntity;
  };
  const Case cases[] = {{"text", modDynamics::DynamicText, entText, true},
                        {"arc centre", modDynamics::DynamicArc, entCircle, false},
                        {"ellipse centre", modDynamics::DynamicEllipse, entEllipse, false}};
  for (const Case& c : cases) {
    engine.intCommandStep = 0;
    engine.objNewEntity = Make(c.type);
    engine.objNewEntity->strText = "Ab";
    // Cleared for each case, since the loop above and the case before both leave a snap behind. A
    // first point has no earlier point to measure from, so without a snap no annotation is
    // expected.
    engine.objAcquiredSnap = nullptr;
    const auto alone = Run(c.preview, {13, 4});
    EXPECT_EQ(alone, Recorded([&] {
                if (c.drawsEntity) DrawAsEntity();
              }))
        << c.name;
    engine.objAcquiredSnap = Snap(3, 4);
    const auto withSnap = Run(c.preview, {13, 4});
    EXPECT_EQ(withSnap, Recorded([&] {
                modDynamics::DrawEntryDimensions(0, 3, 4, 13, 4);
                if (c.drawsEntity) DrawAsEntity();
              }))
        << c.name;
    // Makes sure the annotation really added segments. If it drew nothing, both comparisons above
    // would still hold.
    EXPECT_NE(alone, withSnap) << c.name;
  }
}

TEST_F(DrawPreviews, WithoutAnEntityUnderConstructionItRaises) {
  // With no entity there is no point to move, and the preview has to raise an error instead of
  // returning quietly.
  engine.objNewEntity = nullptr;
  double x = 1, y = 2;
  EXPECT_THROW(modDynamics::DynamicText(x, y), platform::Error);
}

TEST_F(DrawPreviews, RegisterFillsThePreviewRowsAndTheEngineHooks) {
  previews::Register();
  for (int32_t id : {3001, 3005, 3014, 3015, 3016, 3017, 3020}) {
    const commandSteps::Row* row = commandSteps::Find(id);
    // Ends the test on a missing row before the pointer is used.
    ASSERT_NE(row, nullptr) << id;
    EXPECT_TRUE(row->preview) << id;
  }
  // The entry dimensions reach the engine's own entity previews.
  bar->SetValuesUsingXY(10, 5);
  // Goes through the engine's hook and not straight to the function, so equal drawings show that
  // registration connected the two.
  const auto drawn = Recorded([] { commandSteps::DrawEntryDimensions(0, 0, 0, 10, 5); });
  EXPECT_EQ(drawn, Recorded([] { modDynamics::DrawEntryDimensions(0, 0, 0, 10, 5); }));
  // Rules out that the hook and the function agree merely because neither drew.
  EXPECT_FALSE(drawn.empty());
}

}  // namespace
}  // namespace previewtest
