// A drawing wider than one view of the display, through the real main window: every way to
// its view shows its middle as drawn, and a click lands where the screen shows it.
#include <QComboBox>
#include <QImage>
#include <QRadioButton>
#include <cmath>
#include <functional>
#include <string>

#include "canvas/frmPageSetup.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

class WideDrawingViews : public ModifyWindow {
 protected:
  // A new drawing on a landscape sheet at a scale, without the grid.
  static void OnSheet(std::int32_t size = 4, double scale = 1) {
    NewDrawingHere();
    Canvas().Orientation(2);
    Canvas().SheetSize(size);
    Canvas().DrgScale(scale);
    Canvas().ShowGrid(false);
    View();
  }
  static QImage& Screen() { return Access::Buffer(Canvas()); }
  // Where the display list draws a drawing point: the picture's own mapping.
  static QPoint Drawn(double x, double y) {
    const auto& o = Access::View(Canvas()).origin;
    const std::int64_t lx = Access::L(Canvas(), x), ly = Access::L(Canvas(), y);
    return {int((lx - o.orgX) / o.div), int((o.orgY - ly) / o.div)};
  }
  // The drawing point under a pixel, as the pointer maps it.
  static void Under(QPoint p, double& x, double& y) {
    Canvas().GetRealValuesFromCursor(float(p.x()), float(p.y()), x, y);
  }
  bool Inked(QPoint p) const {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx)
        if (Screen().rect().contains(p + QPoint(dx, dy)) && Screen().pixel(p + QPoint(dx, dy)) != paper_) return true;
    return false;
  }
  // The drawing's width in world units of one pixel.
  static double PixelWidth() {
    double x0, y0, x1, y1;
    Under({0, 0}, x0, y0);
    Under({1, 0}, x1, y1);
    return x1 - x0;
  }

  // The line along y = 0 lit across the whole canvas where the pointer's mapping has it,
  // its middle in the canvas's middle; the row it is shown on.
  int ExpectLitAcross() {
    float px = 0, py = 0;
    Canvas().GetCursorValuesFromReal(0, 0, px, py);
    const int row = int(std::lround(py)), w = Screen().width();
    EXPECT_GT(row, 0);
    EXPECT_LT(row, Screen().height());
    EXPECT_NEAR(px, w / 2.0, 2) << "the middle in the middle";
    int dark = 0;
    for (int col = 0; col < w; ++col) dark += Inked({col, row}) ? 0 : 1;
    EXPECT_EQ(0, dark) << "columns of " << w << " without the line";
    return row;
  }
  // A line clicked at two shown points starts and ends there, and is shown between them.
  void ExpectLineFromShownPoints() {
    const int w = Screen().width(), h = Screen().height();
    const size_t before = Entities().size();
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Under({w / 3, h / 4}, x1, y1);
    Under({2 * w / 3, h / 4}, x2, y2);
    Button("Line");
    Click(x1, y1);
    Click(x2, y2);
    Key(Qt::Key_Escape);
    ASSERT_EQ(before + 1, Entities().size());
    const clsDrgEntity& made = *Entities()[before];
    const double got[] = {made.dblP1X, made.dblP1Y, made.dblP2X, made.dblP2Y}, want[] = {x1, y1, x2, y2};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(want[i], got[i], PixelWidth()) << "coordinate " << i;
    EXPECT_TRUE(Inked({w / 2, h / 4})) << "the new line shown between its clicks";
  }

  QRgb paper_ = 0;
};

