// A large cursor-dynamic list, drawn from a picture of its own while it follows the
// cursor: the same picture as a small list holding what shows of it, or as the list itself
// draws, and the screen as it was once the dynamics end. The picture's thread reads the
// list alone.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "tests/canvas/forwardingList.h"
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
  // Ends the dynamics and draws the list through itself, in invert mode at the cursor's
  // last point: the screen its picture must have shown.
  QImage EndAndDrawThroughTheList() {
    IDisplayList* raw = Access::Lists(*canvas).objCursorDynamicList.get();
    raw->AddRef();
    const canvas::DisplayListRef list(raw);
    const auto& p = Access::Pointer(*canvas);
    const std::int32_t px = L(p.dblCursorDynamicX), py = L(p.dblCursorDynamicY);
    canvas->EndDynamics();
    const auto& o = view().origin;
    list->EraseDynRedraw(Access::DC(*canvas), &view().rcDrawArea, o.orgX, o.orgY, o.div, px, py);
    return buffer().copy();
  }
};

// A named step of a table of cases.
struct PictureStep {
  const char* what;
  std::function<void()> run;
};

// A list that notes a record coming while the picture's thread reads it: that read holds
// on a while for one to come.
class PictureReadWatch final : public ForwardingList {
 public:
  using ForwardingList::ForwardingList;
  // Waits for the picture's thread to start reading; false when it never does.
  bool ReadStarted() {
    std::unique_lock<std::mutex> lock(m_);
    return seen_.wait_for(lock, std::chrono::seconds(20), [&] { return reading_ || readEnded_; });
  }
  bool RecordedWhileRead() {
    std::lock_guard<std::mutex> lock(m_);
    return recordedWhileRead_;
  }
  com::HRESULT EraseDynRedraw(std::intptr_t hDC, gdi::RECT* rcDraw, std::int32_t orgx, std::int32_t orgy,
                              std::int32_t div32, std::int32_t px, std::int32_t py) override {
    if (std::this_thread::get_id() == owner_) return ForwardingList::EraseDynRedraw(hDC, rcDraw, orgx, orgy, div32, px, py);
    {
      std::unique_lock<std::mutex> lock(m_);
      reading_ = true;
      seen_.notify_all();
      seen_.wait_for(lock, std::chrono::milliseconds(300), [&] { return recordedWhileRead_; });
    }
    const com::HRESULT hr = ForwardingList::EraseDynRedraw(hDC, rcDraw, orgx, orgy, div32, px, py);
    std::lock_guard<std::mutex> lock(m_);
    reading_ = false;
    readEnded_ = true;
    return hr;
  }
  com::HRESULT DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2) override {
    Recording();
    return ForwardingList::DrawLine(x1, y1, x2, y2);
  }
  com::HRESULT SetColor(std::int16_t iColor) override {
    Recording();
    return ForwardingList::SetColor(iColor);
  }
  // Lines one at a time, through DrawLine.
  com::HRESULT QueryInterface(const com::IID& riid, void** ppv) override {
    if (riid == IID_IDisplayListPolyline) return (*ppv = nullptr, com::E_NOINTERFACE);
    return ForwardingList::QueryInterface(riid, ppv);
  }

 private:
  void Recording() {
    std::lock_guard<std::mutex> lock(m_);
    if (!reading_) return;
    recordedWhileRead_ = true;
    seen_.notify_all();
  }
  const std::thread::id owner_ = std::this_thread::get_id();
  std::mutex m_;
  std::condition_variable seen_;
  bool reading_ = false, readEnded_ = false, recordedWhileRead_ = false;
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

// A zoom to another view or a wheel step while the list hangs on the cursor: the picture
// is made again for the new view, and shows what the list itself draws there (moved away
// and back, as the picture moves by whole pixels).
TEST_F(CursorPictureDrag, AfterAZoomThePictureShowsWhatTheListDrawsInTheNewView) {
  const std::vector<PictureStep> cases = {
      {"zoom window moved", [&] { canvas->ZoomWindow(-70, 45, 330, 345); }},
      {"zoom window in", [&] { canvas->ZoomWindow(60, 40, 260, 190); }},
      {"chosen zoom window",
       [&] {
         canvas->StartZoomWindow();
         canvas->ZoomWindow(100, 80, 300, 230);
       }},
      {"wheel in", [&] { canvas->ZoomInToCursor(); }},
      {"wheel out", [&] { canvas->ZoomOutFromCursor(); }},
  };
  for (const PictureStep& c : cases) {
    SCOPED_TRACE(c.what);
    canvas->ZoomWindow(0, 0, 400, 300);
    Move(Px(200, 200));
    StartList(true);
    canvas->ShowDynamics();
    Move(Px(180, 150));
    c.run();
    for (const QPoint to : {Px(230, 170), Px(90, 260), Px(180, 150)}) Move(to);
    const QImage shown = buffer().copy();
    EXPECT_EQ(Differing(shown, EndAndDrawThroughTheList()), 0);
    EXPECT_TRUE(messages().empty());
  }
}

