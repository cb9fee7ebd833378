// The settings a drawing file holds besides its entities (sheet, units, grid, print options)
// changed by a dialog's OK are not lost without a question: New, Open and Exit ask as after
// an entity change, and Yes saves them. Cancel, OK with everything as it was, or a change of
// something the file does not hold asks nothing.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "app/frmOptions.h"
#include "bars/TextBox.h"
#include "canvas/frmPageSetup.h"
#include "commands/frmGridSetup.h"
#include "commands/frmUnits.h"
#include "output/ctlPrint.h"
#include "output/frmPreview.h"
#include "output/frmPrintOptions.h"
#include "output/modCmnDlg.h"
#include "platform/ui/printing.h"
#include "tests/app/mainFixture.h"
#include "tests/app/modalDriver.h"

namespace {

using testsupport::WhenModal;

class SettingsAsk : public maintest::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    modCmnDlg::ResetStoredSettings();
    printing::ThePrinter().SelectPrinter(printing::kPdfPrinter);
    path_ = SavedDrawing("plan.klv");
    saved_ = ReadFile(path_);
  }
  void TearDown() override {
    // Back to a new drawing's units for the tests after.
    modDrawing::blnDrawingChanged = false;
    modDrawing::NewDrawing();
    MainWindowTest::TearDown();
  }
  // The drawing as first saved, opened afresh, unchanged.
  void OpenAsSaved() const {
    WriteFile(path_, saved_);
    Open();
  }
  // The drawing opened afresh, unchanged.
  void Open() const {
    modDrawing::OpenNamedDrawing(path_, false);
    ASSERT_FALSE(modDrawing::blnDrawingChanged);
  }
  // The settings elements a save would write now.
  static std::vector<std::pair<std::string, std::string>> Stored() {
    std::vector<std::pair<std::string, std::string>> out;
    drawingSettings::ForEachElement(modMain::objJobData->FileSettings(),
                                    [&](const char* name, const std::string& text) { out.emplace_back(name, text); });
    return out;
  }
  std::string Question() const { return "Save Changes to " + path_ + "?"; }

  std::string path_;
  std::string saved_;
};

// One way through a settings dialog: the item that opens it and what is done in it.
struct SettingsCase {
  const char* name;
  const char* item;
  std::function<void()> drive;  // set up before the item is chosen
  bool asks;
};

template <class D>
std::function<void()> Dialog(std::function<void(D&)> change, bool ok) {
  return [change, ok] {
    WhenModal<D>([change, ok](D& d) {
      change(d);
      (ok ? d.cmdOK : d.cmdCancel)->click();
    });
  };
}

// Print Preview with its Options button used (or none) and closed.
std::function<void()> Preview(std::function<void(frmPrintOptions&)> change, bool options, bool ok) {
  return [change, options, ok] {
    WhenModal<frmPreview>([change, options, ok](frmPreview& p) {
      if (options) {
        WhenModal<frmPrintOptions>([change, ok](frmPrintOptions& d) {
          change(d);
          (ok ? d.cmdOK : d.cmdCancel)->click();
        });
        p.ctlPrint_()->ButtonClick("Options");
      }
      p.ctlPrint_()->ButtonClick("Close");
    });
  };
}

