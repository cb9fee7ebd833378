// The rotate, mirror, stretch and scale previews: what each step draws, the points each
// moves, what changes on texts and linear dimensions, and the degenerate inputs (a zero or
// negative scale factor, a mirror line of no length, a turn to exactly -1 degree).
#include <QLineEdit>
#include <cmath>

#include "kernel/planeGeometry.h"
#include "model/clsSnap.h"
#include "previews/entryDimensions.h"
#include "previews/modifyPreviews.h"
#include "previews/pointTransforms.h"
#include "previews/transformRules.h"
#include "tests/previews/modifyFixture.h"

namespace previewtest {
namespace {

using namespace modDynamics;

class TransformPreviews : public ModifyPreviewTest {};

// ---- Rotate ----

TEST_F(TransformPreviews, RotateStepsBeforeTheTarget) {
  // The set is filled although neither step draws it: the expected calls below hold no entity, so
  // one that appears before step 2 fails the test.
  WorkingSet({Line(5, 0, 10, 0)});
  bar->UnitEntry(kEntryXY);
  engine.intCommandStep = 0;
  EXPECT_TRUE(Run(DynamicRotate, 3, 4).empty()) << "no centre, no snap: nothing";
  engine.objAcquiredSnap = Snap(1, 1);
  EXPECT_TRUE(Near(Run(DynamicRotate, 3, 4), Want([](ctlDrawing&) { DrawEntryDimensions(0, 1, 1, 3, 4); })));

  engine.intCommandStep = 1;
  // The base point and the snap differ, which separates the two sources: the rubber line starts at
  // the base point (2, 2), while the annotation starts at the snap (1, 1) and falls back to the
  // base point only without a snap.
  engine.dblBasePointX = 2, engine.dblBasePointY = 2;
  EXPECT_TRUE(Near(Run(DynamicRotate, 3, 7), Want([](ctlDrawing& cv) {
              cv.DrawDynamicLine(2, 2, 3, 7);
              DrawEntryDimensions(0, 1, 1, 3, 7);
            })))
      << "the annotation from the snap";
  engine.objAcquiredSnap = nullptr;
  EXPECT_TRUE(Near(Run(DynamicRotate, 3, 7), Want([](ctlDrawing& cv) {
              cv.DrawDynamicLine(2, 2, 3, 7);
              DrawEntryDimensions(0, 2, 2, 3, 7);
            })));
}

TEST_F(TransformPreviews, RotateTurnsTheWorkingSetFromTheReferenceDirection) {
  auto text = Text(10, 0, 350);
  auto circle = Make(entCircle, {10, 0, 12, 0});
  WorkingSet({Line(5, 0, 10, 0), circle, text, Make(entRectangle, {0, 0, 1, 1})});
  engine.intCommandStep = 2;
  // The turn is the cursor's direction less this angle: 90 - 0 = 90 degrees for the cursor at (0,
  // 10). The line from (5, 0) to (10, 0) then runs from (0, 5) to (0, 10), and the text goes from
  // 350 to 440. The rectangle adds no call.
  engine.dblRotateRefAngle = 0;
  EXPECT_TRUE(Near(Run(DynamicRotate, 0, 10), Want([&](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 0, 10);
              cv.DrawDynamicLine(0, 5, 0, 10);
              cv.DrawDynamicArc(0, 10, 0, 12, 0, 12);
              DrawTextCopy(cv, *text, [](clsDrgEntity& c) {
                c.dblP1X = 0, c.dblP1Y = 10;
                c.dblRotation = 440;  // not reduced
              });
            })));

  engine.dblRotateRefAngle = modCalcs::Pi() / 2;
  EXPECT_TRUE(Near(Run(DynamicRotate, 0, 10), Want([&](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 0, 10);
              cv.DrawDynamicLine(5, 0, 10, 0);
              cv.DrawDynamicArc(10, 0, 12, 0, 12, 0);
              DrawTextCopy(cv, *text, [](clsDrgEntity&) {});
            })))
      << "the reference direction itself: no turn";

