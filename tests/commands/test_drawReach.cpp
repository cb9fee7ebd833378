// The draw and dimension commands take a point, clicked or typed, only where what it makes
// can be drawn: a point beyond the canvas's reach gives one beep and one overflow box naming
// the command's completion, adds nothing, and leaves the command waiting at the same step, so
// that the next point in reach goes on. The reach grows with the sheet and its scale.
#include <QImage>
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "bars/ctlCoordinateBar.h"
#include "bars/ctlTextBar.h"
#include "tests/canvas/listRecords.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

struct At {
  double x, y;
};

// A command, the points in reach that complete it, and the points of the first entity it stores.
struct ReachCase {
  const char* name;
  std::function<void()> start;  // the command started (and a pick made, for the circle dimensions)
  const char* procedure;        // the completion named in its box
  std::vector<At> points;
  int firstPointStep;  // the index into points of the first point that is a point (not a pick)
  size_t stored;       // entities stored once complete
  std::vector<double> expect;
  bool typedFromSecond = false;  // the coordinate bar takes typed points from the second point on
};

struct Sheet {
  const char* name;
  int32_t size;  // 0 A0 .. 4 A4
  double scale;
};

class DrawReach : public ModifyWindow {
 protected:
  void SetUp() override {
    ModifyWindow::SetUp();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
  }
  static void OnSheet(const Sheet& s) {
    NewDrawingHere();
    Canvas().SheetSize(s.size);
    Canvas().DrgScale(s.scale);
    View();
  }
  // Clicked with the view zoomed out about it, then the usual view again. A view stays
  // within what the display holds: a point it cannot show is clicked at the canvas's pixel
  // nearest it, beyond the reach as the point is.
  static void ClickFar(double x, double y) {
    const double d = 0.2 * std::max(std::abs(x), std::abs(y));
    Canvas().ZoomWindow(std::lround(x - d), std::lround(y - d), std::lround(x + d), std::lround(y + d));
    const QPoint p = Px(x, y);
    const QPoint shown(std::clamp(p.x(), 1, Area()->width() - 4), std::clamp(p.y(), 1, Area()->height() - 4));
    double sx = 0, sy = 0;
    Canvas().GetRealValuesFromCursor(float(shown.x()), float(shown.y()), sx, sy);
    Click(sx, sy);
    View();
  }
  // An X-Y offset from the base point typed in the coordinate bar, then a click.
  static void TypedClick(double dx, double dy) {
    ctlCoordinateBar& bar = *W().ctlCoordinateBar;
    bar.UnitEntry(kEntryXY);
    TypeAndEnter(bar.Box(0), std::to_string(dx).c_str());
    TypeAndEnter(bar.Box(1), std::to_string(dy).c_str());
    Click(70, 70);
  }
  static int OverflowBoxes(const std::string& procedure) {
    int n = 0;
    for (const dialogs::Message& m : testsupport::Messages()) n += m.prompt == "modDrawingModify:" + procedure + ": Overflow";
    return n;
  }
  static std::string Shown() {
    std::string all;
    for (const dialogs::Message& m : testsupport::Messages()) all += "\n  " + m.prompt;
    return all;
  }

