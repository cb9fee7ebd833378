// The modify previews reached through the main window: the canvas's mouse move raises its
// DrawDynamics event, the engine turns it into the effective point and calls the preview in
// the running command's row. A Move drag builds the cursor-dynamic list once and draws only
// the rubber line per move; a grip drag of a line's end draws the reshaped line.
#include <QTest>

#include "engine/events/canvasDispatch.h"
#include "model/clsGrip.h"
#include "previews/registerPreviews.h"
#include "tests/canvas/canvasAccess.h"
#include "tests/canvas/listRecords.h"
#include "tests/engine/engineFixture.h"

namespace enginetest {
namespace {

class ModifyPreviewDrags : public EngineWindow {
 protected:
  void SetUp() override {
    EngineWindow::SetUp();
    previews::Register();
    W().show();
    Canvas().ZoomWindow(-20, -20, 120, 120);
  }
  // A Qt mouse move over the canvas to the world point (x, y).
  static void MouseTo(double x, double y) {
    float px = 0, py = 0;
    Canvas().GetCursorValuesFromReal(x, y, px, py);
    QTest::mouseMove(Canvas().Drawing(), QPoint(int(px), int(py)));
  }
  static void ClickAt(double x, double y) {
    float px = 0, py = 0;
    Canvas().GetCursorValuesFromReal(x, y, px, py);
    QTest::mouseMove(Canvas().Drawing(), QPoint(int(px), int(py)));
    QTest::mouseClick(Canvas().Drawing(), Qt::LeftButton, Qt::NoModifier, QPoint(int(px), int(py)));
  }
  static std::vector<canvastest::ListSegment> DynamicList() {
    return canvastest::ListSegments(Access::Lists(Canvas()).objDynamicList.get());
  }
};

TEST_F(ModifyPreviewDrags, MoveDrawsTheRubberLineWhileTheSetFollowsTheCursor) {
  SelectLines(3);
  modDrawing::StartCommand(modDrawing::cmdMove);
  ClickAt(3, 50);
  ASSERT_EQ(1, engine.intCommandStep);
  IDisplayList* const carried = Access::Lists(Canvas()).objCursorDynamicList.get();
  ASSERT_NE(nullptr, carried);
  for (double x : {40.0, 60.0, 80.0}) {
    MouseTo(x, 70);
    const auto drawn = DynamicList();
    ASSERT_EQ(1u, drawn.size()) << "only the rubber line: every entity moves whole";
    EXPECT_EQ(Access::L(Canvas(), engine.dblBasePointX), drawn[0].x1);
    EXPECT_EQ(Access::L(Canvas(), engine.dblBasePointY), drawn[0].y1);
  }
  EXPECT_EQ(carried, Access::Lists(Canvas()).objCursorDynamicList.get()) << "built once, at the first point";
}

TEST_F(ModifyPreviewDrags, DraggingALinesEndGripReshapesIt) {
  const std::vector<int32_t> ids = SelectLines(2);  // (0, 0)-(5, 20) and (10, 0)-(15, 20)
  auto grips = std::make_shared<GripCollection>();
  auto end = std::make_shared<clsGrip>();
  end->lngEntID = ids[0], end->lngGripID = 2, end->intColour = 5, end->dblX = 5, end->dblY = 20;
  grips->Add(end);
  modMainEvents::picDrawing_GripSelected(grips);
  ASSERT_EQ(1, engine.intCommandStep);
  W().ctlCoordinateBar->UnitEntry(kEntrySnap);  // no annotation of typed values
  MouseTo(60, 60);
  const auto drawn = DynamicList();
  ASSERT_EQ(2u, drawn.size()) << "the rubber line and the dragged line";
  EXPECT_EQ(Access::L(Canvas(), 5), drawn[0].x1) << "the rubber line from the grip";
  EXPECT_EQ(Access::L(Canvas(), 20), drawn[0].y1);
  EXPECT_EQ(Access::L(Canvas(), 0), drawn[1].x1) << "the line keeps its start";
  EXPECT_EQ(Access::L(Canvas(), 0), drawn[1].y1);
  EXPECT_EQ(drawn[0].x2, drawn[1].x2) << "and ends at the cursor";
  EXPECT_EQ(drawn[0].y2, drawn[1].y2);
}

}  // namespace
}  // namespace enginetest
