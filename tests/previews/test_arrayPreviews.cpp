// The rectangular and polar array previews: the grid measured in the array's turned frame and
// its collapse, the item angle and the turned or moved copies, the entity budgets, and the
// degenerate inputs (an item angle of 0, a count of 1, a point on the reference point).
#include <QLineEdit>
#include <cmath>

#include "kernel/planeGeometry.h"
#include "previews/arrayRules.h"
#include "previews/entryDimensions.h"
#include "previews/modifyFrame.h"
#include "previews/modifyPreviews.h"
#include "tests/previews/modifyFixture.h"

namespace previewtest {
namespace {

using namespace modDynamics;

class ArrayPreviews : public ModifyPreviewTest {
 protected:
  void Counts(int32_t x, int32_t y) {
    rArray->NoX(x);
    rArray->NoY(y);
  }
  // Polar array at step 2 with centre (0, 0) and reference point (10, 0).
  void Polar(int32_t n, bool turn) {
    engine.intCommandStep = 2;
    engine.varCmdPoint1 = {0, 0, 0};
    engine.varCmdPoint2 = {10, 0, 0};
    pArray->No(n);
    pArray->RotateItems(turn);
  }
  // Each line draws one record, which lets the budget tests read a record count as an entity
  // count.
  static std::vector<EntityRef> Lines(int n) {
    std::vector<EntityRef> out;
    for (int i = 0; i < n; ++i) out.push_back(Line(i, 0, i, 1));
    return out;
  }
};

// ---- Rectangular array ----

TEST_F(ArrayPreviews, RectGridMeasuredInTheTurnedFrame) {
  struct Case {
    const char* name;
    double angle, x, y;
    int32_t noX, noY;
    double dx, dy;
    int32_t nx, ny;
  };
  // At 90 degrees the turned x axis points up and the turned y axis points left. The point (0, 10)
  // therefore measures dx 10 and dy 0, and the two rows collapse to one; (-5, 0) measures dx 0 and
  // dy 5, and the three columns collapse instead. A collapsed direction keeps a count of 1, the
  // selection's own place.
  const Case cases[] = {
      {"plain frame", 0, 10, 5, 3, 2, 10, 5, 3, 2},
      {"columns to the left", 0, -10, 5, 3, 2, -10, 5, 3, 2},
      {"turned 90: along the turned x axis, one row", 90, 0, 10, 3, 2, 10, 0, 3, 1},
      {"turned 90: across, one column", 90, -5, 0, 3, 2, 0, 5, 1, 2},
      {"on the reference point: both collapse", 30, 0.00001, 0.00002, 4, 4, 0, 0, 1, 1},
      {"just under the threshold: one row", 0, 10, 0.00049, 2, 4, 10, 0.00049, 2, 1},
      {"at the threshold: the rows stay", 0, 10, 0.0005, 2, 4, 10, 0.0005, 2, 4},
  };
  for (const Case& c : cases) {
    const RectArrayGrid g = MeasureRectArray(c.angle, c.noX, c.noY, 0, 0, c.x, c.y);
    // The tolerance is wider than the gap between 0.00049 and 0.0005, so only the counts below
    // tell the two threshold cases apart.
    EXPECT_NEAR(g.dx, c.dx, 1e-4) << c.name;
    EXPECT_NEAR(g.dy, c.dy, 1e-4) << c.name;
    EXPECT_EQ(g.nx, c.nx) << c.name;
    EXPECT_EQ(g.ny, c.ny) << c.name;
  }
  const RectArrayGrid g = MeasureRectArray(90, 3, 1, 0, 0, 0, 10);
  double ox = 0, oy = 0;
  // Two steps of 10 along an x axis that points up give (0, 20).
  g.Offset(2, 0, ox, oy);
  EXPECT_NEAR(ox, 0, 1e-12);
  EXPECT_NEAR(oy, 20, 1e-12);

  // A shift beyond the range of a Double stays one, so the copy's own check refuses it: it
  // never reads as no shift, which would leave the copy on the selection.
  const RectArrayGrid far = MeasureRectArray(30, 3, 1, 0, 0, 1e308, 1e308);
  // The spacing itself still fits: 1e308 * (cos 30 + sin 30) is about 1.37e308. Doubling it for
  // column 2 passes the largest double, about 1.8e308.
  far.Offset(2, 0, ox, oy);
  EXPECT_FALSE(std::isfinite(ox) && std::isfinite(oy)) << ox << ", " << oy;
  // A turned spacing far beyond the canvas is measured, never taken for none.
  const RectArrayGrid turned = MeasureRectArray(90, 2, 2, 0, 0, 1e300, 81);
  EXPECT_EQ(turned.nx, 2);
  EXPECT_EQ(turned.ny, 2);
  // dx is only checked for being finite, because the rounding residue of cos 90 multiplied by
  // 1e300 can dwarf the 81. dy is compared as a ratio, since an absolute tolerance means nothing
  // at that size.
  EXPECT_TRUE(std::isfinite(turned.dx));
  EXPECT_NEAR(turned.dy / -1e300, 1, 1e-12);

  rArray->Rotation(90);
  Counts(3, 2);
  // The point lies 10 straight above the reference point, which is along the bar's turned x axis,
  // so the bar's two rows come back as one.
  const RectArrayGrid fromBar = RectArrayGridAt(1, 1, 1, 11);
  EXPECT_EQ(RectArrayBaseAngle(), 90);
  EXPECT_EQ(fromBar.dblAngle, 90);
  EXPECT_EQ(fromBar.nx, 3);
  EXPECT_EQ(fromBar.ny, 1);
}

TEST_F(ArrayPreviews, RectCopiesColumnsOuterLeavingTheSelectionsPlace) {
  auto dim = Make(entAngularDim, {0, 0, 10, 0, 0, 10, 7, 7});
  WorkingSet({Line(0, 0, 1, 0), Make(entLeaderArrow, {0, 0, 0, 2}), dim});
  engine.intCommandStep = 0;
  EXPECT_TRUE(Run(DynamicRectArray, 10, 5).empty());
  engine.intCommandStep = 1;
  Counts(3, 2);
  const auto drawn = Run(DynamicRectArray, 10, 5);
  EXPECT_TRUE(Near(drawn, Want([&](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 10, 5);
              // A 3 by 2 grid has six places, and (0, 0) is skipped because the selection already
              // stands there. Near compares record by record, so this order is part of the check:
              // rows run inside columns, and the entities of one copy follow the working set's
              // order.
              for (auto [ox, oy] : {std::pair{0, 5}, {10, 0}, {10, 5}, {20, 0}, {20, 5}}) {
                cv.DrawDynamicLine(ox, oy, ox + 1, oy);
                cv.DrawDynamicLine(ox, oy, ox, oy + 2);  // the arrow's shaft only
                cv.DrawDynamicAngularDimension(ox, oy, ox + 10, oy, ox, oy + 10, ox + 7, oy + 7, true, true,
                                               dim->dblDimOff, dim->dblDimExt, dim->dblDimTermLen,
                                               dim->dblDimTextOff, dim->dblHeight, dim->strFont, dim->dblDimRound,
                                               dim->intDimTermType, "", "", "");
              }
            })));

