// The redraw of the whole drawing: every entity of the document draws itself onto the main
// window's canvas, a failing one is reported and the others are drawn all the same.
#include <limits>

#include "tests/app/mainFixture.h"
#include "tests/canvas/listRecords.h"

namespace maintest {
namespace {

using Redraw = MainWindowTest;

TEST_F(Redraw, EveryEntityOfTheDocumentDrawsItself) {
  frmMain& w = Window();
  ctlDrawing& cv = *w.picDrawing;
  auto add = [](int32_t type, double x1, double y1, double x2, double y2, double x3 = 0, double y3 = 0) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = type;
    e->dblP1X = x1, e->dblP1Y = y1, e->dblP2X = x2, e->dblP2Y = y2, e->dblP3X = x3, e->dblP3Y = y3;
    modMain::objJobData->colDrgEntitys.Add(e, e->Key());
    return e;
  };
  auto line = add(entLine, 0, 0, 100, 50);
  auto broken = add(entLine, 0, 0, std::numeric_limits<double>::infinity(), 0);  // cannot be drawn
  auto arc = add(entArc, 0, 0, 10, 0, 0, 30);       // its end moves onto the circle
  testsupport::ClearMessages();

  modDrawing::RedrawAll();

  EXPECT_EQ(Prompts(), std::vector<std::string>{"clsDrgEntity:DrawMeDrawing: Overflow"});
  EXPECT_EQ(line->dblRightExtent, 100);
  EXPECT_EQ(line->dblTopExtent, 50);
  EXPECT_NEAR(arc->dblP3Y, 10, 1e-12);
  EXPECT_NEAR(arc->dblTopExtent, 10, 0.01);
  const auto& groups = *ctlDrawingTestAccess::Marks(cv).colSnapGroups;
  EXPECT_EQ(groups.Count(0), 2);  // the origin and the arc's centre
  EXPECT_EQ(groups.Count(line->lngDrawnID), 3);
  EXPECT_FALSE(groups.Exists(broken->lngDrawnID));
  EXPECT_EQ(ctlDrawingTestAccess::Marks(cv).colEntityGrips.size(), 6u);
  EXPECT_FALSE(canvastest::ListSegments(ctlDrawingTestAccess::Lists(cv).objMainList.get()).empty());

  // Without a document: the display is set up all the same, with the origin's snap alone.
  modMain::objJobData.reset();
  modDrawing::RedrawAll();
  EXPECT_EQ(ctlDrawingTestAccess::Marks(cv).colSnapGroups->Count(0), 1);
  EXPECT_TRUE(ctlDrawingTestAccess::Marks(cv).colEntityGrips.empty());
  EXPECT_TRUE(canvastest::ListSegments(ctlDrawingTestAccess::Lists(cv).objMainList.get()).empty());
}

// A drawing of many entities that cannot be drawn: one box for the first failure and one
// word at the end, on every full redraw; a failure outside a redraw keeps its own box.
TEST_F(Redraw, ManyFailuresShowTheFirstBoxAndACount) {
  frmMain& w = Window();
  for (int i = 0; i < 1000; ++i) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = entCircle;
    e->dblP1X = i, e->dblP2X = i + 1e300;
    modMain::objJobData->colDrgEntitys.Add(e, e->Key());
  }
  auto line = std::make_shared<clsDrgEntity>();
  line->intEntityType = entLine;
  line->dblP2X = 10;
  modMain::objJobData->colDrgEntitys.Add(line, line->Key());
  for (int redraw = 0; redraw < 2; ++redraw) {
    testsupport::ClearMessages();
    modDrawing::RedrawAll();
    const std::vector<std::string> prompts = Prompts();
    ASSERT_EQ(prompts.size(), 2u) << redraw;
    EXPECT_EQ(prompts[0], "Error Distance : Overflow");
    EXPECT_EQ(prompts[1], "1000 entities could not be drawn.");
    EXPECT_EQ(line->dblRightExtent, 10);  // what can be drawn is drawn
  }
  testsupport::ClearMessages();
  auto& first = *modMain::objJobData->colDrgEntitys.Item(1);
  first.DrawMeDrawing(*w.picDrawing, 0, 0, 1, false, false);
  first.DrawMeDrawing(*w.picDrawing, 0, 0, 1, false, false);
  EXPECT_GE(Prompts().size(), 2u);
  EXPECT_EQ(modDrawing::NotDrawnText(1), "1 entity could not be drawn.");
}

}  // namespace
}  // namespace maintest
