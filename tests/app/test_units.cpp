/*
 * Drives the units dialog through its lists, its text boxes, the mouse and the keyboard, and
 * checks what it shows, refuses and hands back. Fill loads a UnitSettings into the dialog, changes
 * to the controls follow, and Chosen reads the result. The tests that fill the shared dialog call
 * Units first with the same unit and precisions, which sets the program's own settings in modMisc.
 * An accepted OK is told from the other ways of closing by blnOkCancel.
 */
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "commands/frmUnits.h"
#include "tests/app/dialogFixture.h"

namespace {

using namespace testsupport;
using unitchoice::UnitSettings;

// Both increment boxes, linear and angular, give this same text, so tests tell them apart by which
// one has the focus.
constexpr const char* kIncrementMessage = "Invalid Cursor Increment Entered";

class UnitsDialog : public testsupport::UnitSettingsKept {
 protected:
  // GoogleTest builds a new fixture for each test, so no test sees a dialog another one has
  // changed.
  frmUnits dlg;

  std::string Selected(QComboBox* combo) const { return combo->currentText().toStdString(); }
  std::string Lin() const { return dlg.txtLinCursorRound->Text(); }
};

TEST_F(UnitsDialog, OpensOnTheDesignLists) {
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Units Settings"));
  // 15 twips to the pixel: 4230 / 15 = 282 and 3990 / 15 = 266.
  EXPECT_EQ(dlg.size(), QSize(282, 266));  // 4230 x 3990 twips
  EXPECT_EQ(dlg.fraLinear->title(), QStringLiteral("Linear"));
  EXPECT_EQ(dlg.fraAngular->title(), QStringLiteral("Angular (Degrees)"));
  EXPECT_FALSE(dlg.blnOkCancel);
  EXPECT_TRUE(dlg.cmdOK->isDefault());
  EXPECT_EQ(dlg.cmbLinearUnits->count(), 7);
  EXPECT_EQ(dlg.cmbLinearUnits->itemText(6), QStringLiteral("Fractional Feet / Inches"));
  ASSERT_EQ(dlg.cmbPrecLin->count(), 9);
  EXPECT_EQ(dlg.cmbPrecLin->itemText(8), QStringLiteral("0.00000001"));
  ASSERT_EQ(dlg.cmbPrecAng->count(), 8);
  EXPECT_EQ(dlg.cmbPrecAng->itemText(7), QStringLiteral("0.0000001"));
  EXPECT_EQ(dlg.txtLinCursorRound->Prefix(), "Cursor Increment : ");
}

// Units 0 and 2 share the metric list, 3 and 5 the decimal inch list, 4 and 6 the fractional one.
// Inside a family the chosen entry and the typed increment stay; across families both go to the
// new list's default, entry 2 (0.01) or, for fractions, entry 4 (1/16").
TEST_F(UnitsDialog, ChangingTheFamilyRebuildsTheListOtherwiseKeepsTheChoice) {
  struct Case {
    int from, to;
    const char* precision;  // selected after the change
    const char* increment;
    const char* secondEntry;
  };
  const Case cases[] = {
      {0, 2, "0.00001", "7", "0.1"},            // metric to metric: kept
      {3, 5, "0.00001\"", "7", "0.1\""},        // decimal inch to decimal inch: kept
      {3, 6, "1/16\"", "1/16\"", "1/2\""},      // to fractional
      {4, 0, "0.01", "0.01", "0.1"},            // back to metric
      {0, 3, "0.01\"", "0.01\"", "0.1\""},      // to decimal inch
      {6, 4, "1/32\"", "7", "1/2\""},           // fractional to fractional: kept
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to));
    frmUnits d;
    d.cmbLinearUnits->setCurrentIndex(c.from);
    // Set after the starting unit, since a change of family would overwrite it. Entry 5 is no
    // family's default, so a kept choice can't pass for a reset one; the same goes for the
    // increment 7.
    d.cmbPrecLin->setCurrentIndex(5);
    d.txtLinCursorRound->Text("7");
    d.cmbLinearUnits->setCurrentIndex(c.to);
    EXPECT_EQ(d.cmbPrecLin->currentText().toStdString(), c.precision);
    EXPECT_EQ(d.txtLinCursorRound->Text(), c.increment);
    EXPECT_EQ(d.cmbPrecLin->itemText(1).toStdString(), c.secondEntry);
  }
}

