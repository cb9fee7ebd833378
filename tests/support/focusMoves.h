#pragma once
// Moving the focus as a user does, inside a shown, active window: typing into a box after a
// click into it, then leaving it by Tab, by a click into another text box, or by the program
// giving that text box the focus.
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/messages.h"

namespace testsupport {

enum class Leaving { Tab, Click, Program };
constexpr Leaving kLeavings[] = {Leaving::Tab, Leaving::Click, Leaving::Program};

inline const char* Name(Leaving way) {
  return way == Leaving::Tab ? "Tab" : way == Leaving::Click ? "click" : "setFocus";
}

// True when box (or its edit field) has the focus.
inline bool HoldsFocus(const QWidget* box) {
  const QWidget* f = QApplication::focusWidget();
  return f == box || (f && box->isAncestorOf(f));
}

// The text a line edit or a combo box shows.
inline std::string BoxText(const QWidget* box) {
  if (auto* edit = qobject_cast<const QLineEdit*>(box)) return edit->text().toStdString();
  if (auto* combo = qobject_cast<const QComboBox*>(box)) return combo->currentText().toStdString();
  return {};
}

// A click into the box (a combo box's edit field too), then its text replaced by typing.
inline void TypeInto(QWidget* box, const QString& text) {
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(4, box->height() / 2));
  ASSERT_TRUE(HoldsFocus(box)) << box->objectName().toStdString();
  QWidget* edit = QApplication::focusWidget();
  QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
}

// Leaves the focused box towards the next control (Tab) or towards other; messages shown
// before are forgotten.
inline void LeaveBy(Leaving way, QWidget* other) {
  ClearMessages();
  switch (way) {
    case Leaving::Tab:
      QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
      break;
    case Leaving::Click:
      QTest::mouseClick(other, Qt::LeftButton, {}, QPoint(4, other->height() / 2));
      break;
    case Leaving::Program:
      other->setFocus();
      break;
  }
}

// A box's leave step: the text typed, what the box shows after leaving, the "Input Error"
// message it gives (nullptr: none) and whether the leave is refused (the focus stays).
struct LeaveCase {
  QWidget* box;
  const char* typed;
  const char* shown;
  const char* message;
  bool refused;
};

// Runs c by every way of leaving; a refused box then gets back the text it held and is left.
inline void ExpectLeaves(const LeaveCase& c, QWidget* other) {
  for (Leaving way : kLeavings) {
    const QString held = QString::fromStdString(BoxText(c.box));
    TypeInto(c.box, c.typed);
    LeaveBy(way, other);
    const std::string what = c.box->objectName().toStdString() + " " + c.typed + " by " + Name(way);
    EXPECT_EQ(HoldsFocus(c.box), c.refused) << what;
    EXPECT_EQ(BoxText(c.box), c.shown) << what;
    std::vector<std::string> shown;
    for (const dialogs::Message& m : Messages()) shown.push_back(m.title + ": " + m.prompt);
    EXPECT_EQ(shown, c.message ? std::vector<std::string>{std::string("Input Error: ") + c.message}
                               : std::vector<std::string>{})
        << what;
    if (!c.refused) continue;
    if (auto* combo = qobject_cast<QComboBox*>(c.box))
      combo->setEditText(held);
    else
      static_cast<QLineEdit*>(c.box)->setText(held);
    other->setFocus();
    ASSERT_FALSE(HoldsFocus(c.box)) << what;
  }
}

}  // namespace testsupport
