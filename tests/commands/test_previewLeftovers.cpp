// Ending a command while its preview hangs on the cursor, by Esc, the right button or the
// completing click, leaves the canvas as a repaint shows it.
#include "tests/commands/commandsFixture.h"

namespace commandstest {
namespace {

class PreviewLeftovers : public CommandsWindow {
 protected:
  // A line and a circle that every preview crosses; the modify commands take both.
  static void Start(const char* command) {
    NewDrawingHere();
    LineAndCircle();
    if (std::string(command).rfind("mnu", 0) == 0) {
      W().Menu("mnuSelectAll")->trigger();
      W().Menu(command)->trigger();
    } else {
      Button(command);
    }
  }
  static QImage Shown() { return Access::Buffer(Canvas()).copy(); }
  static void ExpectAsRepainted() {
    QApplication::processEvents();
    const QImage shown = Shown();
    Canvas().Repaint();
    EXPECT_TRUE(shown == Shown());
  }
};

TEST_F(PreviewLeftovers, EndingWithAPreviewShownLeavesWhatARepaintShows) {
  const char* commands[] = {"Line", "Circle", "Rectangle", "Arc", "Linear Dimension", "mnuMove",
                            "mnuCopyIt", "mnuRotate", "mnuScale", "mnuMirror", "mnuStretch"};
  for (const char* command : commands)
    for (const bool right : {false, true}) {
      SCOPED_TRACE(std::string(command) + (right ? " right button" : " Esc"));
      Start(command);
      Click(30, 20);
      MoveTo(45, 35);
      const QImage before = Shown();
      MoveTo(70, 50);
      EXPECT_FALSE(before == Shown()) << "no preview drawn";
      if (right) {
        QTest::mouseClick(Area(), Qt::RightButton, Qt::NoModifier, Px(70, 50));
        // Rotate takes its angle without a rubber band, and there the right button does nothing.
        if (engine.lngCommand == modDrawing::cmdRotate) Key(Qt::Key_Escape);
      } else {
        Key(Qt::Key_Escape);
      }
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
      ExpectAsRepainted();
    }
}

TEST_F(PreviewLeftovers, TheCompletingClickLeavesNoTraceOfThePreview) {
  const std::pair<const char*, int> commands[] = {
      {"Circle", 2},  {"Rectangle", 2}, {"Arc", 3},       {"Linear Dimension", 3}, {"mnuMove", 2},
      {"mnuCopyIt", 2}, {"mnuRotate", 3}, {"mnuScale", 3}, {"mnuMirror", 2},        {"mnuStretch", 4}};
  const double points[][2] = {{30, 20}, {45, 35}, {70, 50}, {80, 20}};
  for (const auto& [command, clicks] : commands) {
    SCOPED_TRACE(command);
    Start(command);
    for (int i = 0; i < clicks; ++i) {
      MoveTo(points[i][0] - 2, points[i][1] + 1);
      Click(points[i][0], points[i][1]);
    }
    ExpectAsRepainted();
    Key(Qt::Key_Escape);
  }
}

}  // namespace
}  // namespace commandstest
