// Paint into the back buffer: the main list through the pen palette and the layer map,
// the grid and the border through the grid palette, line weights, and the paint event.
#include <cstdlib>

#include "tests/canvas/canvasTesting.h"
#include "tests/support/registryFolder.h"
#include "tests/support/screenPaints.h"

using namespace canvastest;

namespace {

class CanvasPaint : public CanvasTest {
 protected:
  void SetUp() override {
    CanvasTest::SetUp();
    canvas->ZoomWindow(0, 0, 400, 300);  // 2 pixels per unit in the 800 x 600 area
  }
  // Pixels of one colour in the buffer.
  int Count(QRgb colour) {
    int n = 0;
    const QImage& img = buffer();
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) n += img.pixel(x, y) == colour;
    return n;
  }
  // Pixels of one colour in the column through world x, from world y0 to y1.
  int CountInColumn(double x, double y0, double y1, QRgb colour) {
    const QPoint a = ListPixel(x, y1), b = ListPixel(x, y0);
    int n = 0;
    for (int y = a.y(); y <= b.y(); ++y) n += buffer().pixel(a.x(), y) == colour;
    return n;
  }
};

}  // namespace

TEST_F(CanvasPaint, TheMainListTakesItsColoursFromThePenPalette) {
  AddLine(1, 7, 0, 50, 100, 350, 100);
  canvas->Repaint();
  EXPECT_EQ(PixelAt(200, 100), kBlack);
  EXPECT_EQ(PixelAt(200, 150), kWhite);

  // A pen colour shows at the next redraw, not before.
  canvas->Pen07(0x0000FF);  // red
  EXPECT_EQ(PixelAt(200, 100), kBlack);
  canvas->Repaint();
  EXPECT_EQ(PixelAt(200, 100), qRgb(255, 0, 0));

  // Selected records draw with pen 17, the highlight colour.
  mainList()->AddEntityHash(1);
  mainList()->HiliteHash(com::VARIANT_TRUE);
  canvas->Repaint();
  EXPECT_EQ(PixelAt(200, 100), qRgb(191, 191, 191));
  canvas->HilightColour(8438015);
  canvas->Repaint();
  EXPECT_EQ(PixelAt(200, 100), qRgb(255, 192, 128));
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasPaint, GridAndBorderColoursOnEitherBackground) {
  struct Case {
    std::int32_t back, gridType;
    QRgb background, grid, border;
  };
  const Case cases[] = {
      {1, 0, kWhite, qRgb(0xE0, 0xE0, 0xE0), kBlack},
      {0, 0, kBlack, qRgb(0x44, 0x44, 0x44), kWhite},
      {0, 1, kBlack, kWhite, kWhite},
      {1, 1, kWhite, kBlack, kBlack},
      {2, 0, qRgb(0xFE, 0xFF, 0xFF), kBlack, kBlack},
  };
  canvas->GridSpaceX(100);
  canvas->GridSpaceY(100);
  canvas->DisplaySheetBorder(true);
  canvas->ShowGrid(true);
  for (const Case& c : cases) {
    canvas->DrawingAreaBackColor(c.back);
    canvas->GridType(c.gridType);
    EXPECT_EQ(PixelAt(150, 150), c.background) << c.back << "/" << c.gridType;
    EXPECT_EQ(PixelAt(297, 150), c.border) << c.back << "/" << c.gridType;
    EXPECT_EQ(PixelAt(150, 210), c.border) << c.back << "/" << c.gridType;
    if (c.gridType == 0) {
      EXPECT_EQ(PixelAt(100, 150), c.grid) << c.back;  // a vertical line
      EXPECT_EQ(PixelAt(150, 200), c.grid) << c.back;  // a horizontal line
    } else {
      // A dot: two pixels on the row of the grid point, nothing above it.
      const QPoint p = ListPixel(100, 100);
      int dot = 0;
      for (int x = p.x() - 2; x <= p.x() + 2; ++x) dot += buffer().pixel(x, p.y()) == c.grid;
      EXPECT_EQ(dot, 2) << c.back;
      EXPECT_EQ(buffer().pixel(p.x(), p.y() - 1), c.background) << c.back;
    }
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasPaint, BorderTracesTheSheet) {
  canvas->ZoomFullSheet();
  canvas->DisplaySheetBorder(true);  // shows at the next repaint
  EXPECT_EQ(PixelAt(0, 100), kWhite);
  canvas->Repaint();
  for (auto [x, y] : {std::pair{0.0, 100.0}, {297.0, 100.0}, {150.0, 0.0}, {150.0, 210.0}})
    EXPECT_EQ(PixelAt(x, y), kBlack) << x << "," << y;
  EXPECT_EQ(PixelAt(150, 100), kWhite);
  EXPECT_EQ(PixelAt(300, 100), kWhite);
}

TEST_F(CanvasPaint, TheDensityLimitDropsTheGridButNotTheBorder) {
  const QRgb grey = qRgb(0xE0, 0xE0, 0xE0);
  canvas->GridType(0);
  canvas->DisplaySheetBorder(true);
  canvas->ShowGrid(true);
  canvas->GridSpaceX(400.0 / 249);  // 249 spacings across the 400 visible units
  canvas->GridSpaceY(10);
  EXPECT_GT(Count(grey), 0);
  canvas->GridSpaceX(400.0 / 250);
  EXPECT_EQ(Count(grey), 0);
  EXPECT_EQ(PixelAt(297, 150), kBlack);
}

TEST_F(CanvasPaint, ASpacingOfZeroOrLessMeansNoGridAndTheDrawingStillShows) {
  AddLine(1, 7, 0, 50, 100, 350, 100);
  canvas->GridType(0);
  canvas->ShowGrid(true);
  for (double bad : {0.0, -10.0}) {
    canvas->GridSpaceX(bad);
    EXPECT_EQ(PixelAt(200, 100), kBlack) << bad;
    EXPECT_EQ(Count(qRgb(0xE0, 0xE0, 0xE0)), 0) << bad;
  }
  EXPECT_TRUE(messages().empty());
}

TEST_F(CanvasPaint, LineWeightsWidenThePensByTheirWidths) {
  AddLine(1, 7, 0, 100, 150, 300, 150);
  canvas->PenWidth07(3);  // 3 units = 6 pixels at 2 pixels per unit
  canvas->Repaint();
  EXPECT_EQ(CountInColumn(200, 140, 160, kBlack), 1);
  canvas->UseLineWeights(true);
  const int wide = CountInColumn(200, 140, 160, kBlack);
  EXPECT_GE(wide, 5);
  EXPECT_LE(wide, 7);
}

TEST_F(CanvasPaint, TheLayerMapHidesLayers) {
  AddLine(1, 7, 0, 50, 50, 350, 50);
  AddLine(2, 7, 1, 50, 100, 350, 100);
  AddLine(3, 7, 2, 50, 150, 350, 150);
  log.painted = 0;
  canvas->CreateLayerTable(3, {1, 0, 1});
  EXPECT_EQ(log.painted, 1);
  EXPECT_EQ(PixelAt(200, 50), kBlack);
  EXPECT_EQ(PixelAt(200, 100), kWhite);
  EXPECT_EQ(PixelAt(200, 150), kBlack);
  EXPECT_EQ(Access::Paint(*canvas).bytLayerMap[3], 0);

  // Bounds 250 to 260: 250..255 are written, then the subscript error; the count is set.
  testsupport::ClearMessages();
  canvas->CreateLayerTable(11, std::vector<std::int32_t>(11, 1), 250);
  EXPECT_EQ(messages(), std::vector<std::string>({"ctlDrawing:CreateLayerTable: Subscript out of range"}));
  EXPECT_EQ(Access::Paint(*canvas).intLayerCount, 11);
  EXPECT_EQ(Access::Paint(*canvas).bytLayerMap[255], 1);
  EXPECT_EQ(Access::Paint(*canvas).bytLayerMap[249], 0);

  testsupport::ClearMessages();
  canvas->CreateLayerTable(1, {256});
  EXPECT_EQ(messages(), std::vector<std::string>({"ctlDrawing:CreateLayerTable: Overflow"}));
}

TEST_F(CanvasPaint, EveryRepaintEndsWithDisplayPaintedAndDropsTheDynamicList) {
  auto& lists = Access::Lists(*canvas);
  lists.objDynamicList = canvas::CreateDisplayList();
  Access::Pointer(*canvas).blnScreenRepainted = false;
  log.events.clear();
  canvas->Repaint();
  EXPECT_EQ(log.events, std::vector<std::string>({"DisplayPainted"}));
  EXPECT_FALSE(lists.objDynamicList);
  EXPECT_TRUE(Access::Pointer(*canvas).blnScreenRepainted);
}

// A held canvas draws nothing on the screen for repaints and selection redraws; the last
// release repaints once, as a plain repaint would, and only when something waited.
TEST_F(CanvasPaint, HeldPaintingRepaintsOnceAtTheLastRelease) {
  AddLine(1, 7, 0, 50, 100, 350, 100);
  canvas->Repaint();
  const QImage before = buffer().copy();
  log.events.clear();
  canvas->HoldPainting(true);
  canvas->HoldPainting(true);
  AddLine(2, 7, 0, 50, 200, 350, 200);
  auto one = std::make_shared<EntityIdCollection>();
  one->Add(1);
  canvas->AddGroupToSelection(one);  // the selection's redraw waits too
  canvas->Repaint();
  canvas->HoldPainting(false);
  EXPECT_TRUE(buffer() == before) << "drawn while held";
  EXPECT_TRUE(log.events.empty());
  canvas->HoldPainting(false);
  EXPECT_EQ(log.events, std::vector<std::string>({"DisplayPainted"}));
  const QImage released = buffer().copy();
  canvas->Repaint();
  EXPECT_TRUE(buffer() == released);
  EXPECT_FALSE(released == before);
  log.events.clear();
  canvas->HoldPainting(true);
  canvas->HoldPainting(false);
  EXPECT_TRUE(log.events.empty()) << "nothing waited";
}

// While showing is put off, repaints paint the buffer but not the screen: the screen gets the
// buffer once, at the last release, or at a pass of the event loop before it.
TEST_F(CanvasPaint, PutOffShowingPutsTheBufferOnTheScreenOnce) {
  auto* area = canvas->findChild<canvas::DrawingArea*>();
  ASSERT_NE(area, nullptr);
  struct Case {
    const char* name;
    int repaints;
    bool eventLoop;  // a pass of the event loop before the last release
    int paintsBefore, paintsAtRelease;
  };
  const Case cases[] = {
      {"repainted", 3, false, 0, 1},
      {"repainted, then the event loop", 2, true, 1, 0},
      {"nothing repainted", 0, false, 0, 0},
      {"nothing repainted, the event loop", 0, true, 0, 0},
  };
  std::int32_t id = 1;
  for (const Case& c : cases) {
    canvas->Repaint();
    QApplication::processEvents();
    const QImage before = testsupport::OnScreen(*area);
    ASSERT_TRUE(before == buffer()) << c.name;
    testsupport::PaintCounter paints("canvas::DrawingArea");
    canvas->PutOffShowing(true);
    canvas->PutOffShowing(true);
    for (int i = 0; i < c.repaints; ++i, ++id) {
      AddLine(id, 7, 0, 50, 10.0 * id, 350, 10.0 * id);
      canvas->Repaint();
    }
    if (c.eventLoop) QApplication::processEvents();
    canvas->PutOffShowing(false);
    EXPECT_EQ(paints.Count(), c.paintsBefore) << c.name;
    EXPECT_TRUE(testsupport::OnScreen(*area) == (c.paintsBefore > 0 ? buffer() : before)) << c.name;
    canvas->PutOffShowing(false);
    EXPECT_EQ(paints.Count(), c.paintsBefore + c.paintsAtRelease) << c.name;
    EXPECT_TRUE(testsupport::OnScreen(*area) == buffer()) << c.name;
    EXPECT_EQ(c.repaints > 0, !(buffer() == before)) << c.name;
  }
  // Taken up again: a repaint is on the screen when it returns.
  testsupport::PaintCounter paints("canvas::DrawingArea");
  AddLine(id, 7, 0, 50, 10.0 * id, 350, 10.0 * id);
  canvas->Repaint();
  EXPECT_EQ(paints.Count(), 1);
  EXPECT_TRUE(testsupport::OnScreen(*area) == buffer());
}

TEST(CanvasWithoutLists, PaintSkipsTheListsAndStillReportsThePaint) {
  ASSERT_TRUE(RegisterVyntra());
  EventLog log;
  ctlDrawing canvas;
  canvas.SetEventSink(&log);
  canvas.DisplaySheetBorder(true);
  canvas.ShowGrid(true);
  canvas.Repaint();
  EXPECT_EQ(log.painted, 2);
  for (const auto& m : testsupport::Messages()) ADD_FAILURE() << m.prompt;
  const QImage& img = Access::Buffer(canvas);
  for (int y = 0; y < img.height(); y += 7)
    for (int x = 0; x < img.width(); x += 7) ASSERT_EQ(img.pixel(x, y), kWhite);
}

TEST(CanvasWithoutLists, AnUnregisteredListClassIsReportedByInitialiseDisplay) {
  ASSERT_TRUE(RegisterVyntra());
  {
    const testsupport::OwnRegistryFolder empty;
    ctlDrawing canvas;
    canvas.InitialiseDisplay();
    EXPECT_FALSE(Access::Lists(canvas).objMainList);
    ASSERT_EQ(testsupport::Messages().size(), 1u);
    EXPECT_EQ(testsupport::Messages()[0].prompt,
              "ctlDrawing:InitialiseDisplay: ActiveX component can't create object");
  }
}