// The round trip crosses families twice, so the eight decimals don't come back: metric returns at
// its default.
TEST_F(UnitsDialog, MillimetresAtPrecisionEightThenInchesAndBack) {
  Units(0, 8);
  dlg.Fill({0, 8, 1, 0.5, 1});
  EXPECT_EQ(Selected(dlg.cmbPrecLin), "0.00000001");
  dlg.cmbLinearUnits->setCurrentIndex(3);
  dlg.cmbLinearUnits->setCurrentIndex(0);
  EXPECT_EQ(Selected(dlg.cmbPrecLin), "0.01");
  EXPECT_EQ(Lin(), "0.01");
}

TEST_F(UnitsDialog, FillsFromTheSettingsAndGivesThemBackInTheChosenUnit) {
  Units(4, 3, 2);
  // The values are unit, linear precision, angular precision, linear increment, angular increment.
  // In a fractional unit precision n selects 1/2^n, so 3 gives 1/8", which is also how 0.125 is
  // shown.
  dlg.Fill({4, 3, 2, 0.125, 15});
  EXPECT_EQ(Selected(dlg.cmbLinearUnits), "Fractional Inches");
  EXPECT_EQ(Selected(dlg.cmbPrecLin), "1/8\"");
  EXPECT_EQ(Selected(dlg.cmbPrecAng), "0.01");
  EXPECT_EQ(Lin(), "1/8\"");
  EXPECT_EQ(dlg.txtAngCursorRound->Text(), "15.00");
  UnitSettings kept = dlg.Chosen();
  EXPECT_EQ(kept.DrawingUnit, 4);
  EXPECT_EQ(kept.MinLinearPrecision, 3);
  EXPECT_DOUBLE_EQ(kept.CursorRoundingLin, 0.125);  // inches
  EXPECT_DOUBLE_EQ(kept.CursorRoundingAng, 15);

  // Feet typed in a feet-and-inch unit read as inches; metric text reads in that unit.
  dlg.cmbLinearUnits->setCurrentIndex(5);
  dlg.txtLinCursorRound->Text("1'");
  EXPECT_DOUBLE_EQ(dlg.Chosen().CursorRoundingLin, 12);
  dlg.cmbLinearUnits->setCurrentIndex(2);
  // Typed after the unit is chosen, because going from feet to metric replaces the increment's
  // text.
  dlg.txtLinCursorRound->Text("0.25");
  UnitSettings metres = dlg.Chosen();
  EXPECT_EQ(metres.DrawingUnit, 2);
  // Nobody picked this precision: the change of family reset the list to entry 2.
  EXPECT_EQ(metres.MinLinearPrecision, 2);
  EXPECT_DOUBLE_EQ(metres.CursorRoundingLin, 0.25);
  // The dialog's own unit never leaks into the program's settings.
  EXPECT_EQ(modMisc::DrawingUnit, 4);
  EXPECT_EQ(modMisc::MinLinearPrecision, 3);
}

// The last entries are 8 for lengths and 7 for angles, so 12 and 9 stop there.
TEST_F(UnitsDialog, AStoredPrecisionBeyondTheListSelectsItsNearestEntry) {
  Units(0, 12, 9);
  dlg.Fill({0, 12, 9, 1, 1});
  EXPECT_EQ(Selected(dlg.cmbPrecLin), "0.00000001");
  EXPECT_EQ(Selected(dlg.cmbPrecAng), "0.0000001");
}

