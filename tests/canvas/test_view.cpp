// The canvas's sheet, mapping and extents on the real widget.
#include <cmath>

#include "tests/canvas/canvasTesting.h"

using namespace canvastest;

namespace {

class CanvasView : public CanvasTest {};

}  // namespace

TEST_F(CanvasView, SheetListWindowAndScaleFollowSizeOrientationAndScale) {
  struct Case {
    std::int32_t size, orientation;
    double scale;
    double w, h;
  };
  // The expected sides are the paper's times the scale: size 4 with orientation 2 is 297 x 210,
  // and at scale 4 it is 1188 x 840. Orientations 1 and 3 give the upright sheet.
  const Case cases[] = {{4, 2, 1, 297, 210},    {4, 2, 4, 1188, 840},    {0, 1, 1, 841, 1189},
                        {0, 3, 2, 1682, 2378},  {6, 2, 50, 7400, 5250},  {3, 1, 0.5, 148.5, 210}};
  for (const Case& c : cases) {
    canvas->SheetSize(c.size);
    canvas->Orientation(c.orientation);
    canvas->DrgScale(c.scale);
    const auto& v = view();
    EXPECT_DOUBLE_EQ(v.dblSheetWidth, c.w) << c.size << "/" << c.orientation << "/" << c.scale;
    EXPECT_DOUBLE_EQ(v.dblSheetHeight, c.h);
    // The list window is a square whose side grows with the square root of the scale: 16777216 at
    // scale 1, twice that, 33554432, at scale 4.
    const std::int32_t n = std::int32_t(std::nearbyint(16777216 * std::sqrt(c.scale)));
    EXPECT_EQ(v.list.left, 0);
    EXPECT_EQ(v.list.bottom, 0);
    EXPECT_EQ(v.list.right, n);
    EXPECT_EQ(v.list.top, n);
    // List units per world unit, taken from the longer side so that the whole sheet fits the
    // square.
    EXPECT_DOUBLE_EQ(v.dblListScale, 16777216 * std::sqrt(c.scale) / std::max(c.w, c.h));
    // The zoom window is the sheet.
    EXPECT_DOUBLE_EQ(v.zoom.right, c.w);
    EXPECT_DOUBLE_EQ(v.zoom.top, c.h);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasView, A4AtScaleOneMatchesTheTable) {
  const auto& v = view();
  EXPECT_DOUBLE_EQ(v.dblSheetWidth, 297);
  EXPECT_DOUBLE_EQ(v.dblSheetHeight, 210);
  EXPECT_DOUBLE_EQ(v.dblListScale, 16777216.0 / 297);
  // The square list window in the 800 x 600 area.
  const std::int32_t d = 16777216 / 600;
  EXPECT_EQ(v.origin.div, d);
  EXPECT_EQ(v.origin.orgY, 16777216);
  // The square takes 600 of the 800 pixels across and is centred, so the origin lies 100 pixels
  // left of the list's zero.
  EXPECT_EQ(v.origin.orgX, -100 * d);
}

TEST_F(CanvasView, AnUnknownSheetCodeKeepsTheSheetButRecomputesTheRest) {
  // Leaves an entry among the previous views; its disappearance below shows that the setup ran
  // although the code was refused.
  canvas->ZoomInX2();
  ASSERT_FALSE(view().colPreviousViews.empty());
  for (std::int32_t bad : {7, -1}) {
    canvas->SheetSize(bad);
    EXPECT_DOUBLE_EQ(view().dblSheetWidth, 297);
    EXPECT_DOUBLE_EQ(view().dblSheetHeight, 210);
    EXPECT_TRUE(view().colPreviousViews.empty());
    EXPECT_DOUBLE_EQ(view().zoom.right, 297);
  }
}

TEST_F(CanvasView, DisplayUnitsTakeEffectAtTheNextSheetSetup) {
  canvas->DisplayUnits(1 << 20);
  EXPECT_DOUBLE_EQ(view().dblListScale, 16777216.0 / 297);
  // Setting the scale it already has is enough to run the sheet setup, which then uses the stored
  // units.
  canvas->DrgScale(1);
  EXPECT_DOUBLE_EQ(view().dblListScale, 1048576.0 / 297);
  EXPECT_EQ(view().list.right, 1 << 20);
}

TEST_F(CanvasView, WorldListAndPixelRoundTrips) {
  struct Case {
    double scale;
    std::int32_t units;
  };
  for (const Case c : {Case{1, 16777216}, Case{50, 16777216}, Case{0.25, 1 << 20}, Case{1000, 1 << 18}}) {
    // The units have to be set before the scale, since only the sheet setup run by DrgScale makes
    // them count.
    canvas->DisplayUnits(c.units);
    canvas->DrgScale(c.scale);
    canvas->ZoomFullSheet();
    const double w = view().dblSheetWidth, h = view().dblSheetHeight;
    for (double fx : {0.0, 0.25, 0.5, 1.0})
      for (double fy : {0.0, 0.5, 1.0}) {
        const double x = fx * w, y = fy * h;
        float px = 0, py = 0;
        canvas->GetCursorValuesFromReal(x, y, px, py);
        // The display lists draw the list value of the point within a pixel of the mapping.
        const QPoint lp = ListPixel(x, y);
        // ListPixel gives whole pixels and the mapping fractions, so they may differ by up to one;
        // the extra 0.01 leaves room for float rounding.
        EXPECT_NEAR(lp.x(), px, 1.01) << c.scale << " " << x;
        EXPECT_NEAR(lp.y(), py, 1.01) << c.scale << " " << y;
        double bx = 0, by = 0;
        canvas->GetRealValuesFromCursor(px, py, bx, by);
        // The pixel passes through a float, so the tolerance grows with the sheet: about 0.0003
        // for a width of 297.
        EXPECT_NEAR(bx, x, w * 1e-6);
        EXPECT_NEAR(by, y, h * 1e-6);
      }
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasView, ViewSizeTakesTheAxisFromTheZoomWindowAndTheSizeFromTheListWindow) {
  canvas->ZoomWindow(0, 0, 400, 100);
  double w = 0, h = 0;
  canvas->GetViewSize(w, h);
  // The width limits (800 / 400 < 600 / 100): p = 800 / list width in world units.
  const double listWidth = (view().list.right - view().list.left) / view().dblListScale;
  EXPECT_NEAR(w, listWidth, 1e-9);
  // Both axes share one scale: with a list width of 297 units over 800 pixels, 600 pixels show
  // 222.75 units.
  EXPECT_NEAR(h, 600 * listWidth / 800, 1e-9);
}

TEST_F(CanvasView, Extents) {
  auto extents = [&] {
    // Values of -1 would show up in the comparison if the call left one unwritten.
    double minX = -1, minY = -1, maxX = -1, maxY = -1;
    canvas->GetExtents(minX, minY, maxX, maxY);
    return std::vector<double>({minX, minY, maxX, maxY});
  };
  using V = std::vector<double>;
  EXPECT_EQ(extents(), V({0, 0, 297, 210}));  // none: the sheet

  // A horizontal line leaves y degenerate: a later box replaces y instead of widening it.
  canvas->ModifyExtents(10, 50, 20, 20);
  EXPECT_EQ(extents(), V({10, 20, 50, 20}));
  canvas->ModifyExtents(0, 30, 5, 8);
  EXPECT_EQ(extents(), V({0, 5, 50, 8}));
  // Neither axis is degenerate now, so both widen: x from 0..50 to 0..60, y from 5..8 to 1..9.
  canvas->ModifyExtents(40, 60, 1, 9);
  EXPECT_EQ(extents(), V({0, 1, 60, 9}));

  canvas->SetExtents(3, 4, 3, 4);  // both axes degenerate: none
  EXPECT_EQ(extents(), V({0, 0, 297, 210}));
  canvas->SetExtents(1, 2, 3, 2);  // only x set: the stored fields
  EXPECT_EQ(extents(), V({1, 2, 3, 2}));
  canvas->InitialiseDisplay();
  EXPECT_EQ(extents(), V({0, 0, 297, 210}));
}

TEST_F(CanvasView, ResizingRefitsTheSameWorldRectangle) {
  canvas->ZoomWindow(0, 0, 100, 100);
  canvas->resize(400, 300);
  // Lets the events caused by the resize be handled before the values are read.
  QApplication::processEvents();
  const auto& v = view();
  EXPECT_EQ(v.rcDrawArea.right, 400);
  EXPECT_EQ(v.rcDrawArea.bottom, 300);
  // The smaller of 400 / 100 and 300 / 100, so that the whole window fits.
  EXPECT_DOUBLE_EQ(v.display.pixelsPerUnit, 3);
  EXPECT_DOUBLE_EQ(v.zoom.right, 100);
  // The list window stays; its divisor follows the new size.
  EXPECT_EQ(v.origin.div, (v.list.top - v.list.bottom) / 300);
  EXPECT_EQ(buffer().size(), QSize(400, 300));
}
