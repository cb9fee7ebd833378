// Leaving the bars' boxes as a user does, inside a shown, active window.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <tuple>

#include <gtest/gtest.h>

#include "bars/TextBox.h"
#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlTextBar.h"
#include "kernel/modMisc.h"
#include "tests/bars/barTests.h"
#include "tests/support/focusMoves.h"

namespace {

using bartests::Messages;

using testsupport::kLeavings;
using testsupport::LeaveCase;
using testsupport::Leaving;

void Units(int32_t unit, int16_t linear, int16_t angular) {
  modMisc::DrawingUnit = unit;
  modMisc::MinLinearPrecision = linear;
  modMisc::MinAngularPrecision = angular;
}

// A window with the controls under test, one per row, and a plain line edit at the bottom.
struct LeaveWindow : testing::Test {
  QWidget window;
  QLineEdit* other = new QLineEdit(&window);
  int next = 0;

  void Show() {
    other->setGeometry(0, next, 100, 22);
    bartests::ShowActive(window, 800, next + 30);
  }
  template <class W>
  W* Add(W* w) {
    w->move(0, next);
    next += w->height() + 4;
    return w;
  }
  void Type(QWidget* box, const char* text) { testsupport::TypeInto(box, text); }
  void Leave(Leaving way) { testsupport::LeaveBy(way, other); }
};

enum BarId { kCoordinate, kDistance, kFactor };

constexpr double kNoValue = -1e300;

struct EntryCase {
  int32_t unit;
  int16_t precision;
  BarId bar;
  int32_t mode;
  int box;
  const char* typed;
  const char* shown;
  bool reported;  // "Invalid Value Entered" once, text left as typed
  double value = kNoValue;  // the bar's value after leaving (millimetres, degrees, factor)
};

struct EntryBars : LeaveWindow {
  ctlCoordinateBar* coordinate = Add(new ctlCoordinateBar(&window));
  ctlDistanceBar* distance = Add(new ctlDistanceBar(&window));
  ctlFactorBar* factor = Add(new ctlFactorBar(&window));
  void SetUp() override { Show(); }
  EntryBar* Bar(BarId id) const {
    return id == kCoordinate ? static_cast<EntryBar*>(coordinate)
                             : id == kDistance ? static_cast<EntryBar*>(distance) : factor;
  }
  double Value(BarId id, int box) const {
    if (id == kCoordinate) return box == 0 ? coordinate->FirstValue() : coordinate->SecondValue();
    return id == kDistance ? distance->FirstValue() : factor->FirstValue();
  }
  // Types into the box in the case's unit and mode and leaves it by every way; the rewrite is
  // not typing, so the box stays locked.
  void ExpectLeaves(const EntryCase& c) {
    const std::vector<std::string> reported{"Input Error: Invalid Value Entered"};
    for (Leaving way : kLeavings) {
      Units(c.unit, c.precision, 1);
      EntryBar* bar = Bar(c.bar);
      bar->UnitEntry(c.mode);
      QLineEdit* box = bar->Box(c.box);
      Type(box, c.typed);
      ASSERT_TRUE(bar->LockToggle(c.box)->isChecked());
      Leave(way);
      const std::string what = std::string(c.typed) + " unit " + std::to_string(c.unit) + " by " + testsupport::Name(way);
      EXPECT_FALSE(testsupport::HoldsFocus(box)) << what;
      EXPECT_EQ(box->text().toStdString(), c.shown) << what;
      EXPECT_TRUE(bar->LockToggle(c.box)->isChecked()) << what;
      EXPECT_EQ(Messages(), c.reported ? reported : std::vector<std::string>{}) << what;
      if (c.value != kNoValue) {
        EXPECT_DOUBLE_EQ(c.value, Value(c.bar, c.box)) << what;
      }
    }
  }
};

// The typed value is the value taken, in every typed mode of every bar, however finer than the
// display precision: leaving writes it back in the display form (the precision's places at
// least, up to ten for lengths; fractions to 1/256"), and a value that form cannot write
// (27.3" in 256ths) is still taken as typed. Snap leaves the text alone.
TEST_F(EntryBars, LeavingKeepsTheTypedValueInTheDisplayForm) {
  const char* ftIn = "1'-6.1234\"";
  const double in = 25.4;
  for (EntryCase c : {
           EntryCase{0, 2, kCoordinate, kEntryXY, 0, "12.3456", "12.3456", false, 12.3456},
           EntryCase{0, 2, kCoordinate, kEntryXY, 1, "-7.891", "-7.891", false, -7.891},
           EntryCase{0, 2, kCoordinate, kEntryXY, 0, "2", "2.00", false, 2},
           EntryCase{0, 2, kCoordinate, kEntryTyped, 0, "3.14159", "3.14159", false, 3.14159},
           EntryCase{0, 2, kCoordinate, kEntryTyped, 1, "33.333", "33.333", false, 33.333},
           EntryCase{0, 2, kDistance, kEntryTyped, 0, "0.001", "0.001", false, 0.001},
           EntryCase{0, 2, kDistance, kEntryTyped, 0, "0.123456789012", "0.123456789", false, 0.123456789012},
           EntryCase{0, 2, kFactor, kEntryTyped, 0, "1.23456", "1.23456", false, 1.23456},
           EntryCase{2, 2, kDistance, kEntryTyped, 0, "0.0035", "0.0035", false, 3.5},
           EntryCase{2, 0, kCoordinate, kEntryXY, 1, "2.375", "2.375", false, 2375},
           EntryCase{3, 0, kDistance, kEntryTyped, 0, "0.375\"", "0.375\"", false, 0.375 * in},
           EntryCase{0, 0, kFactor, kEntryTyped, 0, "1.5", "1.5", false, 1.5},
           EntryCase{0, 2, kCoordinate, kEntrySnap, 0, "12.3456", "12.3456", false, 0},
           EntryCase{0, 2, kCoordinate, kEntrySnap, 1, "1/0", "1/0", false, 0},
           EntryCase{0, 2, kDistance, kEntrySnap, 0, "0.001", "0.001", false, 0},
           EntryCase{0, 2, kFactor, kEntrySnap, 0, "1.23456", "1.23456", false, 0},
           EntryCase{5, 2, kCoordinate, kEntryXY, 0, ftIn, "1'-6.1234\"", false, 18.1234 * in},
           EntryCase{5, 2, kCoordinate, kEntryXY, 1, "18.126", "1'-6.126\"", false, 18.126 * in},
           EntryCase{5, 2, kCoordinate, kEntryTyped, 0, ftIn, "1'-6.1234\"", false, 18.1234 * in},
           EntryCase{5, 2, kCoordinate, kEntryTyped, 1, "12.345", "12.345", false, 12.345},
           EntryCase{5, 2, kDistance, kEntryTyped, 0, ftIn, "1'-6.1234\"", false, 18.1234 * in},
           EntryCase{5, 2, kFactor, kEntryTyped, 0, "1.23456", "1.23456", false, 1.23456},
           EntryCase{4, 2, kDistance, kEntryTyped, 0, "3 5/8\"", "3 5/8\"", false, 3.625 * in},
           EntryCase{4, 2, kDistance, kEntryTyped, 0, "5.375", "5 3/8\"", false, 5.375 * in},
           EntryCase{6, 3, kCoordinate, kEntryXY, 0, "2'-3.3\"", "2'-3 19/64\"", false, 27.3 * in},
           EntryCase{6, 3, kDistance, kEntryTyped, 0, "2'-3.3\"", "2'-3 19/64\"", false, 27.3 * in},
       })
    ExpectLeaves(c);
}

// Values the pointer offers stay at the display precision, also when their box is entered and
// left without typing; a typed value left, then offered values around it, keeps its own.
TEST_F(EntryBars, OfferedValuesKeepTheirRounding) {
  for (Leaving way : kLeavings) {
    SCOPED_TRACE(testsupport::Name(way));
    Units(2, 2, 1);
    coordinate->SetValuesUsingXY(1234.5678, 5678.9);
    EXPECT_EQ("1.23", coordinate->Box(0)->text().toStdString());
    coordinate->Box(1)->setFocus(Qt::MouseFocusReason);
    Leave(way);
    EXPECT_EQ("5.68", coordinate->Box(1)->text().toStdString());
    EXPECT_DOUBLE_EQ(1230, coordinate->FirstValue());
    EXPECT_DOUBLE_EQ(5680, coordinate->SecondValue());
    Type(coordinate->Box(0), "0.0035");
    Leave(way);
    coordinate->SetValuesUsingXY(1.5, 2.25);
    EXPECT_EQ("0.0035", coordinate->Box(0)->text().toStdString());
    EXPECT_DOUBLE_EQ(3.5, coordinate->FirstValue());
    EXPECT_EQ("0.00", coordinate->Box(1)->text().toStdString());
    EXPECT_DOUBLE_EQ(0, coordinate->SecondValue());
    distance->SetValues(2.375);
    factor->SetValues(1.125);
    EXPECT_DOUBLE_EQ(0, distance->FirstValue());  // 0.002375 m offered as 0.00
    EXPECT_DOUBLE_EQ(1.12, factor->FirstValue());
    coordinate->UnlockValues();
    coordinate->SetValuesUsingXY(1234.5678, 0);
    EXPECT_DOUBLE_EQ(1230, coordinate->FirstValue());
  }
}

// A length, angle or factor that cannot be read, or text that is no number (also one that
// merely begins with a number), is reported once and left as typed.
TEST_F(EntryBars, AnUnreadableValueIsReportedOnceAndLeft) {
  for (EntryCase c : {
           EntryCase{0, 2, kCoordinate, kEntryXY, 0, "1/0", "1/0", true},
           EntryCase{0, 2, kCoordinate, kEntryXY, 1, "1e999", "1e999", true},
           EntryCase{0, 2, kCoordinate, kEntryXY, 1, "abc", "abc", true},
           EntryCase{0, 2, kCoordinate, kEntryXY, 0, "0x1A", "0x1A", true},
           EntryCase{0, 2, kCoordinate, kEntryXY, 0, "--5", "--5", true},
           EntryCase{0, 2, kCoordinate, kEntryTyped, 0, "1/0", "1/0", true},
           EntryCase{0, 2, kDistance, kEntryTyped, 0, "1/0", "1/0", true},
           EntryCase{0, 2, kDistance, kEntryTyped, 0, "NaN", "NaN", true},
           EntryCase{5, 2, kDistance, kEntryTyped, 0, "1'-1/0\"", "1'-1/0\"", true},
           EntryCase{5, 2, kDistance, kEntryTyped, 0, "1'-x\"", "1'-x\"", true},
           EntryCase{0, 2, kCoordinate, kEntryTyped, 1, "abc", "abc", true},
           EntryCase{0, 2, kCoordinate, kEntryTyped, 1, "inf", "inf", true},
           EntryCase{0, 2, kFactor, kEntryTyped, 0, "abc", "abc", true},
           EntryCase{0, 2, kFactor, kEntryTyped, 0, "1E+308", "1E+308", true},
       })
    ExpectLeaves(c);
}

// The other leave steps of the bars: each runs on every real focus change; a refused check keeps
// the focus in the box and shows its message once.
struct OtherBars : LeaveWindow {
  TextBox* number = nullptr;
  TextBox* whole = nullptr;
  ctlRArray* rect = nullptr;
  ctlPArray* polar = nullptr;
  ctlTextBar* text = nullptr;
  ctlDimBarFull* dim = nullptr;
  void SetUp() override {
    Units(0, 2, 1);
    for (auto [box, type, accuracy] : {std::tuple{&number, 1, 2}, std::tuple{&whole, 3, -1}}) {
      *box = new TextBox(&window);
      (*box)->resize(120, 22);
      (*box)->VarType(type);
      (*box)->Accuracy(static_cast<int16_t>(accuracy));
      Add(*box);
    }
    rect = Add(new ctlRArray(&window));
    polar = Add(new ctlPArray(&window));
    text = Add(new ctlTextBar(&window));
    dim = Add(new ctlDimBarFull(&window));
    dim->UseDimRounding(true);
    Show();
  }
};

TEST_F(OtherBars, LeaveStepsRunOnRealFocusChanges) {
  const ctlTextBar::Controls& t = text->Children();
  const ctlDimBarFull::Controls& d = dim->Children();
  for (const LeaveCase& c : {
           LeaveCase{number->TxtObject(), "3.14159", "3.14", nullptr, false},
           LeaveCase{whole->TxtObject(), "2.5", "2", nullptr, false},
           LeaveCase{rect->txtNoX, "0.6", "1", nullptr, false},
           LeaveCase{rect->txtNoY, "0.4", "0.4", "Invalid Y Count Entered", true},
           LeaveCase{rect->txtRotation, "30", "30.0", nullptr, false},
           LeaveCase{polar->txtNo, "2.7", "3", nullptr, false},
           LeaveCase{t.txtHeight, "3.5", "3.50", nullptr, false},
           LeaveCase{t.txtRotation, "45", "45.0", nullptr, false},
           LeaveCase{t.txtWidthFactor, "1.50", "1.5", nullptr, false},
           LeaveCase{t.txtWidthFactor, "0", "0", "Invalid Width Factor Entered", true},
           LeaveCase{d.txtHeight, "2.5", "2.50", nullptr, false},
           LeaveCase{d.txtTermLen, "0", "0", "Invalid Terminator Length Entered", true},
           LeaveCase{d.txtLineExt, "1", "1.00", nullptr, false},
           LeaveCase{d.cmbPrecLin, "0.5", "0.50", nullptr, false},
           LeaveCase{d.cmbPrecLin, "-1", "-1.00", "Invalid Rounding Entered", false},  // reported, not refused
       })
    testsupport::ExpectLeaves(c, other);
}

}  // namespace