// The drawing: a 40 m line through the middle and a circle at each end, on A4 at 1:1.
TEST_F(WideDrawingViews, AFortyMetreLineIsLitAcrossTheCanvasAndClicksLandAsShown) {
  const std::string file = Path("wide.klv");
  struct Way {
    const char* name;
    std::function<void()> go;
  };
  const Way ways[] = {
      {"View > Zoom Extents", [] { W().Menu("mnuFullScreen")->trigger(); }},
      {"Zoom Extents, then View > Refresh",
       [] {
         W().Menu("mnuFullScreen")->trigger();
         W().Menu("mnuRepaint")->trigger();
       }},
      {"saved, then File > Open",
       [&file] {
         testsupport::QueueFileAnswers({file});
         W().Menu("mnuSaveAs")->trigger();
         modDrawing::blnDrawingChanged = false;
         testsupport::QueueFileAnswers({file});
         W().Menu("mnuOpen")->trigger();
       }},
      {"Zoom Extents, Full Page, Previous",
       [] {
         W().Menu("mnuFullScreen")->trigger();
         W().Menu("mnuFullPage")->trigger();
         W().Menu("mnuZoomPrevious")->trigger();
       }},
  };
  for (const Way& way : ways) {
    SCOPED_TRACE(way.name);
    OnSheet();
    Put(entLine, {-20000, 0, 20000, 0});
    Put(entCircle, {-19000, 0, -18000, 0});
    Put(entCircle, {19000, 0, 20000, 0});
    paper_ = Screen().pixel(0, 0);
    testsupport::ClearMessages();
    way.go();
    ASSERT_EQ(3u, Entities().size());
    const int w = Screen().width();
    const int row = ExpectLitAcross();
    // The circles' inner sides at the canvas's edges, where the pointer maps them.
    float px = 0, py = 0;
    for (double sign : {-1.0, 1.0}) {
      const double x = sign * (19000 - 1000 * std::cos(M_PI / 6)), y = 1000 * std::sin(M_PI / 6);
      Canvas().GetCursorValuesFromReal(x, y, px, py);
      EXPECT_TRUE(Inked({int(std::lround(px)), int(std::lround(py))})) << "circle at " << x << "," << y;
    }

    // A click on the empty canvas picks nothing; on the line as shown, the line.
    double x = 0, y = 0;
    Under({w / 4, row - 60}, x, y);
    Click(x, y);
    EXPECT_TRUE(Canvas().GetSelection() == nullptr || Canvas().GetSelection()->Count() == 0);
    Key(Qt::Key_Escape);
    Under({w / 4, row}, x, y);
    Click(x, y);
    ASSERT_TRUE(Canvas().GetSelection() != nullptr);
    EXPECT_EQ(1, Canvas().GetSelection()->Count());
    Canvas().ClearSelection();
    Key(Qt::Key_Escape);

    ExpectLineFromShownPoints();
    EXPECT_TRUE(testsupport::Messages().empty());
  }
}

// A circle of 30 m radius about the origin: Zoom Full Page, then Zoom Extents; a line
// clicked at the sheet's lower-left corner as the screen shows it starts there.
TEST_F(WideDrawingViews, ALineClickedAtTheSheetCornerAsShownStartsThere) {
  OnSheet();
  Put(entCircle, {0, 0, 30000, 0});
  paper_ = Screen().pixel(0, 0);
  W().Menu("mnuFullPage")->trigger();
  W().Menu("mnuFullScreen")->trigger();
  const QPoint corner = Drawn(0, 0);
  ASSERT_TRUE(Screen().rect().contains(corner));
  EXPECT_TRUE(Inked(corner)) << "the sheet's corner drawn";
  double x = 0, y = 0;
  Under(corner, x, y);
  Button("Line");
  Click(x, y);
  Click(x + 100 * PixelWidth(), y);
  Key(Qt::Key_Escape);
  ASSERT_EQ(2u, Entities().size());
  EXPECT_NEAR(0, Entities()[1]->dblP1X, 1.5 * PixelWidth());
  EXPECT_NEAR(0, Entities()[1]->dblP1Y, 1.5 * PixelWidth());
  EXPECT_TRUE(testsupport::Messages().empty());
}