  // The command brought to the point of index k, that point given beyond reach by give: one
  // beep, one box, nothing added, the command at the same step; then the points in reach from
  // k on complete it as they would have without the refused point.
  void ExpectRefusedThenCompleted(const ReachCase& c, size_t k, const std::function<void()>& give) {
    c.start();
    for (size_t i = 0; i < k; ++i) Click(c.points[i].x, c.points[i].y);
    const int32_t command = engine.lngCommand;
    const int step = engine.intCommandStep;
    const std::vector<int32_t> before = Ids();
    const int undo = Doc().colUndoEntitys.Count();
    testsupport::ClearMessages();
    give();
    EXPECT_EQ(1, testsupport::BeepCount());
    EXPECT_EQ(1u, testsupport::Messages().size()) << Shown();
    EXPECT_EQ(1, OverflowBoxes(c.procedure)) << Shown();
    EXPECT_EQ(before, Ids()) << "nothing added";
    EXPECT_EQ(undo, Doc().colUndoEntitys.Count());
    EXPECT_EQ(command, engine.lngCommand) << "the command goes on";
    EXPECT_EQ(step, engine.intCommandStep) << "at the same step";
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    testsupport::ClearMessages();
    for (size_t i = k; i < c.points.size(); ++i) Click(c.points[i].x, c.points[i].y);
    EXPECT_TRUE(testsupport::Messages().empty()) << Shown();
    EXPECT_EQ(0, testsupport::BeepCount());
    const std::vector<EntityRef> all = Entities();
    ASSERT_EQ(before.size() + c.stored, all.size());
    ExpectPoints(*all[before.size()], c.expect);
    const std::vector<int32_t> shown = OnCanvas(-10, -10, 150, 110);
    for (size_t i = before.size(); i < all.size(); ++i)
      EXPECT_NE(shown.end(), std::find(shown.begin(), shown.end(), all[i]->lngDrawnID)) << "drawn";
    Key(Qt::Key_Escape);
  }

  std::vector<ReachCase> Cases() const {
    auto button = [](const char* b) { return [b] { Button(b); }; };
    auto circleDimension = [](const char* b) {
      return [b] {
        Put(entArc, {50, 50, 70, 50, 70, 50});
        Button(b);
        Click(70, 50);  // the pick
      };
    };
    const std::string picture = Path("reach.bmp");
    return {
        {"Line", button("Line"), "PlaceLine", {{20, 20}, {60, 40}}, 0, 1, {20, 20, 60, 40}, true},
        {"Circle", button("Circle"), "PlaceCircle", {{40, 30}, {50, 30}}, 0, 1, {40, 30, 50, 30, 50, 30}, true},
        {"Arc", button("Arc"), "PlaceArc", {{40, 30}, {50, 30}, {40, 40}}, 0, 1, {40, 30, 50, 30, 40, 40}, true},
        {"Rectangle", button("Rectangle"), "PlaceRectangle", {{20, 20}, {60, 40}}, 0, 4, {20, 20, 60, 20}, true},
        {"Ellipse", button("Ellipse"), "PlaceEllipse", {{40, 30}, {60, 30}, {40, 35}}, 0, 1,
         {40, 30, 40, 25, 40, 25, 60, 30, 40, 35}, true},  // its start and end opposite the minor point
        {"Leader arrow", button("Leader Arrow"), "PlaceArrow", {{20, 20}, {60, 40}}, 0, 1, {20, 20, 60, 40}},
        {"Double arrow", button("Double Ended Arrow"), "PlaceArrow", {{20, 20}, {60, 40}}, 0, 1, {20, 20, 60, 40}},
        {"Image",
         [picture] {
           testsupport::QueueFileAnswers({picture});
           W().Menu("mnuImage")->trigger();
         },
         "PlaceImage", {{60, 50}, {20, 20}}, 0, 1, {60, 50, 20, 20}},
        {"Text",
         [] {
           TypeTextInNextDialog("Kelvaro");
           Button("Text");
         },
         "PlaceText", {{40, 30}}, 0, 1, {40, 30}},
        {"Linear dimension", button("Linear Dimension"), "PlaceLinearDimension", {{10, 10}, {90, 10}, {60, 30}}, 0, 1,
         {10, 10, 90, 10, 60, 30}},
        {"Angular dimension", button("Angular Dimension"), "PlaceAngularDimension",
         {{60, 20}, {20, 20}, {20, 60}, {50, 50}}, 0, 1, {20, 20, 60, 20, 20, 60, 50, 50}},
        {"Radial dimension", circleDimension("Radial Dimension"), "PlaceRadialDimension", {{80, 60}}, 0, 1,
         {50, 50, 70, 50, 70, 50, 80, 60}},
        {"Diameter dimension", circleDimension("Diameter Dimension"), "PlaceDiameterDimension", {{80, 60}}, 0, 1,
         {50, 50, 70, 50, 80, 60}},
    };
  }
};