// Choosing a zoom window takes the preview off the screen while the box is dragged; the
// zoom puts it back at the cursor.
TEST_F(CursorPictureDrag, ChoosingAZoomWindowTakesThePreviewOffTheScreen) {
  for (const bool large : {false, true}) {
    SCOPED_TRACE(large ? "large list" : "small list");
    canvas->ZoomWindow(0, 0, 400, 300);
    Move(Px(200, 200));
    const QImage before = buffer().copy();
    StartList(large);
    canvas->ShowDynamics();
    Move(Px(210, 190));
    canvas->StartZoomWindow();
    EXPECT_EQ(Differing(buffer(), before), 0) << "off once the zoom window is started";
    ClickAt(Px(100, 80));
    Move(Px(300, 230));
    EXPECT_EQ(buffer().pixel(Px(315, 230)), before.pixel(Px(315, 230))) << "off while the box is dragged";
    ClickAt(Px(300, 230));
    EXPECT_FALSE(Access::Pointer(*canvas).blnZoomWindowMode);
    const QImage shown = buffer().copy();
    EXPECT_EQ(Differing(shown, EndAndDrawThroughTheList()), 0) << "on again at the cursor";
    EXPECT_TRUE(messages().empty());
  }
}

// A drawing area over 2^23 pixels (a maximised window on a large screen) makes the picture
// in several bands of rows: lines across a band's edge show as the list itself draws them.
TEST_F(CursorPictureDrag, ABigAreaPicturedInBandsShowsWhatTheListDraws) {
  canvas->resize(2600, 1600);
  QApplication::processEvents();
  canvas->ZoomWindow(0, 0, 1300, 800);
  canvas->Repaint();
  // The lines stay inside the area wherever the cursor goes: where the area cuts a line the
  // list draws it cut there.
  for (const QPoint at : {QPoint(1300, 800), QPoint(1700, 1100)}) {
    Move(at);
    StartList(true);
    // Slanting lines, drawn once, across the rows about the cursor where the bands meet.
    IDisplayList* list = Access::Lists(*canvas).objCursorDynamicList.get();
    for (int k = 0; k < 200; ++k) list->DrawLine(L(-300 + 3 * k), L(-100), L(-263 + 3 * k + k % 11), L(100));
    canvas->ShowDynamics();
    for (const QPoint to : {at, at + QPoint(37, -23), at + QPoint(-310, 205)}) Move(to);
    const QImage shown = buffer().copy();
    EXPECT_EQ(Differing(shown, EndAndDrawThroughTheList()), 0) << at.x() << "," << at.y();
  }
  EXPECT_TRUE(messages().empty());
}

// Whatever records into the list while its first picture is being made waits for the
// picture's thread to be done reading it.
TEST_F(CursorPictureDrag, RecordsWaitForThePicturesThreadToBeDoneReading) {
  const std::vector<PictureStep> cases = {
      {"line", [&] { canvas->DrawCursorDynamicLine(0, -5, 0, -30); }},
      {"arc", [&] { canvas->DrawCursorDynamicArc(0, 0, 10, 0, 0, 10); }},
      {"text", [&] { canvas->DrawCursorDynamicText(0, 0, "Arial", 3.5, 400, 0, 3.5, 0, 0, 0, "X"); }},
      {"dimension",
       [&] {
         canvas->DrawCursorDynamicRadialDimension(0, 0, 10, 0, 0, 10, 20, 20, 2, 3, 4, 1, 2.5, "Arial", 0, 0, "", "",
                                                  "");
       }},
  };
  for (const PictureStep& c : cases) {
    SCOPED_TRACE(c.what);
    canvas->Repaint();
    Move(Px(200, 200));
    const QImage before = buffer().copy();
    StartList(true);
    auto& slot = Access::Lists(*canvas).objCursorDynamicList;
    auto* watched = new PictureReadWatch(slot.get());
    slot = canvas::DisplayListRef(watched);
    canvas->ShowDynamics();
    ASSERT_TRUE(watched->ReadStarted()) << "the picture is made on a thread";
    c.run();
    EXPECT_FALSE(watched->RecordedWhileRead());
    Move(Px(250, 250));
    EXPECT_EQ(buffer().pixel(Px(250, 250) + QPoint(30, 0)), kBlack);
    canvas->EndDynamics();
    EXPECT_EQ(buffer(), before);
    EXPECT_TRUE(messages().empty());
  }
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
    if (c.ends) {
      EXPECT_EQ(after, before);
    }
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