// A 1,400 m line on A1 at 1:500, then Page Setup to 1:50, where it lies within the reach but
// is wider than a view (761 m), then Zoom Extents.
TEST_F(WideDrawingViews, AfterASheetChangeZoomExtentsShowsTheMiddleOfALineWiderThanAView) {
  OnSheet(1, 500);
  Put(entLine, {-700000, 0, 700000, 0});
  paper_ = Screen().pixel(0, 0);
  testsupport::WhenModal<frmPageSetup>([](frmPageSetup& d) {
    d.cmbSize->setCurrentIndex(1);
    d.optLandscape->setChecked(true);
    d.cmbScale->setEditText("1:50");
    d.cmdOK->click();
  });
  W().Menu("mnuSheetSize")->trigger();
  ASSERT_DOUBLE_EQ(50, Canvas().DrgScale());
  W().Menu("mnuFullScreen")->trigger();
  ExpectLitAcross();
  ExpectLineFromShownPoints();
  EXPECT_TRUE(testsupport::Messages().empty());
}

// A drawing holding a 100 mm line at the sheet and another 1 km away (written elsewhere, or
// at another scale), in a flat or upright band or off the origin, saved and opened through the
// File menu on A4 at 1:1: one box tells of the far line, and the view shows the near one lit
// where the pointer maps it, with no side of no length.
TEST_F(WideDrawingViews, ADrawingReachingFarPastTheReachOpensToItsNearLine) {
  struct Row {
    const char* name;
    double near[4], far[4];
  };
  const Row rows[] = {
      {"flat, 1 km right", {0, 0, 100, 0}, {1000000, 0, 1000100, 0}},
      {"flat, 1 km left", {0, 0, 100, 0}, {-1000100, 0, -1000000, 0}},
      {"upright, 1 km up", {0, 0, 0, 100}, {0, 1000000, 0, 1000100}},
      {"upright, 1 km down", {0, 0, 0, 100}, {0, -1000100, 0, -1000000}},
      {"square, 1 km up and right", {0, 0, 100, 100}, {1000000, 1000000, 1000100, 1000100}},
      {"flat, off the origin", {20000, 3000, 20100, 3000}, {1000000, 3000, 1000100, 3000}},
  };
  const std::string file = Path("far.klv");
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    OnSheet();
    Put(entLine, {row.near[0], row.near[1], row.near[2], row.near[3]});
    Put(entLine, {row.far[0], row.far[1], row.far[2], row.far[3]});
    testsupport::QueueFileAnswers({file});
    W().Menu("mnuSaveAs")->trigger();
    modDrawing::blnDrawingChanged = false;
    paper_ = Screen().pixel(0, 0);
    testsupport::ClearMessages();
    testsupport::QueueFileAnswers({file});
    W().Menu("mnuOpen")->trigger();
    ASSERT_EQ(2u, Entities().size());
    EXPECT_EQ(std::vector<std::string>{"1 entity could not be drawn: 1 lies beyond the reach of the sheet."}, Prompts());
    const auto& z = Access::View(Canvas()).zoom;
    EXPECT_NE(z.left, z.right);
    EXPECT_NE(z.bottom, z.top);
    // The near line's ends and middle inside the canvas (in the pixel holding the point; the
    // margin is a tenth of a pixel at this view) and inked.
    for (double t : {0.0, 0.5, 1.0}) {
      const double x = row.near[0] + t * (row.near[2] - row.near[0]), y = row.near[1] + t * (row.near[3] - row.near[1]);
      float px = 0, py = 0;
      Canvas().GetCursorValuesFromReal(x, y, px, py);
      const QPoint p(int(std::floor(px)), int(std::floor(py)));
      EXPECT_TRUE(Screen().rect().contains(p)) << x << "," << y << " at " << px << "," << py;
      EXPECT_TRUE(Inked(p)) << x << "," << y << " at " << px << "," << py;
    }
  }
}

}  // namespace
}  // namespace commandstest
