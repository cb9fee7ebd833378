// A click where a snap is shown gives the snap's own point, not the point of its pixel: the
// dimensions, the modify commands' base, centre and mirror points, Trim/Extend and a grip
// drop store the snapped values exactly. The entities lie off the grid, so that their
// snaps hold values that no pixel gives back.
#include <QCheckBox>
#include <QTest>
#include <array>
#include <cmath>
#include <functional>
#include <iomanip>

#include "bars/ctlArrayBars.h"
#include "bars/ctlDistanceBar.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

// Exact within the arithmetic of the command itself.
constexpr double kExact = 1e-9;

// Both helpers read the snap the canvas is showing, so expected values come from that snap and not
// from the literals in the cases. The literals only steer the pointer and name the caption that
// must appear.
class SnappedClicks : public ModifyWindow {
 protected:
  void SetUp() override {
    ModifyWindow::SetUp();
    // The cases that click on an "Int" rest on this: the corner of the angular dimension and the
    // drop point of the grip.
    Canvas().UseIntersectionSnap(true);
  }

  // The pointer goes to (x, y); the snap shown there must carry the caption. Its own point.
  static std::array<double, 2> SnapAt(double x, double y, const std::string& caption) {
    // The move comes first because the shown snap is read as it stands after the pointer has
    // arrived.
    MoveTo(x, y);
    const std::shared_ptr<clsSnap> snap = Access::Marks(Canvas()).objShownSnap;
    EXPECT_TRUE(snap) << "no snap at " << x << ", " << y;
    // A gtest ASSERT cannot be used in a function that returns a value, so the missing snap is
    // recorded above and the pointer's own position is returned. The case then runs on without
    // dereferencing null.
    if (!snap) return {x, y};
    EXPECT_EQ(caption, snap->strCaption) << "at " << x << ", " << y;
    return {snap->dblX, snap->dblY};
  }
  // A click on the snap of that caption nearest (x, y): the snap's own point.
  static std::array<double, 2> ClickSnap(double x, double y, const std::string& caption) {
    // The snap is read before the button goes down, since the click moves the command on and what
    // is shown afterwards may differ.
    const std::array<double, 2> p = SnapAt(x, y, caption);
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, Px(x, y));
    return p;
  }
};

::testing::AssertionResult At(const std::array<double, 2>& want, double x, double y) {
  // The tolerance is absolute and applies to each coordinate by itself. A NaN fails both
  // comparisons and so counts as a mismatch. Seventeen digits are printed so that two doubles
  // differing near 1e-9 can be told apart in the message.
  if (std::abs(want[0] - x) <= kExact && std::abs(want[1] - y) <= kExact) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << std::setprecision(17) << "(" << x << ", " << y << ") for (" << want[0]
                                       << ", " << want[1] << ")";
}

// (x, y) turned by a about c.
std::array<double, 2> Turned(const std::array<double, 2>& c, double a, double x, double y) {
  // The angle is in radians and turns x towards y: (1, 0) about (0, 0) by pi/2 gives (0, 1).
  const double dx = x - c[0], dy = y - c[1];
  return {c[0] + dx * std::cos(a) - dy * std::sin(a), c[1] + dx * std::sin(a) + dy * std::cos(a)};
}

// One line of the table: the entities it needs, the clicks on snaps, what is stored.
struct SnapCase {
  const char* name;
  std::function<void()> run;
};

