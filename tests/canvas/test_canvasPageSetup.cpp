// The canvas's PageSetup with the real sheet dialogs, offscreen.
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <functional>

#include "canvas/frmPageSetup.h"
#include "kernel/modMisc.h"
#include "tests/app/modalDriver.h"
#include "tests/canvas/canvasTesting.h"

using testsupport::WhenModal;

// PageSetup on a real canvas.
namespace {

// Runs PageSetup on a live canvas while a callback registered beforehand operates the modal sheet
// dialog, then checks what the canvas stored, how often it recalculated and which messages it
// raised. The fixture zeroes two global settings for each test and puts them back afterwards. A
// callback has to be registered before each PageSetup call that opens a dialog, because that call
// returns only once the dialog is closed.
class PageSetupOnCanvas : public canvastest::CanvasTest {
 protected:
  // The unit and precision are globals shared with other tests, so their values are saved before
  // being set to 0.
  void SetUp() override {
    CanvasTest::SetUp();
    unit_ = modMisc::DrawingUnit;
    precision_ = modMisc::MinLinearPrecision;
    modMisc::DrawingUnit = 0;
    modMisc::MinLinearPrecision = 0;
    canvas->SetPropertyChangedHandler([this](const std::string& key) { announced.push_back(key); });
  }
  void TearDown() override {
    modMisc::DrawingUnit = unit_;
    modMisc::MinLinearPrecision = precision_;
    CanvasTest::TearDown();
  }
  // A view history with something on both stacks.
  void MakeHistory() {
    // Two zooms fill the previous stack, and stepping back once moves a view to the next stack. A
    // failed ASSERT here leaves only this helper, not the calling test.
    canvas->ZoomInX2();
    canvas->ZoomInX2();
    canvas->ZoomPrevious();
    ASSERT_FALSE(view().colPreviousViews.empty());
    ASSERT_FALSE(view().colNextViews.empty());
  }
  // Counts since the log was last cleared, so a test whose preparation might log events clears it
  // first.
  int Recalcs() const { return int(std::count(log.events.begin(), log.events.end(), "Recalc")); }

  std::vector<std::string> announced;

 private:
  std::int32_t unit_;
  std::int16_t precision_;
};

}  // namespace

TEST_F(PageSetupOnCanvas, OkWithoutChangesTakesTheSheetAgainRecalcsZoomsAndClearsTheViews) {
  canvas->DrgScale(50);
  MakeHistory();
  // Drops whatever the preparation logged, so the single Recalc expected below can only come from
  // PageSetup.
  log.events.clear();
  WhenModal<frmPageSetupO>([](frmPageSetupO& dlg) {
    EXPECT_EQ(dlg.cmbScale->currentText(), QStringLiteral("1:50"));
    EXPECT_EQ(dlg.cmbSize->currentText(), QStringLiteral("A4"));
    EXPECT_TRUE(dlg.optLandscape->isChecked());
    dlg.cmdOK->click();
  });
  canvas->PageSetup(true);
  EXPECT_DOUBLE_EQ(canvas->DrgScale(), 50);
  EXPECT_EQ(Recalcs(), 1);
  EXPECT_TRUE(view().colPreviousViews.empty());
  EXPECT_TRUE(view().colNextViews.empty());
  EXPECT_DOUBLE_EQ(view().zoom.left, -250);
  // Landscape A4 is 297 wide, so at 1:50 the sheet spans 14850 drawing units.
  EXPECT_DOUBLE_EQ(view().dblSheetWidth, 297 * 50);
  EXPECT_TRUE(messages().empty());
}

