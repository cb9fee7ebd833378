// Ctrl held at a click on the shown, active main window while a box of the coordinate bar
// holds the keyboard focus: the key-down goes to the box, not to the canvas, yet the click
// that carries Ctrl copies as a Ctrl click with the canvas focused does. Keys and clicks are
// delivered to the window as the window system delivers them, to whatever has the focus or
// lies under the pointer.
#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QWindow>

#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

class CtrlAtTheClick : public ModifyWindow {
 protected:
  void SetUp() override {
    ModifyWindow::SetUp();
    W().activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
  }

  static QWindow* Screen() { return W().windowHandle(); }
  static QPoint OnScreen(const QWidget* w, QPoint at) { return Screen()->mapFromGlobal(w->mapToGlobal(at)); }
  // A plain left click at the middle of a control of the window.
  static void ClickControl(const QWidget* w) {
    QTest::mouseClick(Screen(), Qt::LeftButton, Qt::NoModifier, OnScreen(w, w->rect().center()));
  }

  // The last click at (x, y): Ctrl goes down where the focus is (a bar's box), the click
  // carries Ctrl when held, Ctrl comes up on the canvas.
  static void LastClick(double x, double y, bool ctrl) {
    MoveTo(x, y);
    QTest::keyPress(Screen(), Qt::Key_Control);
    ASSERT_FALSE(engine.blnCtrlDown) << "the box, not the canvas, took the key-down";
    if (!ctrl) QTest::keyRelease(Screen(), Qt::Key_Control, Qt::ControlModifier);
    const QPoint at = OnScreen(Area(), Px(x, y));
    QTest::mouseClick(Screen(), Qt::LeftButton, ctrl ? Qt::ControlModifier : Qt::NoModifier, at);
    if (ctrl) QTest::keyRelease(Screen(), Qt::Key_Control, Qt::ControlModifier);
  }

  // Within a pixel: in the bar's distance-and-angle entry the click is not snapped to the grid.
  static void ExpectNear(const clsDrgEntity& e, const Points& expected, const char* what) {
    const Points got = PointsOf(e);
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(expected[i], got[i], 0.5) << what << " coordinate " << i;
  }

  // The clicks before the last one, as the command or grip drag needs them, ending with a
  // box of the coordinate bar holding the focus.
  static void RotateAbout() {
    Select({Doc().colDrgEntitys.Item(1)});
    W().ClickButton(W().tlbModify, "Rotate");
    Click(60, 60);  // centre
    Click(70, 60);  // reference: the bar's distance box takes the focus
  }
  static void GripGrabbed() {
    Select({Doc().colDrgEntitys.Item(1)});
    Click(20, 10);  // the line's move grip
    ASSERT_EQ(1, engine.intCommandStep) << "the grip drag started";
    ctlCoordinateBar& bar = *W().ctlCoordinateBar;
    ClickControl(bar.ModeButton(kEntryXY));
    ClickControl(bar.Box(0));
  }
};

TEST_F(CtrlAtTheClick, CopiesWhenOnlyTheLastClickCarriesCtrl) {
  const struct {
    const char* name;
    void (*before)();
    Points moved;  // the line {10, 10, 30, 10} after the last click at (60, 80)
  } cases[] = {
      {"rotate's target", RotateAbout, {110, 10, 110, 30}},
      {"a move grip's drop", GripGrabbed, {50, 80, 70, 80}},
  };
  for (const auto& c : cases) {
    for (const bool ctrl : {true, false}) {
      SCOPED_TRACE(std::string(c.name) + (ctrl ? " with Ctrl at the click" : " with Ctrl up before the click"));
      NewDrawingHere();
      const EntityRef line = Add(entLine, {10, 10, 30, 10});
      c.before();
      ASSERT_TRUE(qobject_cast<QLineEdit*>(QApplication::focusWidget()) != nullptr &&
                  W().ctlCoordinateBar->isAncestorOf(QApplication::focusWidget()))
          << "a box of the coordinate bar holds the focus";
      LastClick(60, 80, ctrl);
      EXPECT_EQ(0, engine.lngCommand);
      EXPECT_EQ(0, engine.intCommandStep);
      EXPECT_EQ(ctrl ? 2 : 1, Doc().colDrgEntitys.Count()) << (ctrl ? "one copy" : "no copy");
      if (ctrl && Doc().colDrgEntitys.Count() == 2) {
        ExpectPoints(*line, {10, 10, 30, 10}, "the original stays");
        ExpectNear(*Doc().colDrgEntitys.Item(2), c.moved, "the copy");
      } else if (!ctrl) {
        ExpectNear(*line, c.moved, "the original moved");
      }
      EXPECT_FALSE(engine.blnCtrlDown) << "Ctrl is up again";
    }
  }
}

}  // namespace
}  // namespace modifytest
