#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDistanceBar.h"
#include "kernel/modMisc.h"
#include "tests/bars/barTests.h"

namespace {

struct Events : EntryBarEvents {
  int snaps = 0, escapes = 0;
  void SetupSnaps() override { ++snaps; }
  void EscapePressed() override { ++escapes; }
};

// Shown in an active window beside another box, in millimetres with two decimals.
template <class Bar>
struct Shown : testing::Test {
  QWidget window;
  QLineEdit* other = new QLineEdit(&window);
  Bar* bar = nullptr;
  Events events;
  void SetUp() override {
    modMisc::DrawingUnit = 0;
    modMisc::MinLinearPrecision = 2;
    modMisc::MinAngularPrecision = 1;
    bar = new Bar(&window);  // shows its first values in these units
    other->move(0, 40);
    bar->SetEvents(&events);
    bartests::ShowActive(window, 400, 80);
  }
  void Type(int box, const char* text) {
    bar->Box(box)->setFocus();
    bar->Box(box)->selectAll();
    if (*text == 0) bar->Box(box)->del();
    QTest::keyClicks(bar->Box(box), text);
  }
  int Width() const { return bar->width(); }
  static int Px(long twips) { return forms::TwipsToPixels(twips); }
};

using CoordinateBar = Shown<ctlCoordinateBar>;
using DistanceBar = Shown<ctlDistanceBar>;

TEST_F(CoordinateBar, StartsInXYWithZerosUnlockedAndLaysOutByMode) {
  EXPECT_EQ(bar->UnitEntry(), 1);
  EXPECT_EQ(bar->Box(0)->text(), "0.00");
  EXPECT_EQ(bar->Box(1)->text(), "0.00");
  EXPECT_FALSE(bar->FirstValueLock());
  EXPECT_EQ(Width(), Px(4815));
  bar->UnitEntry(7);
  EXPECT_EQ(bar->UnitEntry(), 0);
  EXPECT_EQ(Width(), Px(1215));
  EXPECT_EQ(bar->ModeButton(1)->toolTip(), "X-Y Co-Ordinate");
  EXPECT_EQ(bar->ModeButton(2)->toolTip(), "Distance / Angle");
}

TEST_F(CoordinateBar, RewritingTheModeKeepsTheValuesAnotherModeClearsThem) {
  Type(0, "12");
  ASSERT_TRUE(bar->FirstValueLock());
  events.snaps = 0;
  bar->UnitEntry(1);
  EXPECT_EQ(events.snaps, 1);
  EXPECT_EQ(bar->Box(0)->text(), "12");
  EXPECT_TRUE(bar->FirstValueLock());
  bar->UnitEntry(2);
  EXPECT_EQ(events.snaps, 3);
  EXPECT_EQ(bar->Box(0)->text(), "");
  EXPECT_FALSE(bar->FirstValueLock());
}

TEST_F(CoordinateBar, SnapModeReadsNothing) {
  Type(0, "12");
  Type(1, "5");
  bar->ModeButton(0)->setChecked(true);
  bar->Box(0)->setText("12");  // text left in a box counts for nothing in Snap
  EXPECT_EQ(bar->FirstValue(), 0);
  EXPECT_EQ(bar->SecondValue(), 0);
  EXPECT_EQ(bar->GetFirstValueDimText(), "");
  EXPECT_EQ(bar->GetSecondValueDimText(), "");
}

struct UnitCase {
  int32_t unit;
  const char* text;
  double mm;
};

TEST_F(CoordinateBar, TypedLengthsInEveryUnitSystem) {
  for (UnitCase c : {UnitCase{0, "30", 30}, UnitCase{1, "3", 30}, UnitCase{2, "0.5", 500},
                     UnitCase{3, "2\"", 50.8}, UnitCase{4, "1 1/2\"", 38.1}, UnitCase{5, "1'-6\"", 457.2},
                     UnitCase{6, "1'-1 1/2\"", 342.9}, UnitCase{0, "-4.5", -4.5}, UnitCase{0, "", 0}}) {
    modMisc::DrawingUnit = c.unit;
    bar->UnitEntry(1);
    Type(0, c.text);
    EXPECT_NEAR(bar->FirstValue(), c.mm, 1e-9) << c.unit << " " << c.text;
  }
  modMisc::DrawingUnit = 3;
  bar->UnitEntry(2);
  Type(1, "30");
  EXPECT_DOUBLE_EQ(bar->SecondValue(), 30);  // degrees in Distance/Angle
  bar->UnitEntry(1);
  Type(1, "30");
  EXPECT_DOUBLE_EQ(bar->SecondValue(), 762);  // inches in X-Y
}

TEST_F(CoordinateBar, TypingLocksAndTheOfferedValuesFillOnlyUnlockedBoxes) {
  Type(0, "7");
  EXPECT_TRUE(bar->FirstValueLock());
  bar->SetValuesUsingXY(1.234, 5.678);
  EXPECT_EQ(bar->Box(0)->text(), "7");
  EXPECT_EQ(bar->Box(1)->text(), "5.68");
  EXPECT_FALSE(bar->SecondValueLock());
  EXPECT_DOUBLE_EQ(bar->FirstValue(), 7);

  bar->UnitEntry(2);
  bar->SetValuesUsingXY(3, 4);  // back to X-Y, both written, both unlocked
  EXPECT_EQ(bar->UnitEntry(), 1);
  EXPECT_EQ(bar->Box(0)->text(), "3.00");
  EXPECT_FALSE(bar->FirstValueLock());
  bar->SetValuesUsingAngle(10, 33.333);
  EXPECT_EQ(bar->UnitEntry(), 2);
  EXPECT_EQ(bar->Box(1)->text(), "33.3");
  EXPECT_FALSE(bar->SecondValueLock());
}

TEST_F(CoordinateBar, ALockToggleFocusesAndSelectsItsBox) {
  bar->SetValuesUsingXY(12, 3);
  other->setFocus();
  QTest::mouseClick(bar->LockToggle(1), Qt::LeftButton);
  EXPECT_TRUE(bar->SecondValueLock());
  EXPECT_TRUE(bar->Box(1)->hasFocus());
  EXPECT_EQ(bar->Box(1)->selectedText(), "3.00");
  other->setFocus();
  bar->UnlockValues();
  EXPECT_TRUE(bar->Box(1)->hasFocus());
  EXPECT_EQ(bar->Box(1)->selectedText(), "3.00");
}

TEST_F(CoordinateBar, F7AndF8SwitchModesEscIsPassedOn) {
  bar->UnitEntry(0);
  bar->Box(0)->setFocus();
  QTest::keyClick(bar->Box(0), Qt::Key_F8);
  EXPECT_EQ(bar->UnitEntry(), 1);
  QTest::keyClick(bar->LockToggle(0), Qt::Key_F8);
  EXPECT_EQ(bar->UnitEntry(), 2);
  QTest::keyClick(bar, Qt::Key_F8);
  EXPECT_EQ(bar->UnitEntry(), 1);
  QTest::keyClick(bar->Box(1), Qt::Key_F7);
  EXPECT_EQ(bar->UnitEntry(), 0);
  QTest::keyClick(bar->ModeButton(0), Qt::Key_Escape);
  QTest::keyClick(bar->Box(0), Qt::Key_Escape);
  EXPECT_EQ(events.escapes, 2);
}

TEST_F(CoordinateBar, LeavingRewritesInTheDisplayFormAndTabSelects) {
  Type(0, " 1.5");
  QTest::keyClick(bar->Box(0), Qt::Key_Tab);
  EXPECT_EQ(bar->Box(0)->text(), "1.50");
  EXPECT_TRUE(bar->FirstValueLock());  // the rewrite is not typing
  Type(1, "1.5 mm");
  EXPECT_EQ(bar->GetSecondValueDimText(), "1.5 mm");
  other->setFocus();
  QTest::mouseClick(bar->Box(0), Qt::LeftButton);
  EXPECT_FALSE(bar->Box(0)->hasSelectedText());
  bar->UnitEntry(0);
  Type(0, "1.23456");
  other->setFocus();
  EXPECT_EQ(bar->Box(0)->text(), "1.23456");
}

// A text the length parser cannot read gives 0 quietly on the preview's path; only an
// explicit entry reports it.
TEST_F(CoordinateBar, UnreadableTextIsQuietOnReadsAndReportedOnEntry) {
  Type(0, "1/0");
  EXPECT_EQ(bar->FirstValue(), 0);
  bar->SetValuesUsingXY(4, 5);
  EXPECT_TRUE(testsupport::Messages().empty());
  QTest::keyClick(bar->Box(0), Qt::Key_Return);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].title, "Input Error");
  other->setFocus();
  EXPECT_EQ(testsupport::Messages().size(), 2u);
  EXPECT_EQ(bar->Box(0)->text(), "1/0");  // left as typed
}

