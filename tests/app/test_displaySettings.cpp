// "Display Settings" on a real canvas: read when made, written back on OK only after
// every value has been checked, nothing on Cancel.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <stdexcept>

#include "app/frmOptions.h"
#include "canvas/ctlDrawing.h"
#include "tests/app/dialogFixture.h"
#include "tests/canvas/canvasAccess.h"

namespace {

using namespace testsupport;

class DisplaySettings : public testing::Test {
 protected:
  static void SetUpTestSuite() { ASSERT_TRUE(canvastest::RegisterVyntra()); }
  void SetUp() override {
    ClearMessages();
    // Once a redraw has happened, each further key gets a "*". A list equal to kAllFour, which has
    // no stars, therefore proves both the order of the writes and that they came before the
    // redraw.
    canvas.SetPropertyChangedHandler([this](const std::string& key) { written.push_back(key + (redraws ? "*" : "")); });
  }
  // Gives the canvas its starting values, then forgets the announcements these setters made, so
  // that written holds just what the dialog does. Call it before Open, since the dialog reads the
  // canvas when it is made.
  void Set(std::int32_t back, bool caption, bool border, std::int16_t limit) {
    canvas.DrawingAreaBackColor(back);
    canvas.ShowSnapCaption(caption);
    canvas.DisplaySheetBorder(border);
    canvas.MaxNoGrips(limit);
    written.clear();
  }
  std::unique_ptr<frmOptions> Open() {
    // The count goes up before the throw, so a failing redraw is counted as well. failRedraw is
    // read when the redraw runs, not when the dialog is made.
    auto dlg = std::make_unique<frmOptions>(canvas, [this] {
      ++redraws;
      if (failRedraw) throw std::runtime_error("no drawing");
    });
    ShowActive(*dlg);
    return dlg;
  }

  ctlDrawing canvas;
  std::vector<std::string> written;  // keys announced, "*" when after a redraw
  int redraws = 0;
  bool failRedraw = false;
};

const std::vector<std::string> kAllFour = {"DrawingAreaBackColor", "ShowSnapCaption", "DisplaySheetBorder",
                                           "MaxNoGrips"};

}  // namespace

TEST_F(DisplaySettings, HasItsCaptionSizeAndControls) {
  frmOptions dlg(canvas, {});
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Display Settings"));
  // At 15 twips to a pixel, 3735 / 15 = 249 and 2880 / 15 = 192.
  EXPECT_EQ(dlg.size(), QSize(249, 192));  // 3735 x 2880 twips
  EXPECT_EQ(dlg.fraSettings->title(), QStringLiteral("Settings"));
  ASSERT_EQ(dlg.cmbBackColour->count(), 2);
  EXPECT_EQ(dlg.cmbBackColour->itemText(0), QStringLiteral("Black"));
  EXPECT_EQ(dlg.cmbBackColour->itemText(1), QStringLiteral("White"));
  EXPECT_EQ(dlg.chkShowSnapCaption->text(), QStringLiteral("Show Snap Captions : "));
  EXPECT_EQ(dlg.chkShowSheetBorder->text(), QStringLiteral("Show Sheet Border : "));
  EXPECT_EQ(dlg.chkShowSheetBorder->layoutDirection(), Qt::RightToLeft);  // caption left of the box
  EXPECT_EQ(dlg.lblGrips->text(), QStringLiteral("Entity Selection Limit"));
  EXPECT_EQ(dlg.txtGrips->Prefix(), "for Handle Display :");
  EXPECT_EQ(dlg.txtGrips->PrefixWidth(), 1680);
  EXPECT_EQ(dlg.txtGrips->PrefixAlign(), 0);
  EXPECT_EQ(dlg.txtGrips->VarType(), 3);
  EXPECT_TRUE(dlg.cmdOK->isDefault());
  EXPECT_EQ(dlg.cmdCancel->text(), QStringLiteral("Cancel"));
}

TEST_F(DisplaySettings, LoadingReadsTheCanvas) {
  struct Case {
    std::int32_t back;
    bool caption, border;
    std::int16_t limit;
    const char* colour;
  };
  // A back colour of 5 shows as White just as 1 does, and a negative limit is shown as it stands.
  const Case cases[] = {{1, true, false, 100, "White"}, {0, false, true, -3, "Black"}, {5, true, true, 0, "White"}};
  for (const Case& c : cases) {
    Set(c.back, c.caption, c.border, c.limit);
    frmOptions dlg(canvas, {});
    EXPECT_EQ(dlg.cmbBackColour->currentText(), QString::fromLatin1(c.colour));
    EXPECT_EQ(dlg.chkShowSnapCaption->isChecked(), c.caption);
    EXPECT_EQ(dlg.chkShowSheetBorder->isChecked(), c.border);
    EXPECT_EQ(dlg.txtGrips->Text(), std::to_string(c.limit));
  }
  EXPECT_TRUE(Messages().empty());
}

