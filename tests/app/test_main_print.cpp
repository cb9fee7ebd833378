// The print items of the File menu and the print buttons of the main toolbar.
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "output/ctlPrint.h"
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

// The drawing file holds them: confirmed, they mark the drawing changed.
TEST_F(PrintItems, PrintOptionsReachTheDocumentAndMarkItChanged) {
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
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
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

// A drawing of which Print can put nothing on the page: Print Preview says the same, once,
// after the window is up, and not again when the page is drawn again (the window resized)
// or scrolled; a drawing that prints previews without a word.
struct PreviewOfNothingCase {
  const char* name;
  std::string entities;  // of the drawing file
  bool fit, centre;
  bool refused;  // by Print, and so said by the preview
};

// Named by its name in test listings, not by its bytes.
void PrintTo(const PreviewOfNothingCase& c, std::ostream* os) { *os << c.name; }

std::string PreviewLineEntity(const char* x1, const char* y1, const char* x2, const char* y2) {
  return std::string("<Entity EntityType=\"3003\" Point1_x=\"") + x1 + "\" Point1_y=\"" + y1 +
         "\" Colour=\"7\" LineStyle=\"0\" Point2_x=\"" + x2 + "\" Point2_y=\"" + y2 + "\"/>";
}

const std::string kOneFar = PreviewLineEntity("1E+300", "1E+300", "2E+300", "1E+300");
const std::string kAKilometreOff = PreviewLineEntity("1E+6", "1E+6", "1.00001E+6", "1E+6");
const std::string kShortAndFar =
    PreviewLineEntity("0", "0", "10", "0") + PreviewLineEntity("-1E+300", "0", "1E+300", "0");
const PreviewOfNothingCase kPreviewsOfNothing[] = {
    {"AShortLineFitted", PreviewLineEntity("0", "0", "100", "50"), true, true, false},
    {"OneFarLineFitted", kOneFar, true, true, true},
    {"OneFarLineAtActualScaleUncentred", kOneFar, false, false, true},
    {"AShortLineAKilometreOffCentred", kAKilometreOff, false, true, false},
    {"AShortLineAKilometreOffUncentred", kAKilometreOff, false, false, true},
    {"AFarLineBesideAShortOneFitted", kShortAndFar, true, true, true},
    {"AFarLineBesideAShortOneAtActualScale", kShortAndFar, false, true, false},
};

class PreviewOfADrawing : public PrintItems, public testing::WithParamInterface<PreviewOfNothingCase> {
 protected:
  // Waits, however slow the machine, until the preview has done what was asked of it and
  // everything its drawings posted has run (a message about a drawing comes after it): the
  // print control laid out at the window's size `size`, the window painted, then a mark
  // posted behind all that run. Messages are read after this, never after a fixed time.
  static void WaitForRedraws(frmPreview& p, QSize size) {
    EXPECT_TRUE(QTest::qWaitFor([&] { return p.size() == size && p.ctlPrint_()->size() == size; }))
        << "the preview was not laid out at its new size";
    p.repaint();
    auto reached = std::make_shared<bool>(false);
    QTimer::singleShot(0, &p, [reached] { *reached = true; });
    EXPECT_TRUE(QTest::qWaitFor([reached] { return *reached; })) << "what the preview posted never ran";
  }
  static void WaitForRedraws(frmPreview& p) { WaitForRedraws(p, p.size()); }
  void Open(const PreviewOfNothingCase& c) {
    const std::string path = Path("far.klv");
    WriteFile(path, std::string("<Kelvaro Version=\"1.0\"><Drawing><SheetSize>A4</SheetSize><Orientation>1"
                                "</Orientation><SheetScale>1</SheetScale></Drawing><Entities>") +
                        c.entities + "</Entities></Kelvaro>");
    modDrawing::OpenNamedDrawing(path, false);
    modMain::objJobData->blnFitToPage = c.fit;
    modMain::objJobData->blnCentrePrint = c.centre;
    testsupport::ClearMessages();
  }
};

TEST_P(PreviewOfADrawing, SaysOnceWhatPrintSaysWhenNothingCanBePutOnThePage) {
  const PreviewOfNothingCase& c = GetParam();
  Open(c);
  const std::vector<std::string> said = c.refused ? std::vector<std::string>{ctlPrint::kNothingToPrint}
                                                  : std::vector<std::string>{};
  std::vector<std::string> whenUp, afterRedraws;
  testsupport::WhenModal<frmPreview>([&](frmPreview& p) {
    WaitForRedraws(p);
    whenUp = Prompts();
    const QSize larger = p.size() + QSize(40, 30);
    p.resize(larger);  // the page drawn again
    WaitForRedraws(p, larger);
    p.ctlPrint_()->sclVert()->setValue(5);
    WaitForRedraws(p);
    p.ctlPrint_()->sclHorz()->setValue(5);
    WaitForRedraws(p);
    afterRedraws = Prompts();
    p.ctlPrint_()->ButtonClick("Close");
  });
  frmMain& w = Window();
  w.ClickButton(w.tlbMain, "Print Preview");
  EXPECT_EQ(whenUp, said);
  EXPECT_EQ(afterRedraws, said);
  EXPECT_EQ(Prompts(), said);

  // Print of the same drawing says the same.
  testsupport::ClearMessages();
  const std::string pdf = Path("far.pdf");
  testsupport::QueueFileAnswers({pdf});
  w.ClickButton(w.tlbMain, "Print");
  EXPECT_EQ(Prompts(), said);
  EXPECT_EQ(std::filesystem::exists(pdf), !c.refused);
}

INSTANTIATE_TEST_SUITE_P(Drawings, PreviewOfADrawing, testing::ValuesIn(kPreviewsOfNothing),
                         [](const auto& info) { return std::string(info.param.name); });

// Options or a printer setup that leave nothing on the page are told each time.
TEST_F(PreviewOfADrawing, OptionsOrSetupThatPutNothingOnThePageAreToldEachTime) {
  Open(kPreviewsOfNothing[3]);  // on the page centred, beyond it uncentred
  std::vector<std::vector<std::string>> said;
  auto options = [&](frmPreview& p, bool centre) {
    testsupport::WhenModal<frmPrintOptions>([centre](frmPrintOptions& d) {
      d.chkCentrePrint->setChecked(centre);
      QTest::mouseClick(d.cmdOK, Qt::LeftButton);
    });
    p.ctlPrint_()->ButtonClick("Options");
    WaitForRedraws(p);
    said.push_back(Prompts());
  };
  testsupport::WhenModal<frmPreview>([&](frmPreview& p) {
    WaitForRedraws(p);
    said.push_back(Prompts());
    options(p, false);
    options(p, false);
    p.ctlPrint_()->ButtonClick("Setup");
    WaitForRedraws(p);
    said.push_back(Prompts());
    options(p, true);
    p.ctlPrint_()->ButtonClick("Close");
  });
  frmMain& w = Window();
  w.ClickButton(w.tlbMain, "Print Preview");
  const std::vector<std::string> none, once{ctlPrint::kNothingToPrint}, twice(2, ctlPrint::kNothingToPrint),
      thrice(3, ctlPrint::kNothingToPrint);
  EXPECT_EQ(said, (std::vector<std::vector<std::string>>{none, once, twice, thrice, thrice}));
  EXPECT_EQ(dialogs, 1);  // the printer dialog of Setup
}

}  // namespace