TEST_F(CoordinateBar, DestroyedWhileABoxHasTheFocus) {
  Type(0, "12");
  ASSERT_TRUE(bar->Box(0)->hasFocus());
  delete bar;
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(CoordinateBar, StoredModeRoundTrips) {
  forms::PropertyBag bag;
  bar->WriteProperties(bag);
  EXPECT_EQ(bag.Count(), 0u);  // X-Y is the default
  bar->UnitEntry(2);
  bar->WriteProperties(bag);
  ctlCoordinateBar copy;
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.UnitEntry(), 2);
  bag.WriteProperty("UnitEntry", int32_t{9}, int32_t{1});
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.UnitEntry(), 0);
}

TEST_F(DistanceBar, OneValueWithSnapOrTyped) {
  EXPECT_EQ(bar->UnitEntry(), 2);
  EXPECT_EQ(Width(), Px(2245));
  bar->UnitEntry(1);
  EXPECT_EQ(bar->UnitEntry(), 0);
  EXPECT_EQ(Width(), Px(840));
  bar->SetValues(2.5);
  EXPECT_EQ(bar->UnitEntry(), 2);
  EXPECT_EQ(bar->Box(0)->text(), "2.50");
  Type(0, "4");
  bar->SetValues(9);
  EXPECT_DOUBLE_EQ(bar->FirstValue(), 4);
  events.snaps = 0;
  QTest::keyClick(bar->Box(0), Qt::Key_F8);  // already typed: kept
  EXPECT_EQ(bar->Box(0)->text(), "4");
  EXPECT_EQ(events.snaps, 1);
  QTest::keyClick(bar->Box(0), Qt::Key_F7);
  EXPECT_EQ(bar->UnitEntry(), 0);
  EXPECT_EQ(bar->GetFirstValueDimText(), "");
}

TEST(FactorBar, ReadsAPlainNumberWhateverTheUnit) {
  modMisc::DrawingUnit = 3;
  ctlFactorBar factor;
  ctlDistanceBar distance;
  factor.Box(0)->setText("1.5");
  distance.Box(0)->setText("1.5");
  EXPECT_DOUBLE_EQ(factor.FirstValue(), 1.5);
  EXPECT_DOUBLE_EQ(distance.FirstValue(), 38.1);
  EXPECT_EQ(factor.ModeButton(2)->toolTip(), "Factor");
  modMisc::DrawingUnit = 0;
  forms::PropertyBag bag;
  factor.UnitEntry(0);
  factor.WriteProperties(bag);
  EXPECT_EQ(bag.ReadLong("UnitEntry", 2), 0);
}

}  // namespace
