// Zooms, their limits and the view history, each one repaint.
#include "tests/canvas/canvasTesting.h"

using namespace canvastest;

namespace {

class CanvasZoom : public CanvasTest {
 protected:
  std::vector<double> Zoom() {
    const auto& z = view().zoom;
    return {z.left, z.bottom, z.right, z.top};
  }
  size_t Previous() { return view().colPreviousViews.size(); }
  size_t Next() { return view().colNextViews.size(); }
  // Puts the last mouse position on the world point (x, y).
  void MouseAt(double x, double y) {
    float px = 0, py = 0;
    canvas->GetCursorValuesFromReal(x, y, px, py);
    Access::Pointer(*canvas).sngLastMouseX = px;
    Access::Pointer(*canvas).sngLastMouseY = py;
  }
};

using V = std::vector<double>;

}  // namespace

TEST_F(CanvasZoom, ZoomWindowWidensAnEmptyWindowAndRepaintsOnce) {
  log.painted = 0;
  canvas->ZoomWindow(0, 0, 0, 0);
  EXPECT_EQ(Zoom(), V({0, 0, 1, 1}));
  EXPECT_EQ(log.painted, 1);
  EXPECT_EQ(view().list.right, L(1));
  EXPECT_EQ(view().list.top, L(1));
  EXPECT_EQ(Previous(), 1u);
  // A top of 2147483647 equal to the bottom cannot be widened.
  canvas->ZoomWindow(0, INT32_MAX, 5, INT32_MAX);
  EXPECT_EQ(messages(), std::vector<std::string>({"ctlDrawing:ZoomWindow: Overflow"}));
}

TEST_F(CanvasZoom, FullSheetAndExtentsAddAMarginOfFiveSheetMillimetres) {
  canvas->ZoomFullSheet();
  EXPECT_EQ(Zoom(), V({-5, -5, 302, 215}));
  canvas->DrgScale(0.5);
  canvas->ZoomFullSheet();
  EXPECT_EQ(Zoom(), V({-2, -2, 151, 108}));  // halves to even
  canvas->DrgScale(1);
  canvas->ZoomWindow(10, 10, 20, 20);
  canvas->ZoomExtents();  // no extents: the full sheet
  EXPECT_EQ(Zoom(), V({-5, -5, 302, 215}));
  canvas->SetExtents(100, 50, 200, 80);
  canvas->ZoomExtents();
  EXPECT_EQ(Zoom(), V({95, 45, 205, 85}));
  canvas->SetExtents(0, 0, 3e9, 10);
  canvas->ZoomExtents();
  EXPECT_EQ(messages(), std::vector<std::string>({"ctlDrawing:ZoomExtents: Overflow"}));
}

TEST_F(CanvasZoom, ZoomInHalvesAboutTheCursorAndStopsAtTheLimit) {
  canvas->ZoomWindow(0, 0, 400, 300);
  MouseAt(200, 150);
  canvas->ZoomInToCursor();
  EXPECT_EQ(Zoom(), V({100, 75, 300, 225}));
  MouseAt(100, 75);
  canvas->ZoomInToCursor();
  EXPECT_EQ(Zoom(), V({100, 75, 200, 150}));

  // At the limit (a side below the sheet's / 65536) the view stays, is pushed again and
  // drops the next views.
  canvas->ZoomWindow(0, 0, 1, 1);
  canvas->ZoomWindow(0, 0, 3, 3);
  canvas->ZoomPrevious();
  ASSERT_EQ(Zoom(), V({0, 0, 1, 1}));
  ASSERT_EQ(Next(), 1u);
  Access::View(*canvas).dblSheetWidth = 297 * 65536.0;  // the limit is now 297 units
  MouseAt(0.5, 0.5);
  const size_t pushed = Previous();
  log.painted = 0;
  canvas->ZoomInToCursor();
  EXPECT_EQ(Zoom(), V({0, 0, 1, 1}));
  EXPECT_EQ(Previous(), pushed + 1);
  EXPECT_EQ(Next(), 0u);
  EXPECT_EQ(log.painted, 1);
}

TEST_F(CanvasZoom, ZoomOutDoublesAboutTheCursorWithinTheListRange) {
  canvas->ZoomWindow(0, 0, 400, 300);
  MouseAt(100, 75);
  canvas->ZoomOutFromCursor();
  EXPECT_EQ(Zoom(), V({-100, -75, 700, 525}));

  // 61 sheets: the doubled window (122 sheets) fits the list range but exceeds 120
  // sheets, so the current view is applied again and pushed.
  const double cx = 61 * 297 / 2.0, cy = 61 * 210 / 2.0;
  canvas->ZoomWindow(0, 0, 61 * 297, 61 * 210);
  MouseAt(cx, cy);
  const size_t pushed = Previous();
  log.painted = 0;
  canvas->ZoomOutFromCursor();
  EXPECT_EQ(Zoom(), V({0, 0, 61 * 297, 61 * 210}));
  EXPECT_EQ(Previous(), pushed + 1);
  EXPECT_EQ(log.painted, 1);

  // 64 sheets: the doubled width is 2^31 list units; nothing happens, nothing is pushed.
  canvas->ZoomWindow(0, 0, 64 * 297, 64 * 210);
  MouseAt(64 * 297 / 2.0, 64 * 210 / 2.0);
  const size_t before = Previous();
  log.painted = 0;
  canvas->ZoomOutFromCursor();
  EXPECT_EQ(Zoom(), V({0, 0, 64 * 297, 64 * 210}));
  EXPECT_EQ(Previous(), before);
  EXPECT_EQ(log.painted, 0);
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasZoom, ZoomByTwoWorksAboutTheCentreAndLeavesTheMouseThere) {
  canvas->ZoomWindow(0, 0, 400, 300);
  canvas->ZoomInX2();
  EXPECT_EQ(Zoom(), V({100, 75, 300, 225}));
  EXPECT_FLOAT_EQ(Access::Pointer(*canvas).sngLastMouseX, 400);
  EXPECT_FLOAT_EQ(Access::Pointer(*canvas).sngLastMouseY, 300);
  canvas->ZoomInToCursor();  // a wheel zoom without a mouse move: the centre again
  EXPECT_EQ(Zoom(), V({150, 112, 250, 188}));
  canvas->ZoomOutX2();
  EXPECT_EQ(Zoom(), V({100, 74, 300, 226}));
}

