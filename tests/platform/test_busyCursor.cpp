// The busy cursor over long work and the paints done before it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <stdexcept>

#include "platform/ui/busyCursor.h"

namespace {

Qt::CursorShape Shape() {
  const QCursor* c = QGuiApplication::overrideCursor();
  return c != nullptr ? c->shape() : Qt::BlankCursor;
}

TEST(BusyCursorScope, SetWhileTheWorkRunsAndTakenBackAfterItAlsoWhenItThrows) {
  ASSERT_EQ(QGuiApplication::overrideCursor(), nullptr);
  {
    const platform::BusyCursor busy;
    EXPECT_EQ(Shape(), Qt::WaitCursor);
    {
      const platform::BusyCursor inner;
      EXPECT_EQ(Shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(Shape(), Qt::WaitCursor) << "the outer one still stands";
  }
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_THROW(
      {
        const platform::BusyCursor busy;
        EXPECT_EQ(Shape(), Qt::WaitCursor);
        throw std::runtime_error("work failed");
      },
      std::runtime_error);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

// Counts its paints and the keys it is given.
struct CountingWidget : QWidget {
  int paints = 0, keys = 0;
  void paintEvent(QPaintEvent*) override { ++paints; }
  void keyPressEvent(QKeyEvent*) override { ++keys; }
};

// The waiting paint is done, and nothing else that waits: no key reaches the window.
TEST(BusyCursorScope, PendingPaintsOfTheVisibleWindowsAreDoneAtOnceAndNoInputIsTakenIn) {
  CountingWidget shown;
  shown.resize(200, 100);
  shown.show();
  QApplication::processEvents();  // shown on the screen
  const int before = shown.paints;
  shown.update();  // waits for the event loop
  QCoreApplication::postEvent(&shown, new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a"));
  platform::PaintPendingNow();
  EXPECT_GT(shown.paints, before);
  EXPECT_EQ(shown.keys, 0);
  QApplication::processEvents();
  EXPECT_EQ(shown.keys, 1);  // it waited for the event loop
}

}  // namespace
