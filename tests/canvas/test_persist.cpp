// The property bag (defaults, read, write), the main window's stored settings, the resize
// steps, InitialiseDisplay and the end of a canvas.
#include <QScrollBar>

#include "canvas/mainWindowCanvasSettings.h"
#include "tests/canvas/canvasProperties.h"
#include "tests/canvas/canvasTesting.h"

using namespace canvastest;

namespace {

class CanvasPersist : public CanvasTest {};

}  // namespace

// A canvas read from a bag and a new one start differently: a missing ShowSolids key reads as
// True, while a new canvas has it False. Values equal to the stored default are not written, so
// the first canvas writes nothing and the new one writes ShowSolids alone.
TEST(CanvasBag, AStoredBagWithoutKeysGivesTheDefaultsWithSolidsShown) {
  ASSERT_TRUE(RegisterVyntra());
  const forms::PropertyBag empty;
  ctlDrawing canvas(nullptr, &empty);
  for (const Property& p : Properties())
    EXPECT_EQ(p.get(canvas), p.key == "ShowSolids" ? 1.0 : p.def) << p.key;
  // Written back, such a canvas stores nothing.
  forms::PropertyBag out;
  canvas.WriteProperties(out);
  EXPECT_EQ(out.Count(), 0u);
  // A new canvas differs only in ShowSolids.
  ctlDrawing fresh;
  fresh.WriteProperties(out);
  EXPECT_EQ(out.Count(), 1u);
  EXPECT_FALSE(out.ReadBool("ShowSolids", true));
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST(CanvasBag, WrittenSettingsReadBackUnderTheirKeysInAnyCase) {
  ASSERT_TRUE(RegisterVyntra());
  ctlDrawing first;
  // Each property gets a value other than a new canvas has, so that a key lost on the way out or
  // in shows up as a difference.
  for (const Property& p : Properties()) p.set(first, p.other);
  forms::PropertyBag bag;
  first.WriteProperties(bag);
  for (const Property& p : Properties()) {
    if (p.key == "ShowSolids") continue;  // True is the stored default: not written
    EXPECT_TRUE(bag.Contains(p.key)) << p.key;
    EXPECT_TRUE(bag.Contains(QString::fromStdString(p.key).toUpper().toStdString())) << p.key;
  }
  EXPECT_EQ(bag.ReadProperty("MousePointer", std::int32_t{0}), forms::PropertyValue(std::int32_t{2}));
  // The value comes back in the type of the default passed in: int32 above, int16 here.
  EXPECT_EQ(bag.ReadProperty("MousePointer", std::int16_t{0}).index(), forms::PropertyValue(std::int16_t{}).index());
  ctlDrawing second(nullptr, &bag);
  for (const Property& p : Properties()) EXPECT_EQ(p.get(second), p.other) << p.key;
  // The sheet is derived from what was read.
  EXPECT_DOUBLE_EQ(Access::View(second).dblSheetWidth, 420 * 50);
}

TEST(CanvasBag, TheMainWindowsSettingsGiveABlackCanvasWithItsOwnChoices) {
  ASSERT_TRUE(RegisterVyntra());
  const forms::PropertyBag bag = canvas::MainWindowCanvasSettings();
  // One key for each of the ten settings checked from AllowShiftAlign to UseIntersectionSnap, so a
  // key added to the stored settings fails here first.
  EXPECT_EQ(bag.Count(), 10u);
  ctlDrawing canvas(nullptr, &bag);
  EXPECT_TRUE(canvas.AllowShiftAlign());
  EXPECT_EQ(canvas.ShiftAlignAngle(), 45);
  EXPECT_EQ(canvas.DrawingAreaBackColor(), 0);
  EXPECT_TRUE(canvas.SnapToGrid());
  EXPECT_TRUE(canvas.DisplaySheetBorder());
  EXPECT_EQ(canvas.GridType(), 0);
  EXPECT_EQ(canvas.Pen00(), 0);
  EXPECT_EQ(canvas.Pen07(), 16777215);
  // Colours hold red in the lowest byte: 8438015 is 0x80C0FF, which is red 255, green 192, blue
  // 128.
  EXPECT_EQ(canvas.HilightColour(), 8438015);
  EXPECT_TRUE(canvas.UseIntersectionSnap());
  // Everything else at the defaults of a stored bag.
  EXPECT_TRUE(canvas.ShowSolids());
  EXPECT_FALSE(canvas.ShowGrid());
  EXPECT_EQ(canvas.Pen01(), 255);
  // The resize step applied the black background.
  EXPECT_EQ(Access::Buffer(canvas).pixel(5, 5), 0xFF000000u);
}

// The keys are read one after another, and the first value of a wrong type ends the read. What was
// read before it stays in force, later keys keep what the canvas had, and the sheet keeps its
// width of 297 although DrgScale is now 2.
TEST_F(CanvasPersist, AValueOfTheWrongTypeStopsTheReadAtItsKey) {
  forms::PropertyBag bag;
  bag.WriteProperty("DrgScale", 2.0, 1.0);      // before the bad key: read
  bag.WriteProperty("SnapSpaceX", 7.0, 50.0);   // before: read
  bag.WriteProperty("GridSpaceX", std::string("wide"), std::string());
  bag.WriteProperty("GridType", std::int32_t{0}, std::int32_t{1});  // after: not read
  bag.WriteProperty("PenColour3", std::int32_t{5}, std::int32_t{0});
  canvas->ReadProperties(bag);
  EXPECT_EQ(Prompts(), std::vector<std::string>({"ctlDrawing:UserControl_ReadProperties: Type mismatch"}));
  EXPECT_EQ(canvas->DrgScale(), 2);
  EXPECT_EQ(canvas->SnapSpaceX(), 7);
  EXPECT_EQ(canvas->GridSpaceX(), 100);
  EXPECT_EQ(canvas->GridType(), 1);
  EXPECT_EQ(canvas->Pen03(), 65280);
  EXPECT_DOUBLE_EQ(view().dblSheetWidth, 297);  // the sheet was not derived
}

// The type is right here but the value is not: zero is refused before it takes effect, so the
// scale stays 1 and the sheet keeps its width.
TEST_F(CanvasPersist, AStoredScaleThatIsNotPositiveIsRefused) {
  forms::PropertyBag bag;
  bag.WriteProperty("DrgScale", 0.0, 1.0);
  canvas->ReadProperties(bag);
  EXPECT_EQ(Prompts(), std::vector<std::string>({"ctlDrawing:UserControl_ReadProperties: Invalid property value"}));
  EXPECT_EQ(canvas->DrgScale(), 1);
  EXPECT_DOUBLE_EQ(view().dblSheetWidth, 297);
}

TEST_F(CanvasPersist, LayoutWithAndWithoutScrollBars) {
  auto* area = canvas->Drawing();
  auto bars = canvas->findChildren<QScrollBar*>();
  ASSERT_EQ(bars.size(), 2);
  // The order of the children does not tell which bar is which, so the orientation does.
  QScrollBar* h = bars[0]->orientation() == Qt::Horizontal ? bars[0] : bars[1];
  QScrollBar* v = h == bars[0] ? bars[1] : bars[0];

  EXPECT_EQ(area->geometry(), QRect(0, 0, 800, 600));
  EXPECT_FALSE(h->isVisible() || v->isVisible());

  canvas->ShowScrollBars(true);
  const int t = 17;  // 255 twips
  // The bars take 17 pixels from the area at the right and the bottom, leaving 783 x 583, and
  // neither covers the 17 x 17 corner between them.
  EXPECT_EQ(area->geometry(), QRect(0, 0, 800 - t, 600 - t));
  EXPECT_EQ(v->geometry(), QRect(800 - t, 0, t, 600 - t));
  EXPECT_EQ(h->geometry(), QRect(0, 600 - t, 800 - t, t));
  EXPECT_TRUE(h->isVisible() && v->isVisible());
  EXPECT_EQ(view().rcDrawArea.right, 800 - t);
  EXPECT_EQ(view().rcDrawArea.bottom, 600 - t);

  // Never smaller than 250 twips (17 pixels), plus the bars while they are shown.
  canvas->resize(5, 5);
  QApplication::processEvents();
  // 17 pixels for the area and 17 for the bar make 34 each way.
  EXPECT_EQ(canvas->size(), QSize(2 * t, 2 * t));
  canvas->ShowScrollBars(false);
  canvas->resize(5, 5);
  QApplication::processEvents();
  EXPECT_EQ(canvas->size(), QSize(17, 17));
  EXPECT_EQ(area->geometry(), QRect(0, 0, 17, 17));
}

// The two zooms leave two earlier views to go back to. InitialiseDisplay replaces the main list,
// drops the parked and cursor lists and clears the extents, but leaves the zoom and the earlier
// views alone.
TEST_F(CanvasPersist, InitialiseDisplayGivesFreshListsAndKeepsTheView) {
  canvas->ZoomWindow(0, 0, 400, 300);
  canvas->ZoomWindow(0, 0, 200, 150);
  AddLine(1, 7, 0, 10, 10, 100, 10);
  canvas->SetExtents(0, 0, 100, 100);
  auto& lists = Access::Lists(*canvas);
  lists.objParkedDynamicList = canvas::CreateDisplayList();
  lists.objCursorDynamicList = canvas::CreateDisplayList();
  canvas->InitialiseDisplay();
  EXPECT_FALSE(lists.objParkedDynamicList || lists.objCursorDynamicList);
  ASSERT_TRUE(lists.objMainList && lists.objGripList);
  canvas->Repaint();
  EXPECT_EQ(PixelAt(50, 10), 0xFFFFFFFFu);  // the old list is gone
  EXPECT_EQ(view().zoom.right, 200);
  EXPECT_EQ(view().colPreviousViews.size(), 2u);
  double a, b, c, d;
  canvas->GetExtents(a, b, c, d);
  EXPECT_EQ(c, 297);  // extents cleared: the sheet
  EXPECT_TRUE(messages().empty());
}

// DllCanUnloadNow answers S_OK only when no object of the library is left alive. The second
// InitialiseDisplay must release the lists of the first, or the answer would still be S_FALSE
// after the canvas is gone.
TEST(CanvasLifeCycle, TheEndOfACanvasReleasesItsLists) {
  ASSERT_TRUE(RegisterVyntra());
  auto canUnload = reinterpret_cast<com::DllCanUnloadNowFn>(::dlsym(VyntraHandle(), "DllCanUnloadNow"));
  ASSERT_NE(canUnload, nullptr);
  {
    ctlDrawing canvas;
    canvas.InitialiseDisplay();
    canvas.InitialiseDisplay();
    EXPECT_EQ(canUnload(), com::S_FALSE);
  }
  EXPECT_EQ(canUnload(), com::S_OK);
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(CanvasPersist, TheEventsKeepTheirNumbersAndPaintIsReportedLast) {
  static_assert(int(ctlDrawingEvent::Recalc) == 1);
  static_assert(int(ctlDrawingEvent::MouseDown) == 11);
  static_assert(int(ctlDrawingEvent::DisplayPainted) == 16);
  static_assert(int(ctlDrawingEvent::SnapPausedOver) == 19);
  // A handler that calls back into the canvas runs to completion inside the raise.
  struct Reentrant : EventLog {
    ctlDrawing* canvas = nullptr;
    std::vector<double> zoomSeen;
    void DisplayPainted() override {
      EventLog::DisplayPainted();
      double w = 0, h = 0;
      canvas->GetViewSize(w, h);
      zoomSeen.push_back(w);
    }
  } host;
  // Must be set before the sink is: DisplayPainted uses this pointer at each paint.
  host.canvas = canvas.get();
  canvas->SetEventSink(&host);
  canvas->ZoomWindow(0, 0, 100, 100);
  canvas->ZoomPrevious();
  // ZoomWindow and ZoomPrevious each report one paint, and no other event is logged.
  EXPECT_EQ(host.events, std::vector<std::string>({"DisplayPainted", "DisplayPainted"}));
  EXPECT_EQ(host.zoomSeen.size(), 2u);
}
