/*
 * Checks the grid settings dialog through its widgets: layout, units, focus, validation and the
 * ways it closes. Settings go in through Fill as millimetres, appear as text in the current
 * display unit and come back through Chosen as millimetres. Refusals are read from the shared
 * message list, which a test clears before it counts new ones. The focus tests show the dialog
 * first, since typing, tabbing and leaving a box need an active window.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>

#include "commands/frmGridSetup.h"
#include "tests/app/dialogFixture.h"

namespace {

using namespace testsupport;

class GridDialog : public testsupport::UnitSettingsKept {
 protected:
  void SetUp() override {
    UnitSettingsKept::SetUp();
    // Unit 0 is millimetres, here with two decimals, so 100 reads "100.00". Tests that need
    // another unit call Units again.
    Units(0, 2);
  }
  // Built with the fixture, so before SetUp sets the units; the boxes must therefore take the unit
  // when filled, not when constructed.
  frmGridSetup dlg;
};

TEST_F(GridDialog, HasItsCaptionSizeAndControls) {
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Grid Settings"));
  // At 15 twips a pixel, 4455 / 15 = 297 and 2895 / 15 = 193.
  EXPECT_EQ(dlg.size(), QSize(297, 193));  // 4455 x 2895 twips
  EXPECT_EQ(dlg.fraOptions->title(), QStringLiteral("Options"));
  EXPECT_EQ(dlg.fraVisibleGrid->title(), QStringLiteral("Visible Grid"));
  EXPECT_EQ(dlg.fraSnapGrid->title(), QStringLiteral("Snap Grid"));
  ASSERT_EQ(dlg.cmbGridType->count(), 2);
  EXPECT_EQ(dlg.cmbGridType->itemText(0), QStringLiteral("Lines"));
  EXPECT_EQ(dlg.cmbGridType->itemText(1), QStringLiteral("Dots"));
  EXPECT_EQ(dlg.chkGridVisible->text(), QStringLiteral("Grid On"));
  EXPECT_EQ(dlg.txtSnapYSpace->Prefix(), "Y Space : ");
  // Options across the top, visible grid left and snap grid right below it, buttons bottom right.
  EXPECT_LT(dlg.fraOptions->geometry().bottom(), dlg.fraVisibleGrid->y());
  EXPECT_LT(dlg.fraVisibleGrid->geometry().right(), dlg.fraSnapGrid->x());
  EXPECT_LT(dlg.fraSnapGrid->geometry().bottom(), dlg.cmdOK->y());
  EXPECT_LT(dlg.cmdOK->geometry().right(), dlg.cmdCancel->x());
  EXPECT_TRUE(dlg.cmdOK->isDefault());
  EXPECT_FALSE(dlg.blnOkCancel);
}

TEST_F(GridDialog, FillsFromTheCanvasAndGivesBackLinesOrDotsAndMillimetres) {
  Units(1, 1);  // centimetres
  // Grid type 5 is neither list index; it selects Dots and comes back as 1.
  dlg.Fill({5, true, 100, 250, 50, 12.5});
  EXPECT_EQ(dlg.cmbGridType->currentText(), QStringLiteral("Dots"));
  EXPECT_TRUE(dlg.chkGridVisible->isChecked());
  EXPECT_EQ(dlg.txtGridXSpace->Text(), "10.0");
  EXPECT_EQ(dlg.txtGridYSpace->Text(), "25.0");
  // 12.5 mm is 1.25 cm, shown in full despite the precision of 1. Cut to one decimal, it could not
  // come back as 12.5 below.
  EXPECT_EQ(dlg.txtSnapYSpace->Text(), "1.25");
  GridSettings s = dlg.Chosen();
  EXPECT_EQ(s.GridType, 1);
  EXPECT_TRUE(s.ShowGrid);
  EXPECT_DOUBLE_EQ(s.GridSpaceX, 100);
  EXPECT_DOUBLE_EQ(s.GridSpaceY, 250);
  EXPECT_DOUBLE_EQ(s.SnapSpaceX, 50);
  EXPECT_DOUBLE_EQ(s.SnapSpaceY, 12.5);

  dlg.Fill({0, false, 100, 100, 50, 50});
  EXPECT_EQ(dlg.Chosen().GridType, 0);
  EXPECT_FALSE(dlg.Chosen().ShowGrid);
}

TEST_F(GridDialog, ASpacingIsShownInTheDisplayUnitWhenLeft) {
  struct Case {
    int32_t unit;
    int16_t precision;
    const char* typed;
    double mm;
  };
  // Feet and inches count as 18 in x 25.4 = 457.2 mm, and 2 1/8 in as 2.125 x 25.4 = 53.975 mm.
  const Case cases[] = {
      {0, 2, "25", 25},
      {3, 2, "1'6\"", 457.2},  // feet and inches typed in decimal inches
      {5, 2, "1'6\"", 457.2},
      {4, 3, "2 1/8", 53.975},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    Units(c.unit, c.precision);
    // A new dialog for each case, made after Units, so no text from the previous unit remains.
    frmGridSetup d;
    d.Fill({});
    ShowActive(d);
    TypeAndLeave(d.txtGridYSpace, QString::fromLatin1(c.typed));
    EXPECT_EQ(d.txtGridYSpace->Text(), modMisc::GetDisplayUnitFromValueLinear(c.mm, false));
    EXPECT_NEAR(d.Chosen().GridSpaceY, c.mm, 1e-9);
    EXPECT_TRUE(Messages().empty());
  }
  Units(0, 2);
  frmGridSetup d;
  ShowActive(d);
  TypeAndLeave(d.txtSnapXSpace, QStringLiteral("25"));
  // A literal here, because the loop compares only with the program's own formatter.
  EXPECT_EQ(d.txtSnapXSpace->Text(), "25.00");
}

TEST_F(GridDialog, TabbingIntoASpacingSelectsItAClickDoesNot) {
  dlg.Fill({});
  ShowActive(dlg);
  // Focus is given as if by mouse, so the Tab that follows is the only keyboard entry tested.
  dlg.txtGridXSpace->TxtObject()->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(dlg.txtGridXSpace->TxtObject(), Qt::Key_Tab);
  ASSERT_TRUE(HasFocus(dlg.txtGridYSpace));
  EXPECT_EQ(dlg.txtGridYSpace->TxtObject()->selectedText(), QStringLiteral("100.00"));
  QTest::mouseClick(dlg.txtSnapXSpace->TxtObject(), Qt::LeftButton, {}, QPoint(3, 3));
  ASSERT_TRUE(HasFocus(dlg.txtSnapXSpace));
  EXPECT_FALSE(dlg.txtSnapXSpace->TxtObject()->hasSelectedText());
}

TEST_F(GridDialog, ASpacingOfZeroOrLessOrNoNumberIsRefusedAndKeepsTheFocus) {
  dlg.Fill({});
  ShowActive(dlg);
  struct Case {
    TextBox* box;
    const char* message;
  };
  const Case cases[] = {
      {dlg.txtGridXSpace, "Invalid Grid Spacing Entered"},
      {dlg.txtGridYSpace, "Invalid Grid Spacing Entered"},
      {dlg.txtSnapXSpace, "Invalid Snap Spacing Entered"},
      {dlg.txtSnapYSpace, "Invalid Snap Spacing Entered"},
  };
  for (const Case& c : cases) {
    for (const char* text : {"0", "-5", "abc", "1/0"}) {
      SCOPED_TRACE(std::string(c.message) + " / " + text);
      Messages().clear();
      TypeAndLeave(c.box, QString::fromLatin1(text));
      ExpectInputError(c.message);
      EXPECT_EQ(Messages().size(), 1u);
      EXPECT_TRUE(HasFocus(c.box));
      EXPECT_EQ(c.box->Text(), text);  // a refused text is not rewritten
    }
    // A valid value lets the focus leave; otherwise this box would hold it when the next case
    // starts.
    TypeAndLeave(c.box, QStringLiteral("5"));
  }
}

TEST_F(GridDialog, OkRefusesABadSpacingAndClosesOnGoodOnes) {
  dlg.Fill({0, true, 100, 100, 50, 50});
  ShowActive(dlg);
  // Set from code without leaving the box, so it is the OK click that has to find the zero and
  // move the focus there.
  dlg.txtSnapYSpace->Text("0");
  QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
  ExpectInputError("Invalid Snap Spacing Entered");
  EXPECT_TRUE(HasFocus(dlg.txtSnapYSpace));
  EXPECT_TRUE(dlg.isVisible());
  EXPECT_FALSE(dlg.blnOkCancel);

  dlg.txtSnapYSpace->Text("20");
  QTest::mouseClick(dlg.chkGridVisible, Qt::LeftButton);  // untick "Grid On"
  QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_TRUE(dlg.blnOkCancel);
  GridSettings s = dlg.Chosen();
  EXPECT_FALSE(s.ShowGrid);
  EXPECT_DOUBLE_EQ(s.SnapSpaceY, 20);
}

TEST_F(GridDialog, CancelAndTheCloseBoxLeaveBlnOkCancelFalse) {
  for (bool viaCancel : {true, false}) {
    frmGridSetup d;
    d.Fill({});
    ShowActive(d);
    d.txtGridXSpace->TxtObject()->setFocus();
    // An invalid spacing is left pending: closing must discard it without the message that leaving
    // the box would otherwise bring.
    d.txtGridXSpace->TxtObject()->setText(QStringLiteral("-1"));
    if (viaCancel)
      QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
    else
      d.close();
    EXPECT_FALSE(d.isVisible());
    EXPECT_FALSE(d.blnOkCancel);
    EXPECT_TRUE(Messages().empty());
  }
}

}  // namespace
