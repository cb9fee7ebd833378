// A resize of the main window between the clicks of a modify command: once the last click is
// done the canvas shows what a fresh repaint shows and what the display rebuilt from the
// document shows, with nothing left at the set's old place.
#include <functional>
#include <string>

#include "bars/ctlArrayBars.h"
#include "tests/app/resizeFixture.h"

namespace resizetest {
namespace {

class ResizeBetweenClicks : public ResizedWindow {};

struct ModifyRun {
  const char* name;
  std::function<void()> start;  // the command started, or nothing for a grip drag
  std::vector<std::pair<double, double>> clicks;
};

TEST_F(ResizeBetweenClicks, TheLastClickLeavesWhatARepaintShows) {
  const auto menu = [](const char* item) { return [item] { W().Menu(item)->trigger(); }; };
  const ModifyRun runs[] = {
      {"Move", menu("mnuMove"), {{30, 20}, {70, 50}}},
      {"Copy", menu("mnuCopyIt"), {{30, 20}, {70, 50}}},
      {"Rotate", menu("mnuRotate"), {{30, 20}, {45, 35}, {20, 50}}},
      {"Scale", menu("mnuScale"), {{30, 20}, {45, 35}, {60, 45}}},
      {"Mirror", menu("mnuMirror"), {{50, 5}, {50, 100}}},
      {"Stretch", menu("mnuStretch"), {{5, 5}, {45, 22}, {30, 20}, {36, 28}}},
      {"Rectangular Array",
       [] {
         W().ctlRArray->NoX(2);
         W().ctlRArray->NoY(2);
         W().Menu("mnuArray")->trigger();
       },
       {{30, 20}, {50, 35}}},
      {"Polar Array",
       [] {
         W().ctlPArray->No(3);
         W().Menu("mnuPolarArray")->trigger();
       },
       {{60, 60}, {80, 60}, {60, 80}}},
      {"move grip drag", nullptr, {{25, 15}, {35, 45}}},
      {"point grip drag", nullptr, {{40, 20}, {50, 40}}},
  };
  for (const ModifyRun& run : runs) {
    SCOPED_TRACE(run.name);
    NewDrawingHere();
    const std::vector<EntityRef> all = SeveralKinds();
    // Far out of view: the set is a small share of the drawing, changed entity by entity.
    for (int i = 0; i < 40; ++i) Add(entLine, {1000.0 + i, 1000, 1000.5 + i, 1010});
    Select({all[0], all[3], all[5], all[6]});  // the line, an ellipse, a text, the dimension
    if (run.start) run.start();
    int sign = 1;
    for (size_t i = 0; i < run.clicks.size(); ++i) {
      if (i > 0) {
        ResizeWindowBy(50 * sign, 30 * sign);
        sign = -sign;
      }
      Click(run.clicks[i].first, run.clicks[i].second);
    }
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
    EXPECT_EQ(0, engine.intCommandStep);
    QApplication::processEvents();
    const QImage shown = Shown();
    EXPECT_TRUE(shown == Repainted()) << "the screen is not what a repaint shows";
    EXPECT_TRUE(shown == Rebuilt()) << "the screen is not what the drawing rebuilt shows";
    if (sign < 0) ResizeWindowBy(-50, -30);
  }
}

}  // namespace
}  // namespace resizetest
