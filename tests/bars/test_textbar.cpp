/*
 * Tests the text style bar through its boxes, lists and toggles as well as its setters, with the
 * controls reached through c and the Change calls and property keys recorded in changes. Text
 * typed into a box is checked on Enter and again on leaving; a refused text shows a message,
 * raises no Change and keeps the focus. Setters put values in without that check. The last tests
 * cover the height's exactness across units, the form of the shown numbers and the stored
 * settings.
 */
#include "bars/ctlTextBar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QLocale>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "kernel/modMisc.h"
#include "platform/Error.h"
#include "tests/bars/barTests.h"

namespace {

using bartests::Messages;

struct TextBar : bartests::StyleBarTest<ctlTextBar> {
  void SetUp() override { Create(600, 1); }
};

TEST_F(TextBar, EnterAndLeavingCheckEachBox) {
  // The changes and the message are those of a single check, and a null message marks a text the
  // box accepts. Negative values pass in all three boxes, zero does not pass as a height or a
  // width factor.
  struct Case {
    QLineEdit* box;
    const char* text;
    int changes;
    const char* message;
  };
  for (Case k : {Case{c->txtHeight, "0", 0, "Input Error: Invalid Height Entered"}, Case{c->txtHeight, "-2", 1, nullptr},
                 Case{c->txtRotation, "abc", 0, "Input Error: Invalid Value Entered"},
                 Case{c->txtRotation, "-12.5", 1, nullptr}, Case{c->txtHeight, "NaN", 0, "Input Error: Invalid Height Entered"}, Case{c->txtWidthFactor, "0", 0, "Input Error: Invalid Width Factor Entered"},
                 Case{c->txtWidthFactor, "1,5", 0, "Input Error: Invalid Width Factor Entered"},
                 Case{c->txtWidthFactor, "-0.5", 1, nullptr}}) {
    Focus(k.box);
    k.box->setText(k.text);
    QTest::keyClick(k.box, Qt::Key_Return);
    EXPECT_EQ(changes.count, k.changes) << k.text;
    EXPECT_EQ(Messages(), k.message ? std::vector<std::string>{k.message} : std::vector<std::string>{}) << k.text;
    // Leaving towards a validating control checks again and keeps the focus on failure.
    testsupport::ClearMessages();
    c->cmbHorJust->setFocus(Qt::MouseFocusReason);
    EXPECT_EQ(k.box->hasFocus(), k.message != nullptr) << k.text;
    // An accepted text raises Change once for Enter and once more for leaving; a refused one
    // raises none either time.
    EXPECT_EQ(changes.count, 2 * k.changes) << k.text;
    // A refused text would hold the focus here and keep the next round from moving to its own box.
    k.box->setText("1");
  }
}

// A typed value the box refuses is never read as the bar's value: the last one set or
// accepted stays; a value it would accept is read as typed.
TEST_F(TextBar, ARefusedEntryLeavesTheLastTakenValue) {
  struct Case {
    QLineEdit* box;
    const char* typed;
    // Each getter shares its name with a setter; this member type, const and without arguments,
    // selects the getter.
    double (ctlTextBar::*value)() const;
    double want;
  };
  for (Case k : {Case{c->txtHeight, "1E-20", &ctlTextBar::TextHeight, 5}, Case{c->txtHeight, "NaN", &ctlTextBar::TextHeight, 5},
                 Case{c->txtHeight, "7", &ctlTextBar::TextHeight, 7}, Case{c->txtRotation, "abc", &ctlTextBar::TextRotation, 30},
                 Case{c->txtWidthFactor, "0", &ctlTextBar::TextWidthFactor, 2},
                 Case{c->txtWidthFactor, "5abc", &ctlTextBar::TextWidthFactor, 2}}) {
    // Known values go in afresh each round, so a wanted 5, 30 or 2 can come from nothing but the
    // value set here, while the 7 must come from the typing.
    bar->TextHeight(5);
    bar->TextRotation(30);
    bar->TextWidthFactor(2);
    TypeAndEnter(k.box, k.typed);
    EXPECT_DOUBLE_EQ((bar->*k.value)(), k.want) << k.typed;
    forms::PropertyBag bag;
    bar->WriteProperties(bag);
    // A refused "0" still standing in the box must not reach the stored settings either.
    EXPECT_NE(bag.ReadString("WidthFactor", "1"), "0") << k.typed;
    k.box->setText("1");
  }
}

TEST_F(TextBar, AnErrorInTheHostsHandlerIsShownNotPassedOn) {
  struct Throwing : StyleBarEvents {
    void Change() override { platform::Raise(platform::ErrNo::InvalidProcedureCall); }
  } throwing;
  bar->SetEvents(&throwing);
  Focus(c->txtRotation);
  QTest::keyClick(c->txtRotation, Qt::Key_Return);
  QTest::mouseClick(c->chkBold, Qt::LeftButton);
  // Enter and the click on the toggle each raise Change, and each error ends as one message
  // instead of leaving the event handler.
  ASSERT_EQ(Messages().size(), 2u);
  // Finding the text at position 0 means the prompt starts with it, whatever the error's own words
  // are.
  EXPECT_EQ(testsupport::Messages()[0].prompt.rfind("ctlTextBar:Change: ", 0), 0u);
  // The toggle keeps its new state although the handler threw.
  EXPECT_TRUE(bar->TextBold());
}

// A height the program wrote (a new drawing's, a selected text's) reads back as written in
// every unit and precision, also once another box is changed (the rotation typed, the width
// left): 3.5 mm in Fractional Inches, shown as 35/256", stays 3.5 mm, and no box is shown.
TEST_F(TextBar, AHeightTheProgramWroteIsKeptAsItIsInEveryUnit) {
  bartests::ForEachUnitAndLength([&](double mm) {
    bar->TextHeight(mm);
    // The height can't come from the shown text: 35/256 inch is 3.47265625 mm, not 3.5.
    EXPECT_DOUBLE_EQ(mm, bar->TextHeight());
    TypeAndEnter(c->txtRotation, "90");
    EXPECT_EQ(1, changes.count);
    EXPECT_DOUBLE_EQ(mm, bar->TextHeight());
    Focus(c->txtHeight);
    // The first pass leaves the height box unedited, which must not replace the exact value by the
    // rounded one on display; the second leaves the rotation box.
    for (QWidget* next : {c->txtRotation, c->txtWidthFactor}) {
      next->setFocus(Qt::TabFocusReason);
      ASSERT_TRUE(next->hasFocus());
    }
    EXPECT_EQ(Messages(), std::vector<std::string>{});
    EXPECT_DOUBLE_EQ(mm, bar->TextHeight());
  });
}

TEST_F(TextBar, LeavingNormalisesAndTabSelects) {
  Focus(c->txtHeight);
  c->txtHeight->setText("4");
  QTest::keyClick(c->txtHeight, Qt::Key_Tab);
  EXPECT_EQ(c->txtHeight->text(), "4.00");
  EXPECT_TRUE(c->txtRotation->hasFocus());
  EXPECT_EQ(c->txtRotation->selectedText(), "0.0");
  // Leaving keeps decimals beyond the one that "0.0" shows, whereas the width factor loses its
  // trailing zero.
  c->txtRotation->setText("12.345");
  QTest::keyClick(c->txtRotation, Qt::Key_Tab);
  EXPECT_EQ(c->txtRotation->text(), "12.345");
  c->txtWidthFactor->setText("2.50");
  QTest::mouseClick(c->txtHeight, Qt::LeftButton);
  EXPECT_EQ(c->txtWidthFactor->text(), "2.5");
  EXPECT_FALSE(c->txtHeight->hasSelectedText());
}

TEST_F(TextBar, WidthFactorUsesAPointInEveryLocale) {
  QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
  bar->TextWidthFactor(0.75);
  EXPECT_EQ(c->txtWidthFactor->text(), "0.75");
  c->txtWidthFactor->setText("1.25");
  EXPECT_DOUBLE_EQ(bar->TextWidthFactor(), 1.25);
  // Set by the program, this text was never put through the check on Enter or leaving, so the
  // getter reads the number it starts with, and 0 if there is none.
  c->txtWidthFactor->setText("1,25");
  EXPECT_DOUBLE_EQ(bar->TextWidthFactor(), 1);  // the leading number only
  c->txtWidthFactor->setText("x");
  EXPECT_DOUBLE_EQ(bar->TextWidthFactor(), 0);
  // The default locale belongs to the whole process, so it goes back before another test runs. The
  // checks above are EXPECTs, which don't end the test early.
  QLocale::setDefault(QLocale::c());
}

TEST_F(TextBar, ListsAndTogglesRaiseChangeAlsoFromTheSetters) {
  bar->TextHorJust(2);
  bar->TextVerJust(1);
  bar->TextBold(true);
  QTest::mouseClick(c->chkItalic, Qt::LeftButton);
  // Three setters and one click. The height and rotation setters below add no Change, but they do
  // report their keys, while the click on italic reports none.
  EXPECT_EQ(changes.count, 4);
  EXPECT_EQ(c->cmbHorJust->currentText(), "Right");
  EXPECT_EQ(c->cmbVerJust->currentText(), "Centered");
  EXPECT_TRUE(bar->TextItalic());
  bar->TextHeight(7);
  bar->TextRotation(45);
  EXPECT_EQ(changes.count, 4);
  EXPECT_EQ(changes.keys, (std::vector<std::string>{"HorJust", "VerJust", "TextBold", "TextHeight", "TextRotation"}));
}

TEST_F(TextBar, StoredSettingsRoundTrip) {
  forms::PropertyBag bag;
  bar->WriteProperties(bag);
  // A bar with its default values writes nothing.
  EXPECT_EQ(bag.Count(), 0u);
  c->txtWidthFactor->setText("1.500");
  bar->TextHeight(10);
  bar->TextHorJust(1);
  bar->TextItalic(true);
  bar->TextRotation(30);
  bar->WriteProperties(bag);
  // The width factor is stored as the text in the box, so its trailing zeros survive the round
  // trip.
  EXPECT_EQ(bag.ReadString("WidthFactor", "1"), "1.500");
  EXPECT_EQ(bag.ReadInteger("HorJust", 0), 1);
  EXPECT_EQ(bag.ReadInteger("TextItalic", 0), 1);

  // The unit changes between writing and reading: the stored height stays 10 mm, and the copy
  // shows it as 1.00.
  modMisc::DrawingUnit = 1;  // centimetres when read back
  ctlTextBar copy;
  copy.ReadProperties(bag);
  EXPECT_EQ(copy.Children().txtWidthFactor->text(), "1.500");  // as stored
  EXPECT_EQ(copy.Children().txtHeight->text(), "1.00");
  EXPECT_DOUBLE_EQ(copy.TextHeight(), 10);
  EXPECT_DOUBLE_EQ(copy.TextRotation(), 30);
  EXPECT_EQ(copy.TextHorJust(), 1);
  EXPECT_TRUE(copy.TextItalic());
  EXPECT_FALSE(copy.TextBold());
  EXPECT_EQ(copy.TextFont(), bar->TextFont());
}

}  // namespace
