#include "platform/ui/focusRules.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// A window with two boxes, an editable combo box and a button, shown and active.
struct Window : testing::Test {
  QWidget window;
  QLineEdit* first = new QLineEdit("first text", &window);
  QLineEdit* second = new QLineEdit("second text", &window);
  QComboBox* combo = new QComboBox(&window);
  QPushButton* button = new QPushButton("b", &window);
  int checks = 0;
  int leaves = 0;
  bool accept = true;

  void SetUp() override {
    auto* layout = new QVBoxLayout(&window);
    combo->setEditable(true);
    combo->setEditText("combo text");
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second),
                       static_cast<QWidget*>(combo), static_cast<QWidget*>(button)})
      layout->addWidget(w);
    for (QWidget* w : {static_cast<QWidget*>(first), static_cast<QWidget*>(second), static_cast<QWidget*>(combo)})
      focusrules::SelectAllOnTab(w);
    focusrules::OnLeave(
        first, [this] { ++checks; return accept; }, [this] { ++leaves; });
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
  }
};

TEST_F(Window, TabSelectsAllAClickOrTheProgramDoesNot) {
  first->setFocus();
  QTest::keyClick(first, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), second);
  EXPECT_EQ(second->selectedText(), "second text");
  QTest::keyClick(second, Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), combo);
  EXPECT_EQ(combo->lineEdit()->selectedText(), "combo text");
  QTest::keyClick(combo, Qt::Key_Backtab);
  EXPECT_EQ(second->selectedText(), "second text");

  first->setFocus(Qt::ShortcutFocusReason);  // a label's accelerator
  EXPECT_FALSE(first->hasSelectedText());
  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(QApplication::focusWidget(), second);
  EXPECT_FALSE(second->hasSelectedText());
}

TEST_F(Window, AFailedCheckKeepsTheFocusAndSkipsTheLeave) {
  first->setFocus();
  accept = false;
  second->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(checks, 1);
  EXPECT_EQ(leaves, 0);
  EXPECT_EQ(QApplication::focusWidget(), first);
  EXPECT_TRUE(first->hasFocus());

  accept = true;
  QTest::keyClick(first, Qt::Key_Tab);
  EXPECT_EQ(checks, 2);
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(QApplication::focusWidget(), second);
}

TEST_F(Window, AControlThatAsksNoValidationGetsTheFocusAndTheLeaveStillRuns) {
  focusrules::SetCausesValidation(button, false);
  EXPECT_FALSE(focusrules::CausesValidation(button));
  EXPECT_TRUE(focusrules::CausesValidation(second));
  first->setFocus();
  accept = false;
  button->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(leaves, 1);
  EXPECT_EQ(QApplication::focusWidget(), button);
}

}  // namespace

TEST_F(Window, ABoxDestroyedWhileItHasTheFocusRunsNoHandler) {
  first->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), first);
  delete first;
  first = nullptr;
  EXPECT_EQ(checks, 0);
  EXPECT_EQ(leaves, 0);
}

namespace {

// A text the program writes into a box without the focus leaves the caret (and so the view)
// at its start, whether it changed or not; a selection keeps its extent with the caret at its
// start; a caret the program places elsewhere stays. In the box with the focus the caret is
// the user's: typing and the program's writes leave it at the end; a box entered by Tab, or
// left holding what the program wrote, shows it from its start.
TEST_F(Window, TheProgramsTextShowsFromItsStartTheUsersCaretStays) {
  button->setFocus();
  for (QLineEdit* edit : {second, combo->lineEdit()}) {
    SCOPED_TRACE(edit == second ? "line edit" : "editable combo box");
    edit->setText("21000.00");
    EXPECT_EQ(edit->cursorPosition(), 0);
    edit->setCursorPosition(3);
    edit->setText("21000.00");  // the same text again
    EXPECT_EQ(edit->cursorPosition(), 0);
    edit->setCursorPosition(3);
    EXPECT_EQ(edit->cursorPosition(), 3);
    edit->selectAll();
    EXPECT_EQ(edit->selectedText(), "21000.00");
    EXPECT_EQ(edit->cursorPosition(), 0);
  }
  combo->setEditText("1:1000");
  EXPECT_EQ(combo->lineEdit()->cursorPosition(), 0);

  QTest::mouseClick(second, Qt::LeftButton, {}, QPoint(5, 5));
  ASSERT_EQ(QApplication::focusWidget(), second);
  second->clear();
  QTest::keyClicks(second, "14850.00");
  EXPECT_EQ(second->cursorPosition(), 8);
  second->setText("14850.5");
  EXPECT_EQ(second->cursorPosition(), 7);
  QTest::keyClick(second, Qt::Key_End);
  EXPECT_EQ(second->cursorPosition(), 7);
  // Left with what the program wrote: from the start again; with what the user typed: as left.
  QTest::keyClick(second, Qt::Key_Tab);
  EXPECT_EQ(second->cursorPosition(), 0);
  QTest::keyClick(combo, Qt::Key_Backtab);
  ASSERT_EQ(QApplication::focusWidget(), second);
  EXPECT_EQ(second->selectedText(), "14850.5");
  EXPECT_EQ(second->cursorPosition(), 0) << "entered by Tab: all selected, shown from the start";
  QTest::keyClick(second, Qt::Key_Tab);
  EXPECT_EQ(second->cursorPosition(), 0);
  QTest::keyClick(combo, Qt::Key_Backtab);
  QTest::keyClicks(second, "21000.00");
  QTest::keyClick(second, Qt::Key_Tab);
  EXPECT_EQ(second->cursorPosition(), 8);
}

}  // namespace
