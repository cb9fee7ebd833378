// Values typed into the coordinate, distance and factor bars with more digits than the display
// precision shows, in every display unit at the precision Settings > Units proposes and at the
// coarsest it offers: each command that reads them stores the value typed, whichever way its
// box was left (Enter, a click into the other box or Tab, the command's click on the canvas).
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <cmath>
#include <functional>

#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "engine/commandStart.h"
#include "kernel/units.h"
#include "model/entityTypes.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

// A unit with a length and a second length typed finer than its coarser precisions, and the
// millimetres they stand for.
struct TypedUnit {
  int32_t unit;
  const char* name;
  const char* length;
  double lengthMm;
  const char* second;
  double secondMm;
};

constexpr double kMmPerInch = 25.4;
const TypedUnit kTypedUnits[] = {
    {0, "Millimetres", "2.375", 2.375, "4.125", 4.125},
    {1, "Centimetres", "0.2375", 2.375, "0.4125", 4.125},
    {2, "Metres", "0.002375", 2.375, "0.004125", 4.125},
    {3, "Decimal Inches", "0.09375\"", 3.0 / 32 * kMmPerInch, "0.15625\"", 5.0 / 32 * kMmPerInch},
    {4, "Fractional Inches", "3/32\"", 3.0 / 32 * kMmPerInch, "5/32\"", 5.0 / 32 * kMmPerInch},
    {5, "Decimal Feet / Inches", "0.09375\"", 3.0 / 32 * kMmPerInch, "0.15625\"", 5.0 / 32 * kMmPerInch},
    {6, "Fractional Feet / Inches", "3/32\"", 3.0 / 32 * kMmPerInch, "5/32\"", 5.0 / 32 * kMmPerInch},
};
constexpr const char* kAngle = "102.25";  // 102.2 at 0.1, 102 at 1
constexpr double kAngleDeg = 102.25;
constexpr const char* kFactor = "1.03125";  // 1.03, 1.0312 or 1 at the linear places
constexpr double kFactorValue = 1.03125;

// Ways a box is left before the command's click.
enum class BoxLeaving { Enter, OtherBox, Canvas };
const char* WayName(BoxLeaving w) { return w == BoxLeaving::Enter ? "Enter" : w == BoxLeaving::OtherBox ? "other box" : "canvas click"; }

// One run: the unit row, its precisions and the way boxes are left.
struct TypedRun {
  const TypedUnit* unit;
  int linear, angular;  // list indexes of the units dialog; -1: proposed
  BoxLeaving way;
};

class TypedInUnits : public ModifyWindow {
 protected:
  void SetUp() override {
    ModifyWindow::SetUp();
    saved_ = {modMisc::DrawingUnit, modMisc::MinLinearPrecision, modMisc::MinAngularPrecision,
              modMisc::CursorRoundingLin, modMisc::CursorRoundingAng};
  }
  void TearDown() override {
    modMisc::DrawingUnit = saved_.unit;
    modMisc::MinLinearPrecision = saved_.linear;
    modMisc::MinAngularPrecision = saved_.angular;
    modMisc::CursorRoundingLin = saved_.roundLin;
    modMisc::CursorRoundingAng = saved_.roundAng;
    ModifyWindow::TearDown();
  }

  static ctlCoordinateBar& Coordinates() { return *W().ctlCoordinateBar; }

