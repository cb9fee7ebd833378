// Ctrl pressed on the canvas and released where the canvas does not hear it (a bar's box, a
// dialog): the engine must not go on treating it as held. A mouse event, a focus change of
// the canvas and the window's activation change tell it the keyboard's state.
#include <QGuiApplication>
#include <QLineEdit>

#include "bars/ctlCoordinateBar.h"
#include "bars/ctlPromptArea.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

class HeldKeys : public ModifyWindow {
 protected:
  void SetUp() override {
    ModifyWindow::SetUp();
    W().ctlCoordinateBar->setVisible(true);
    W().ctlCoordinateBar->UnitEntry(kEntryXY);  // its boxes shown
  }
  static QWidget* Box() { return W().ctlCoordinateBar->Box(0); }
  // Ctrl down on the canvas, up on a box of the coordinate bar.
  static void CtrlReleasedOffTheCanvas() {
    CtrlKey(Area(), true);
    ASSERT_TRUE(engine.blnCtrlDown);
    QTest::keyRelease(Box(), Qt::Key_Control);
    ASSERT_TRUE(engine.blnCtrlDown) << "the canvas did not hear the release";
    ASSERT_FALSE(QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier) << "the keyboard holds no Ctrl";
  }
};

TEST_F(HeldKeys, RotateAfterCtrlReleasedOffTheCanvasTurnsTheOriginals) {
  const EntityRef line = Add(entLine, {10, 10, 20, 10});
  Select({line});
  CtrlReleasedOffTheCanvas();
  modDrawing::StartCommand(modDrawing::cmdRotate);
  Click(60, 60);
  Click(70, 60);
  W().ctlCoordinateBar->UnitEntry(kEntrySnap);
  Click(60, 80);
  ASSERT_EQ(1, Doc().colDrgEntitys.Count()) << "no copy";
  ExpectPoints(*line, {110, 10, 110, 20}, "the original turned");
}

TEST_F(HeldKeys, EachWayTheKeyboardIsToldAgain) {
  const struct {
    const char* name;
    void (*tell)();
  } ways[] = {
      {"a mouse move on the canvas", [] { MoveTo(30, 30); }},
      {"a mouse move on another widget",
       [] { QTest::mouseMove(W().ctlPromptArea, QPoint(5, 5)); }},
      {"the canvas losing the focus", [] {
         Area()->setFocus();
         Box()->setFocus();
       }},
      {"the canvas getting the focus", [] {
         Box()->setFocus();
         engine.blnCtrlDown = true;  // as held when the canvas lost the focus
         Area()->setFocus();
       }},
      {"the window's deactivation", [] {
         QEvent deactivate(QEvent::WindowDeactivate);
         QApplication::sendEvent(&W(), &deactivate);
       }},
  };
  for (const auto& way : ways) {
    SCOPED_TRACE(way.name);
    Area()->setFocus();
    ASSERT_EQ(Area(), QApplication::focusWidget());
    CtrlReleasedOffTheCanvas();
    way.tell();
    EXPECT_FALSE(engine.blnCtrlDown);
  }
}

// A Ctrl still held keeps its mark: a mouse move with it changes nothing.
TEST_F(HeldKeys, CtrlStillHeldStaysHeld) {
  CtrlKey(Area(), true);
  QMouseEvent move(QEvent::MouseMove, QPointF(Px(30, 30)), Area()->mapToGlobal(QPointF(Px(30, 30))), Qt::NoButton,
                   Qt::NoButton, Qt::ControlModifier);
  QApplication::sendEvent(Area(), &move);
  EXPECT_TRUE(engine.blnCtrlDown);
  CtrlKey(Area(), false);
  EXPECT_FALSE(engine.blnCtrlDown);
}

}  // namespace
}  // namespace modifytest
