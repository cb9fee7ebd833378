// A large cursor-dynamic list, drawn from a picture of its own while it follows the
// cursor: the same picture as a small list holding what shows of it, and the screen as it
// was once the dynamics end.
#include <vector>

#include "tests/canvas/inputTesting.h"

using namespace canvastest;

namespace {

class CursorPictureDrag : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    canvas->Repaint();
  }
  // A cursor-dynamic list with a line from its origin 30 units to the right, and when
  // `large`, besides, tens of thousands of lines each drawn twice (which rub each other out),
  // some of them reaching past the window wherever the cursor is.
  void StartList(bool large) {
    canvas->StartDynamics();
    IDisplayList* list = Access::Lists(*canvas).objCursorDynamicList.get();
    list->DrawLine(0, 0, L(30), 0);
    if (!large) return;
    for (int i = 0; i < 30000; ++i) {
      const double x = -300 + (i % 200) * 3.0, y = -200 + (i / 200) * 2.7;
      for (int twice = 0; twice < 2; ++twice) list->DrawLine(L(x), L(y), L(x + 2 + i % 7), L(y + 40 * (i % 3)));
    }
    std::int32_t bytes = 0;
    list->Size(&bytes);
    ASSERT_GE(bytes, canvas::CursorPicture::kMinListBytes) << "the list must be drawn from its picture";
  }
  int Differing(const QImage& a, const QImage& b) {
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
      for (int x = 0; x < a.width(); ++x) n += a.pixel(x, y) != b.pixel(x, y);
    return n;
  }
};

}  // namespace

TEST_F(CursorPictureDrag, ShowsWhatASmallListShowsFollowsTheCursorAndLeavesNothing) {
  Move(Px(200, 200));
  const QImage before = buffer().copy();
  StartList(false);
  canvas->ShowDynamics();
  const QImage small = buffer().copy();
  canvas->EndDynamics();
  ASSERT_EQ(buffer(), before);

  StartList(true);
  canvas->ShowDynamics();
  EXPECT_EQ(buffer(), before) << "the click draws nothing: the picture is being made";
  canvas->Repaint();
  EXPECT_EQ(buffer(), small) << "shown as the small list shows it";
  EXPECT_EQ(buffer().pixel(Px(215, 200)), kBlack);
  for (const QPoint to : {Px(250, 250), Px(10, 290), Px(360, 5), Px(201.5, 199.5)}) {
    Move(to);
    EXPECT_EQ(buffer().pixel(to + QPoint(30, 0)), kBlack) << to.x() << "," << to.y();
    EXPECT_EQ(Differing(buffer(), before), 60) << "the one line, nothing else: " << to.x() << "," << to.y();
  }
  EXPECT_EQ(buffer().pixel(Px(215, 200)), before.pixel(Px(215, 200)));
  canvas->EndDynamics();
  EXPECT_EQ(buffer(), before);
  EXPECT_TRUE(messages().empty());
}

TEST_F(CursorPictureDrag, AfterAZoomTheListIsDrawnAgainAtTheCursor) {
  Move(Px(200, 200));
  StartList(true);
  canvas->ShowDynamics();
  canvas->StartZoomWindow();
  canvas->ZoomWindow(0, 0, 400, 300, true);
  EXPECT_EQ(buffer().pixel(Px(215, 200)), kBlack);
  Move(Px(100, 100));
  EXPECT_EQ(buffer().pixel(Px(115, 100)), kBlack);
  EXPECT_EQ(buffer().pixel(Px(215, 200)), kWhite);
  canvas->EndDynamics();
  canvas->Repaint();
  EXPECT_TRUE(messages().empty());
}

