// The sheet settings dialogs and the canvas's PageSetup, with real dialogs offscreen.
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "canvas/frmPageSetup.h"
#include "tests/app/dialogFixture.h"
#include "tests/support/errors.h"

using namespace testsupport;
using pagesetup::PageSettings;

namespace {

std::string Shown(const QLineEdit* box) { return box->text().toStdString(); }

// Replaces the scale text as the user types it.
void TypeScale(frmPageSetup& dlg, const QString& text) {
  // An editable combo box takes its typing through this inner line edit, so the key events are
  // sent there.
  QLineEdit* edit = dlg.cmbScale->lineEdit();
  // Focus has to be in the box before typing, because the check on leaving it only makes sense for
  // a box that had the focus.
  dlg.cmbScale->setFocus(Qt::MouseFocusReason);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Dialog tests in millimetres shown without decimals.
class SheetDialog : public UnitSettingsKept {
 protected:
  void SetUp() override {
    // The base class goes first, so that the units set here are the ones the test runs with.
    UnitSettingsKept::SetUp();
    Units(0, 0);
    ClearMessages();
  }
};

}  // namespace

TEST_F(SheetDialog, BothFormsHaveTheirCaptionsSizesAndLists) {
  frmPageSetupO withOrientation;
  frmPageSetup without;
  // Wide enough for the size captions whole: 7125 x 3120 and 7125 x 2880 twips.
  EXPECT_EQ(withOrientation.size(), QSize(475, 208));
  // At 15 twips to the pixel, 7125 is 475 and 2880 is 192; the form with orientation has 3120 / 15
  // = 208.
  EXPECT_EQ(without.size(), QSize(475, 192));
  // The cast gives both list elements one pointer type, which the braced list needs. Everything in
  // the loop therefore has to hold for the base form as well.
  for (frmPageSetup* dlg : {static_cast<frmPageSetup*>(&withOrientation), &without}) {
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Settings"));
    EXPECT_EQ(dlg->fraSheet->title(), QStringLiteral("Drawing Sheet Settings"));
    EXPECT_EQ(dlg->fraSize->title(), QStringLiteral("Size"));
    EXPECT_EQ(dlg->fraScale->title(), QStringLiteral("Scale"));
    EXPECT_EQ(dlg->Label1->text(), QStringLiteral("Horizontal Size (X) : "));
    EXPECT_EQ(dlg->Label8->text(), QStringLiteral("Effective Ver Size (Y) : "));
    EXPECT_EQ(dlg->Label6->text(), QStringLiteral("mm"));
    ASSERT_EQ(dlg->cmbSize->count(), 7);
    EXPECT_EQ(dlg->cmbSize->itemText(0), QStringLiteral("A0"));
    EXPECT_EQ(dlg->cmbSize->itemText(6), QStringLiteral("A6"));
    ASSERT_EQ(dlg->cmbScale->count(), 15);
    EXPECT_EQ(dlg->cmbScale->itemText(0), QStringLiteral("100:1"));
    EXPECT_EQ(dlg->cmbScale->itemText(14), QStringLiteral("1:100"));
    // Until Fill runs, the scale box shows this text, which is no scale.
    EXPECT_EQ(dlg->cmbScale->currentText(), QStringLiteral("cmbScale"));
    EXPECT_TRUE(dlg->cmbScale->isEditable());
    for (QLineEdit* box : {dlg->txtXSize, dlg->txtYSize, dlg->txtEXSize, dlg->txtEYSize})
      EXPECT_TRUE(box->isReadOnly());
    EXPECT_TRUE(dlg->cmdOK->isDefault());
    EXPECT_FALSE(dlg->blnOkCancel);
  }
  ASSERT_TRUE(withOrientation.HasOrientation());
  EXPECT_EQ(withOrientation.optLandscape->text(), QStringLiteral("Landscape"));
  EXPECT_EQ(withOrientation.optPortrait->text(), QStringLiteral("Portrait"));
  EXPECT_FALSE(without.HasOrientation());
  // The orientation frame does not exist on this form, so code shared by both forms must ask
  // HasOrientation before it touches Frame1.
  EXPECT_EQ(without.Frame1, nullptr);
  // Without the orientation rows the size rows sit 240 twips (16 pixels) higher.
  EXPECT_EQ(withOrientation.txtXSize->y() - without.txtXSize->y(), 16);
  EXPECT_EQ(withOrientation.cmdOK->y() - without.cmdOK->y(), 16);
}

TEST_F(SheetDialog, ScaleTextsAreWrittenAndReadAsPaperToDrawn) {
  // The scale is drawn size over paper size. From 1 upwards it is written as 1:n, and below 1 it
  // is turned round, so 0.25 becomes 4:1.
  const std::pair<double, const char*> written[] = {{50, "1:50"}, {1, "1:1"}, {0.5, "2:1"}, {0.25, "4:1"}, {2.5, "1:2.5"}};
  for (const auto& [scale, text] : written) EXPECT_EQ(pagesetup::ScaleText(scale), text);

  // The value is the second part divided by the first, so 2:1 reads as 0.5. Blanks around the
  // parts are accepted, and a third part does not change the result.
  const std::pair<const char*, double> read[] = {{"1:50", 50}, {"2:1", 0.5}, {" 1 : 2 ", 2}, {"1:2:3", 2}, {"4:1", 0.25}};
  for (const auto& [text, scale] : read) EXPECT_DOUBLE_EQ(pagesetup::ScaleFromText(text), scale) << text;

  // The error number tells the cases apart: 9 when there is no colon, 13 when a part is empty or
  // not a number, 380 when a part is zero or negative. In the last text the trailing x decides,
  // giving 13, before the tiny value could count as zero.
  const std::pair<const char*, int> refused[] = {{"50", 9},   {":50", 13},  {"abc:1", 13}, {"1:x", 13},
                                                 {"0:5", 380}, {"1:0", 380}, {"-1:50", 380}, {"1:1e-400x", 13}};
  for (const auto& [text, error] : refused)
    EXPECT_EQ(ErrorNumberOf([text = text] { pagesetup::ScaleFromText(text); }), error) << text;
}

TEST_F(SheetDialog, PaperSizesFollowSizeAndOrientation) {
  struct Case {
    bool withOrientation;
    PageSettings fill;
    const char *x, *y;
  };
  // The settings are orientation, sheet code and scale, with 1 for portrait and 2 for landscape.
  // The third case asks for portrait on a form without orientation and still gets the long side
  // across.
  const Case cases[] = {
      {true, {1, 3, 1}, "297", "420"},   // A3 portrait
      {true, {2, 3, 1}, "420", "297"},   // A3 landscape
      {false, {1, 3, 1}, "420", "297"},  // no orientation: long side across
      {true, {2, 5, 1}, "210", "148"},   // A5
      {true, {2, 0, 1}, "1189", "841"},
  };
  for (const Case& c : cases) {
    std::unique_ptr<frmPageSetup> dlg;
    if (c.withOrientation)
      dlg = std::make_unique<frmPageSetupO>();
    else
      dlg = std::make_unique<frmPageSetup>();
    dlg->Fill(c.fill);
    EXPECT_EQ(Shown(dlg->txtXSize), c.x) << c.fill.SheetSize << "/" << c.fill.Orientation;
    EXPECT_EQ(Shown(dlg->txtYSize), c.y);
  }
  // Clicking the other orientation swaps them at once.
  frmPageSetupO dlg;
  dlg.Fill({2, 3, 1});
  dlg.optPortrait->click();
  EXPECT_EQ(Shown(dlg.txtXSize), "297");
  EXPECT_EQ(Shown(dlg.txtYSize), "420");
  // At scale 1 the effective size equals the paper size, so it has to swap along with it.
  EXPECT_EQ(Shown(dlg.txtEXSize), "297");
  EXPECT_EQ(dlg.Chosen().Orientation, 1);
}

TEST_F(SheetDialog, FillShowsTheScaleAndTheEffectiveSizes) {
  frmPageSetupO dlg;
  dlg.Fill({2, 4, 50});
  EXPECT_EQ(dlg.cmbSize->currentText(), QStringLiteral("A4"));
  EXPECT_TRUE(dlg.optLandscape->isChecked());
  EXPECT_EQ(dlg.cmbScale->currentText(), QStringLiteral("1:50"));
  // A4 landscape is 297 x 210, and times 50 that gives 14850 x 10500.
  EXPECT_EQ(Shown(dlg.txtEXSize), "14850");
  EXPECT_EQ(Shown(dlg.txtEYSize), "10500");
  const PageSettings s = dlg.Chosen();
  EXPECT_EQ(s.Orientation, 2);
  EXPECT_EQ(s.SheetSize, 4);
  EXPECT_DOUBLE_EQ(s.DrgScale, 50);

  Units(1, 1);  // centimetres: the numbers follow the display unit, the labels stay "mm"
  frmPageSetup cm;
  cm.Fill({2, 4, 0.25});
  EXPECT_EQ(cm.cmbScale->currentText(), QStringLiteral("4:1"));
  EXPECT_EQ(Shown(cm.txtXSize), "29.7");
  // 297 * 0.25 is 74.25 mm, or 7.425 cm.
  EXPECT_EQ(Shown(cm.txtEXSize), "7.425");  // a quarter of the paper
  EXPECT_EQ(cm.Label4->text(), QStringLiteral("mm"));
}

TEST_F(SheetDialog, ScaleTextsThatAreNoScaleLeaveTheEffectiveSizes) {
  frmPageSetup dlg;
  dlg.Fill({2, 4, 50});
  // None of these may raise an error while being typed; the refusal waits for OK or for leaving
  // the box. The sizes stay at those of 1:50, the last good scale. 1:2:0 is among them because the
  // last part is checked even though it is not used in the division.
  for (const char* text : {"50", ":50", "0:5", "1:0", "1:", "a:b", "1:2:0", "1:1e999"}) {
    dlg.cmbScale->setEditText(QString::fromLatin1(text));
    EXPECT_EQ(Shown(dlg.txtEXSize), "14850") << text;
    EXPECT_EQ(Shown(dlg.txtEYSize), "10500") << text;
  }
  dlg.cmbScale->setEditText(QStringLiteral("1:2:3"));  // first and last checked, 2 / 1 used
  // 1:2:3 counts as scale 2, so 297 becomes 594.
  EXPECT_EQ(Shown(dlg.txtEXSize), "594");
  // Picking from the list must update the sizes just as edited text does.
  dlg.cmbScale->setCurrentIndex(dlg.cmbScale->findText(QStringLiteral("1:10")));
  EXPECT_EQ(Shown(dlg.txtEXSize), "2970");
  EXPECT_EQ(Shown(dlg.txtEYSize), "2100");
}

TEST_F(SheetDialog, ASheetCodeTheListCannotShowIsRefused) {
  frmPageSetup dlg;
  // Codes run from 0 for A0 to 6 for A6, with -1 for no selection; 7 and -2 are the nearest values
  // outside that range.
  EXPECT_EQ(ErrorNumberOf([&] { dlg.Fill({2, 7, 1}); }), 380);
  EXPECT_EQ(ErrorNumberOf([&] { dlg.Fill({2, -2, 1}); }), 380);
  dlg.Fill({2, -1, 2});  // no selection: the sizes stay empty
  EXPECT_EQ(dlg.cmbSize->currentIndex(), -1);
  EXPECT_EQ(Shown(dlg.txtXSize), "");
  // Callers can get -1 back from Chosen and must not take it for a sheet.
  EXPECT_EQ(dlg.Chosen().SheetSize, -1);
}

TEST_F(SheetDialog, AScaleThatIsNotAPositiveNumberIsRefusedOnOkAndOnLeaving) {
  frmPageSetupO dlg;
  dlg.Fill({2, 4, 50});
  // The focus checks below need a dialog that is shown and active.
  ShowActive(dlg);
  for (const char* text : {"1:0", "0:5", "-1:50", "50", "x:1"}) {
    SCOPED_TRACE(text);
    // Emptied for each text, so that an earlier refusal's message cannot stand in for this one.
    ClearMessages();
    TypeScale(dlg, QString::fromLatin1(text));
    QTest::mouseClick(dlg.cmdOK, Qt::LeftButton);
    ExpectInputError("Invalid Drawing Scale Entered");
    EXPECT_TRUE(dlg.isVisible());
    EXPECT_FALSE(dlg.blnOkCancel);
    // Qt reports the combo box here and not its line edit, because the line edit has the combo box
    // as its focus proxy.
    EXPECT_EQ(QApplication::focusWidget(), dlg.cmbScale);
  }
  // Leaving the box towards another control checks it too; the focus stays.
  ClearMessages();
  QTest::keyClick(dlg.cmbScale->lineEdit(), Qt::Key_Backtab);
  ExpectInputError("Invalid Drawing Scale Entered");
  EXPECT_EQ(QApplication::focusWidget(), dlg.cmbScale);
  // A good scale passes.
  ClearMessages();
  TypeScale(dlg, QStringLiteral("1:20"));
  // Return in the box reaches cmdOK as the dialog's default button, so this goes through the same
  // check as the click.
  QTest::keyClick(dlg.cmbScale->lineEdit(), Qt::Key_Return);
  EXPECT_TRUE(Messages().empty());
  EXPECT_TRUE(dlg.blnOkCancel);
  EXPECT_FALSE(dlg.isVisible());
  // The chosen values remain readable after the dialog has closed, which is when a caller wants
  // them.
  EXPECT_DOUBLE_EQ(dlg.Chosen().DrgScale, 20);
}