const Sheet kSheets[] = {{"A4 at 1:1", 4, 1}, {"A0 at 1:50", 0, 50}};

// Every point of every draw and dimension command clicked beyond reach, and every point the
// coordinate bar takes typed beyond reach, on both sheets.
TEST_F(DrawReach, EveryPointBeyondReachIsRefusedAndTheCommandWaits) {
  {
    QImage image(4, 4, QImage::Format_RGB32);
    image.fill(Qt::red);
    ASSERT_TRUE(image.save(QString::fromStdString(Path("reach.bmp")), "BMP"));
  }
  for (const Sheet& sheet : kSheets)
    for (const ReachCase& c : Cases())
      for (size_t k = size_t(c.firstPointStep); k < c.points.size(); ++k) {
        OnSheet(sheet);
        const double far = 1.5 * DrawableEdge();
        {
          SCOPED_TRACE(std::string(sheet.name) + ", " + c.name + ", point " + std::to_string(k + 1) + " clicked");
          ExpectRefusedThenCompleted(c, k, [far] { ClickFar(far, 25); });
        }
        if (c.typedFromSecond && k >= 1) {
          OnSheet(sheet);
          SCOPED_TRACE(std::string(sheet.name) + ", " + c.name + ", point " + std::to_string(k + 1) + " typed");
          ExpectRefusedThenCompleted(c, k, [far] { TypedClick(0, far); });
        }
      }
}

// The steps: on A4 at 1:1 a line from 0,0 typed to 40000, 40000 (40 m each way, past
// the sheet's reach of about 38 m) is refused and the line waits; typed to 30000, 30000 it is
// drawn, and the reach on A0 at 1:50 takes the 40 m line.
TEST_F(DrawReach, AFortyMetreLineOnA4IsRefusedAndOnA0At1To50Drawn) {
  OnSheet({"A4 at 1:1", 4, 1});
  Button("Line");
  Click(0, 0);
  testsupport::ClearMessages();
  TypedClick(40000, 40000);
  EXPECT_EQ(1, OverflowBoxes("PlaceLine")) << Shown();
  EXPECT_EQ(1, testsupport::BeepCount());
  EXPECT_TRUE(Entities().empty());
  EXPECT_EQ(1, engine.intCommandStep);
  TypedClick(30000, 30000);
  Key(Qt::Key_Escape);
  ASSERT_EQ(1u, Entities().size());
  ExpectPoints(*Entities()[0], {0, 0, 30000, 30000});
  EXPECT_EQ((std::vector<int32_t>{Entities()[0]->lngDrawnID}), OnCanvas(-1, -1, 1, 1));

  OnSheet({"A0 at 1:50", 0, 50});
  Button("Line");
  Click(0, 0);
  testsupport::ClearMessages();
  TypedClick(40000, 40000);
  Key(Qt::Key_Escape);
  EXPECT_TRUE(testsupport::Messages().empty()) << Shown();
  ASSERT_EQ(1u, Entities().size());
  ExpectPoints(*Entities()[0], {0, 0, 40000, 40000});
}