// A list that one thread draws in much more than a slice of a dynamic redraw (long lines,
// each drawn twice so that they rub each other out) between two marks, its first and last
// records: the picture holds the whole list from the first draw after the click on.
TEST_F(CursorPictureDrag, HoldsTheWholeListHoweverLongItTakesToDraw) {
  Move(Px(200, 200));
  const QImage before = buffer().copy();
  canvas->StartDynamics();
  IDisplayList* list = Access::Lists(*canvas).objCursorDynamicList.get();
  list->DrawLine(0, 0, L(30), 0);
  for (int i = 0; i < 150000; ++i) {
    const double x = -400 + (i % 800);
    for (int twice = 0; twice < 2; ++twice) list->DrawLine(L(x), L(-300), L(x + 150), L(300));
  }
  list->DrawLine(0, L(5), 0, L(30));
  canvas->ShowDynamics();
  canvas->Repaint();
  EXPECT_EQ(buffer().pixel(Px(215, 200)), kBlack);
  EXPECT_EQ(buffer().pixel(Px(200, 220)), kBlack) << "the list's last record shown at the first draw";
  for (const QPoint to : {Px(250, 250), Px(120, 80)}) {
    Move(to);
    EXPECT_EQ(buffer().pixel(to + QPoint(30, 0)), kBlack) << to.x() << "," << to.y();
    EXPECT_EQ(buffer().pixel(to - QPoint(0, 40)), kBlack) << to.x() << "," << to.y();
    EXPECT_EQ(Differing(buffer(), before), 60 + 50) << "the two marks, nothing else: " << to.x() << "," << to.y();
  }
  canvas->EndDynamics();
  EXPECT_EQ(buffer(), before);
  EXPECT_TRUE(messages().empty());
}

// Whatever comes right after the click, while its picture is being made, leaves the screen
// as a fresh repaint shows it: the list at the click's point, or nothing once it ends.
TEST_F(CursorPictureDrag, WhatComesRightAfterTheClickLeavesTheScreenAsARepaintShowsIt) {
  enum class After { Esc, PlacingClick, Repaint, NewList, Zoom };
  struct Case {
    const char* what;
    After after;
    bool ends;  // the dynamics end: the screen as it was before
  };
  const std::vector<Case> cases = {{"Esc", After::Esc, true},
                                   {"placing click", After::PlacingClick, true},
                                   {"repaint", After::Repaint, false},
                                   {"new list", After::NewList, true},
                                   {"zoom", After::Zoom, false}};  // last: the view stays
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    canvas->Repaint();
    Move(Px(200, 200));
    const QImage before = buffer().copy();
    StartList(true);
    canvas->ShowDynamics();
    switch (c.after) {
      case After::Esc: canvas->EndDynamics(); break;
      case After::PlacingClick:
        ClickAt(Px(200, 200));
        canvas->EndDynamics();
        break;
      case After::Repaint: canvas->Repaint(); break;
      case After::NewList:
        canvas->StartDynamics();
        canvas->EndDynamics();
        break;
      case After::Zoom: canvas->ZoomInToCursor(); break;
    }
    const QImage after = buffer().copy();
    canvas->Repaint();
    EXPECT_EQ(after, buffer()) << "as a repaint shows it";
    if (c.ends) EXPECT_EQ(after, before);
    if (!c.ends) {
      EXPECT_EQ(after.pixel(Px(200, 200) + QPoint(30, 0)), kBlack) << "the list shown at the click's point";
      Move(Px(210, 190));
      Move(Px(200, 200));
      EXPECT_EQ(buffer(), after) << "moved there and back";
      canvas->EndDynamics();
    }
    EXPECT_TRUE(messages().empty());
  }
}

// Records added right after the click wait for its picture, and are shown from the next draw.
TEST_F(CursorPictureDrag, RecordsAddedRightAfterTheClickAreShownFromTheNextDraw) {
  Move(Px(200, 200));
  const QImage before = buffer().copy();
  StartList(true);
  canvas->ShowDynamics();
  canvas->DrawCursorDynamicLine(0, -5, 0, -30);
  for (const QPoint to : {Px(250, 250), Px(120, 120)}) {
    Move(to);
    EXPECT_EQ(buffer().pixel(to + QPoint(30, 0)), kBlack) << to.x() << "," << to.y();
    EXPECT_EQ(buffer().pixel(to + QPoint(0, 30)), kBlack) << to.x() << "," << to.y();
    EXPECT_EQ(Differing(buffer(), before), 60 + 50) << "the two lines, nothing else: " << to.x() << "," << to.y();
  }
  canvas->EndDynamics();
  EXPECT_EQ(buffer(), before);
  EXPECT_TRUE(messages().empty());
}