TEST_F(CanvasZoom, PreviousAndNextWalkTheHistory) {
  log.painted = 0;
  canvas->ZoomPrevious();
  EXPECT_EQ(testsupport::BeepCount(), 1);
  EXPECT_EQ(log.painted, 0);
  canvas->ZoomNext();
  EXPECT_EQ(testsupport::BeepCount(), 2);

  canvas->ZoomWindow(0, 0, 100, 100);     // pushes the sheet (0, 0)-(297, 210)
  canvas->ZoomWindow(10, 10, 20, 20);     // pushes (0, 0)-(100, 100)
  log.painted = 0;
  canvas->ZoomPrevious();
  EXPECT_EQ(Zoom(), V({0, 0, 100, 100}));
  EXPECT_EQ(log.painted, 1);
  canvas->ZoomPrevious();
  EXPECT_EQ(Zoom(), V({0, 0, 297, 210}));
  EXPECT_EQ(Next(), 2u);
  canvas->ZoomNext();
  EXPECT_EQ(Zoom(), V({0, 0, 100, 100}));
  canvas->ZoomNext();
  EXPECT_EQ(Zoom(), V({10, 10, 20, 20}));
  EXPECT_EQ(log.painted, 4);
  // A new zoom after a step back drops the next views.
  canvas->ZoomPrevious();
  canvas->ZoomWindow(1, 1, 5, 5);
  EXPECT_EQ(Next(), 0u);
  log.painted = 0;
  canvas->ZoomNext();
  EXPECT_EQ(log.painted, 0);
  EXPECT_EQ(testsupport::BeepCount(), 3);
}

TEST_F(CanvasZoom, PreviousRoundsTheViewItLeavesToWholeUnits) {
  canvas->ZoomWindow(0, 0, 400, 300);
  canvas->ZoomInX2();
  canvas->ZoomInX2();  // (150, 112)-(250, 188) from halves rounded to even
  canvas->ZoomPrevious();
  canvas->ZoomNext();
  EXPECT_EQ(Zoom(), V({150, 112, 250, 188}));
}

TEST_F(CanvasZoom, StartZoomWindowRepaintsAndArmsTheTwoClicks) {
  auto& p = Access::Pointer(*canvas);
  p.blnBoxTracking = p.blnBoxDrawn = p.blnIgnoreNextClick = true;
  log.painted = 0;
  canvas->StartZoomWindow();
  EXPECT_EQ(log.painted, 1);
  EXPECT_TRUE(p.blnZoomWindowMode);
  EXPECT_FALSE(p.blnBoxTracking || p.blnBoxDrawn || p.blnIgnoreNextClick);
}

TEST_F(CanvasZoom, AZoomWindowParksTheDynamicListsAndDrawsThemAgainAfterwards) {
  canvas->ZoomWindow(0, 0, 400, 300);
  auto& lists = Access::Lists(*canvas);
  // A cursor-dynamic list holding a line from the origin 20 units to the right.
  lists.objCursorDynamicList = canvas::CreateDisplayList();
  lists.objCursorDynamicList->DrawLine(0, 0, L(20) - L(0), 0);
  Access::Pointer(*canvas).sngLastMouseX = 200;  // world (100, 225)
  Access::Pointer(*canvas).sngLastMouseY = 150;

  canvas->StartZoomWindow();
  EXPECT_FALSE(lists.objCursorDynamicList);
  EXPECT_TRUE(lists.objCursorDynamicList.Parked());

  canvas->ZoomWindow(0, 0, 400, 300, true);
  ASSERT_TRUE(lists.objCursorDynamicList);
  EXPECT_TRUE(lists.objCursorDynamicList.Parked());  // kept until the dynamics end
  EXPECT_DOUBLE_EQ(Access::Pointer(*canvas).dblCursorDynamicX, 100);
  EXPECT_DOUBLE_EQ(Access::Pointer(*canvas).dblCursorDynamicY, 225);
  // Drawn inverted at the last mouse position: black on the white background.
  EXPECT_EQ(buffer().pixel(ListPixel(110, 225)), 0xFF000000);
  EXPECT_EQ(buffer().pixel(ListPixel(90, 225)), 0xFFFFFFFF);
}
