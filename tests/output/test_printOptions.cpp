// The print options dialog and the print control's use of it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <string>

#include "output/ctlPrint.h"
#include "output/frmPrintOptions.h"
#include "platform/Error.h"
#include "tests/app/modalDriver.h"
#include "tests/support/errors.h"

namespace {

TEST(PrintOptions, LoadsOnActualScaleWithTheScaleList) {
  frmPrintOptions f;
  EXPECT_EQ(f.windowTitle(), "Print Options");
  EXPECT_EQ(f.size(), QSize(201, 201));
  EXPECT_TRUE(f.optFit(0)->isChecked());
  // Starts false, so a dialog that ends without OK reads as cancelled.
  EXPECT_FALSE(f.blnOkCancel);
  EXPECT_EQ(f.cmbScale->count(), 15);
  EXPECT_EQ(f.cmbScale->itemText(0), "100:1");
  EXPECT_EQ(f.cmbScale->itemText(14), "1:100");
  EXPECT_TRUE(f.cmbScale->isEditable());
  EXPECT_EQ(f.chkCentrePrint->text(), "Centre On Page");
}

TEST(PrintOptions, FittingTurnsOffScaleAndCentreAndTicksCentre) {
  frmPrintOptions f;
  f.show();
  // Unticked first, so the tick found later can only come from choosing to fit.
  f.chkCentrePrint->setChecked(false);
  QTest::mouseClick(f.optFit(1), Qt::LeftButton);
  EXPECT_FALSE(f.cmbScale->isEnabled());
  EXPECT_FALSE(f.chkCentrePrint->isEnabled());
  EXPECT_TRUE(f.chkCentrePrint->isChecked());
  // Going back to actual scale enables both controls again but does not bring back the unticked
  // state from before.
  QTest::mouseClick(f.optFit(0), Qt::LeftButton);
  EXPECT_TRUE(f.cmbScale->isEnabled());
  EXPECT_TRUE(f.chkCentrePrint->isEnabled());
  EXPECT_TRUE(f.chkCentrePrint->isChecked());  // the tick stays
}

TEST(PrintOptions, OkConfirmsAndCancelEscOrCloseDoNot) {
  struct Case {
    const char* how;
    bool ok;
  };
  // Each way of ending gets a new dialog, so a confirmation cannot carry over from the case
  // before.
  for (const Case& c : {Case{"ok", true}, Case{"cancel", false}, Case{"esc", false}, Case{"close", false}}) {
    frmPrintOptions f;
    const std::string how = c.how;
    // Set up before exec(), which does not return until the dialog has ended.
    testsupport::WhenModal<frmPrintOptions>([how](frmPrintOptions& d) {
      if (how == "ok") QTest::mouseClick(d.cmdOK, Qt::LeftButton);
      if (how == "cancel") QTest::mouseClick(d.cmdCancel, Qt::LeftButton);
      if (how == "esc") QTest::keyClick(&d, Qt::Key_Escape);
      if (how == "close") d.close();
    });
    f.exec();
    EXPECT_EQ(f.blnOkCancel, c.ok) << c.how;
  }
}

// Runs SetupOptions; the dialog shows what it was filled with and answers with the text
// and options given (no text: Cancel).
struct Answer {
  std::string text;
  // The defaults let a call give the text alone: {"1:0"} means unfitted, centred and OK. Cancel is
  // pressed when ok is false.
  bool fit = false, centre = true, ok = true;
};
// The driver runs inside SetupOptions, so the locals it captures by reference are still alive.
std::string RunOptions(ctlPrint& c, const Answer& a) {
  std::string shown;
  testsupport::WhenModal<frmPrintOptions>([&](frmPrintOptions& d) {
    // Read before the text is replaced below, so it is what the control filled in.
    shown = d.cmbScale->currentText().toStdString();
    d.optFit(a.fit ? 1 : 0)->setChecked(true);
    // Left alone when fitting, which ticks and disables the box itself.
    if (!a.fit) d.chkCentrePrint->setChecked(a.centre);
    d.cmbScale->setEditText(QString::fromStdString(a.text));
    QTest::mouseClick(a.ok ? d.cmdOK : d.cmdCancel, Qt::LeftButton);
  });
  c.SetupOptions();
  return shown;
}

// A text a:b stands for the scale b / a: "1:20" gives 20 and "2:1" gives 0.5. The control writes
// 50 back as "1:50".
TEST(PrintOptions, TheControlFillsAndReadsTheDialog) {
  ctlPrint c;
  c.FitToPage(false);
  c.DrgScale(50);
  EXPECT_EQ(RunOptions(c, {"1:20", false, false}), "1:50");
  EXPECT_EQ(c.DrgScale(), 20);
  EXPECT_FALSE(c.FitToPage());
  EXPECT_FALSE(c.CentrePrint());
  c.DrgScale(0.5);
  EXPECT_EQ(RunOptions(c, {"2:1", true}), "2:1");
  EXPECT_EQ(c.DrgScale(), 0.5);
  EXPECT_TRUE(c.FitToPage());
  // Centring was turned off by the first answer; it is on again because fitting ticks the box.
  EXPECT_TRUE(c.CentrePrint());
  RunOptions(c, {"1:0"});
  EXPECT_EQ(c.DrgScale(), 1);  // 0 prints at 1:1
  RunOptions(c, {"1:5", false, true, false});
  EXPECT_EQ(c.DrgScale(), 1);  // Cancel changes nothing
}

TEST(PrintOptions, ScaleTextsThatAreNoScale) {
  struct Case {
    const char* text;
    int error;
  };
  // "50" has no second part, "x" is not a number, and "0:1" divides 1 by 0.
  for (const Case& k : {Case{"50", platform::ErrNo::SubscriptOutOfRange}, Case{"1:x", platform::ErrNo::TypeMismatch},
                        Case{"0:1", platform::ErrNo::DivisionByZero}}) {
    ctlPrint c;
    c.DrgScale(50);
    c.CentrePrint(true);
    const std::string text = k.text;
    // The answer also unticks centring, so the checks below show that a bad scale leaves both the
    // scale and the centring as they were.
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { RunOptions(c, {text, false, false}); }), k.error) << k.text;
    EXPECT_EQ(c.DrgScale(), 50);
    EXPECT_TRUE(c.CentrePrint());
  }
}

}  // namespace
