// A repaint while the paste preview hangs on the cursor (the window resized just before,
// View > Refresh, a zoom) keeps the preview where it is: the moves that follow and the
// placing click leave what a repaint of the drawing shows, on the canvas and on the screen.
#include <QPixmap>

#include "canvas/DisplayListRef.h"
#include "tests/canvas/forwardingList.h"
#include "tests/canvas/listExport.h"
#include "tests/commands/commandsFixture.h"

namespace commandstest {
namespace {

// The paste preview's list as the engine draws it when one start of a redraw runs out of
// time after the first record: that start draws the first record alone and the erase that
// follows draws what it drew. Every other start draws the whole list.
class FirstRecordOnly : public canvastest::ForwardingList {
 public:
  FirstRecordOnly(IDisplayList* whole, int cutStart) : ForwardingList(whole), whole_(whole), cutStart_(cutStart) {
    canvastest::ListExport out;
    gdi::RECT all{-1000000000, 1000000000, 1000000000, -1000000000};
    whole->Export(&out, &all, 0, 0, 1);
    const std::vector<gdi::POINT>& p = out.lines.at(0).points;
    for (size_t i = 1; i < p.size(); ++i) first_->DrawLine(p[i - 1].x, p[i - 1].y, p[i].x, p[i].y);
  }
  com::HRESULT StartDynRedraw(std::intptr_t hDC, gdi::RECT* rc, std::int32_t orgx, std::int32_t orgy,
                              std::int32_t div32, std::int32_t px, std::int32_t py) override {
    cut_ = ++starts_ == cutStart_;
    return cut_ ? first_->EraseDynRedraw(hDC, rc, orgx, orgy, div32, px, py)
                : whole_->StartDynRedraw(hDC, rc, orgx, orgy, div32, px, py);
  }
  com::HRESULT EraseDynRedraw(std::intptr_t hDC, gdi::RECT* rc, std::int32_t orgx, std::int32_t orgy,
                              std::int32_t div32, std::int32_t px, std::int32_t py) override {
    return (cut_ ? first_.get() : whole_)->EraseDynRedraw(hDC, rc, orgx, orgy, div32, px, py);
  }

 private:
  IDisplayList* whole_;
  canvas::DisplayListRef first_ = canvas::CreateDisplayList();
  int cutStart_, starts_ = 0;
  bool cut_ = false;
};

class PasteRepaint : public CommandsWindow {
 protected:
  // A line and a circle across it, both on the clipboard.
  static void Copied() {
    NewDrawingHere();
    LineAndCircle();
    W().Menu("mnuSelectAll")->trigger();
    W().Menu("mnuCopy")->trigger();
    Canvas().ClearSelection();
  }
  static QImage Shown() {
    QApplication::processEvents();
    return Access::Buffer(Canvas()).copy();
  }
};

TEST_F(PasteRepaint, ARepaintUnderThePreviewLeavesNoTraceOfIt) {
  enum class Between { ResizedBefore, ResizedUnder, Refreshed, Zoomed, Nothing };
  const std::pair<Between, const char*> cases[] = {{Between::ResizedBefore, "resized before the paste"},
                                                   {Between::ResizedUnder, "resized under the first frame"},
                                                   {Between::Refreshed, "refreshed"},
                                                   {Between::Zoomed, "zoomed"},
                                                   {Between::Nothing, "nothing between"}};
  int size = 0;
  for (const auto& [between, name] : cases) {
    SCOPED_TRACE(name);
    W().resize(1100, 850);
    QApplication::processEvents();
    Copied();
    MoveTo(90, 60);
    if (between == Between::ResizedBefore) {
      W().resize(1200 + 10 * size++, 800);
      QApplication::processEvents();
    }
    W().Menu("mnuPaste")->trigger();
    ASSERT_EQ(engine.lngCommand, modDrawing::cmdPaste);
    // The window's new size reaches the canvas after the paste drew its first frame.
    if (between == Between::ResizedUnder) W().resize(1200 + 10 * size++, 800);
    QApplication::processEvents();
    if (between == Between::Refreshed) W().Menu("mnuRepaint")->trigger();
    if (between == Between::Zoomed) Canvas().ZoomWindow(-20, -20, 160, 120);
    for (double x : {95.0, 100.0, 104.0}) MoveTo(x, 70);
    Click(104, 70);
    EXPECT_EQ(engine.lngCommand, modDrawing::cmdNone);
    EXPECT_EQ(Doc().colDrgEntitys.Count(), 4);
    const QImage shown = Shown();
    const QImage onScreen = Area()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(onScreen == shown) << "the screen is not the canvas's picture";
    Canvas().Repaint();
    EXPECT_TRUE(shown == Shown()) << "the picture is not what a repaint shows";
  }
}

// A redraw of the preview cut short by its time limit, at any move, leaves nothing of it
// once the placing click is done.
TEST_F(PasteRepaint, APreviewStartCutShortLeavesNoTraceOfIt) {
  for (int cutStart : {1, 2, 3}) {
    SCOPED_TRACE(cutStart);
    Copied();
    MoveTo(90, 60);
    W().Menu("mnuPaste")->trigger();
    ASSERT_EQ(engine.lngCommand, modDrawing::cmdPaste);
    canvas::CursorDynamicList& preview = Access::Lists(Canvas()).objCursorDynamicList;
    ASSERT_TRUE(preview);
    preview = canvas::DisplayListRef(new FirstRecordOnly(preview.get(), cutStart));
    for (double x : {95.0, 100.0, 104.0, 110.0}) MoveTo(x, 70);
    Click(110, 70);
    EXPECT_EQ(engine.lngCommand, modDrawing::cmdNone);
    const QImage shown = Shown();
    Canvas().Repaint();
    EXPECT_TRUE(shown == Shown()) << "the picture is not what a repaint shows";
  }
}

}  // namespace
}  // namespace commandstest
