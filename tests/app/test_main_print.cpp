// The print items of the File menu and the print buttons of the main toolbar.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <optional>

#include "output/frmPreview.h"
#include "output/frmPrintOptions.h"
#include "output/modCmnDlg.h"
#include "platform/ui/printing.h"
#include "tests/app/mainFixture.h"
#include "tests/app/modalDriver.h"

namespace {

class PrintItems : public maintest::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    modCmnDlg::ResetStoredSettings();
    printing::ThePrinter().SelectPrinter(printing::kPdfPrinter);
    old_ = printing::SetPrinterDialogHook([this](const printing::PrinterChoice& start) {
      ++dialogs;
      return confirm ? std::optional<printing::PrinterChoice>(start) : std::nullopt;
    });
    frmMain& w = Window();
    auto line = std::make_shared<clsDrgEntity>();
    line->intEntityType = entLine;
    line->dblP2X = 100;
    line->dblP2Y = 50;
    line->intColour = 7;
    modMain::objJobData->colDrgEntitys.Add(line, line->Key());
    line->DrawMeDrawing(*w.picDrawing, 0, 0, 1);
  }
  void TearDown() override {
    printing::SetPrinterDialogHook(old_);
    MainWindowTest::TearDown();
  }
  bool PrintWindowOpen() const { return !frmMain::instance().findChildren<frmPreview*>().isEmpty(); }

  int dialogs = 0;
  bool confirm = true;
  printing::PrinterDialogHook old_;
};

TEST_F(PrintItems, PrintAsksForThePrinterThenWritesThePdf) {
  const std::string pdf = Path("out.pdf");
  testsupport::QueueFileAnswers({pdf});
  Window().Menu("mnuPrint")->trigger();
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(std::filesystem::file_size(pdf) > 0);
  EXPECT_FALSE(PrintWindowOpen());
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(PrintItems, CancelInEitherDialogPrintsNothingAndSaysNothing) {
  confirm = false;
  Window().Menu("mnuPrint")->trigger();
  EXPECT_TRUE(testsupport::FileDialogs().empty());
  confirm = true;
  testsupport::QueueFileAnswers({std::nullopt});
  Window().Menu("mnuPrint")->trigger();
  EXPECT_EQ(testsupport::FileDialogs().size(), 1u);
  EXPECT_TRUE(Prompts().empty());
  EXPECT_FALSE(PrintWindowOpen());
  EXPECT_FALSE(printing::ThePrinter().Printing());
}

TEST_F(PrintItems, TheToolbarPrintsWithoutThePrinterDialog) {
  const std::string pdf = Path("tool.pdf");
  testsupport::QueueFileAnswers({pdf});
  frmMain& w = Window();
  w.ClickButton(w.tlbMain, "Print");
  EXPECT_EQ(dialogs, 0);
  EXPECT_TRUE(std::filesystem::exists(pdf));
  EXPECT_FALSE(PrintWindowOpen());
}

TEST_F(PrintItems, PrintSetupOnlyChoosesThePrinter) {
  Window().Menu("mnuPSetup")->trigger();
  EXPECT_EQ(dialogs, 1);
  EXPECT_TRUE(testsupport::FileDialogs().empty());
}

TEST_F(PrintItems, PrintOptionsReachTheDocumentWithoutMarkingItChanged) {
  modMain::objJobData->dblPrintScale = 1;
  modMain::objJobData->blnFitToPage = true;
  testsupport::WhenModal<frmPrintOptions>([](frmPrintOptions& d) {
    d.optFit(0)->setChecked(true);
    d.cmbScale->setEditText("1:20");
    QTest::mouseClick(d.cmdOK, Qt::LeftButton);
  });
  Window().Menu("mnuPrintOptions")->trigger();
  EXPECT_EQ(modMain::objJobData->dblPrintScale, 20);
  EXPECT_FALSE(modMain::objJobData->blnFitToPage);
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  EXPECT_FALSE(PrintWindowOpen());
}

TEST_F(PrintItems, PreviewShowsThePrintWindowModallyAndUnloadsIt) {
  bool shown = false;
  testsupport::WhenModal<frmPreview>([&](frmPreview& p) {
    shown = true;
    p.ctlPrint_()->ButtonClick("Close");
  });
  frmMain& w = Window();
  w.ClickButton(w.tlbMain, "Print Preview");
  EXPECT_TRUE(shown);
  EXPECT_FALSE(PrintWindowOpen());
}

}  // namespace
