// The main window's shortcuts act at once after a dialog closed, also where the window manager
// leaves no window active when the dialog goes (one that gives the focus to the window under
// the pointer): Ctrl+Z undoes and Ctrl+Y redoes without a click on the canvas first.
#include <QDialog>
#include <QFileDialog>
#include <QLineEdit>
#include <QWindow>

#include "bars/ctlCoordinateBar.h"
#include "canvas/frmPageSetup.h"
#include "platform/ui/dialogs.h"
#include "tests/app/dialogFixture.h"
#include "tests/commands/commandsFixture.h"

namespace commandstest {
namespace {

class KeysAfterDialogs : public CommandsWindow {
 protected:
  void SetUp() override {
    CommandsWindow::SetUp();
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
    oldFile_ = dialogs::SetFileHook({});
    oldMessage_ = dialogs::SetMessageHook([](const dialogs::Message&) { return dialogs::No; });
  }
  void TearDown() override {
    dialogs::SetFileHook(oldFile_);
    dialogs::SetMessageHook(oldMessage_);
    elsewhere_.reset();
    CommandsWindow::TearDown();
  }

  // As a window manager that gives the focus to the window under the pointer does when a
  // dialog goes: the focus on a window not of the program, no window of the program active.
  void FocusGoesElsewhere() {
    elsewhere_ = std::make_unique<QWindow>();
    elsewhere_->show();
    elsewhere_->requestActivate();
    QApplication::processEvents();
  }
  // A file dialog shown and active, then gone; the name chosen (or Cancel).
  static std::optional<std::string> FileDialogAnswering(std::optional<std::string> answer) {
    QFileDialog box(&W());
    box.setOption(QFileDialog::DontUseNativeDialog);
    testsupport::ShowActive(box);
    box.hide();
    return answer;
  }
  // The keystroke as the keyboard gives it to the window: to its focus widget, the shortcuts
  // first.
  static void WindowKey(Qt::Key key) {
    QApplication::processEvents();
    (void)QTest::qWaitForWindowActive(&W(), 300);
    QTest::keyClick(W().windowHandle(), key, Qt::ControlModifier);
  }
  // A line drawn, so that Ctrl+Z has a step to undo.
  static void OneLine() {
    DrawnBy("Line", 20, 20, 60, 40);
    ASSERT_EQ(1u, Entities().size());
  }
  // After the dialog: the window active, its focus on a widget shown, Ctrl+Z undoes the line
  // and Ctrl+Y brings it back.
  static void KeysAct() {
    WindowKey(Qt::Key_Z);
    EXPECT_EQ(&W(), QApplication::activeWindow());
    const QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(nullptr, focus);
    EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
    EXPECT_TRUE(Entities().empty()) << "Ctrl+Z undid the line";
    WindowKey(Qt::Key_Y);
    EXPECT_EQ(1u, Entities().size()) << "Ctrl+Y redid it";
  }

  std::unique_ptr<QWindow> elsewhere_;
  dialogs::FileHook oldFile_;
  dialogs::MessageHook oldMessage_;
};

TEST_F(KeysAfterDialogs, SaveAs) {
  OneLine();
  const std::string path = Path("named.klv");
  dialogs::SetFileHook([&](const dialogs::FileDialog&) { return FileDialogAnswering(path); });
  W().Menu("mnuSaveAs")->trigger();
  ASSERT_TRUE(std::filesystem::exists(path));
  FocusGoesElsewhere();
  KeysAct();
}

TEST_F(KeysAfterDialogs, OpenCancelled) {
  OneLine();
  dialogs::SetFileHook([](const dialogs::FileDialog&) { return FileDialogAnswering(std::nullopt); });
  W().Menu("mnuOpen")->trigger();
  FocusGoesElsewhere();
  KeysAct();
}

TEST_F(KeysAfterDialogs, PageSetup) {
  OneLine();
  testsupport::WhenModal<frmPageSetup>([](frmPageSetup& d) { d.cmdCancel->click(); });
  W().Menu("mnuSheetSize")->trigger();
  FocusGoesElsewhere();
  KeysAct();
}

// A box of a bar that held the focus when the dialog came and was hidden while it was up
// does not keep Ctrl+Z for its own text.
TEST_F(KeysAfterDialogs, AHiddenBoxKeepsNoKeys) {
  OneLine();
  ctlCoordinateBar& bar = *W().ctlCoordinateBar;
  bar.setVisible(true);
  QLineEdit* box = bar.Box(0);
  box->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(box, QApplication::focusWidget());
  testsupport::WhenModal<frmPageSetup>([&bar](frmPageSetup& d) {
    bar.setVisible(false);
    d.cmdCancel->click();
  });
  W().Menu("mnuSheetSize")->trigger();
  FocusGoesElsewhere();
  KeysAct();
}

// A dialog that came while another application had the keyboard: when it goes, the keyboard
// is left where the window manager puts it, not taken for the main window.
TEST_F(KeysAfterDialogs, NotTakenWhenItWasElsewhereAsTheDialogCame) {
  OneLine();
  FocusGoesElsewhere();
  ASSERT_EQ(nullptr, QApplication::activeWindow());
  {
    QDialog box(&W());
    box.show();
    QApplication::processEvents();
    box.hide();
  }
  FocusGoesElsewhere();
  QTest::qWait(50);
  EXPECT_NE(&W(), QApplication::activeWindow());
  EXPECT_EQ(elsewhere_.get(), QGuiApplication::focusWindow());
}

// Soon after a dialog went, the keyboard moving between other windows of the program leaves
// the main window as it is: a box of it hidden meanwhile keeps its place as its focus.
TEST_F(KeysAfterDialogs, NotTakenWhileAnotherWindowOfTheProgramIsActive) {
  OneLine();
  testsupport::WhenModal<frmPageSetup>([](frmPageSetup& d) { d.cmdCancel->click(); });
  W().Menu("mnuSheetSize")->trigger();
  QApplication::processEvents();
  ctlCoordinateBar& bar = *W().ctlCoordinateBar;
  bar.setVisible(true);
  QLineEdit* box = bar.Box(0);
  box->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(box, QApplication::focusWidget());
  QWidget first(&W(), Qt::Window), second(&W(), Qt::Window);
  auto activate = [](QWidget& w) {
    w.show();
    w.activateWindow();
    return QTest::qWaitFor([&w] { return QApplication::activeWindow() == &w; });
  };
  ASSERT_TRUE(activate(first));
  bar.setVisible(false);
  ASSERT_TRUE(activate(second));
  QApplication::processEvents();
  EXPECT_EQ(&second, QApplication::activeWindow());
  EXPECT_EQ(box, W().focusWidget());
}

}  // namespace
}  // namespace commandstest