// Points all in reach whose figure is not: a circle, an arc and an ellipse about a centre at
// 0.7 of the way to the edge, their radius point back across the origin, and a text whose
// height reaches past the edge. Each is refused as a point beyond reach is, and goes on with one
// in reach; the centre itself, far from the origin, is taken.
TEST_F(DrawReach, AFigureReachingBeyondFromPointsInReachIsRefused) {
  for (const Sheet& sheet : kSheets) {
    for (const char* curve : {"Circle", "Arc", "Ellipse"}) {
      SCOPED_TRACE(std::string(sheet.name) + ", " + curve);
      OnSheet(sheet);
      const double edge = DrawableEdge();
      Button(curve);
      ClickFar(0.7 * edge, 0);
      EXPECT_EQ(1, engine.intCommandStep) << "the centre taken";
      testsupport::ClearMessages();
      TypedClick(-0.8 * edge, 0);  // the radius point at -0.1 edge: the curve reaches 1.5 edge
      EXPECT_EQ(1, testsupport::BeepCount());
      EXPECT_EQ(1u, testsupport::Messages().size()) << Shown();
      EXPECT_EQ(1, engine.intCommandStep);
      EXPECT_TRUE(Entities().empty());
      TypedClick(-0.2 * edge, 0);
      if (std::string(curve) != "Circle") TypedClick(0, 0.1 * edge);
      EXPECT_EQ(1u, testsupport::Messages().size()) << Shown();
      ASSERT_EQ(1u, Entities().size());
      const clsDrgEntity& e = *Entities()[0];
      // The major point of the ellipse is its P4.
      EXPECT_NEAR(e.dblP1X - 0.2 * edge, std::string(curve) == "Ellipse" ? e.dblP4X : e.dblP2X, 0.01);
    }
    SCOPED_TRACE(std::string(sheet.name) + ", Text");
    OnSheet(sheet);
    const double edge = DrawableEdge();
    TypeTextInNextDialog("Kelvaro");
    Button("Text");
    TypeAndEnter(W().ctlTextBar->Children().txtHeight, std::to_string(1.2 * edge).c_str());
    testsupport::ClearMessages();
    Click(20, 20);
    EXPECT_EQ(1, OverflowBoxes("PlaceText")) << Shown();
    EXPECT_EQ(1, testsupport::BeepCount());
    EXPECT_EQ(modDrawing::cmdText, engine.lngCommand);
    EXPECT_TRUE(Entities().empty());
    TypeAndEnter(W().ctlTextBar->Children().txtHeight, "5");
    Click(20, 20);
    ASSERT_EQ(1u, Entities().size());
    EXPECT_DOUBLE_EQ(5, Entities()[0]->dblHeight);
  }
}

// Circle's radius dragged past the reach, in a tall narrow window at its edge whose view runs
// past it: the radius line is not drawn toward the origin (its end past the reach has no list
// value), neither in the preview's list nor on the canvas left of the centre.
TEST_F(DrawReach, ARadiusDraggedPastTheReachDrawsNothingTowardTheOrigin) {
  OnSheet({"A4 at 1:1", 4, 1});
  Canvas().ShowGrid(false);
  const double edge = DrawableEdge();
  Canvas().ZoomWindow(std::lround(edge - 200), -2000, std::lround(edge - 100), 2000);
  const QImage blank = ctlDrawingTestAccess::Buffer(Canvas()).copy();
  Button("Circle");
  const double cx = std::round(edge - 1500);
  Click(cx, 0);
  ASSERT_EQ(1, engine.intCommandStep);
  const QPoint centre = Px(cx, 0);
  for (const At far : {At{edge + 1500, 300}, At{edge + 1500, -300}, At{edge + 900, 0}}) {
    SCOPED_TRACE(std::to_string(far.x - edge) + " past the edge, " + std::to_string(far.y));
    ASSERT_TRUE(Area()->rect().contains(Px(far.x, far.y))) << "past the reach on the canvas";
    MoveTo(far.x, far.y);
    IDisplayList* preview = ctlDrawingTestAccess::Lists(Canvas()).objDynamicList.get();
    for (const canvastest::ListSegment& seg : canvastest::ListSegments(preview))
      for (const std::int32_t x : {seg.x1, seg.x2}) EXPECT_GT(x, ctlDrawingTestAccess::L(Canvas(), edge / 2));
    const QImage& shown = ctlDrawingTestAccess::Buffer(Canvas());
    int inked = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < centre.x() - 20; ++x) inked += shown.pixel(x, y) != blank.pixel(x, y);
    EXPECT_EQ(0, inked) << "pixels left of the centre";
  }
  Key(Qt::Key_Escape);
  EXPECT_TRUE(Entities().empty());
}

}  // namespace
}  // namespace commandstest