  // Typed into box i of the bar in the mode, and left by the way (the canvas way leaves it at
  // the command's click).
  static void Enter(EntryBar& bar, int32_t mode, int i, const char* text, BoxLeaving way) {
    if (bar.UnitEntry() != mode) bar.UnitEntry(mode);
    QLineEdit* box = bar.Box(i);
    TypeOver(box, text);
    switch (way) {
      case BoxLeaving::Enter:
        QTest::keyClick(box, Qt::Key_Return);
        break;
      case BoxLeaving::OtherBox:  // the bar's other box; Tab from a bar of one box
        if (&bar == &Coordinates()) {
          QLineEdit* other = bar.Box(1 - i);
          QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(4, other->height() / 2));
        } else {
          QTest::keyClick(box, Qt::Key_Tab);
        }
        break;
      case BoxLeaving::Canvas:
        break;
    }
  }
  // Both coordinate boxes typed: the first is left by typing into the second.
  static void EnterBoth(int32_t mode, const char* first, const char* second, BoxLeaving way) {
    Enter(Coordinates(), mode, 0, first, way == BoxLeaving::Enter ? BoxLeaving::Enter : BoxLeaving::Canvas);
    Enter(Coordinates(), mode, 1, second, way);
  }
  static void Select(const std::vector<EntityRef>& entities) {
    auto ids = std::make_shared<modMisc::EntityIdCollection>();
    for (const EntityRef& e : entities) ids->Add(e->lngDrawnID);
    Canvas().ClearSelection();
    Canvas().AddGroupToSelection(ids);
  }
  // A new drawing in the run's unit and precisions, chosen in Settings > Units.
  static void Fresh(const TypedRun& run) {
    NewDrawingHere();
    ChooseUnits(run.unit->unit, run.linear, run.angular);
    testsupport::ClearMessages();
  }
  static std::string Trace(const TypedRun& run) {
    return std::string(run.unit->name) + (run.linear < 0 ? " proposed" : " coarsest") + ", " + WayName(run.way);
  }
  // Runs each command once in each unit row, at both precisions, the way of leaving turning
  // with the command and the row so that each command meets each way.
  template <class Body>
  static void ForEachRun(size_t commands, Body body) {
    size_t row = 0;
    for (const TypedUnit& unit : kTypedUnits)
      for (int precision : {-1, 0}) {
        for (size_t k = 0; k < commands; ++k) {
          const TypedRun run{&unit, precision, precision, static_cast<BoxLeaving>((k + row) % 3)};
          SCOPED_TRACE(Trace(run));
          Fresh(run);
          body(k, run);
          Key(Qt::Key_Escape);
          EXPECT_TRUE(testsupport::Messages().empty());
        }
        ++row;
      }
  }

 private:
  struct {
    int32_t unit;
    int16_t linear, angular;
    double roundLin, roundAng;
  } saved_{};
};

constexpr double kTypedTol = 1e-9;

// Line by distance and angle and by X-Y, and Rectangle by X-Y, from (20, 20).
TEST_F(TypedInUnits, DrawCommandsTakeTheTypedLengthsAndAngle) {
  ForEachRun(3, [](size_t k, const TypedRun& run) {
    const double l = run.unit->lengthMm, l2 = run.unit->secondMm;
    Button(k == 2 ? "Rectangle" : "Line");
    Click(20, 20);
    if (k == 0) EnterBoth(kEntryTyped, run.unit->length, kAngle, run.way);
    else EnterBoth(kEntryXY, run.unit->length, run.unit->second, run.way);
    Click(90, 40);
    const std::vector<EntityRef> made = Entities();
    ASSERT_EQ(k == 2 ? 4u : 1u, made.size()) << k;
    if (k == 0) {
      const double a = kAngleDeg * M_PI / 180;
      EXPECT_TRUE(Near(Pts(*made[0], 2), {20, 20, 20 + l * std::cos(a), 20 + l * std::sin(a)}, kTypedTol)) << "line, D/A";
    } else if (k == 1) {
      EXPECT_TRUE(Near(Pts(*made[0], 2), {20, 20, 20 + l, 20 + l2}, kTypedTol)) << "line, X-Y";
    } else {
      EXPECT_TRUE(Near(Pts(*made[0], 2), {20, 20, 20 + l, 20}, kTypedTol)) << "rectangle";
      EXPECT_TRUE(Near(Pts(*made[1], 2), {20 + l, 20, 20 + l, 20 + l2}, kTypedTol)) << "rectangle";
    }
  });
}

// Offset of a line, Fillet and Chamfer of two crossing lines by the typed distance.
TEST_F(TypedInUnits, DistanceCommandsTakeTheTypedDistance) {
  ForEachRun(3, [](size_t k, const TypedRun& run) {
    const double d = run.unit->lengthMm;
    if (k == 0) {
      Put(entLine, {10, 50, 100, 50});
      Modify("Offset");
      Click(50, 50);
      Enter(Distance(), kEntryTyped, 0, run.unit->length, run.way);
      Click(90, 20);
      ASSERT_EQ(2u, Entities().size());
      EXPECT_TRUE(Near(Pts(*Entities()[1], 2), {10, 50 - d, 100, 50 - d}, kTypedTol)) << "offset";
      return;
    }
    const EntityRef first = Put(entLine, {0, 50, 100, 50});
    const EntityRef second = Put(entLine, {50, 0, 50, 100});
    W().chkTrim1->setChecked(true);
    W().chkTrim2->setChecked(true);
    Modify(k == 1 ? "Fillet" : "Chamfer");
    Click(20, 50);
    Click(50, 20);
    Enter(Distance(), kEntryTyped, 0, run.unit->length, run.way);
    Click(60, 58);
    if (k == 2) {
      ASSERT_EQ(3, engine.intCommandStep);
      Enter(Distance(), kEntryTyped, 0, run.unit->length, run.way);
      Click(60, 58);
    }
    ASSERT_EQ(3u, Entities().size());
    if (k == 1) {
      EXPECT_TRUE(Near(Pts(*Entities()[2], 1), {50 + d, 50 + d}, kTypedTol)) << "fillet centre";
    }
    EXPECT_TRUE(Near(Pts(*first, 2), {50 + d, 50, 100, 50}, kTypedTol)) << "first line";
    EXPECT_TRUE(Near(Pts(*second, 2), {50, 50 + d, 50, 100}, kTypedTol)) << "second line";
  });
}

