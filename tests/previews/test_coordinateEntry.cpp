// The effective point in the three entry modes of the coordinate bar: the cursor or its
// snap, X-Y offsets and distance-angle from the base, each rounded to the cursor increments
// and offered to the bar, a locked typed value winning over the cursor.
#include <QLineEdit>
#include <cmath>
#include <string>

#include "kernel/planeGeometry.h"

#include "previews/coordinateEntry.h"
#include "previews/registerPreviews.h"
#include "tests/previews/previewFixture.h"
#include "tests/support/messages.h"

namespace previewtest {
namespace {

// Cases are filled by position, so a new field has to go at the end or be added to every case. In
// snap mode the offered values are not checked.
struct EntryCase {
  const char* name;
  int32_t mode;
  double angle;        // base angle, degrees
  double bx, by;       // base point
  double px, py;       // position under the cursor
  bool snap;           // a snap at (7, 8) under the cursor
  const char* first;   // typed (locked) first box, or null
  const char* second;  // typed (locked) second box, or null
  double wantX, wantY;
  double offered1, offered2;  // the bar's values after the call (typed modes)
};

class CoordinateEntry : public PreviewTest {
 protected:
  void Run(const EntryCase& c) {
    bar->UnitEntry(c.mode);
    if (c.first) bar->Box(0)->setText(c.first);
    if (c.second) bar->Box(1)->setText(c.second);
    double nx = 0, ny = 0;
    modDynamics::ApplyCoordinateEntry(c.angle, c.bx, c.by, c.px, c.py, c.snap ? Snap(7, 8) : nullptr, nx, ny);
    EXPECT_NEAR(nx, c.wantX, 1e-9) << c.name;
    EXPECT_NEAR(ny, c.wantY, 1e-9) << c.name;
    if (c.mode != kEntrySnap) {
      // Offering values to the bar must not switch it out of the mode it was in.
      EXPECT_EQ(bar->UnitEntry(), c.mode) << c.name;
      EXPECT_NEAR(bar->FirstValue(), c.offered1, 1e-9) << c.name;
      EXPECT_NEAR(bar->SecondValue(), c.offered2, 1e-9) << c.name;
    }
    // The cases of a loop share one bar; a lock left from one case would win over the cursor in
    // the next.
    bar->UnlockValues();
  }
};

TEST_F(CoordinateEntry, EffectivePointByModeRoundingAndLocks) {
  // A point 20 from the base in direction 10 degrees. Against a base angle of 30 the bar is
  // offered 10 - 30 = -20, which reads as 340.
  const double c10 = 20 * std::cos(10 * modCalcs::DegToRad());
  const double s10 = 20 * std::sin(10 * modCalcs::DegToRad());
  // The offset from the base is rounded, not the final coordinate. For the exact halves, 12.5 - 10
  // = 2.5 goes to 2 and 23.5 - 20 = 3.5 goes to 4, giving (12, 24). A locked box replaces only its
  // own value: x becomes 10 + 50 = 60, while y still follows the cursor, 7.2 rounding to 7 and
  // landing on 27. Angles offered to the bar are relative to the base angle, so on the base point
  // itself 0 - 30 reads as 330.
  const EntryCase cases[] = {
      {"snap mode, no snap: the cursor", kEntrySnap, 30, 1, 1, 3.3, 4.4, false, nullptr, nullptr, 3.3, 4.4, 0, 0},
      {"snap mode, a snap: its point", kEntrySnap, 30, 1, 1, 3.3, 4.4, true, nullptr, nullptr, 7, 8, 0, 0},
      {"x-y rounds to the increment", kEntryXY, 0, 10, 20, 22.4, 16.4, false, nullptr, nullptr, 22, 16, 12, -4},
      {"x-y exact halves go to even", kEntryXY, 0, 10, 20, 12.5, 23.5, false, nullptr, nullptr, 12, 24, 2, 4},
      {"x-y ignores the snap, measures the cursor", kEntryXY, 0, 0, 0, 3.2, 1.9, true, nullptr, nullptr, 3, 2, 3, 2},
      {"x-y along a base axis of 90", kEntryXY, 90, 5, 5, 5, 15, false, nullptr, nullptr, 5, 15, 10, 0},
      {"x-y, a locked x of 50 wins", kEntryXY, 0, 10, 20, 31.7, 27.2, false, "50", nullptr, 60, 27, 50, 7},
      {"x-y, an unreadable typed x counts as 0", kEntryXY, 0, 10, 20, 31.7, 27.2, false, "abc", nullptr, 10, 27, 0,
       7},
      {"distance-angle, base angle 30, cursor at 10 degrees", kEntryTyped, 30, 1, 2, 1 + c10, 2 + s10, false, nullptr,
       nullptr, 1 + c10, 2 + s10, 20, 340},
      {"distance-angle on the base point", kEntryTyped, 30, 4, 4, 4, 4, false, nullptr, nullptr, 4, 4, 0, 330},
      {"distance-angle, a locked distance of 10", kEntryTyped, 0, 0, 0, 0, 33.2, false, "10", nullptr, 0, 10, 10, 90},
      {"distance-angle, a locked angle of 45", kEntryTyped, 0, 0, 0, 20, 0, false, nullptr, "45",
       20 * std::cos(modCalcs::Pi() / 4), 20 * std::sin(modCalcs::Pi() / 4), 20, 45},
  };
  for (const EntryCase& c : cases) Run(c);
  // Holds for the unreadable "abc" too: it counts as 0 without a message.
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(CoordinateEntry, IncrementsFollowTheUnitAndAZeroStepDoesNotRound) {
  modMisc::DrawingUnit = 3;  // decimal inches: 25.4 mm a unit
  // Rounding happens in drawing units: 30 / 25.4 is about 1.18 and goes to 1 inch, 40 / 25.4 is
  // about 1.57 and goes to 2, or 50.8 mm.
  Run({"inches: whole inches", kEntryXY, 0, 0, 0, 30, 40, false, nullptr, nullptr, 25.4, 50.8, 25.4, 50.8});
  modMisc::DrawingUnit = 0;
  modMisc::CursorRoundingLin = 0.5;
  modMisc::CursorRoundingAng = 15;
  // distance 4.46 -> 4.5, direction 42.3 -> 45 degrees
  Run({"half millimetres and 15 degrees", kEntryTyped, 0, 0, 0, 3.3, 3.0, false, nullptr, nullptr,
       4.5 * std::cos(modCalcs::Pi() / 4), 4.5 * std::sin(modCalcs::Pi() / 4), 4.5, 45});
  // A zero step switches rounding off, so both the offsets and the distance pass through as
  // measured.
  modMisc::CursorRoundingLin = 0;
  modMisc::CursorRoundingAng = 0;
  Run({"x-y with a zero step", kEntryXY, 0, 0, 0, 12.25, -3.75, false, nullptr, nullptr, 12.25, -3.75, 12.25, -3.75});
  Run({"distance-angle with zero steps", kEntryTyped, 0, 0, 0, 0, 12.25, false, nullptr, nullptr, 0, 12.25, 12.25,
       90});
}

TEST_F(CoordinateEntry, RoundToStepTiesToEvenAndZeroStepKeepsTheValue) {
  struct Case {
    double value, step, want;
  };
  // 7.4 / 2.5 is 2.96, which rounds to 3 steps or 7.5. A negative step leaves the value alone just
  // as zero does.
  const Case cases[] = {{2.5, 1, 2}, {3.5, 1, 4}, {-2.5, 1, -2}, {7.4, 2.5, 7.5}, {1.234, 0, 1.234}, {1.234, -1, 1.234}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(modDynamics::RoundToStep(c.value, c.step), c.want) << c.value;
}

TEST_F(CoordinateEntry, TheEngineReachesItOnceRegistered) {
  bar->UnitEntry(kEntryXY);
  double nx = 0, ny = 0;
  // This call has to come before Register: the bar is already in X-Y mode, yet the cursor passes
  // through unrounded. The same call afterwards rounds 3.3 to 3 and 4.6 to 5.
  commandSteps::ApplyCoordinateEntry(0, 0, 0, 3.3, 4.6, nullptr, nx, ny);
  EXPECT_DOUBLE_EQ(nx, 3.3) << "before: the engine's own snap entry";
  previews::Register();
  commandSteps::ApplyCoordinateEntry(0, 0, 0, 3.3, 4.6, nullptr, nx, ny);
  EXPECT_DOUBLE_EQ(nx, 3);
  EXPECT_DOUBLE_EQ(ny, 5);
}

}  // namespace
}  // namespace previewtest