// The first round changes nothing and still expects all four writes and a redraw; the second
// changes each value and confirms with the Return key instead of a click.
TEST_F(DisplaySettings, OkWritesTheFourValuesInOrderThenRedraws) {
  Set(1, false, true, 100);
  auto dlg = Open();
  dlg->cmdOK->click();
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(written, kAllFour);  // the same values again, all before the redraw
  EXPECT_EQ(redraws, 1);
  EXPECT_EQ(canvas.DrawingAreaBackColor(), 1);

  dlg = Open();
  dlg->cmbBackColour->setCurrentIndex(0);
  dlg->chkShowSnapCaption->setChecked(true);
  dlg->chkShowSheetBorder->setChecked(false);
  // Leaving the box rounds the entry, so 7.6 already reads 8 before OK is pressed.
  TypeAndLeave(dlg->txtGrips, "7.6");
  EXPECT_EQ(dlg->txtGrips->TxtObject()->text(), QStringLiteral("8"));
  QTest::keyClick(dlg->cmdOK, Qt::Key_Return);
  EXPECT_EQ(canvas.DrawingAreaBackColor(), 0);
  EXPECT_TRUE(canvas.ShowSnapCaption());
  EXPECT_FALSE(canvas.DisplaySheetBorder());
  EXPECT_EQ(canvas.MaxNoGrips(), 8);
  EXPECT_EQ(redraws, 2);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(DisplaySettings, ZeroAndNegativeLimitsAreLimitsToo) {
  for (const char* text : {"0", "-5", "32767", "-32768", "12abc"}) {
    auto dlg = Open();
    // The text is set without leaving the box, so OK alone has to read it. The list holds both
    // ends of the 16-bit range, and "12abc" counts as 12, its leading number, which is also what
    // std::stoi returns.
    dlg->txtGrips->TxtObject()->setText(QString::fromLatin1(text));
    dlg->cmdOK->click();
    EXPECT_FALSE(dlg->isVisible()) << text;
    EXPECT_EQ(canvas.MaxNoGrips(), std::int16_t(std::stoi(text))) << text;
  }
  EXPECT_TRUE(Messages().empty());
}

// Each control gets a value different from the canvas's, so a stray write would show up in written
// or in the values read back.
TEST_F(DisplaySettings, CancelWritesNothingAndDoesNotRedraw) {
  Set(0, false, false, 100);
  auto dlg = Open();
  dlg->cmbBackColour->setCurrentIndex(1);
  dlg->chkShowSnapCaption->setChecked(true);
  dlg->chkShowSheetBorder->setChecked(true);
  dlg->txtGrips->Text("5");
  dlg->cmdCancel->click();
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_TRUE(written.empty());
  EXPECT_EQ(redraws, 0);
  EXPECT_EQ(canvas.DrawingAreaBackColor(), 0);
  EXPECT_EQ(canvas.MaxNoGrips(), 100);
}

TEST_F(DisplaySettings, ABadLimitIsRefusedBeforeAnythingIsWritten) {
  Set(0, false, false, 100);
  // Two texts without a leading number, one value just below the 16-bit range, one well above it,
  // and one too large even for a double.
  for (const char* text : {"", "abc", "40000", "-32769", "1e999"}) {
    SCOPED_TRACE(text);
    ClearMessages();
    auto dlg = Open();
    // Colour and caption come before the limit in the order of writing. Changing them here shows
    // that the limit is checked before the first write, not when its own turn comes.
    dlg->cmbBackColour->setCurrentIndex(1);
    dlg->chkShowSnapCaption->setChecked(true);
    dlg->txtGrips->TxtObject()->setText(QString::fromLatin1(text));
    dlg->cmdOK->click();
    ExpectInputError("Invalid Entity Selection Limit Entered");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(HasFocus(dlg->txtGrips));
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(redraws, 0);
    // Leaving the box checks it as well, and keeps the focus there.
    ClearMessages();
    // The same text goes through the other route, the check on leaving the box; the messages were
    // cleared so that this refusal is seen on its own.
    TypeAndLeave(dlg->txtGrips, QString::fromLatin1(text));
    ExpectInputError("Invalid Entity Selection Limit Entered");
    EXPECT_TRUE(HasFocus(dlg->txtGrips));
  }
  // The canvas is shared by all five rounds, so these values show that none of them wrote
  // anything.
  EXPECT_EQ(canvas.DrawingAreaBackColor(), 0);
  EXPECT_FALSE(canvas.ShowSnapCaption());
}

TEST_F(DisplaySettings, AFailingRedrawIsReportedAndTheDialogStillCloses) {
  failRedraw = true;
  auto dlg = Open();
  // The border is flipped so that its write can be seen: the values reach the canvas before the
  // redraw fails, and they stay there.
  dlg->chkShowSheetBorder->setChecked(!canvas.DisplaySheetBorder());
  const bool border = dlg->chkShowSheetBorder->isChecked();
  dlg->cmdOK->click();
  ASSERT_EQ(Messages().size(), 1u);
  // The exception's own text follows the name of the place that caught it.
  EXPECT_EQ(Messages()[0].prompt, "frmOptions:cmdOK_Click: no drawing");
  EXPECT_FALSE(dlg->isVisible());
  EXPECT_EQ(canvas.DisplaySheetBorder(), border);
}