// Move, Copy and the rectangular array by typed X-Y offsets.
TEST_F(TypedInUnits, OffsetCommandsTakeTheTypedXY) {
  ForEachRun(3, [](size_t k, const TypedRun& run) {
    const double l = run.unit->lengthMm, l2 = run.unit->secondMm;
    const EntityRef line = Put(entLine, {10, 10, 20, 15});
    Select({line});
    if (k == 2) {
      W().ctlRArray->NoX(2);
      W().ctlRArray->NoY(2);
      W().ctlRArray->Rotation(0);
    }
    modDrawing::StartCommand(k == 0 ? modDrawing::cmdMove : k == 1 ? modDrawing::cmdCopy : modDrawing::cmdRectangularArray);
    Click(70, 70);
    EnterBoth(kEntryXY, run.unit->length, run.unit->second, run.way);
    Click(80, 80);
    std::vector<std::vector<double>> got;
    for (const EntityRef& e : Entities()) got.push_back(Pts(*e, 2));
    std::sort(got.begin(), got.end());
    std::vector<std::vector<double>> want{{10 + l, 10 + l2, 20 + l, 15 + l2}};
    if (k == 1) want.insert(want.begin(), {10, 10, 20, 15});
    if (k == 2) want = {{10, 10, 20, 15}, {10, 10 + l2, 20, 15 + l2}, {10 + l, 10, 20 + l, 15}, {10 + l, 10 + l2, 20 + l, 15 + l2}};
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_TRUE(Near(got[i], want[i], kTypedTol)) << i;
  });
}

// Rotate and the polar array by a typed angle, Scale by a typed factor.
TEST_F(TypedInUnits, AngleAndFactorCommandsTakeTheTypedValue) {
  ForEachRun(3, [](size_t k, const TypedRun& run) {
    const double a = kAngleDeg * M_PI / 180;
    if (k == 2) {
      const EntityRef line = Put(entLine, {20, 10, 30, 10});
      Select({line});
      modDrawing::StartCommand(modDrawing::cmdScale);
      Click(10, 70);
      Click(15, 70);
      Enter(*W().ctlFactorBar, kEntryTyped, 0, kFactor, run.way);
      Click(30, 90);
      const double f = kFactorValue;
      EXPECT_TRUE(Near(Pts(*line, 2), {10 + 10 * f, 70 - 60 * f, 10 + 20 * f, 70 - 60 * f}, kTypedTol)) << "scale";
      return;
    }
    const EntityRef text = Put(entText, {80, 60});
    Select({text});
    if (k == 1) {
      W().ctlPArray->No(2);
      W().ctlPArray->chkRotateItems->setChecked(true);
    }
    modDrawing::StartCommand(k == 0 ? modDrawing::cmdRotate : modDrawing::cmdPolarArray);
    Coordinates().UnitEntry(kEntrySnap);  // centre and reference picked, not offered a metre away
    Click(60, 60);
    Coordinates().UnitEntry(kEntrySnap);
    Click(80, 60);
    // A distance typed too: one offered at a metre's cursor step would be none.
    EnterBoth(kEntryTyped, run.unit->length, kAngle, run.way);
    Click(60, 80);
    const std::vector<EntityRef> all = Entities();
    ASSERT_EQ(k == 0 ? 1u : 2u, all.size());
    const EntityRef& turned = all.back();
    EXPECT_TRUE(Near(Pts(*turned, 1), {60 + 20 * std::cos(a), 60 + 20 * std::sin(a)}, kTypedTol)) << k;
    EXPECT_NEAR(kAngleDeg, turned->dblRotation, kTypedTol) << k;
  });
}

}  // namespace
}  // namespace commandstest
