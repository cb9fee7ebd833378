// The print control: its drawing members against a recording device, its properties, the
// toolbar, the layout and the scroll bars.
#include <gtest/gtest.h>

#include <QApplication>
#include <QScrollBar>
#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "output/ctlPrint.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "tests/output/flatEllipses.h"
#include "tests/support/RecordingDevice.h"
#include "tests/support/errors.h"
#include "tests/support/machineMemory.h"
#include "tests/support/messages.h"

namespace {

using testsupport::RecordingDevice;

// Keeps the names of the raised events in order, so a test can check their sequence as well as
// their number.
struct EventLog : ctlPrintEvents {
  std::vector<std::string> events;
  void ClosePreview() override { events.push_back("ClosePreview"); }
  void Recalc() override { events.push_back("Recalc"); }
  void PrintSetup() override { events.push_back("PrintSetup"); }
};

// A control drawing on a recording device of 10000 x 15000 twips, with the drawing's
// extents (0, 0)-(400, 100): 25 twips a millimetre, world (0, 0) at page (0, 8750).
class PrintTargetTest : public ::testing::Test {
 protected:
  // With extents 400 wide on 10000 twips the scale is 25. The height of 100 takes 2500 twips and
  // is centred on the page: (15000 - 2500) / 2 = 6250 from the top, which puts y = 0 at 6250 +
  // 2500 = 8750. The device is cleared last, so tests see only their own calls.
  void SetUp() override {
    testsupport::ClearMessages();
    c.SetTestDevice(&dev, 10000, 15000);
    c.CreateLayerTable(1, {1});
    c.SetExtents(0, 0, 400, 100);
    dev.clear();
  }
  std::vector<std::string> Drawn(const std::string& name) { return dev.texts(name); }
  int Count(const std::string& name) { return int(dev.texts(name).size()); }
  void Line(int16_t pen, int16_t style, int16_t layer, double x1, double y1, double x2, double y2) {
    c.DrawLineNoExtents(5, pen, style, layer, x1, y1, x2, y2);
  }
  // Start and end are the same point, (100 + r, 50), which the control takes as a full circle and
  // not as an empty arc.
  void Circle(int16_t pen, double r) { c.DrawArcNoExtents(5, pen, 0, 0, 100, 50, 100 + r, 50, 100 + r, 50); }

