// The wheel hook: whole notches reach the active form, other events the window.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <vector>

#include "kernel/modMouse.h"

namespace {

// A main window stand-in that records what reaches it.
class Form : public QWidget, public modMouse::MouseWheelForm {
 public:
  void MouseWheelRolledUp() override { calls += 'U'; }
  void MouseWheelRolledDown() override { calls += 'D'; }
  std::string calls;
  int wheels = 0, moves = 0;

 protected:
  void wheelEvent(QWheelEvent* e) override {
    ++wheels;
    e->accept();
  }
  void mouseMoveEvent(QMouseEvent*) override { ++moves; }
};

class ModMouse : public testing::Test {
 protected:
  void SetUp() override {
    form.resize(200, 100);
    form.setMouseTracking(true);
    form.show();
    QApplication::setActiveWindow(&form);
    ASSERT_EQ(&form, QApplication::activeWindow());
    modMouse::HookMouseWheel(&form);
  }
  void TearDown() override { modMouse::UnhookMouseWheel(); }

  static void Wheel(QWidget& w, QPoint angle) {
    QWheelEvent e(QPointF(10, 10), QPointF(10, 10), QPoint(), angle, Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&w, &e);
  }
  void Turn(const std::vector<int>& deltas) {
    for (int d : deltas) Wheel(form, QPoint(0, d));
  }

  Form form;
};

TEST_F(ModMouse, WholeNotchesCallTheActiveForm) {
  struct Case {
    std::vector<int> deltas;
    std::string calls;
  } cases[] = {
      {{120}, "U"},
      {{-120}, "D"},
      {{240, -360}, "UUDDD"},
      {{40, 40, 40}, "U"},
      {{40, 40, 39}, ""},
      {{100, 100, 100}, "UU"},
      {{-30, -30, -30, -30, -30}, "D"},
      {{60, -60, -60}, "D"},  // the turn back starts afresh
      {{119, -1, 1}, ""},
  };
  for (const Case& c : cases) {
    modMouse::HookMouseWheel(&form);  // a fresh sum
    form.calls.clear();
    Turn(c.deltas);
    EXPECT_EQ(c.calls, form.calls) << testing::PrintToString(c.deltas);
  }
  EXPECT_EQ(0, form.wheels);  // the hook keeps the wheel from the window
}

TEST_F(ModMouse, OtherEventsReachTheWindow) {
  QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), QPointF(5, 5), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&form, &move);
  EXPECT_EQ(1, form.moves);
  Wheel(form, QPoint(120, 0));  // sideways
  EXPECT_EQ(1, form.wheels);
  EXPECT_EQ("", form.calls);
}

TEST_F(ModMouse, UnhookedOrMovedHookLeavesTheWindowAlone) {
  modMouse::UnhookMouseWheel();
  Turn({120});
  EXPECT_EQ(1, form.wheels);
  EXPECT_EQ("", form.calls);

  // Hooking another window takes the hook off the first.
  Form other;
  modMouse::HookMouseWheel(&form);
  modMouse::HookMouseWheel(&other);
  Turn({120});
  EXPECT_EQ(2, form.wheels);
  Wheel(other, QPoint(0, -120));
  EXPECT_EQ("D", form.calls);  // the active form is still the first
  EXPECT_EQ(0, other.wheels);
}

TEST_F(ModMouse, ActiveWindowWithoutWheelOperations) {
  QWidget plain;
  plain.show();
  QApplication::setActiveWindow(&plain);
  Turn({120, 120});
  EXPECT_EQ("", form.calls);
  EXPECT_EQ(0, form.wheels);
}

}  // namespace
