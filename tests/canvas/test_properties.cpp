// Every published property: its default, its change notice under its persistence key, and
// what setting it does at once.
#include <cmath>
#include "canvas/canvasCursor.h"
#include "tests/canvas/canvasProperties.h"
#include "tests/canvas/canvasTesting.h"
#include "tests/support/errors.h"

using namespace canvastest;
using canvastest::Property;
using canvastest::Properties;

namespace {

// Collects the key of each change notice in the order the canvas raises it. Since every setter may
// append, a test that compares the whole vector clears it just before the step it measures.
class CanvasProperties : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    // Set after the base SetUp, so a notice raised while the fixture is being built is not
    // recorded.
    canvas->SetPropertyChangedHandler([this](const std::string& key) { changed.push_back(key); });
  }
  std::vector<std::string> changed;
};

}  // namespace

TEST_F(CanvasProperties, ANewCanvasHasTheDefaults) {
  for (const Property& p : Properties()) EXPECT_EQ(p.get(*canvas), p.def) << p.key;
  EXPECT_NE(canvas->Drawing(), nullptr);
}

// Runs one table of properties through the same steps; what differs between them (repaints,
// forgetsRubber) comes from the table, so a setter with a new effect needs its row changed too.
TEST_F(CanvasProperties, EachSetterStoresAnnouncesItsKeyAndDoesItsEffect) {
  for (const Property& p : Properties()) {
    changed.clear();
    log.painted = 0;
    // Raised by hand before each setter: one that forgets the rubber figure must lower it, and any
    // other must leave it up.
    Access::Pointer(*canvas).blnRubberShown = true;
    p.set(*canvas, p.other);
    EXPECT_EQ(p.get(*canvas), p.other) << p.key;
    // The whole vector is compared, so a second notice or another property's key fails as well as
    // a missing one.
    EXPECT_EQ(changed, std::vector<std::string>({p.key})) << p.key;
    EXPECT_EQ(log.painted, p.repaints) << p.key;
    EXPECT_EQ(Access::Pointer(*canvas).blnRubberShown, !p.forgetsRubber) << p.key;
    // Back to the default, so the next property is measured on an otherwise unchanged canvas. The
    // notice this raises is dropped by the clear at the top of the loop.
    p.set(*canvas, p.def);
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasProperties, BackColourSwapsPensZeroAndSevenOnAChangeOnly) {
  changed.clear();
  log.painted = 0;
  canvas->DrawingAreaBackColor(0);
  EXPECT_EQ(canvas->Pen00(), 0);
  EXPECT_EQ(canvas->Pen07(), 16777215);
  // The order counts: both pens are announced before the colour that caused the swap.
  EXPECT_EQ(changed, std::vector<std::string>({"PenColour7", "PenColour0", "DrawingAreaBackColor"}));
  EXPECT_EQ(log.painted, 2);  // the resize step and the repaint
  EXPECT_EQ(buffer().pixel(10, 10), 0xFF000000);
  // Swapping on every call would turn pen 0 back to 16777215 here.
  canvas->DrawingAreaBackColor(0);  // the same value: no swap
  EXPECT_EQ(canvas->Pen00(), 0);
  canvas->DrawingAreaBackColor(1);
  EXPECT_EQ(canvas->Pen00(), 16777215);
  EXPECT_EQ(canvas->Pen07(), 0);
  EXPECT_EQ(buffer().pixel(10, 10), 0xFFFFFFFF);
  // A value whose background does not fit 32 bits fails in the resize step.
  testsupport::ClearMessages();
  // The failure arrives as a message, not as an exception: the call is not wrapped, so a throw
  // would end the test.
  canvas->DrawingAreaBackColor(129);
  EXPECT_EQ(messages(), std::vector<std::string>({"ctlDrawing:UserControl_Resize: Overflow"}));
}

TEST_F(CanvasProperties, SheetSettersDeriveTheSheetAndClearTheHistory) {
  // Puts an entry in the view history, without which the empty check after DrgScale would prove
  // nothing.
  canvas->ZoomInX2();
  ASSERT_FALSE(view().colPreviousViews.empty());
  canvas->DrgScale(50);
  EXPECT_DOUBLE_EQ(view().dblSheetWidth, 297 * 50);
  EXPECT_TRUE(view().colPreviousViews.empty());
  // Each setter works on what the earlier ones left: at scale 50 the width goes from 297 * 50 =
  // 14850 to 210 * 50 = 10500.
  canvas->Orientation(1);
  EXPECT_DOUBLE_EQ(view().dblSheetWidth, 210 * 50);
  canvas->SheetSize(0);
  EXPECT_DOUBLE_EQ(view().dblSheetHeight, 1189 * 50);
}

TEST_F(CanvasProperties, AScaleThatIsNotAPositiveNumberIsRefused) {
  canvas->DrgScale(2);
  changed.clear();
  // Zero and negatives fall to a sign test, but NaN fails every comparison and infinity is
  // positive, so each needs its own refusal. The width stays 297 * 2 = 594.
  for (double bad : {0.0, -1.0, std::nan(""), double(INFINITY)}) {
    EXPECT_EQ(testsupport::ErrorNumberOf([&] { canvas->DrgScale(bad); }), 380) << bad;
    EXPECT_EQ(canvas->DrgScale(), 2);
    EXPECT_DOUBLE_EQ(view().dblSheetWidth, 594);
  }
  EXPECT_TRUE(changed.empty());
}

TEST_F(CanvasProperties, PenColoursReachThePaletteAtOnce) {
  canvas->Pen05(0x123456);
  const gdi::HPALETTE pal = Access::Paint(*canvas).lngMainPalette;
  ASSERT_NE(pal, nullptr);
  EXPECT_EQ(pal->count, 20);
  // The lowest byte of the colour is red: 0x123456 gives red 0x56, green 0x34, blue 0x12.
  EXPECT_EQ(pal->entries[5].peRed, 0x56);
  EXPECT_EQ(pal->entries[5].peGreen, 0x34);
  EXPECT_EQ(pal->entries[5].peBlue, 0x12);
  EXPECT_EQ(canvas->Drawing()->hDC()->palette(), pal);
}

TEST_F(CanvasProperties, DrawDynamicRubsOutAndDropsTheDynamicList) {
  canvas->ZoomWindow(0, 0, 400, 300);
  auto& lists = Access::Lists(*canvas);
  // The list is built and drawn by hand, because rubbing out means drawing it a second time, which
  // restores the pixels only if it is already on the drawing.
  lists.objDynamicList = canvas::CreateDisplayList();
  lists.objDynamicList->DrawLine(L(100), L(150), L(300), L(150));
  lists.objDynamicList->EraseDynRedraw(canvas->Drawing()->hDCValue(), &view().rcDrawArea, view().origin.orgX,
                                       view().origin.orgY, view().origin.div, L(0), L(0));
  ASSERT_EQ(PixelAt(200, 150), 0xFF000000u);
  log.painted = 0;
  canvas->DrawDynamic(false);  // whatever the value
  EXPECT_FALSE(lists.objDynamicList);
  EXPECT_EQ(PixelAt(200, 150), 0xFFFFFFFFu);
  EXPECT_EQ(log.painted, 0);  // taken off by drawing it again, not by a repaint
}

TEST_F(CanvasProperties, MousePointerTakesThePlatformValuesOnly) {
  EXPECT_EQ(canvas->Drawing()->cursor().shape(), Qt::BitmapCursor);
  canvas->MousePointer(2);
  EXPECT_EQ(canvas->MousePointer(), 2);
  EXPECT_EQ(canvas->Drawing()->cursor().shape(), Qt::CrossCursor);
  canvas->MousePointer(11);
  EXPECT_EQ(canvas->Drawing()->cursor().shape(), Qt::WaitCursor);
  // Two different refusals: 16 gives 380, while 70000, too large for a 16-bit integer, gives 6.
  // Neither replaces the stored 11.
  EXPECT_EQ(testsupport::ErrorNumberOf([&] { canvas->MousePointer(16); }), 380);
  EXPECT_EQ(testsupport::ErrorNumberOf([&] { canvas->MousePointer(70000); }), 6);
  EXPECT_EQ(canvas->MousePointer(), 11);
  canvas->MousePointer(99);
  EXPECT_EQ(canvas->Drawing()->cursor().shape(), Qt::BitmapCursor);
  // The hot spot is x 16, y 15, the crossing of column 16 and row 15 in the cross-hair shape.
  EXPECT_EQ(canvas->Drawing()->cursor().hotSpot(), QPoint(16, 15));
}

// The shape is indexed row first, then column. The square reaches three pixels each way from the
// hot spot: rows 15 - 3 to 15 + 3, columns 16 - 3 to 16 + 3.
TEST(CrossHair, LinesAndSquareAboutTheHotSpotWithAWhiteOutline) {
  using canvas::CursorPixel;
  const canvas::CursorShape& s = canvas::CrossHairShape();
  for (int i = 0; i < 32; ++i) {
    EXPECT_EQ(s[15][i], CursorPixel::Black) << i;  // row 15
    EXPECT_EQ(s[i][16], CursorPixel::Black) << i;  // column 16
  }
  for (int r = 12; r <= 18; ++r) {  // the square's sides: columns 13 and 19
    EXPECT_EQ(s[r][13], CursorPixel::Black) << r;
    EXPECT_EQ(s[r][19], CursorPixel::Black) << r;
  }
  for (int c = 13; c <= 19; ++c) {  // rows 12 and 18
    EXPECT_EQ(s[12][c], CursorPixel::Black) << c;
    EXPECT_EQ(s[18][c], CursorPixel::Black) << c;
  }
  // Inside the square and beside the lines: the outline, then clear.
  EXPECT_EQ(s[14][0], CursorPixel::White);
  // Two rows above the line at row 15: the outline is one pixel wide, so this is already clear.
  EXPECT_EQ(s[13][0], CursorPixel::Clear);
  EXPECT_EQ(s[14][15], CursorPixel::White);
  EXPECT_EQ(s[13][14], CursorPixel::White);  // inside the square, next to its side
  // It touches the black corner at row 12, column 13 only diagonally, so the outline covers
  // diagonal neighbours too.
  EXPECT_EQ(s[11][12], CursorPixel::White);  // outside its corner
  EXPECT_EQ(s[5][5], CursorPixel::Clear);
}