  // The reference is still 90 degrees, so direction 0 means a turn of -90: the line points down
  // the y axis and the text goes from 350 to 260.
  EXPECT_TRUE(Near(Run(DynamicRotate, 0, 0), Want([&](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 0, 0);
              cv.DrawDynamicLine(0, -5, 0, -10);
              cv.DrawDynamicArc(0, -10, 0, -12, 0, -12);
              DrawTextCopy(cv, *text, [](clsDrgEntity& c) {
                c.dblP1X = 0, c.dblP1Y = -10;
                c.dblRotation = 260;
              });
            })))
      << "the point on the centre counts as direction 0";
  EXPECT_EQ(text->dblRotation, 350) << "the working set is left alone";
}

TEST_F(TransformPreviews, RotateAnnotatesFromTheReferenceDirectionInDistanceAngleEntry) {
  WorkingSet({Line(5, 0, 10, 0)});
  engine.intCommandStep = 2;
  // The cursor stands at 90 degrees, so the set turns by 90 - 30 = 60 degrees.
  engine.dblRotateRefAngle = 30 * modCalcs::DegToRad();
  bar->UnitEntry(kEntryTyped);
  const auto drawn = Run(DynamicRotate, 0, 10);
  const double c = std::cos(60 * modCalcs::DegToRad()), s = std::sin(60 * modCalcs::DegToRad());
  EXPECT_TRUE(Near(drawn, Want([&](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 0, 10);
              // The annotation gets the reference angle in degrees, where the XY entry tests pass
              // 0. It is expected between the rubber line and the entities.
              DrawEntryDimensions(30, 0, 0, 0, 10);
              cv.DrawDynamicLine(5 * c, 5 * s, 10 * c, 10 * s);
            })));
}

TEST_F(TransformPreviews, TurnedDimensionAngleKeepsTheAlignedMarkerApart) {
  struct Case {
    double rotation, turn, want;
  };
  // Only a sum of exactly -1 is replaced, as in 10 - 11, because that value would read as the
  // marker for an aligned dimension. Other sums stay as they are, negative or past 360: -5 + 3 =
  // -2 and 350 + 20 = 370.
  const Case cases[] = {
      {-1, 30, -1},   // aligned stays aligned
      {0, 30, 30},    // a real angle turns
      {0, -1, 359},   // a turn to exactly -1 degree is a direction, not the marker
      {10, -11, 359},
      {350, 20, 370},  // not reduced
      {-5, 3, -2},
  };
  for (const Case& c : cases)
    EXPECT_EQ(TurnedDimensionAngle(c.rotation, c.turn), c.want) << c.rotation << " + " << c.turn;

  // Turned by exactly -1 degree, a horizontal dimension is drawn at 359, not aligned.
  auto dim = Linear(0);
  auto aligned = Linear(-1);
  WorkingSet({dim, aligned});
  engine.intCommandStep = 2;
  // The cursor at (100, 0) has direction 0, so a reference of 1 degree gives the turn of -1
  // degree.
  engine.dblRotateRefAngle = 1 * modCalcs::DegToRad();
  const auto drawn = Run(DynamicRotate, 100, 0);
  const double r = -1 * modCalcs::DegToRad();
  // Uses the same RotatePoint that the tests of point transforms check, so the expected points
  // need no rounded literals.
  auto turned = [&](double x, double y) {
    double nx = 0, ny = 0;
    RotatePoint(x, y, 0, 0, std::cos(r), std::sin(r), nx, ny);
    return std::vector<double>{nx, ny};
  };
  std::vector<double> p;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {30.0, 0.0}, {15.0, 10.0}})
    for (double v : turned(x, y)) p.push_back(v);
  // The angle goes through radians and back. If that did not give exactly -1, the sum would miss
  // the marker and the drawing below would not test the replacement, so the test stops here.
  ASSERT_EQ(TurnedDimensionAngle(0, r * modCalcs::RadToDeg()), 359);
  EXPECT_TRUE(Near(drawn, Want([&](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 100, 0);
              DrawLinear(cv, *dim, p, 359, " ");
              // Both dimensions use the same turned points. Only the angle tells them apart: 359
              // for the horizontal one, -1 for the aligned one.
              DrawLinear(cv, *aligned, p, -1, " ");
            })));
}

// ---- Mirror ----

