#pragma once
// Shared by the settings-dialog tests: keeps modMisc's unit settings as they were, and
// drives a dialog shown non-modally (so nothing waits on a modal loop).
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <optional>

#include <gtest/gtest.h>

#include "bars/TextBox.h"
#include "kernel/modMisc.h"
#include "tests/support/messages.h"

namespace testsupport {

// modMisc's unit settings, put back as they were when the object goes.
class UnitsKept {
 public:
  UnitsKept()
      : unit_(modMisc::DrawingUnit), linear_(modMisc::MinLinearPrecision), angular_(modMisc::MinAngularPrecision) {}
  ~UnitsKept() { Units(unit_, linear_, angular_); }
  UnitsKept(const UnitsKept&) = delete;
  UnitsKept& operator=(const UnitsKept&) = delete;

  static void Units(int32_t unit, int16_t linear, int16_t angular = 1) {
    modMisc::DrawingUnit = unit;
    modMisc::MinLinearPrecision = linear;
    modMisc::MinAngularPrecision = angular;
  }

 private:
  int32_t unit_;
  int16_t linear_, angular_;
};

class UnitSettingsKept : public testing::Test {
 protected:
  void SetUp() override { kept_.emplace(); }
  void TearDown() override { kept_.reset(); }
  static void Units(int32_t unit, int16_t linear, int16_t angular = 1) { UnitsKept::Units(unit, linear, angular); }

 private:
  std::optional<UnitsKept> kept_;
};

inline void ShowActive(QWidget& dialog) {
  dialog.show();
  dialog.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
}

// Types text into a box (replacing what it held) and leaves it with Shift+Tab, towards
// the control before it (OK and Cancel, after the last box, check nothing on entry).
inline void TypeAndLeave(TextBox* box, const QString& text) {
  QLineEdit* edit = box->TxtObject();
  edit->setFocus(Qt::MouseFocusReason);
  edit->selectAll();
  QTest::keyClick(edit, Qt::Key_Delete);
  QTest::keyClicks(edit, text);
  QTest::keyClick(edit, Qt::Key_Backtab);
}

inline bool HasFocus(TextBox* box) { return QApplication::focusWidget() == box->TxtObject(); }

// The last message shown was an "Input Error" information box with this text.
inline void ExpectInputError(const std::string& text) {
  ASSERT_FALSE(Messages().empty());
  const dialogs::Message& m = Messages().back();
  EXPECT_EQ(m.prompt, text);
  EXPECT_EQ(m.title, "Input Error");
  EXPECT_EQ(m.style, dialogs::OkOnly | dialogs::Information);
}

}  // namespace testsupport
