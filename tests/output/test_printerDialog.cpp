// The printer dialog: what it starts from, Cancel, and the choice made the printer
// object's printer (by its full name) and settings.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "output/modCmnDlg.h"
#include "platform/Error.h"
#include "platform/ui/printing.h"
#include "tests/support/errors.h"

namespace {

using printing::PrinterChoice;

// Puts a hook in place of the real dialog. The hook records the choice each dialog starts from and
// returns the answer the test has set.
class PrinterDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The module remembers settings between calls, so a choice made in an earlier test would
    // otherwise show up in the starting values.
    modCmnDlg::ResetStoredSettings();
    printing::Printer& p = printing::ThePrinter();
    // Saved before anything is changed. The values follow the order of the fields of kept_.
    kept_ = {p.DeviceName(), p.Orientation(), p.PaperSize(), p.Copies(), p.ColorMode()};
    p.SelectPrinter(printing::kPdfPrinter);
    p.Orientation(printing::OrientPortrait);
    p.PaperSize(printing::PaperA4);
    p.Copies(1);
    // The hook captures this fixture, so it must be taken out again before the fixture is
    // destroyed.
    old_ = printing::SetPrinterDialogHook([this](const PrinterChoice& start) {
      starts.push_back(start);
      return answer;
    });
  }
  // The printer is the program's one printer: the tests after these find it as it was.
  void TearDown() override {
    printing::SetPrinterDialogHook(old_);
    printing::Printer& p = printing::ThePrinter();
    p.SelectPrinter(kept_.device);
    p.Orientation(kept_.orientation);
    p.PaperSize(kept_.paper);
    p.Copies(kept_.copies);
    p.ColorMode(kept_.colour);
  }

  std::vector<PrinterChoice> starts;
  // Empty means Cancel, which is what a test gets if it sets nothing.
  std::optional<PrinterChoice> answer;
  printing::PrinterDialogHook old_;
  struct {
    std::string device;
    int orientation, paper, copies, colour;
  } kept_{};
};

TEST_F(PrinterDialogTest, CancelChangesNothingAndTheNextDialogStartsFromTheSeed) {
  // SetUp chose portrait, so landscape in the starting values can only come from the printer's
  // state at the time of the call.
  printing::ThePrinter().Orientation(printing::OrientLandscape);
  EXPECT_FALSE(modCmnDlg::ShowPrintDialog(0));
  ASSERT_EQ(starts.size(), 1u);
  EXPECT_EQ(starts[0].deviceName, printing::kPdfPrinter);
  EXPECT_EQ(starts[0].orientation, printing::OrientLandscape);
  EXPECT_FALSE(modCmnDlg::ShowPrintDialog(0));
  EXPECT_EQ(starts[1].orientation, printing::OrientLandscape);
  EXPECT_EQ(printing::ThePrinter().Copies(), 1);
}

TEST_F(PrinterDialogTest, TheChoiceBecomesThePrintersSettingsAndIsRemembered) {
  PrinterChoice c;
  c.deviceName = "pdf FILE";  // names are compared without case
  c.copies = 3;
  c.orientation = printing::OrientLandscape;
  c.paperSize = 999;  // a paper the printer does not know: left as it was
  c.colorMode = printing::ColorMonochrome;
  answer = c;
  EXPECT_TRUE(modCmnDlg::ShowPrintDialog(0));
  printing::Printer& p = printing::ThePrinter();
  // The printer keeps its own spelling of the name, not the one in the choice.
  EXPECT_EQ(p.DeviceName(), printing::kPdfPrinter);
  EXPECT_EQ(p.Copies(), 3);
  EXPECT_EQ(p.Orientation(), printing::OrientLandscape);
  EXPECT_EQ(p.PaperSize(), printing::PaperA4);
  EXPECT_EQ(p.ColorMode(), printing::ColorMonochrome);
  // The next dialog is cancelled; it is opened only to see that it starts from the 3 copies chosen
  // before.
  answer.reset();
  modCmnDlg::ShowPrintDialog(0);
  EXPECT_EQ(starts.back().copies, 3);
  EXPECT_GT(p.ScaleHeight(), 0);
  EXPECT_GT(p.ScaleWidth(), p.ScaleHeight());  // landscape
}

TEST_F(PrinterDialogTest, APrinterThatIsNotInstalledIsReportedNotIgnored) {
  PrinterChoice c;
  c.deviceName = "A Printer Whose Name Is Longer Than Thirty One Characters";
  // Differs from the 1 copy set in SetUp, so the last check shows that a choice with an unknown
  // printer is not applied in part.
  c.copies = 2;
  answer = c;
  // The error reaches the caller instead of a plain false, which would look like Cancel.
  EXPECT_EQ(testsupport::ErrorNumberOf([] { modCmnDlg::ShowPrintDialog(0); }),
            platform::ErrNo::InvalidProcedureCall);
  EXPECT_EQ(printing::ThePrinter().DeviceName(), printing::kPdfPrinter);
  EXPECT_EQ(printing::ThePrinter().Copies(), 1);
}

}  // namespace