TEST_F(SnappedClicks, StoreTheSnapsOwnPoint) {
  // A line off the grid, a crossing one and a circle off the grid.
  const Points kLine{10.3, 10.7, 60.1, 10.7};
  const Points kCross{20.2, 0.4, 20.2, 40.6};  // crosses kLine at (20.2, 10.7)
  // Centre and a rim point, so the radius is 52.9 - 40.3 = 12.6 and the lowest rim point is (40.3,
  // 48), which the radial and diameter cases pick.
  const Points kCircle{40.3, 60.6, 52.9, 60.6};
  // The lambdas capture the point lists by reference, which holds because they run inside this
  // test. An ASSERT that fails in one leaves only that lambda, and the loop goes on to the next
  // case.
  const SnapCase cases[] = {
      {"linear dimension: End to End, the dimension point on the grid",
       [&] {
         Add(entLine, kLine);
         modDrawing::StartCommand(modDrawing::cmdLinearDimension);
         const auto a = ClickSnap(10.3, 10.7, "End");
         const auto b = ClickSnap(60.1, 10.7, "End");
         const auto d = ClickSnap(35, 30, "Grid");
         const EntityRef dim = Entities().back();
         // The type is checked before the points: had no dimension been added, the last entity
         // would be the line, and its fields would be compared instead.
         ASSERT_EQ(entLinearDim, dim->intEntityType);
         EXPECT_TRUE(At(a, dim->dblP1X, dim->dblP1Y));
         EXPECT_TRUE(At(b, dim->dblP2X, dim->dblP2Y));
         EXPECT_TRUE(At(d, dim->dblP3X, dim->dblP3Y));
       }},
      {"angular dimension: Mid, Int as the corner, End, Cen",
       [&] {
         Add(entLine, kLine);
         Add(entLine, kCross);
         Add(entCircle, kCircle);
         modDrawing::StartCommand(modDrawing::cmdAngularDimension);
         // The midpoint of kLine: (10.3 + 60.1) / 2 = 35.2.
         const auto a = ClickSnap(35.2, 10.7, "Mid");
         const auto c = ClickSnap(20.2, 10.7, "Int");
         const auto b = ClickSnap(20.2, 40.6, "End");
         const auto d = ClickSnap(40.3, 60.6, "Cen");
         const EntityRef dim = Entities().back();
         ASSERT_EQ(entAngularDim, dim->intEntityType);
         // The storage order is not the click order: the corner, clicked second, is the first
         // point, and the first click is the second point.
         EXPECT_TRUE(At(c, dim->dblP1X, dim->dblP1Y));
         EXPECT_TRUE(At(a, dim->dblP2X, dim->dblP2Y));
         EXPECT_TRUE(At(b, dim->dblP3X, dim->dblP3Y));
         EXPECT_TRUE(At(d, dim->dblP4X, dim->dblP4Y));
       }},
      {"radial dimension: the point at a line's End",
       [&] {
         Add(entCircle, kCircle);
         Add(entLine, {70.3, 80.9, 90, 80.9});
         modDrawing::StartCommand(modDrawing::cmdRadialDimension);
         // A plain click, because this one chooses the circle and its position is not compared
         // afterwards.
         Click(40.3, 48);  // the pick on the rim
         const auto p = ClickSnap(70.3, 80.9, "End");
         const EntityRef dim = Entities().back();
         ASSERT_EQ(entRadialDim, dim->intEntityType);
         EXPECT_TRUE(At(p, dim->dblP4X, dim->dblP4Y));
       }},
      {"diameter dimension: the point at a line's Mid",
       [&] {
         Add(entCircle, kCircle);
         Add(entLine, {70.3, 80.9, 90.4, 80.9});
         modDrawing::StartCommand(modDrawing::cmdDiameterDimension);
         Click(40.3, 48);
         const auto p = ClickSnap(80.35, 80.9, "Mid");
         const EntityRef dim = Entities().back();
         ASSERT_EQ(entDiameterDim, dim->intEntityType);
         EXPECT_TRUE(At(p, dim->dblP3X, dim->dblP3Y));
       }},
      {"mirror about two grid points",
       [&] {
         const EntityRef line = Add(entLine, {10, 10, 60, 10});
         Select({line});
         modDrawing::StartCommand(modDrawing::cmdMirror);
         ClickSnap(35, 30, "Grid");
         ClickSnap(35, 80, "Grid");
         const EntityRef image = Entities().back();
         ASSERT_NE(line, image);
         // The axis is the vertical x = 35, so x becomes 70 - x and y stays: 10 goes to 60 and 60
         // to 10. The image keeps the order of the ends.
         EXPECT_TRUE(At({60, 10}, image->dblP1X, image->dblP1Y));
         EXPECT_TRUE(At({10, 10}, image->dblP2X, image->dblP2Y));
       }},
      {"mirror about a Mid and an End",
       [&] {
         const EntityRef line = Add(entLine, kLine);
         const EntityRef axis = Add(entLine, {30.3, 20.7, 40.9, 70.1});
         Select({line});
         modDrawing::StartCommand(modDrawing::cmdMirror);
         const auto a = ClickSnap(35.6, 45.4, "Mid");
         const auto b = ClickSnap(40.9, 70.1, "End");
         const EntityRef image = Entities().back();
         ASSERT_EQ(entLine, image->intEntityType);
         // The image of p in the line a-b.
         auto mirrored = [&](double x, double y) {
           // t places the foot of the perpendicular along a-b, and the image lies as far beyond
           // the foot as p lies before it. For (10.3, 10.7), t is about -1.553, the foot about
           // (27.37, 7.04) and the image about (44.44, 3.38). A negative t is fine, as the axis is
           // an endless line, but a and b must differ.
           const double ux = b[0] - a[0], uy = b[1] - a[1], t = ((x - a[0]) * ux + (y - a[1]) * uy) / (ux * ux + uy * uy);
           const double fx = a[0] + t * ux, fy = a[1] + t * uy;
           return std::array<double, 2>{2 * fx - x, 2 * fy - y};
         };
         EXPECT_TRUE(At(mirrored(10.3, 10.7), image->dblP1X, image->dblP1Y));
         EXPECT_TRUE(At(mirrored(60.1, 10.7), image->dblP2X, image->dblP2Y));
         (void)axis;
       }},
      {"scale about a grid point by an End reference to a grid target",
       [&] {
         const EntityRef line = Add(entLine, kLine);
         const EntityRef ref = Add(entLine, {10, 80, 14.3, 80});
         Select({line});
         W().ctlFactorBar->UnitEntry(kEntrySnap);
         modDrawing::StartCommand(modDrawing::cmdScale);
         const auto base = ClickSnap(10, 80, "End");
         const auto r = ClickSnap(14.3, 80, "End");
         const auto t = ClickSnap(30, 80, "Grid");
         // The x values are enough because base, reference and target all lie on y = 80: f = 20 /
         // 4.3, about 4.65. The command changes the selected line itself, so the results are read
         // from it and not from the last entity.
         const double f = (t[0] - base[0]) / (r[0] - base[0]);
         EXPECT_TRUE(At({base[0] + (10.3 - base[0]) * f, base[1] + (10.7 - base[1]) * f}, line->dblP1X, line->dblP1Y));
         EXPECT_TRUE(At({base[0] + (60.1 - base[0]) * f, base[1] + (10.7 - base[1]) * f}, line->dblP2X, line->dblP2Y));
         (void)ref;
       }},
      {"rotate about a Cen",
       [&] {
         const EntityRef line = Add(entLine, kLine);
         Add(entCircle, kCircle);
         Select({line});
         modDrawing::StartCommand(modDrawing::cmdRotate);
         const auto c = ClickSnap(40.3, 60.6, "Cen");
         const auto r = ClickSnap(52.9, 60.6, "Quad");
         W().ctlCoordinateBar->UnitEntry(kEntrySnap);
         const auto t = ClickSnap(40, 90, "Grid");
         // The reference lies straight to the right of the centre, so its angle is 0 and the turn
         // is that of (-0.3, 29.4), about 90.6 degrees.
         const double a = std::atan2(t[1] - c[1], t[0] - c[0]) - std::atan2(r[1] - c[1], r[0] - c[0]);
         EXPECT_TRUE(At(Turned(c, a, 10.3, 10.7), line->dblP1X, line->dblP1Y));
         EXPECT_TRUE(At(Turned(c, a, 60.1, 10.7), line->dblP2X, line->dblP2Y));
       }},
      {"polar array about a Cen",
       [&] {
         const EntityRef line = Add(entLine, kLine);
         Add(entCircle, kCircle);
         Select({line});
         // The count includes the original, so one copy is made and it is the last entity.
         W().ctlPArray->No(2);
         W().ctlPArray->chkRotateItems->setChecked(true);
         modDrawing::StartCommand(modDrawing::cmdPolarArray);
         const auto c = ClickSnap(40.3, 60.6, "Cen");
         ClickSnap(52.9, 60.6, "Quad");
         ClickSnap(40, 90, "Grid");
         const EntityRef copy = Entities().back();
         ASSERT_NE(line, copy);
         // Turned about the centre, the copy's ends keep their distances from it.
         const auto from = [&](double x, double y) { return std::hypot(x - c[0], y - c[1]); };
         // This holds for whatever angle the copy was turned by, about 58.22 and 53.68 for the two
         // ends, but a centre taken from the pixel would shift the distances.
         EXPECT_NEAR(from(10.3, 10.7), from(copy->dblP1X, copy->dblP1Y), kExact);
         EXPECT_NEAR(from(60.1, 10.7), from(copy->dblP2X, copy->dblP2Y), kExact);
       }},
      {"trim/extend to an End",
       [&] {
         const EntityRef line = Add(entLine, kLine);
         Add(entLine, {80.3, 10.7, 80.3, 30});
         W().ctlDistanceBar->UnitEntry(kEntrySnap);
         W().ClickButton(W().tlbModify, "Extend");
         // The pick decides which end moves: x = 55 is nearer 60.1 than 10.3, so the second end
         // goes to the snap and the first must stay.
         Click(55, 10.7);  // the pick, near the second end
         const auto p = ClickSnap(80.3, 10.7, "End");
         EXPECT_TRUE(At({10.3, 10.7}, line->dblP1X, line->dblP1Y));
         EXPECT_TRUE(At(p, line->dblP2X, line->dblP2Y));
       }},
      {"a grip dropped on an Int",
       [&] {
         const EntityRef line = Add(entLine, {30.6, 40.3, 50.8, 40.3});
         Add(entLine, kLine);
         Add(entLine, kCross);
         Select({line});
         Click(50.8, 40.3);  // the end grip
         // Step 1 shows that the grip was taken up. Without it the next click would not be a drop,
         // and the comparisons would mean nothing.
         ASSERT_EQ(1, engine.intCommandStep);
         const auto p = ClickSnap(20.2, 10.7, "Int");
         EXPECT_TRUE(At({30.6, 40.3}, line->dblP1X, line->dblP1Y));
         EXPECT_TRUE(At(p, line->dblP2X, line->dblP2Y));
       }},
  };
  for (const SnapCase& c : cases) {
    SCOPED_TRACE(c.name);
    NewDrawingHere();
    Canvas().ClearSelection();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    c.run();
    // Each case must finish its command with its own last click, which also leaves no command
    // running for the next case.
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  }
}