TEST_F(UnitsDialog, AnIncrementOfZeroOrLessOrNoNumberIsRefusedOnLeaving) {
  Units(0, 2);
  dlg.Fill({0, 2, 1, 1, 1});
  ShowActive(dlg);
  for (TextBox* box : {dlg.txtLinCursorRound, dlg.txtAngCursorRound}) {
    for (const char* text : {"0", "-0.5", "abc", ""}) {
      SCOPED_TRACE(text);
      // Cleared for each text, so that the count of one below belongs to this text alone.
      Messages().clear();
      TypeAndLeave(box, QString::fromLatin1(text));
      ExpectInputError(kIncrementMessage);
      EXPECT_EQ(Messages().size(), 1u);
      EXPECT_TRUE(HasFocus(box));
    }
    Messages().clear();
    TypeAndLeave(box, QStringLiteral("0.5"));
    EXPECT_TRUE(Messages().empty());
    EXPECT_FALSE(HasFocus(box));
  }
}

TEST_F(UnitsDialog, OkChecksEveryIncrementBeforeClosing) {
  Units(0, 2);
  dlg.Fill({0, 2, 1, 1, 1});
  ShowActive(dlg);
  // Set by code rather than typed and left, so it is OK that has to find it. The linear increment
  // is a good 1, so checking only that box would let the dialog close.
  dlg.txtAngCursorRound->Text("0");
  QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
  ExpectInputError(kIncrementMessage);
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(HasFocus(dlg.txtAngCursorRound));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_FALSE(dlg.blnOkCancel);

  // Enter in the box presses OK, which refuses again; a good value closes the dialog.
  QTest::keyClick(dlg.txtAngCursorRound->TxtObject(), Qt::Key_Return);
  // Not cleared since the click, so two means one refusal for the click and one for Enter.
  EXPECT_EQ(Messages().size(), 2u);
  EXPECT_TRUE(dlg.isVisible());
  dlg.txtAngCursorRound->Text("2");
  QTest::keyClick(dlg.txtAngCursorRound->TxtObject(), Qt::Key_Return);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_TRUE(dlg.blnOkCancel);
  EXPECT_DOUBLE_EQ(dlg.Chosen().CursorRoundingAng, 2);
}

TEST_F(UnitsDialog, ClickingOkFromABadBoxSaysSoOnce) {
  Units(0, 2);
  dlg.Fill({0, 2, 1, 1, 1});
  ShowActive(dlg);
  QLineEdit* edit = dlg.txtLinCursorRound->TxtObject();
  edit->setFocus(Qt::MouseFocusReason);
  // Selected so that the typed -1 replaces the filled-in increment instead of being added to it.
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("-1"));
  QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
  ExpectInputError(kIncrementMessage);
  // The bad value could be reported both when the box loses the focus and when OK checks it; one
  // message is the limit.
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_TRUE(HasFocus(dlg.txtLinCursorRound));
  EXPECT_FALSE(dlg.blnOkCancel);
}

TEST_F(UnitsDialog, CancelEscAndTheCloseBoxLeaveBlnOkCancelFalseAndCheckNothing) {
  struct Case {
    const char* how;
    void (*end)(frmUnits&);
  };
  const Case cases[] = {
      {"Cancel", [](frmUnits& d) { QTest::mouseClick(d.cmdCancel, Qt::LeftButton); }},
      {"Esc", [](frmUnits& d) { QTest::keyClick(d.txtLinCursorRound->TxtObject(), Qt::Key_Escape); }},
      {"close box", [](frmUnits& d) { d.close(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    frmUnits d;
    d.Fill({0, 2, 1, 1, 1});
    ShowActive(d);
    d.txtLinCursorRound->TxtObject()->setFocus();
    // A value that OK would refuse, in the box that has the focus, so a check made on any of these
    // ways out would show up as a message.
    d.txtLinCursorRound->TxtObject()->setText(QStringLiteral("0"));
    c.end(d);
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.blnOkCancel);
    EXPECT_TRUE(Messages().empty());
  }
}

}  // namespace