TEST_F(TransformPreviews, MirrorShowsTheMirrorImageWithEndsExchanged) {
  engine.intCommandStep = 0;
  WorkingSet({Line(1, 1, 4, 2), Make(entArc, {0, 5, 5, 5, 0, 10}), Make(entLeaderArrow, {0, 0, 3, 3})});
  EXPECT_TRUE(Run(DynamicMirror, 10, 0).empty());
  // The mirror line runs from the base point (0, 0) to the cursor, so it is the x axis and only
  // the signs of y change. A reflection reverses the turning sense, so the arc's ends are
  // exchanged: from (0, -10) to (5, -5) it is again a counter-clockwise quarter about (0, -5).
  engine.intCommandStep = 1;
  EXPECT_TRUE(Near(Run(DynamicMirror, 10, 0), Want([](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 10, 0);
              cv.DrawDynamicLine(1, -1, 4, -2);
              cv.DrawDynamicArc(0, -5, 0, -10, 5, -5);
              cv.DrawDynamicLine(0, 0, 3, -3);  // an arrow as its bare line
            })));
}

TEST_F(TransformPreviews, MirrorInALineOfNoLengthShowsNoEntities) {
  WorkingSet({Line(1, 1, 4, 2)});
  engine.intCommandStep = 1;
  // Base point and cursor coincide. MirrorPoint would then reflect the line through (3, 3), which
  // is no mirror image, so the entities are left out while the rubber line and the annotation
  // stay.
  engine.dblBasePointX = 3, engine.dblBasePointY = 3;
  bar->UnitEntry(kEntryXY);
  EXPECT_TRUE(Near(Run(DynamicMirror, 3, 3), Want([](ctlDrawing& cv) {
              cv.DrawDynamicLine(3, 3, 3, 3);
              DrawEntryDimensions(0, 3, 3, 3, 3);
            })));
  // The line counts as null within a small tolerance and not just at length 0: 1e-10 is below it
  // and 1e-6 above.
  EXPECT_TRUE(MirrorLineIsNull(3, 3, 3 + 1e-10, 3));
  EXPECT_FALSE(MirrorLineIsNull(3, 3, 3 + 1e-6, 3));
}

TEST_F(TransformPreviews, MirroredTextStaysReadableAndDimensionAnglesMirror) {
  struct TextCase {
    const char* name;
    double bx, by;  // the second point of the line from (0, 0)
    double wantRotation;
  };
  for (const TextCase& c : {TextCase{"vertical line: upside down", 0, 10, 180}, TextCase{"horizontal: upright", 10, 0, 0}}) {
    auto text = Text(2, 3);
    clsDrgEntity copy;
    copy.CopyFrom(*text);
    Point bl{}, br{}, tl{}, tr{};
    // The box is taken before MirrorText changes the copy, because the new insertion point is
    // checked against a corner of the unmirrored text.
    copy.GetTextBoxPoints(*canvas, 0, 0, 1, bl, br, tl, tr);
    ASSERT_TRUE(MirrorText(*canvas, copy, c.bx, c.by, 0, 0)) << c.name;
    double wx = 0, wy = 0;
    // The second box point, reflected in the line, must be the new insertion point. Justification
    // and rotation change along with it, so the text stays readable instead of being drawn
    // reversed.
    MirrorPoint(c.bx, c.by, 0, 0, br[0], br[1], wx, wy);
    EXPECT_NEAR(copy.dblRotation, c.wantRotation, 1e-9) << c.name;
    EXPECT_EQ(copy.intHorJust, 2) << c.name;
    EXPECT_EQ(copy.intVerJust, 2) << c.name;
    EXPECT_DOUBLE_EQ(copy.dblP1X, wx) << c.name;
    EXPECT_DOUBLE_EQ(copy.dblP1Y, wy) << c.name;

    // The set holds the original text, not the mirrored copy. The preview has to reach the same
    // drawing by itself and so must agree with a direct call of MirrorText.
    WorkingSet({text});
    engine.intCommandStep = 1;
    EXPECT_TRUE(Near(Run(DynamicMirror, c.bx, c.by), Want([&](ctlDrawing& cv) {
                cv.DrawDynamicLine(0, 0, c.bx, c.by);
                copy.DrawMeDynamic(cv, 0, 0, 1);
              })))
        << c.name;
  }
  auto empty = Text(2, 3);
  empty->strText = "";
  // The result false tells the caller that there is nothing to draw; the entity keeps its
  // position.
  EXPECT_FALSE(MirrorText(*canvas, *empty, 0, 10, 0, 0));
  EXPECT_EQ(empty->dblP1X, 2) << "an empty text is left as it was";

  struct DimCase {
    double rotation, bx, by, want;
  };
  // The mirrored angle is twice the line's angle less the dimension's: 2 * 90 - 0 = 180 in the
  // vertical line and 2 * 45 - 0 = 90 in the diagonal. The aligned marker -1 takes no part in this
  // sum and comes back unchanged.
  for (const DimCase& c : {DimCase{0, 0, 10, 180}, DimCase{0, 10, 10, 90}, DimCase{-1, 0, 10, -1}}) {
    const auto d = Linear(c.rotation);
    EXPECT_NEAR(MirroredDimensionAngle(*d, c.bx, c.by, 0, 0), c.want, 1e-9) << c.rotation << " in " << c.bx << "," << c.by;
  }
}

