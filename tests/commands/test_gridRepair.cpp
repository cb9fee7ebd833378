// With the grid shown, what a deselection, a delete, an undo or a grip drag rubs out is
// mended with the grid under it: the canvas then shows what a repaint of the same state
// shows, pixel for pixel.
#include "tests/commands/commandsFixture.h"

namespace commandstest {
namespace {

class GridRepair : public CommandsWindow {
 protected:
  // Lines and dots, with lines that cross the ones taken later; a circle too.
  static void Scene(int32_t gridType) {
    NewDrawingHere();
    Canvas().GridType(gridType);
    Canvas().GridSpaceX(5);
    Canvas().GridSpaceY(5);
    Canvas().ShowGrid(true);
    DrawnBy("Line", 20, 20, 80, 60);
    DrawnBy("Line", 20, 60, 80, 20);
    DrawnBy("Line", 50, 10, 50, 70);
    DrawnBy("Circle", 50, 40, 62, 40);
    Canvas().Repaint();
  }
  static QImage Shown() {
    QApplication::processEvents();
    return Access::Buffer(Canvas()).copy();
  }
  // Pixels where the canvas differs from a repaint of the same state (the repaint's picture
  // is left on the canvas).
  static int OffRepaint() {
    const QImage shown = Shown();
    Canvas().Repaint();
    const QImage repainted = Shown();
    int n = 0;
    for (int y = 0; y < shown.height(); ++y)
      for (int x = 0; x < shown.width(); ++x) n += shown.pixel(x, y) != repainted.pixel(x, y);
    return n;
  }
  // A pick on the first line, away from the others.
  static void PickFirstLine() {
    Click(30, 26.6667);
    ASSERT_EQ(Canvas().GetSelection()->Count(), 1);
  }
};

TEST_F(GridRepair, DeselectDeleteUndoAndAGripDragLeaveWhatARepaintShows) {
  for (const int32_t gridType : {0, 1}) {
    SCOPED_TRACE(gridType == 0 ? "grid of lines" : "grid of dots");
    Scene(gridType);

    // (Selected, the highlighted line lies over those it crosses, as its pass drew it.)
    PickFirstLine();
    Canvas().ClearSelection();
    EXPECT_EQ(OffRepaint(), 0) << "deselected";

    PickFirstLine();
    Click(130, 100);  // empty paper
    EXPECT_EQ(Canvas().GetSelection()->Count(), 0);
    EXPECT_EQ(OffRepaint(), 0) << "deselected by a click on empty paper";

    PickFirstLine();
    Key(Qt::Key_Delete);
    EXPECT_EQ(Doc().colDrgEntitys.Count(), 3);
    EXPECT_EQ(OffRepaint(), 0) << "deleted";

    W().Menu("mnuUndo")->trigger();
    EXPECT_EQ(Doc().colDrgEntitys.Count(), 4);
    EXPECT_EQ(OffRepaint(), 0) << "undone";

    // The end of the first line dragged by its grip.
    PickFirstLine();
    Click(80, 60);
    MoveTo(100, 90);
    Click(100, 90);
    Key(Qt::Key_Escape);
    EXPECT_EQ(OffRepaint(), 0) << "grip dragged";
    bool moved = false;
    for (const EntityRef& e : Entities()) moved = moved || (e->dblP2X == 100 && e->dblP2Y == 90);
    EXPECT_TRUE(moved) << "the grip drag moved no end";
    W().Menu("mnuUndo")->trigger();
    EXPECT_EQ(OffRepaint(), 0) << "grip drag undone";

    // A line across the others, then taken away again.
    DrawnBy("Line", 10, 40, 90, 45);
    EXPECT_EQ(Doc().colDrgEntitys.Count(), 5);
    EXPECT_EQ(OffRepaint(), 0) << "line drawn";
    W().Menu("mnuUndo")->trigger();
    EXPECT_EQ(Doc().colDrgEntitys.Count(), 4);
    EXPECT_EQ(OffRepaint(), 0) << "line undone";
  }
}

}  // namespace
}  // namespace commandstest