  bar->UnitEntry(kEntryXY);
  rArray->Rotation(30);
  Counts(1, 1);
  EXPECT_TRUE(Near(Run(DynamicRectArray, 10, 5), Want([](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 10, 5);
              // Drawn after the rubber line and given the bar's rotation of 30 as its base angle.
              // It takes no canvas argument, yet its records must land in the list that Want
              // reads.
              DrawEntryDimensions(30, 0, 0, 10, 5);
            })))
      << "annotated in the turned frame; one item: no copy";
}

TEST_F(ArrayPreviews, RectEveryCopyHasItsOwn2000AndTheCallItsBudget) {
  WorkingSet(Lines(2500));
  engine.intCommandStep = 1;
  Counts(3, 1);
  // The leading 1 is the rubber line. Two copies are due, and each stops at 2000 of its 2500
  // lines, giving 4001 records.
  EXPECT_EQ(Run(DynamicRectArray, 100, 0).size(), 1 + 2 * 2000u);

  WorkingSet(Lines(10));
  Counts(100, 100);
  // The budget counts entities over the whole call, so ten lines a copy allow a tenth of it in
  // copies. The sum holds only while that is no more than the 9,999 copies a 100 by 100 grid can
  // have.
  const size_t copies = kArrayPreviewBudget / 10;
  EXPECT_EQ(Run(DynamicRectArray, 100, 100).size(), 1 + copies * 10) << "the copies past the budget are left out";
}

// ---- Polar array ----