// ---- Stretch ----

TEST_F(TransformPreviews, StretchStepsBoxAndShiftedPointsInsideTheBox) {
  auto text = Text(1, 1);
  auto outside = Text(50, 50);
  WorkingSet({Line(0, 0, 10, 10), Make(entCircle, {0, 0, 20, 0}), text, outside});
  bar->UnitEntry(kEntryXY);
  // Steps 0 and 2 behave alike: both wait for a point and can only annotate from a snap.
  for (int16_t step : {0, 2}) {
    engine.intCommandStep = step;
    // Cleared in each round, because the first round leaves its snap behind and step 2 would then
    // draw an annotation.
    engine.objAcquiredSnap = nullptr;
    EXPECT_TRUE(Run(DynamicStretch, 4, 4).empty()) << step;
    engine.objAcquiredSnap = Snap(1, 2);
    EXPECT_TRUE(Near(Run(DynamicStretch, 4, 4), Want([](ctlDrawing&) { DrawEntryDimensions(0, 1, 2, 4, 4); }))) << step;
  }
  engine.intCommandStep = 1;
  engine.dblBasePointX = -1, engine.dblBasePointY = -1;
  EXPECT_TRUE(Near(Run(DynamicStretch, 4, 4), Want([](ctlDrawing& cv) {
              DrawEntryDimensions(0, 1, 2, 4, 4);
              cv.DrawDynamicCrossingBox(-1, -1, 4, 4);  // from the first corner, not the snap
            })));

  // Without the snap and the XY entry, step 3 draws no annotation, so the expected calls are just
  // the rubber line and the entities.
  engine.objAcquiredSnap = nullptr;
  bar->UnitEntry(kEntrySnap);
  engine.intCommandStep = 3;
  engine.dblStretchMinX = -1, engine.dblStretchMaxX = 10;  // P2 (10, 10) lies on the edge
  engine.dblStretchMinY = -1, engine.dblStretchMaxY = 10;
  // The shift is the cursor less the base point, here (5, 1). Each defining point is tested
  // against the box by itself, which is how one entity can be moved in part.
  engine.dblBasePointX = 0, engine.dblBasePointY = 0;
  EXPECT_TRUE(Near(Run(DynamicStretch, 5, 1), Want([&](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 5, 1);
              cv.DrawDynamicLine(5, 1, 15, 11);
              cv.DrawDynamicArc(5, 1, 20, 0, 20, 0);  // the centre moves, the rim point stays
              DrawTextCopy(cv, *text, [](clsDrgEntity& c) { c.dblP1X = 6, c.dblP1Y = 2; });
              // A text outside the box is still drawn, at its old place.
              DrawTextCopy(cv, *outside, [](clsDrgEntity&) {});
            })));

  engine.colWorkSelection = std::make_shared<EntityCollection>();
  EXPECT_TRUE(Near(Run(DynamicStretch, 5, 1), Want([](ctlDrawing& cv) { cv.DrawDynamicLine(0, 0, 5, 1); })))
      << "an empty working set: the rubber line only";
}

// ---- Scale ----

