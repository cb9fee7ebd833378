/*
 * Checks the text dialogs from the outside: layout and captions, tab order, values put in and read
 * back, and what OK, Cancel and leaving a number box accept or refuse. Numbers go in through
 * ShowNumber and come out through NumberOf, while Text on a box replaces what is typed there.
 * blnOkCancel turns true when OK is accepted and is what a caller goes by. Tests that look at
 * focus or selection show and activate the dialog first; those that run it modally set the handler
 * before exec(), which blocks until the dialog closes.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <memory>

#include "dialogs/frmEditText.h"
#include "dialogs/frmEnterText.h"
#include "dialogs/frmPresetText.h"
#include "dialogs/presetList.h"
#include "bars/TextBox.h"
#include "tests/app/dialogFixture.h"
#include "tests/app/modalDriver.h"
#include "tests/support/errors.h"

namespace {

using namespace testsupport;

class TextDialogs : public ::testing::Test {
 protected:
  void SetUp() override { ClearMessages(); }
  static QString Selected(QPlainTextEdit* box) { return box->textCursor().selectedText(); }
};

// Layout figures are in twips, 15 to a pixel, and the division drops the remainder: 7455 gives
// 497, 4645 gives 309.
int Px(int twips) { return twips / 15; }

TEST_F(TextDialogs, EnterTextHasItsControlsAndFoldsItsPanel) {
  frmEnterText dlg;
  EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Enter Text"));
  EXPECT_EQ(dlg.width(), Px(7455));
  EXPECT_FALSE(dlg.blnOkCancel);
  EXPECT_FALSE(dlg.cmdOK->isDefault());
  EXPECT_FALSE(dlg.cmdCancel->isDefault());
  EXPECT_EQ(dlg.fraJustification->title(), QStringLiteral("Justification"));
  const char* horz[] = {"Left", "Centre", "Right"};
  const char* vert[] = {"Bottom", "Centered", "Top"};
  // The index is the value the dialog reports for the choice, so vertical 0 is Bottom although
  // Bottom is shown lowest.
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(dlg.optHorz[i]->text(), QString::fromLatin1(horz[i]));
    EXPECT_EQ(dlg.optVert[i]->text(), QString::fromLatin1(vert[i]));
  }
  EXPECT_LT(dlg.optVert[2]->y(), dlg.optVert[1]->y());  // shown top down: Top, Centered, Bottom
  EXPECT_LT(dlg.optVert[1]->y(), dlg.optVert[0]->y());
  EXPECT_EQ(dlg.txtHeight->Prefix(), "Height : ");
  EXPECT_EQ(dlg.txtHeight->Suffix(), "mm");
  EXPECT_EQ(dlg.txtWidthFactor->Prefix(), "Width Factor : ");
  EXPECT_EQ(dlg.txtRotation->Suffix(), "degrees");
  EXPECT_EQ(dlg.chkItalic->text(), QStringLiteral("Italic"));
  EXPECT_EQ(dlg.chkBold->text(), QStringLiteral("Bold"));
  EXPECT_EQ(dlg.cboFonts->currentText(), QStringLiteral("Arial"));
  EXPECT_FALSE(dlg.cboFonts->isEditable());
  // The doubled ampersand is Qt's escape for a single one; a lone "&" would mark a shortcut
  // letter.
  EXPECT_EQ(dlg.fraPreset->title(), QStringLiteral("Drag && Drop String into Text Window"));
  EXPECT_EQ(dlg.lstPresets->headerItem()->text(0), QStringLiteral("Text"));

  // Folded: cut off 400 twips below the button row; open: 400 twips below the panel.
  EXPECT_EQ(dlg.chkPresets->text(), QStringLiteral("Presets  >>"));
  EXPECT_EQ(dlg.height(), Px(3870 + 375 + 400));
  // The panel stays where it is when folded; it is out of sight because the dialog ends above it.
  EXPECT_LT(dlg.height(), dlg.fraPreset->y());
  dlg.chkPresets->click();
  EXPECT_EQ(dlg.chkPresets->text(), QStringLiteral("Presets  <<"));
  EXPECT_EQ(dlg.height(), Px(6615));
  dlg.chkPresets->setChecked(false);  // by the caller
  EXPECT_EQ(dlg.height(), Px(4645));
}

TEST_F(TextDialogs, EditAndPresetEditorSizesAndButtons) {
  frmEditText edit;
  EXPECT_EQ(edit.windowTitle(), QStringLiteral("Edit Text"));
  // 2795 twips, or 186 pixels; this dialog folds 500 twips below its button row, not 400.
  EXPECT_EQ(edit.height(), Px(1920 + 375 + 500));
  EXPECT_LT(edit.height(), edit.fraPreset->y());
  edit.chkPresets->setChecked(true);
  EXPECT_EQ(edit.size(), QSize(Px(7455), Px(4800)));
  EXPECT_LT(edit.txtUserText->geometry().bottom(), edit.chkPresets->y());
  EXPECT_EQ(edit.cmdOK->y(), edit.chkPresets->y());
  EXPECT_FALSE(edit.cmdOK->isDefault());

  frmPresetText preset;
  EXPECT_EQ(preset.windowTitle(), QStringLiteral("Preset Text"));
  EXPECT_EQ(preset.size(), QSize(Px(7455), Px(2385)));
  EXPECT_FALSE(preset.cmdOK->isDefault());
  EXPECT_EQ(preset.cmdCancel->text(), QStringLiteral("Cancel"));
}

TEST_F(TextDialogs, TabGoesThroughTheControlsInOrder) {
  frmEnterText dlg;
  dlg.chkPresets->setChecked(true);
  // Height and width factor need a number other than zero, since Tab out of a refused box would
  // bring the focus back to it and break the order.
  dlg.ShowNumber(dlg.txtHeight, 2.5);
  dlg.ShowNumber(dlg.txtWidthFactor, 1);
  ShowActive(dlg);
  // The walk starts in the text box, so the list below holds the stops after it; Tab must leave
  // the box and not type a tab.
  dlg.txtUserText->setFocus(Qt::OtherFocusReason);
  // The option groups are one stop each, at their ticked option.
  const std::vector<QWidget*> order = {dlg.optHorz[0],  dlg.optVert[0], dlg.chkItalic,          dlg.chkBold,
                                       dlg.txtHeight->TxtObject(), dlg.txtWidthFactor->TxtObject(),
                                       dlg.txtRotation->TxtObject(), dlg.cboFonts, dlg.chkPresets,
                                       dlg.cmdOK,      dlg.cmdCancel,          dlg.lstPresets,
                                       dlg.cmdAdd,     dlg.cmdEdit,            dlg.cmdDelete};
  dlg.optHorz[0]->setChecked(true);
  dlg.optVert[0]->setChecked(true);
  for (QWidget* expected : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), expected) << expected->metaObject()->className();
  }
}

TEST_F(TextDialogs, EnterTextGivesBackWhatItWasFilledWith) {
  struct Case {
    const char* text;
    double height, rotation, width;
    int hor, ver;
    bool bold, italic;
  };
  // The numbers are compared without a tolerance. 0.1 + 0.2 is 0.30000000000000004, so a value
  // rounded on its way through the box would fail.
  const Case cases[] = {
      {"Two\r\nlines", 2.5, 0, 1, 0, 0, false, false},
      {"x", 0.1 + 0.2, -45.125, 0.7, 2, 1, true, false},
      {"& < >", 1e-7, 359.999999999999, 12345678.9, 1, 2, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    frmEnterText dlg;
    dlg.UserText(c.text);
    dlg.ShowNumber(dlg.txtRotation, c.rotation);
    dlg.optHorz[static_cast<size_t>(c.hor)]->setChecked(true);
    dlg.optVert[static_cast<size_t>(c.ver)]->setChecked(true);
    dlg.ShowNumber(dlg.txtHeight, c.height);
    dlg.chkBold->setChecked(c.bold);
    dlg.chkItalic->setChecked(c.italic);
    dlg.ShowNumber(dlg.txtWidthFactor, c.width);
    WhenModal<frmEnterText>([](frmEnterText& d) { d.cmdOK->click(); });
    dlg.exec();
    ASSERT_TRUE(dlg.blnOkCancel);
    EXPECT_EQ(dlg.UserText(), c.text);
    EXPECT_EQ(dlg.NumberOf(dlg.txtRotation), c.rotation);
    EXPECT_EQ(dlg.NumberOf(dlg.txtHeight), c.height);
    EXPECT_EQ(dlg.NumberOf(dlg.txtWidthFactor), c.width);
    EXPECT_EQ(frmEnterText::Ticked(dlg.optHorz), c.hor);
    EXPECT_EQ(frmEnterText::Ticked(dlg.optVert), c.ver);
    EXPECT_EQ(dlg.chkBold->isChecked(), c.bold);
    EXPECT_EQ(dlg.chkItalic->isChecked(), c.italic);
  }
}

TEST_F(TextDialogs, EditedNumbersAreReadFromTheirText) {
  frmEnterText dlg;
  // The number shown first must not outlive the edit: after Text("4.75") the result is 4.75, not
  // the earlier sum.
  dlg.ShowNumber(dlg.txtHeight, 0.1 + 0.2);
  dlg.txtHeight->Text("4.75");
  EXPECT_EQ(dlg.NumberOf(dlg.txtHeight), 4.75);
  // Here NumberOf raises an error for text that is no number; leaving the rotation box instead
  // turns such text into 0.
  dlg.txtRotation->Text("twelve");
  EXPECT_EQ(ErrorNumberOf([&] { dlg.NumberOf(dlg.txtRotation); }), 13);
}

TEST_F(TextDialogs, FontsAreChosenOnlyByTheirExactName) {
  frmEnterText dlg;
  ASSERT_GT(dlg.cboFonts->count(), 1);
  // Takes a font other than the current one, index 1 when the current is 0, so the last SelectFont
  // makes a visible change. That is why two fonts are required above.
  const QString other = dlg.cboFonts->itemText(dlg.cboFonts->currentIndex() == 0 ? 1 : 0);
  EXPECT_FALSE(dlg.SelectFont("No Such Face"));
  EXPECT_FALSE(dlg.SelectFont(other.toUpper().toStdString() + "x"));
  // Differs from the current font in case alone and is still refused; none of the failed calls
  // moves the choice.
  EXPECT_FALSE(dlg.SelectFont("ARIAL"));
  EXPECT_EQ(dlg.cboFonts->currentText(), QStringLiteral("Arial"));
  EXPECT_TRUE(dlg.SelectFont(other.toStdString()));
  EXPECT_EQ(dlg.cboFonts->currentText(), other);
}

TEST_F(TextDialogs, CancelAndTheCloseBoxLeaveNothingTaken) {
  for (bool closeBox : {false, true}) {
    frmEditText dlg;
    dlg.UserText("kept");
    WhenModal<frmEditText>([closeBox](frmEditText& d) {
      d.UserText("changed");
      if (closeBox) d.close();
      else QTest::keyClick(d.txtUserText, Qt::Key_Escape);
    });
    dlg.exec();
    // The flag is what marks the text as not taken; "changed" is not expected to turn back into
    // "kept".
    EXPECT_FALSE(dlg.blnOkCancel);
    EXPECT_FALSE(dlg.isVisible());
  }
}

TEST_F(TextDialogs, OkWithoutTextBeepsAndKeepsTheDialogOpen) {
  std::vector<std::unique_ptr<TextEntryDialog>> dialogs;
  auto enter = std::make_unique<frmEnterText>();
  // Valid numbers, so that the missing text is the one reason for OK to be refused.
  enter->ShowNumber(enter->txtHeight, 2.5);
  enter->ShowNumber(enter->txtWidthFactor, 1);
  dialogs.push_back(std::move(enter));
  dialogs.push_back(std::make_unique<frmEditText>());
  dialogs.push_back(std::make_unique<frmPresetText>());
  for (auto& dlg : dialogs) {
    SCOPED_TRACE(dlg->windowTitle().toStdString());
    ClearMessages();
    ShowActive(*dlg);
    // Focus starts on Cancel, so finding it in the text box afterwards shows that the refused OK
    // moved it there.
    dlg->cmdCancel->setFocus();
    dlg->cmdOK->click();
    EXPECT_EQ(BeepCount(), 1);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_FALSE(dlg->blnOkCancel);
    EXPECT_EQ(QApplication::focusWidget(), dlg->txtUserText);
    // Enter breaks the line and does not close the dialog.
    QTest::keyClicks(dlg->txtUserText, "A");
    QTest::keyClick(dlg->txtUserText, Qt::Key_Return);
    QTest::keyClicks(dlg->txtUserText, "B");
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_EQ(dlg->UserText(), "A\r\nB");
    dlg->cmdOK->click();
    EXPECT_TRUE(dlg->blnOkCancel);
    EXPECT_FALSE(dlg->isVisible());
  }
}

TEST_F(TextDialogs, WholeTextIsSelectedOnActivationAndOnTab) {
  frmEditText dlg;
  dlg.UserText("one\r\ntwo");
  ShowActive(dlg);
  EXPECT_EQ(Selected(dlg.txtUserText), QStringLiteral("one\u2029two"));
  // Moving the cursor drops the selection made on activation, and focus given for a mouse reason
  // must not bring it back.
  dlg.txtUserText->moveCursor(QTextCursor::End);
  dlg.txtUserText->setFocus(Qt::MouseFocusReason);
  EXPECT_TRUE(Selected(dlg.txtUserText).isEmpty());
  dlg.cmdCancel->setFocus(Qt::OtherFocusReason);
  // Steps back from Cancel until the text box has the focus. The limit of 10 keeps a broken tab
  // order from looping for ever; the selection check then fails instead.
  for (int i = 0; i < 10 && QApplication::focusWidget() != dlg.txtUserText; ++i)
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
  EXPECT_EQ(Selected(dlg.txtUserText), QStringLiteral("one\u2029two"));
}

// Starts each test with a shown dialog whose text and numbers OK would accept, so a refusal comes
// from the one box the test changes.
class NumberBoxes : public TextDialogs {
 protected:
  void SetUp() override {
    TextDialogs::SetUp();
    dlg.UserText("text");
    dlg.ShowNumber(dlg.txtHeight, 2.5);
    dlg.ShowNumber(dlg.txtWidthFactor, 1);
    dlg.ShowNumber(dlg.txtRotation, 0);
    ShowActive(dlg);
  }
  frmEnterText dlg;
};

TEST_F(NumberBoxes, ZeroOrNoNumberIsRefusedOnLeavingAndOnOk) {
  struct Case {
    // A pointer to member names the box, and dlg.*c.box finds it in the fixture's dialog.
    TextBox* frmEnterText::*box;
    const char* text;
    const char* message;
  };
  // "2mm" is refused as a whole for the height, whereas the rotation box takes the 12 from
  // "12abc".
  const Case cases[] = {
      {&frmEnterText::txtHeight, "0", "Invalid Height Entered"},
      {&frmEnterText::txtHeight, "abc", "Invalid Height Entered"},
      {&frmEnterText::txtHeight, "2mm", "Invalid Height Entered"},
      {&frmEnterText::txtWidthFactor, "0.000", "Invalid Width Factor Entered"},
      {&frmEnterText::txtWidthFactor, "", "Invalid Width Factor Entered"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    TextBox* box = dlg.*c.box;
    ClearMessages();
    TypeAndLeave(box, QString::fromLatin1(c.text));
    ExpectInputError(c.message);
    // A refused box gets the focus back and keeps the typed text for correction.
    EXPECT_TRUE(HasFocus(box));
    EXPECT_EQ(box->Text(), c.text);

    // Cleared so that the next check sees the message from OK and not the one from leaving the
    // box.
    ClearMessages();
    dlg.cmdOK->click();
    ExpectInputError(c.message);
    EXPECT_TRUE(HasFocus(box));
    EXPECT_FALSE(dlg.blnOkCancel);
    EXPECT_TRUE(dlg.isVisible());
    // Puts a valid number back; otherwise this box would still be refused when the next case
    // presses OK.
    box->Text("1");
  }
}

TEST_F(NumberBoxes, LeavingLeavesTheLeadingNumberInGeneralForm) {
  struct Case {
    TextBox* frmEnterText::*box;
    const char* typed;
    const char* shown;
  };
  // General form drops outer blanks and trailing zeros and writes the exponent with two digits. A
  // rotation may be zero, so "north" becomes 0 without a message.
  const Case cases[] = {
      {&frmEnterText::txtHeight, " 3.50 ", "3.5"},
      {&frmEnterText::txtHeight, "-2", "-2"},  // only zero is refused
      {&frmEnterText::txtWidthFactor, "1e-5", "1E-05"},
      {&frmEnterText::txtRotation, "12abc", "12"},
      {&frmEnterText::txtRotation, "north", "0"},
      {&frmEnterText::txtRotation, "45.500", "45.5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    ClearMessages();
    TypeAndLeave(dlg.*c.box, QString::fromLatin1(c.typed));
    EXPECT_TRUE(Messages().empty());
    EXPECT_EQ((dlg.*c.box)->Text(), c.shown);
  }
  // The boxes now hold -2, 1E-05 and 45.5, the last value typed in each, and OK accepts them all.
  dlg.cmdOK->click();
  EXPECT_TRUE(dlg.blnOkCancel);
  EXPECT_EQ(dlg.NumberOf(dlg.txtHeight), -2);
}

TEST_F(NumberBoxes, CancelGetsOutPastABadValue) {
  TextBox* box = dlg.txtHeight;
  box->TxtObject()->setFocus(Qt::MouseFocusReason);
  box->Text("0");
  // A mouse click, unlike click(), can take the focus from the box first, the moment at which a
  // zero would otherwise be refused.
  QTest::mouseClick(dlg.cmdCancel, Qt::LeftButton);
  EXPECT_TRUE(Messages().empty());
  EXPECT_FALSE(dlg.isVisible());
  EXPECT_FALSE(dlg.blnOkCancel);
}

}  // namespace