TEST_F(ArrayPreviews, PolarItemAngleFromTheReferenceDirection) {
  struct Case {
    const char* name;
    double x, y, want;
  };
  // The angle is signed, counter-clockwise positive, and exactly half a turn reads as -180 rather
  // than 180. On the centre there is no direction to measure, and the result is 0.
  const Case cases[] = {
      {"counter-clockwise quarter", 0, 10, 90},
      {"clockwise quarter", 0, -10, -90},
      {"on the reference ray", 20, 0, 0},
      {"on the opposite ray", -5, 0, -180},
      {"on the centre", 0, 0, 0},
  };
  for (const Case& c : cases) {
    const double a = PolarItemAngle({0, 0, 0}, {10, 0, 0}, c.x, c.y);
    EXPECT_NEAR(a, c.want, 1e-9) << c.name;
  }
  EXPECT_EQ(PolarItemAngle({0, 0, 0}, {0, 0, 0}, 5, 5), 0) << "a reference point on the centre";
  // Whole turns count as null just as 0 does, because every copy would land on the selection. A
  // small tolerance absorbs rounding, but 0.001 and 359.99 degrees are real angles.
  for (double a : {0.0, -360.0, 360.0, 1e-12, -359.9999999999999}) EXPECT_TRUE(PolarItemAngleIsNull(a)) << a;
  for (double a : {0.001, -90.0, 180.0, 359.99}) EXPECT_FALSE(PolarItemAngleIsNull(a)) << a;
  // The step is in radians. For turned copies a negative angle becomes its positive equivalent,
  // -90 to 270 degrees; for moved copies it keeps its sign.
  EXPECT_NEAR(PolarStep(-90, true), 1.5 * modCalcs::Pi(), 1e-12);
  EXPECT_NEAR(PolarStep(-90, false), -0.5 * modCalcs::Pi(), 1e-12);
}

TEST_F(ArrayPreviews, PolarTurnedCopies) {
  auto text = Text(10, 0);
  auto dim = Linear(0);
  // A rotation of -1 marks an aligned dimension; it must reach the copies as -1 and not have the
  // turning angle added.
  auto aligned = Linear(-1);
  WorkingSet({Line(5, 0, 10, 0), text});
  engine.intCommandStep = 0;
  EXPECT_TRUE(Run(DynamicPolarArray, 0, 10).empty());
  engine.intCommandStep = 1;
  EXPECT_TRUE(Near(Run(DynamicPolarArray, 0, 10), Want([](ctlDrawing& cv) { cv.DrawDynamicLine(0, 0, 0, 10); })));

  // The count includes the selection, so four items draw three copies, at 90, 180 and 270 degrees.
  // The line from (5, 0) to (10, 0) first turns to (0, 5)-(0, 10).
  Polar(4, true);
  EXPECT_TRUE(Near(Run(DynamicPolarArray, 0, 10), Want([&](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 0, 10);
              cv.DrawDynamicLine(0, 5, 0, 10);
              DrawTextCopy(cv, *text, [](clsDrgEntity& c) { c.dblP1X = 0, c.dblP1Y = 10, c.dblRotation = 90; });
              cv.DrawDynamicLine(-5, 0, -10, 0);
              DrawTextCopy(cv, *text, [](clsDrgEntity& c) { c.dblP1X = -10, c.dblP1Y = 0, c.dblRotation = 180; });
              cv.DrawDynamicLine(0, -5, 0, -10);
              DrawTextCopy(cv, *text, [](clsDrgEntity& c) { c.dblP1X = 0, c.dblP1Y = -10, c.dblRotation = 270; });
            })));
  // Clockwise: a turning step of 270 degrees, the copies at 270, 180 and 90.
  EXPECT_TRUE(Near(Run(DynamicPolarArray, 0, -10), Want([&](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 0, -10);
              cv.DrawDynamicLine(0, -5, 0, -10);
              DrawTextCopy(cv, *text, [](clsDrgEntity& c) { c.dblP1X = 0, c.dblP1Y = -10, c.dblRotation = 270; });
              cv.DrawDynamicLine(-5, 0, -10, 0);
              // Text rotations are given as plain multiples of the 270 degree step, not reduced to
              // one turn: 540 stands for 180, and 810 below for 90.
              DrawTextCopy(cv, *text, [](clsDrgEntity& c) { c.dblP1X = -10, c.dblP1Y = 0, c.dblRotation = 540; });
              cv.DrawDynamicLine(0, 5, 0, 10);
              DrawTextCopy(cv, *text, [](clsDrgEntity& c) { c.dblP1X = 0, c.dblP1Y = 10, c.dblRotation = 810; });
            })));

  // Dimensions: an aligned one stays aligned, one at 0 turns with the copies.
  WorkingSet({dim, aligned});
  // The point (s, s) lies 10 from the centre at 45 degrees, so the three copies come at 45, 90 and
  // 135.
  const double s = std::sqrt(0.5) * 10;
  const auto drawn = Run(DynamicPolarArray, s, s);
  EXPECT_TRUE(Near(drawn, Want([&](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, s, s);
              for (int j = 1; j < 4; ++j) {
                const double a = j * 45 * modCalcs::DegToRad(), c = std::cos(a), sn = std::sin(a);
                // The defining points (0, 0), (30, 0) and (15, 10) turned about the centre. The
                // first stays put, and the third becomes (15c - 10sn, 15sn + 10c).
                const std::vector<double> p{0, 0, 30 * c, 30 * sn, 15 * c - 10 * sn, 15 * sn + 10 * c};
                // The copies' caption override is a single space, although neither dimension sets
                // strText.
                DrawLinear(cv, *dim, p, j * 45, " ");
                DrawLinear(cv, *aligned, p, -1, " ");
              }
            })));
}