  // Declared before the control, so it is destroyed after it and the control's pointer to it stays
  // valid throughout.
  RecordingDevice dev;
  ctlPrint c;
};

TEST_F(PrintTargetTest, ALineGoesInTwipsWithYUpBetweenAPenMadeAndDeleted) {
  Line(3, 0, 0, 0, 0, 400, 100);
  // Map mode 6 is GDI's twips mode with y pointing up, so page positions counted down from the top
  // go in negated: (0, 0) becomes (0,-8750) and (400, 100) becomes (10000,-6250). The stock pen is
  // selected back before the made pen is deleted, because GDI objects must not be deleted while
  // selected. Map mode 1 comes back at the end.
  EXPECT_EQ(dev.texts(), (std::vector<std::string>{"SetMapMode 6", "CreatePen 0 28 rgbff00",
                                                   "SelectObject pen 0 28 rgbff00", "MoveToEx (0,-8750)",
                                                   "LineTo (0,-8750) (10000,-6250)", "SelectObject stockpen 0 0 rgb0",
                                                   "DeleteObject pen 0 28 rgbff00", "SetMapMode 1"}));
}

// A page's budget is set by the machine the control runs on.
TEST_F(PrintTargetTest, APagesLimitComesFromTheMachinesMemory) {
  for (const testsupport::DisplayLimitCase& m : testsupport::kDisplayLimits) {
    const testsupport::MachineMemory machine(m.physical, m.available);
    // Comes after the machine's memory is set, so the budget read next belongs to this case.
    c.ClearPreview();
    EXPECT_EQ(c.PageBudget().Limit(), m.limit);
  }
}

TEST_F(PrintTargetTest, TheLayerTableDecidesWhatIsDrawn) {
  struct Case {
    int16_t layer;
    bool drawn;
  };
  // The fixture's table has a single entry, which turns layer 1 off. Layers beyond the table, such
  // as 2 and 255, count as on.
  for (const Case& k : {Case{0, true}, Case{1, false}, Case{2, true}, Case{255, true}}) {
    dev.clear();
    Line(7, 0, k.layer, 0, 0, 10, 0);
    EXPECT_EQ(Count("LineTo"), k.drawn ? 1 : 0) << k.layer;
  }
}

TEST_F(PrintTargetTest, TheSwitchesSeparateGraphicsFromText) {
  // One of each kind: line, circle, ellipse, solid and text. The device is cleared first, so the
  // counts belong to one round.
  auto drawAll = [&] {
    dev.clear();
    Line(7, 0, 0, 0, 0, 10, 0);
    Circle(7, 10);
    c.DrawEllipseNoExtents(1, 7, 0, 0, 50, 50, 60, 50, 60, 50, 60, 50, 50, 55);
    c.DrawSolid(1, 7, 0, {0, 0, 10, 0, 10, 10});
    c.DrawTextNoExtents(1, 7, 0, 10, 10, "Liberation Sans", 5, 400, 0, 5, 0, 0, 0, "Ab");
  };
  drawAll();
  // The circle alone gives 360 LineTo calls. The solid is the one Polygon and the text the one
  // PolyPolygon, so each kind can be told apart by its call.
  EXPECT_GT(Count("LineTo"), 300);
  EXPECT_EQ(Count("Polygon"), 1);
  EXPECT_EQ(Count("PolyPolygon"), 1);
  c.IgnoreDrawing(true);
  drawAll();
  EXPECT_EQ(Count("LineTo") + Count("Polygon"), 0);
  EXPECT_EQ(Count("PolyPolygon"), 1);
  // Each switch is put back before the next is tried, so every round shows the effect of one
  // switch.
  c.IgnoreDrawing(false);
  c.IgnoreText(true);
  drawAll();
  EXPECT_EQ(Count("PolyPolygon"), 0);
  c.IgnoreText(false);
  c.ShowSolids(false);
  drawAll();
  EXPECT_EQ(Count("Polygon"), 0);
}

TEST_F(PrintTargetTest, AFullCircleHas360ChordsFromTheStartPointBackToIt) {
  Circle(7, 10);
  const auto lines = dev.drawing();
  ASSERT_EQ(lines.size(), 360u);
  const auto moves = dev.calls();
  const auto first = std::find_if(moves.begin(), moves.end(), [](const auto& k) { return k.name == "MoveToEx"; });
  ASSERT_NE(first, moves.end());
  // Exact equality: the last chord must end on the very point the first move went to, or the
  // circle would show a gap.
  EXPECT_EQ(first->points[0], lines.back().points[1]);
  EXPECT_EQ(first->points[0], (gdi::POINT{c.GetPageX(110), -c.GetPageY(50)}));
}

TEST_F(PrintTargetTest, EveryChordEndIsTheCirclePointOfItsAngle) {
  const double pi = 3.141592653589793;
  // At 25 twips a unit the smallest radius is 17.5 twips and the largest 75000, far beyond the
  // page, so chords off the page must be exact too.
  for (double r : {0.7, 10.0, 150.0, 3000.0}) {
    dev.clear();
    Circle(7, r);
    const auto lines = dev.drawing();
    ASSERT_EQ(lines.size(), 360u) << r;
    for (size_t i = 0; i < lines.size(); ++i) {
      // Chord i ends at i + 1 degrees: chord 0 at 1 degree, chord 359 back at 360.
      const double t = double(i + 1) * (2 * pi / 360);
      ASSERT_EQ(lines[i].points[1], (gdi::POINT{c.GetPageX(100 + r * std::cos(t)), -c.GetPageY(50 + r * std::sin(t))}))
          << "radius " << r << ", chord " << i;
    }
  }
}

TEST_F(PrintTargetTest, AnArcRunsCounterClockwiseThroughZeroDegrees) {
  // From 350 to 10 degrees about (100, 50), radius 10: 20 degrees, 90 chords.
  const double pi = 3.141592653589793;
  // The start lies at -10 degrees, which is 350, and the end at 10. Run the other way, the arc
  // would cover 340 degrees.
  c.DrawArcNoExtents(1, 7, 0, 0, 100, 50, 100 + 10 * std::cos(-pi / 18), 50 + 10 * std::sin(-pi / 18),
                     100 + 10 * std::cos(pi / 18), 50 + 10 * std::sin(pi / 18));
  const auto lines = dev.drawing();
  ASSERT_EQ(lines.size(), 90u);
  // Half way it passes the point at 0 degrees.
  EXPECT_EQ(lines[44].points[1], (gdi::POINT{c.GetPageX(110), -c.GetPageY(50)}));
}

TEST_F(PrintTargetTest, DashedLinesGoDashByDash) {
  Line(7, 1, 0, 0, 0, 100, 0);
  EXPECT_GT(Count("MoveToEx"), 5);
  // Every dash is its own move and line, so the two counts agree.
  EXPECT_EQ(Count("MoveToEx"), Count("LineTo"));
}

TEST_F(PrintTargetTest, AnEllipseWithItsAxesTheWrongWayRoundIsExchanged) {
  // Major point 5 from the centre, minor point 10 from the axis: the long axis is vertical.
  c.DrawEllipseNoExtents(1, 7, 0, 0, 200, 50, 205, 50, 205, 50, 205, 50, 200, 60);
  const auto lines = dev.drawing();
  int top = std::numeric_limits<int>::min();
  // Device y is the negated page y, so the largest value is the highest point: world y = 60 is
  // page 8750 - 60 * 25 = 7250, hence -7250.
  for (const auto& l : lines) top = std::max(top, int(l.points[1].y));
  EXPECT_NEAR(top, -c.GetPageY(60), 1);
}

// An ellipse with an axis of no length prints as the canvas draws it: nothing, and no box.
TEST_F(PrintTargetTest, AnEllipseWithAnAxisOfNoLengthPrintsNothingAndSaysNothing) {
  // The device is not cleared between passes: as nothing may be drawn, whatever one ellipse left
  // would also fail the later ones.
  for (const auto& f : outputtest::kFlatEllipses) {
    c.DrawEllipseNoExtents(1, 7, 1, 0, f[0], f[1], f[2], f[3], f[4], f[5], f[6], f[7], f[8], f[9]);
    EXPECT_TRUE(dev.drawing().empty()) << f[8] << " " << f[9];
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(PrintTargetTest, APenIndexOutOfRange) {
  // Index 20 is just past pen 19. The arc member shows the error in a message and returns, while
  // the line member lets it out to the caller.
  Circle(20, 10);
  ASSERT_EQ(testsupport::Messages().size(), 1u);
  EXPECT_EQ(testsupport::Messages()[0].prompt, "ctlPrint:DrawArc: Subscript out of range");
  EXPECT_EQ(testsupport::Messages()[0].style, dialogs::OkOnly | dialogs::Exclamation);
  EXPECT_EQ(testsupport::ErrorNumberOf([&] { Line(20, 0, 0, 0, 0, 1, 1); }), platform::ErrNo::SubscriptOutOfRange);
  // Both fail before the map mode is touched, so the device is not left in twips mode.
  EXPECT_EQ(Count("SetMapMode"), 0);
}

TEST_F(PrintTargetTest, TextIsFilledOutlinesAndBlankCaptionsDrawNothing) {
  c.DrawTextNoExtents(1, 1, 0, 10, 10, "Liberation Sans", 5, 400, 0, 5, 0, 0, 0, "   ");
  c.DrawTextNoExtents(1, 1, 0, 10, 10, "Liberation Sans", 5, 400, 0, 5, 0, 0, 0, "");
  // Blank captions make no device call whatever, not even for a brush or the map mode.
  EXPECT_TRUE(dev.texts().empty());
  c.DrawTextNoExtents(1, 1, 0, 10, 10, "Liberation Sans", 5, 400, 0, 5, 0, 2, 2, "TEXT");
  ASSERT_EQ(Count("PolyPolygon"), 1);
  EXPECT_EQ(Drawn("CreateSolidBrush"), std::vector<std::string>{"CreateSolidBrush 0 rgbff"});
  // Right and top justified: the text ends at the point and hangs below it.
  const auto poly = dev.drawing().front();
  int right = -1000000, top = 1000000;
  // y is negated back to page coordinates, where the smallest value is the top of the text.
  for (const auto& p : poly.points) right = std::max(right, int(p.x)), top = std::min(top, int(-p.y));
  EXPECT_NEAR(right, c.GetPageX(10), 13);  // the advance ends a little after the ink
  EXPECT_NEAR(top, c.GetPageY(10), 3);
}

TEST_F(PrintTargetTest, DimensionsDrawTheirPiecesThroughTheControl) {
  c.DrawLinearDimensionNoExtents(9, 0, 0, 0, 100, 0, 50, 20, 0, true, true, 1, 2, 3, 1, 3.5, 4, 2, "Liberation Sans",
                                 0, 0, "", "", "", true, true, true);
  EXPECT_GT(Count("LineTo"), 2);
  EXPECT_EQ(Count("PolyPolygon"), 1);
  dev.clear();
  // With drawing ignored the dimension loses its lines but keeps its caption, so the switch
  // reaches the pieces and not the dimension as a whole.
  c.IgnoreDrawing(true);
  c.DrawLinearDimensionNoExtents(9, 0, 0, 0, 100, 0, 50, 20, 0, true, true, 1, 2, 3, 1, 3.5, 4, 2, "Liberation Sans",
                                 0, 0, "", "", "", true, true, true);
  EXPECT_EQ(Count("LineTo"), 0);
  EXPECT_EQ(Count("PolyPolygon"), 1);
  dev.clear();
  c.IgnoreDrawing(false);
  c.DrawLinearDimensionNoExtents(9, 1, 0, 0, 100, 0, 50, 20, 0, true, true, 1, 2, 3, 1, 3.5, 4, 2, "Liberation Sans",
                                 0, 0, "", "", "", true, true, true);
  EXPECT_TRUE(dev.texts().empty());  // layer 1 is off
}

TEST(PrintControl, PropertiesAndTheirBag) {
  ctlPrint c;
  // A scale of 0 is not kept; it reads back as 1.
  c.DrgScale(0);
  EXPECT_EQ(c.DrgScale(), 1);
  forms::PropertyBag bag;
  c.WriteProperties(bag);
  // Properties at their defaults are not stored, so the bag is empty here and holds just the three
  // changed ones further down.
  EXPECT_EQ(bag.Count(), 0u);
  c.ShowOptions(true);
  c.Pen(7, 0x123456);
  c.PenWidth(7, 0.25);
  c.WriteProperties(bag);
  EXPECT_TRUE(bag.ReadBool("ShowOptions", false));
  EXPECT_EQ(bag.ReadLong("PenColour7", 0), 0x123456);
  EXPECT_EQ(bag.ReadDouble("PenWidth7", 0), 0.25);
  EXPECT_EQ(bag.Count(), 3u);
  ctlPrint d;
  d.ReadProperties(bag);
  EXPECT_TRUE(d.ShowOptions());
  EXPECT_EQ(d.Pen(7), 0x123456);
  // Pens that are not in the bag come out of ReadProperties with their defaults.
  EXPECT_EQ(d.Pen(0), 0xFFFFFF);
  EXPECT_EQ(d.PenWidth(19), 0.5);
}

TEST(PrintControl, ToolbarButtonsAndTheLayout) {
  ctlPrint c;
  EventLog log;
  c.SetEvents(&log);
  c.ShowOptions(true);
  c.resize(600, 500);
  c.show();
  // Lets the layout that follows show() run now, so that events it may raise are cleared and not
  // counted for the buttons.
  QApplication::processEvents();
  log.events.clear();
  c.ButtonClick("Close");
  EXPECT_EQ(log.events, std::vector<std::string>{"ClosePreview"});
  log.events.clear();
  c.ButtonClick("Setup");
  // The order matters: the setup comes first, and Recalc after it.
  EXPECT_EQ(log.events, (std::vector<std::string>{"PrintSetup", "Recalc"}));
  log.events.clear();
  c.ButtonClick("close");  // keys are compared with case
  EXPECT_TRUE(log.events.empty());
  // The page is as wide as its viewport, so the horizontal bar is off at 1; the page is
  // taller than the viewport, so the vertical bar scrolls it by nineteenths.
  EXPECT_FALSE(c.sclHorz()->isEnabled());
  EXPECT_EQ(c.sclHorz()->value(), 1);
  EXPECT_EQ(c.picDrawing()->width(), c.picClip()->width());
  EXPECT_GT(c.picDrawing()->height(), c.picClip()->height());
  EXPECT_TRUE(c.sclVert()->isEnabled());
  c.sclVert()->setValue(19);
  // 19 is the end of the bar's travel, where the lower edges of page and viewport meet. A page of
  // 1000 in a viewport of 400 would stand at y = -600.
  EXPECT_NEAR(c.picDrawing()->y() + c.picDrawing()->height(), c.picClip()->height(), 2);
}

}  // namespace