// Without a snap the pointer's position stands: the grid off, a click far from every snap.
TEST_F(SnappedClicks, WithoutASnapThePointerStands) {
  // With the grid off, the line's own snaps remain, and all three clicks lie about 30 units or
  // more above it.
  Canvas().SnapToGrid(false);
  Add(entLine, {10.3, 10.7, 60.1, 10.7});
  modDrawing::StartCommand(modDrawing::cmdLinearDimension);
  for (const QPoint at : {Px(30, 40), Px(90, 40), Px(60, 80)}) {
    // The detour over a neighbouring pixel makes the second move a real change of position, even
    // if the pointer already stood there.
    QTest::mouseMove(Area(), at + QPoint(1, 1));
    QTest::mouseMove(Area(), at);
    EXPECT_FALSE(Access::Marks(Canvas()).objShownSnap);
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, at);
  }
  const EntityRef dim = Entities().back();
  ASSERT_EQ(entLinearDim, dim->intEntityType);
  double x = 0, y = 0;
  // The expected point is converted back from the whole pixel, not taken as (30, 40), because Px
  // rounds to a pixel. The same conversion should give the same double, hence the exact
  // comparison.
  Canvas().GetRealValuesFromCursor(float(Px(30, 40).x()), float(Px(30, 40).y()), x, y);
  EXPECT_EQ(x, dim->dblP1X);
  EXPECT_EQ(y, dim->dblP1Y);
}

}  // namespace
}  // namespace modifytest
