// The grip, copy and move preview: the rubber line and annotation of each step, and per
// entity type and grabbed grip what is drawn with the grabbed point at the cursor (whole-
// entity grips and entities without a grabbed grip are left to the cursor-dynamic list).
#include "previews/entryDimensions.h"
#include "previews/modifyFrame.h"
#include "previews/modifyPreviews.h"
#include "previews/registerPreviews.h"
#include "tests/previews/modifyFixture.h"

namespace previewtest {
namespace {

using modDynamics::DynamicGripEdit;

// Puts entities with chosen grips into the working set, runs the grip preview at the cursor (5, 5)
// and compares the recording with direct canvas calls. The expected drawing starts with the rubber
// line from the base point when the command has one, followed by the annotation or the reshaped
// entities. The grip number on each entity selects what is redrawn, and the size of the set limits
// how much. Registration has to run before the last test reads the command rows.
class GripPreview : public ModifyPreviewTest {
 protected:
  // The base class prepares the engine first; the values set here would otherwise risk being
  // overwritten. Step 1 with the base point (1, 1) is the state after the first pick, so the
  // rubber line starts at (1, 1).
  void SetUp() override {
    ModifyPreviewTest::SetUp();
    engine.intCommandStep = 1;
    engine.dblBasePointX = 1, engine.dblBasePointY = 1;
  }
  // Marks the entity passed in and returns the same reference, not a copy, so an entity used in
  // two places carries the last grip given to it.
  static EntityRef Grabbed(EntityRef e, int32_t grip) {
    e->lngSelectedGrip = grip;
    return e;
  }
};

TEST_F(GripPreview, CopyAndMoveShowOnlyTheRubberLineAndAnnotation) {
  engine.intCommandStep = 0;
  WorkingSet({Line(0, 0, 10, 0)});
  // A grip of -1 means that none is grabbed, so the preview leaves the line itself out and only
  // the rubber line and annotation can appear.
  engine.colWorkSelection->Item(1)->lngSelectedGrip = -1;
  EXPECT_TRUE(Run(DynamicGripEdit, 5, 5).empty()) << "before the first point, no snap";
  bar->UnitEntry(kEntryXY);
  engine.objAcquiredSnap = Snap(2, 2);
  // Before the first point there is no base for a rubber line, but an acquired snap already gives
  // the annotation something to measure from.
  EXPECT_EQ(Run(DynamicGripEdit, 5, 5), Want([](ctlDrawing&) { modDynamics::DrawEntryDimensions(0, 2, 2, 5, 5); }));
  engine.intCommandStep = 1;
  // The two parts have different origins here: the rubber line keeps the base point (1, 1), while
  // the annotation measures from the snap (2, 2).
  EXPECT_EQ(Run(DynamicGripEdit, 5, 5), Want([](ctlDrawing& cv) {
              cv.DrawDynamicLine(1, 1, 5, 5);
              modDynamics::DrawEntryDimensions(0, 2, 2, 5, 5);
            }));
  engine.objAcquiredSnap = nullptr;
  // With the snap gone, the annotation falls back to the base point.
  EXPECT_EQ(Run(DynamicGripEdit, 5, 5), Want([](ctlDrawing& cv) {
              cv.DrawDynamicLine(1, 1, 5, 5);
              modDynamics::DrawEntryDimensions(0, 1, 1, 5, 5);
            }));
}

// A grabbed point is replaced by the cursor and the others stay. On a closed arc or ellipse, start
// and end coincide, so both move and the curve remains closed; on an open arc the end moves alone.
// A rectangle keeps the corner opposite the grabbed one: with corner 1 of (0, 0)-(10, 5) at (5,
// 5), both corners have y = 5 and the outline collapses to a flat line, still drawn as four edges.
TEST_F(GripPreview, EachPointGripDrawsItsEntityWithThePointAtTheCursor) {
  // The two dimensions are kept outside the table because their expected drawings read sizes and
  // font from the same entity.
  auto radial = Make(entRadialDim, {0, 0, 10, 0, 0, 10, 20, 20});
  auto linear = Make(entLinearDim, {0, 0, 30, 0, 15, 10});
  struct Case {
    const char* name;
    EntityRef e;
    int32_t grip;
    bool withOther;  // a second entity in the working set
    // Null stands for grips that move the whole entity, such as a line's midpoint, and leaves the
    // rubber line as the entire drawing.
    std::function<void(ctlDrawing&)> want;  // at the cursor (5, 5); null: nothing
  };
  const Case cases[] = {
      {"line end", Line(0, 0, 10, 0), 2, false, [](ctlDrawing& cv) { cv.DrawDynamicLine(0, 0, 5, 5); }},
      {"line start", Line(0, 0, 10, 0), 1, false, [](ctlDrawing& cv) { cv.DrawDynamicLine(10, 0, 5, 5); }},
      {"line midpoint: whole entity", Line(0, 0, 10, 0), 3, false, nullptr},
      {"circle rim", Make(entCircle, {0, 0, 10, 0}), 2, false,
       [](ctlDrawing& cv) { cv.DrawDynamicArc(0, 0, 5, 5, 5, 5); }},
      {"open arc end", Make(entArc, {0, 0, 10, 0, 0, 10}), 3, true,
       [](ctlDrawing& cv) { cv.DrawDynamicArc(0, 0, 10, 0, 5, 5); }},
      {"closed arc alone: whole circle", Make(entArc, {0, 0, 10, 0, 10, 0}), 3, false,
       [](ctlDrawing& cv) { cv.DrawDynamicArc(0, 0, 5, 5, 5, 5); }},
      {"closed arc with another: whole circle", Make(entArc, {0, 0, 10, 0, 10, 0}), 3, true,
       [](ctlDrawing& cv) { cv.DrawDynamicArc(0, 0, 5, 5, 5, 5); }},
      {"rectangle corner 1", Make(entRectangle, {0, 0, 10, 5}), 1, false,
       [](ctlDrawing& cv) {
         cv.DrawDynamicLine(10, 5, 10, 5);
         cv.DrawDynamicLine(10, 5, 5, 5);
         cv.DrawDynamicLine(5, 5, 5, 5);
         cv.DrawDynamicLine(5, 5, 10, 5);
       }},
      {"rectangle corner 2", Make(entRectangle, {0, 0, 10, 8}), 2, false,
       [](ctlDrawing& cv) {
         cv.DrawDynamicLine(0, 8, 0, 5);
         cv.DrawDynamicLine(0, 5, 5, 5);
         cv.DrawDynamicLine(5, 5, 5, 8);
         cv.DrawDynamicLine(5, 8, 0, 8);
       }},
      {"rectangle centre: whole entity", Make(entRectangle, {0, 0, 10, 8}), 5, false, nullptr},
      {"image corner 3", Make(entImage, {0, 0, 10, 8}), 3, false,
       [](ctlDrawing& cv) {
         cv.DrawDynamicLine(0, 0, 5, 0);
         cv.DrawDynamicLine(5, 0, 5, 5);
         cv.DrawDynamicLine(5, 5, 0, 5);
         cv.DrawDynamicLine(0, 5, 0, 0);
       }},
      {"image grip 1: whole entity", Make(entImage, {0, 0, 10, 8}), 1, false, nullptr},
      {"ellipse major axis", Make(entEllipse, {0, 0, 20, 0, 0, 10, 20, 0, 0, 10}), 4, false,
       [](ctlDrawing& cv) { cv.DrawDynamicEllipse(0, 0, 20, 0, 0, 10, 5, 5, 0, 10); }},
      {"closed ellipse start with another", Make(entEllipse, {0, 0, 20, 0, 20, 0, 20, 0, 0, 10}), 2, true,
       [](ctlDrawing& cv) { cv.DrawDynamicEllipse(0, 0, 5, 5, 5, 5, 20, 0, 0, 10); }},
      {"arrow tip", Make(entLeaderArrow, {0, 0, 10, 0}), 1, false,
       [](ctlDrawing& cv) {
         auto a = Make(entLeaderArrow, {0, 0, 10, 0});
         modDynamics::DrawArrowForm(cv, *a, 5, 5, 10, 0, 5, 5);
       }},
      {"linear dimension line point", linear, 3, false,
       [&](ctlDrawing& cv) { DrawLinear(cv, *linear, {0, 0, 30, 0, 5, 5}, 0, ""); }},
      {"radial dimension point", radial, 4, false,
       [&](ctlDrawing& cv) {
         cv.DrawDynamicRadialDimension(0, 0, 10, 0, 0, 10, 5, 5, radial->dblDimOff, radial->dblDimExt,
                                       radial->dblDimTermLen, radial->dblDimTextOff, radial->dblHeight, radial->strFont,
                                       radial->dblDimRound, radial->intDimTermType, "", "", "");
       }},
      {"text: whole entity only", Text(0, 0), 1, false, nullptr},
      {"text with a stray grip number", Text(0, 0), 2, false, nullptr},
  };
  for (const Case& c : cases) {
    std::vector<EntityRef> set{Grabbed(c.e, c.grip)};
    // The second line has no grabbed grip and adds no segments. It is there to make the working
    // set larger than one, since closed curves have to behave the same alone and in company.
    if (c.withOther) set.push_back(Grabbed(Line(50, 50, 60, 60), -1));
    WorkingSet(set);
    EXPECT_EQ(Run(DynamicGripEdit, 5, 5), Want([&](ctlDrawing& cv) {
                // Expected for every case, whether or not the entity itself is redrawn.
                cv.DrawDynamicLine(1, 1, 5, 5);
                if (c.want) c.want(cv);
              }))
        << c.name;
  }
}

TEST_F(GripPreview, DimensionsOnlyUpTo500EntitiesAndAtMost2000Visited) {
  for (long size : {500L, 501L}) {
    // One dimension comes first and the rest are lines that draw one segment each, which makes the
    // total easy to predict.
    std::vector<EntityRef> set{Grabbed(Make(entLinearDim, {0, 0, 30, 0, 15, 10}), 3)};
    while (static_cast<long>(set.size()) < size) set.push_back(Grabbed(Line(0, 0, 1, 1), 2));
    WorkingSet(set);
    const auto drawn = Run(DynamicGripEdit, 5, 5);
    // The rubber line and size - 1 lines make exactly size segments, so a larger count means that
    // the dimension was drawn. For 500 that is 1 + 499 plus the dimension; for 501 it stays at 1 +
    // 500.
    EXPECT_EQ(static_cast<long>(drawn.size()) > size, size == 500) << size << ": the dimension drawn only up to 500";
  }
  std::vector<EntityRef> lines;
  for (int i = 0; i < 2001; ++i) lines.push_back(Grabbed(Line(i, 0, i, 1), 2));
  WorkingSet(lines);
  EXPECT_EQ(Run(DynamicGripEdit, 5, 5).size(), 1 + 2000u);
}

TEST_F(GripPreview, StartUpEntersTheModifyPreviewsInTheirRows) {
  previews::Register();
  using namespace modDrawing;
  ASSERT_NE(commandSteps::Find(cmdStretch), nullptr);
  // A row has two places for a preview. Stretch uses the one that does not need a working set,
  // while the commands in the loop below use setPreview and have to leave the other empty.
  EXPECT_TRUE(commandSteps::Find(cmdStretch)->preview) << "stretch draws also with an empty working set";
  for (int32_t id : {cmdRotate, cmdScale, cmdMirror, cmdRectangularArray, cmdPolarArray, cmdNone, cmdCopy, cmdMove}) {
    const commandSteps::Row* row = commandSteps::Find(id);
    ASSERT_NE(row, nullptr) << id;
    EXPECT_TRUE(row->setPreview) << id;
    EXPECT_FALSE(row->preview) << id;
  }
  // The grip drag's row (no command) runs this preview.
  WorkingSet({Grabbed(Line(0, 0, 10, 0), 2)});
  double x = 5, y = 5;
  // Both recordings start from the same engine state and working set, so equal drawings show that
  // the row without a command leads to the grip preview.
  const auto drawn = Recorded([&] { commandSteps::Find(cmdNone)->setPreview(x, y); });
  EXPECT_EQ(drawn, Run(DynamicGripEdit, 5, 5));
}

}  // namespace
}  // namespace previewtest