TEST_F(ArrayPreviews, PolarMovedCopiesKeepTheirRotation) {
  auto text = Text(10, 0, 15);
  WorkingSet({Line(5, 0, 10, 0), text});
  Polar(3, false);
  // Moved copies take the shift of the reference point and do not turn. At 90 degrees (10, 0) goes
  // to (0, 10), a shift of (-10, 10), so the line lands on (-5, 10)-(0, 10); at 180 the shift is
  // (-20, 0). The text keeps its 15 degrees.
  EXPECT_TRUE(Near(Run(DynamicPolarArray, 0, 10), Want([&](ctlDrawing& cv) {
              cv.DrawDynamicLine(0, 0, 0, 10);
              cv.DrawDynamicLine(-5, 10, 0, 10);
              DrawTextCopy(cv, *text, [](clsDrgEntity& c) { c.dblP1X = 0, c.dblP1Y = 10; });
              cv.DrawDynamicLine(-15, 0, -10, 0);
              DrawTextCopy(cv, *text, [](clsDrgEntity& c) { c.dblP1X = -10, c.dblP1Y = 0; });
            })));
}

TEST_F(ArrayPreviews, PolarWithoutCopiesShowsOnlyTheRubberLine) {
  WorkingSet({Line(5, 0, 10, 0)});
  struct Case {
    const char* name;
    int32_t n;
    bool turn;
    double x, y;
  };
  const Case cases[] = {
      {"item angle 0, turned copies", 4, true, 20, 0},
      {"item angle 0, moved copies", 4, false, 20, 0},
      {"the point on the centre", 4, true, 0, 0},
      {"one item", 1, true, 0, 10},
  };
  for (const Case& c : cases) {
    Polar(c.n, c.turn);
    EXPECT_TRUE(Near(Run(DynamicPolarArray, c.x, c.y), Want([&](ctlDrawing& cv) { cv.DrawDynamicLine(0, 0, c.x, c.y); })))
        << c.name;
  }
  engine.varCmdPoint2 = {0, 0, 0};
  EXPECT_TRUE(Near(Run(DynamicPolarArray, 0, 10), Want([](ctlDrawing& cv) { cv.DrawDynamicLine(0, 0, 0, 10); })))
      << "a reference point on the centre";
}

TEST_F(ArrayPreviews, PolarCopiesShareOneBudget) {
  struct Case {
    int n;
    size_t want;
  };
  // Unlike the rectangular array, all polar copies draw on one allowance of 2000 entities. With
  // two copies due, 1500 lines leave 500 for the second, while 2500 lines use it up within the
  // first.
  for (const Case& c : {Case{1500, 1500 + 500}, Case{2500, 2000}}) {
    WorkingSet(Lines(c.n));
    Polar(3, true);
    EXPECT_EQ(Run(DynamicPolarArray, 0, 10).size(), 1 + c.want) << c.n;
  }
  WorkingSet(Lines(10));
  Polar(10000, false);
  // Ten lines a copy exhaust the allowance after 200 copies, far short of the count.
  EXPECT_EQ(Run(DynamicPolarArray, 0, 10).size(), 1 + 2000u) << "the count is the bar's, capped at 10,000";
}

}  // namespace
}  // namespace previewtest