TEST_F(TransformPreviews, ScaleFactorFromTheReferenceDistanceOrTheBar) {
  auto text = Text(10, 0);
  WorkingSet({Line(10, 0, 20, 0), text});
  engine.dblBasePointX = 0, engine.dblBasePointY = 0;
  engine.dblScaleRefDist = 10;
  // A value that neither the reference distance nor the cursor would give, so a write in step 0 or
  // 1 shows.
  engine.dblScaleFactor = 0.5;
  engine.intCommandStep = 0;
  EXPECT_TRUE(Run(DynamicScale, 20, 0).empty());
  engine.intCommandStep = 1;
  EXPECT_TRUE(Near(Run(DynamicScale, 20, 0), Want([](ctlDrawing& cv) { cv.DrawDynamicLine(0, 0, 20, 0); })));
  EXPECT_EQ(engine.dblScaleFactor, 0.5) << "written only from step 2";

  // The factor is the cursor's distance from the base point over the reference distance: 20 / 10 =
  // 2. The direction does not matter, so a cursor on the y axis scales a line on the x axis. The
  // text height grows with the factor as well.
  engine.intCommandStep = 2;
  const auto twice = Want([&](ctlDrawing& cv) {
    cv.DrawDynamicLine(0, 0, 0, 20);
    cv.DrawDynamicLine(20, 0, 40, 0);
    DrawTextCopy(cv, *text, [](clsDrgEntity& c) {
      c.dblP1X = 20;
      c.dblHeight = 10;
    });
  });
  EXPECT_EQ(Run(DynamicScale, 0, 20), twice) << "Snap mode: twice the reference distance";
  EXPECT_EQ(engine.dblScaleFactor, 2);

  factorBar->UnitEntry(kEntryTyped);
  // The raw factor is 12.3456 / 10 = 1.23456. The preview uses the rounded value from the bar, so
  // the picture agrees with the number shown.
  Run(DynamicScale, 12.3456, 0);
  EXPECT_DOUBLE_EQ(engine.dblScaleFactor, 1.23) << "offered to the bar and read back rounded";
  // With no decimals, 4 / 10 = 0.4 is rounded to 0, which is then stored as the factor.
  modMisc::MinLinearPrecision = 0;
  Run(DynamicScale, 4, 0);
  EXPECT_EQ(engine.dblScaleFactor, 0) << "0.4 shown as 0";

  modMisc::MinLinearPrecision = 2;
  factorBar->Box(0)->setText("2");
  // The text has to be locked, since in the free mode each run overwrites the box with the factor
  // from the cursor.
  factorBar->FirstValueLock(true);
  const auto locked = Run(DynamicScale, 0, 20);
  EXPECT_EQ(locked, twice);
  // Only the number of calls is compared, because the rubber line now ends at (7, 7). The factor
  // from the cursor would be about 0.99, so the 2 checked next must come from the lock.
  EXPECT_EQ(Run(DynamicScale, 7, 7).size(), twice.size()) << "a locked factor wins wherever the cursor is";
  EXPECT_EQ(engine.dblScaleFactor, 2);
}

TEST_F(TransformPreviews, AScaleFactorOfZeroOrLessPreviewsNothing) {
  WorkingSet({Line(10, 0, 20, 0)});
  engine.intCommandStep = 2;
  engine.dblScaleRefDist = 10;
  EXPECT_TRUE(Near(Run(DynamicScale, 0, 0), Want([](ctlDrawing& cv) { cv.DrawDynamicLine(0, 0, 0, 0); })))
      << "the cursor on the base point: factor 0";
  // The factor is stored even though it cannot be used, so code that reads dblScaleFactor later
  // has to check it with ScaleFactorUsable.
  EXPECT_EQ(engine.dblScaleFactor, 0);

  factorBar->UnitEntry(kEntryTyped);
  // An empty box and text that is no number act like a factor of 0: no entity is drawn and nothing
  // is raised. The cursor at (5, 5) alone would give a usable factor, so the locked entry is what
  // stops the preview.
  for (const char* typed : {"-2", "0", "", "abc"}) {
    factorBar->Box(0)->setText(typed);
    factorBar->FirstValueLock(true);
    EXPECT_TRUE(Near(Run(DynamicScale, 5, 5), Want([](ctlDrawing& cv) { cv.DrawDynamicLine(0, 0, 5, 5); }))) << typed;
  }
  EXPECT_FALSE(ScaleFactorUsable(0));
  EXPECT_FALSE(ScaleFactorUsable(-1));
  // A NaN makes every ordered comparison false, so a check that only rejected factors of 0 or less
  // would let it through.
  EXPECT_FALSE(ScaleFactorUsable(std::nan("")));
  EXPECT_TRUE(ScaleFactorUsable(1e-9));
}

}  // namespace
}  // namespace previewtest