TEST_F(PageSetupOnCanvas, OkStoresOrientationSizeAndScaleOnce) {
  canvas->DrgScale(0.25);
  // Setting the scale above may itself announce a change, so the list is emptied before the dialog
  // runs.
  announced.clear();
  WhenModal<frmPageSetupO>([](frmPageSetupO& dlg) {
    EXPECT_EQ(dlg.cmbScale->currentText(), QStringLiteral("4:1"));
    dlg.optPortrait->click();
    dlg.cmbSize->setCurrentIndex(3);
    // The text 1:2 is stored as the factor 2, just as 0.25 was shown as 4:1; the 297 by 420 sheet
    // then measures 594 by 840.
    dlg.cmbScale->setCurrentIndex(dlg.cmbScale->findText(QStringLiteral("1:2")));
    dlg.cmdOK->click();
  });
  canvas->PageSetup(true);
  EXPECT_EQ(canvas->Orientation(), 1);
  EXPECT_EQ(canvas->SheetSize(), 3);
  EXPECT_DOUBLE_EQ(canvas->DrgScale(), 2);
  EXPECT_DOUBLE_EQ(view().dblSheetWidth, 297 * 2);
  EXPECT_DOUBLE_EQ(view().dblSheetHeight, 420 * 2);
  EXPECT_EQ(Recalcs(), 1);
  EXPECT_TRUE(announced.empty());  // stored directly, not through the setters
}

TEST_F(PageSetupOnCanvas, WithoutOrientationTheCanvasOrientationIsKept) {
  canvas->Orientation(1);
  WhenModal<frmPageSetup>([](frmPageSetup& dlg) {
    EXPECT_FALSE(dlg.HasOrientation());
    EXPECT_EQ(dlg.txtXSize->text(), QStringLiteral("297"));  // long side across all the same
    dlg.cmbSize->setCurrentIndex(2);
    dlg.cmdOK->click();
  });
  canvas->PageSetup();
  EXPECT_EQ(canvas->Orientation(), 1);
  EXPECT_EQ(canvas->SheetSize(), 2);
  EXPECT_DOUBLE_EQ(view().dblSheetWidth, 420);  // portrait A2
  EXPECT_EQ(Recalcs(), 1);
}

TEST_F(PageSetupOnCanvas, CancelCloseBoxAndARefusedScaleChangeNothing) {
  canvas->DrgScale(50);
  MakeHistory();
  // A copy, so that the view can be compared after all three attempts.
  const canvas::ZoomRect zoom = view().zoom;
  log.events.clear();
  // Cancel after changing everything; the close box; a refused scale, then Cancel.
  const std::function<void(frmPageSetupO&)> ways[] = {
      [](frmPageSetupO& dlg) {
        dlg.optPortrait->click();
        dlg.cmbSize->setCurrentIndex(0);
        dlg.cmbScale->setEditText(QStringLiteral("1:5"));
        dlg.cmdCancel->click();
      },
      [](frmPageSetupO& dlg) {
        dlg.cmbSize->setCurrentIndex(0);
        dlg.close();
      },
      [](frmPageSetupO& dlg) {
        dlg.cmbSize->setCurrentIndex(0);
        dlg.cmbScale->setEditText(QStringLiteral("1:0"));
        dlg.cmdOK->click();
        // The refused scale keeps the dialog open, so Cancel must follow or PageSetup would not
        // return.
        EXPECT_TRUE(dlg.isVisible());
        dlg.cmdCancel->click();
      },
  };
  for (const auto& way : ways) {
    WhenModal<frmPageSetupO>(way);
    canvas->PageSetup(true);
  }
  EXPECT_EQ(canvas->Orientation(), 2);
  EXPECT_EQ(canvas->SheetSize(), 4);
  EXPECT_DOUBLE_EQ(canvas->DrgScale(), 50);
  EXPECT_EQ(Recalcs(), 0);
  EXPECT_FALSE(view().colPreviousViews.empty());
  EXPECT_FALSE(view().colNextViews.empty());
  EXPECT_DOUBLE_EQ(view().zoom.left, zoom.left);
  // Exactly one message: only the third way presses OK, and the edits abandoned by the other two
  // are not reported.
  EXPECT_EQ(messages(), std::vector<std::string>{"Invalid Drawing Scale Entered"});
}

TEST_F(PageSetupOnCanvas, ASheetCodeBeyondTheListIsReportedBeforeAnyDialog) {
  // The setter keeps the out-of-range code 9 as given; PageSetup is what reports it, and leaves it
  // unchanged.
  canvas->SheetSize(9);
  EXPECT_EQ(testsupport::DialogsDuring([&] { canvas->PageSetup(true); }), 0);
  EXPECT_EQ(messages(), std::vector<std::string>{"ctlDrawing:PageSetup: Invalid property value"});
  EXPECT_EQ(Recalcs(), 0);
  EXPECT_EQ(canvas->SheetSize(), 9);
}