const std::vector<SettingsCase>& Cases() {
  static const std::vector<SettingsCase> cases = [] {
    using Page = frmPageSetup;
    auto scale = [](Page& d) { d.cmbScale->setEditText("1:1000"); };
    auto toFeet = [](frmUnits& d) { d.cmbLinearUnits->setCurrentIndex(5); };
    auto spacing = [](frmGridSetup& d) { d.txtGridXSpace->Text("25"); };
    auto printScale = [](frmPrintOptions& d) {
      d.optFit(0)->setChecked(true);
      d.cmbScale->setEditText("1:20");
    };
    auto none = [](auto&) {};
    return std::vector<SettingsCase>{
        {"PageSetupScale", "mnuSheetSize", Dialog<Page>(scale, true), true},
        {"PageSetupSize", "mnuSheetSize", Dialog<Page>([](Page& d) { d.cmbSize->setCurrentIndex(2); }, true), true},
        {"PageSetupPortrait", "mnuSheetSize", Dialog<Page>([](Page& d) { d.optPortrait->setChecked(true); }, true),
         true},
        {"PageSetupCancelled", "mnuSheetSize", Dialog<Page>(scale, false), false},
        {"PageSetupAsItWas", "mnuSheetSize", Dialog<Page>(none, true), false},
        {"UnitsDecimalFeet", "mnuUnits", Dialog<frmUnits>(toFeet, true), true},
        {"UnitsPrecision", "mnuUnits", Dialog<frmUnits>([](frmUnits& d) { d.cmbPrecLin->setCurrentIndex(4); }, true),
         true},
        {"UnitsCancelled", "mnuUnits", Dialog<frmUnits>(toFeet, false), false},
        {"UnitsAsTheyWere", "mnuUnits", Dialog<frmUnits>(none, true), false},
        {"GridSpacing", "mnuGridSetup", Dialog<frmGridSetup>(spacing, true), true},
        {"GridShown", "mnuGridSetup",
         Dialog<frmGridSetup>([](frmGridSetup& d) { d.chkGridVisible->setChecked(true); }, true), true},
        // Lines or dots: the file does not hold it.
        {"GridDotsOnly", "mnuGridSetup",
         Dialog<frmGridSetup>([](frmGridSetup& d) { d.cmbGridType->setCurrentIndex(1); }, true), false},
        {"GridCancelled", "mnuGridSetup", Dialog<frmGridSetup>(spacing, false), false},
        {"GridAsItWas", "mnuGridSetup", Dialog<frmGridSetup>(none, true), false},
        {"PrintOptionsScale", "mnuPrintOptions", Dialog<frmPrintOptions>(printScale, true), true},
        {"PrintOptionsUncentred", "mnuPrintOptions",
         Dialog<frmPrintOptions>([](frmPrintOptions& d) { d.chkCentrePrint->setChecked(false); }, true), true},
        {"PrintOptionsCancelled", "mnuPrintOptions", Dialog<frmPrintOptions>(printScale, false), false},
        {"PrintOptionsAsTheyWere", "mnuPrintOptions", Dialog<frmPrintOptions>(none, true), false},
        {"PreviewOptionsScale", "mnuPreview", Preview(printScale, true, true), true},
        {"PreviewOptionsCancelled", "mnuPreview", Preview(printScale, true, false), false},
        {"PreviewOnly", "mnuPreview", Preview(none, false, false), false},
        // The registry holds the display settings, not the file.
        {"DisplaySettings", "mnuDisplay",
         Dialog<frmOptions>([](frmOptions& d) { d.chkShowSheetBorder->setChecked(!d.chkShowSheetBorder->isChecked()); },
                            true),
         false},
    };
  }();
  return cases;
}

// Each dialog on an opened drawing, then New: a change is asked about (Cancel keeps the
// drawing and its change; Yes saves it, and the file opens with it); nothing else asks.
TEST_F(SettingsAsk, ADialogsChangeToWhatTheFileHoldsIsAskedAboutAtNew) {
  frmMain& w = frmMain::instance();
  for (const SettingsCase& c : Cases()) {
    SCOPED_TRACE(c.name);
    OpenAsSaved();
    const auto opened = Stored();
    c.drive();
    w.Menu(c.item)->trigger();
    const auto chosen = Stored();
    EXPECT_EQ(c.asks, chosen != opened) << "what the file would hold";
    testsupport::ClearMessages();
    testsupport::QueueAnswers({dialogs::Cancel});
    w.Menu("mnuNew")->trigger();
    if (!c.asks) {
      EXPECT_TRUE(Prompts().empty());
      EXPECT_EQ("", modMain::objJobData->Filename());
      continue;
    }
    EXPECT_EQ(std::vector<std::string>{Question()}, Prompts());
    EXPECT_EQ(path_, modMain::objJobData->Filename());
    EXPECT_TRUE(chosen == Stored()) << "the change is still there";
    testsupport::ClearMessages();
    testsupport::QueueAnswers({dialogs::Yes});
    w.Menu("mnuNew")->trigger();
    EXPECT_EQ(std::vector<std::string>{Question()}, Prompts());
    EXPECT_EQ("", modMain::objJobData->Filename());
    Open();
    EXPECT_TRUE(chosen == Stored()) << "saved with the change";
  }
}

// A sheet changed is asked about at Open and at Exit too; No at New drops it.
TEST_F(SettingsAsk, ASheetChangedIsAskedAboutAtOpenExitAndNew) {
  frmMain& w = frmMain::instance();
  w.show();
  Open();
  Dialog<frmPageSetup>([](frmPageSetup& d) { d.cmbScale->setEditText("1:1000"); }, true)();
  w.Menu("mnuSheetSize")->trigger();
  ASSERT_DOUBLE_EQ(1000, w.picDrawing->DrgScale());
  testsupport::ClearMessages();
  testsupport::QueueAnswers({dialogs::Cancel, dialogs::Cancel});
  w.Menu("mnuOpen")->trigger();
  w.Menu("mnuExit")->trigger();
  EXPECT_EQ(std::vector<std::string>(2, Question()), Prompts());
  EXPECT_TRUE(testsupport::FileDialogs().empty());
  EXPECT_TRUE(w.isVisible());
  EXPECT_DOUBLE_EQ(1000, w.picDrawing->DrgScale());
  testsupport::ClearMessages();
  testsupport::QueueAnswers({dialogs::No});
  w.Menu("mnuNew")->trigger();
  EXPECT_EQ(std::vector<std::string>{Question()}, Prompts());
  EXPECT_DOUBLE_EQ(1, w.picDrawing->DrgScale());
  Open();
  EXPECT_DOUBLE_EQ(1, w.picDrawing->DrgScale()) << "the file kept its sheet";
}

}  // namespace
