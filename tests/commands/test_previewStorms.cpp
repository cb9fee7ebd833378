// A selection the canvas cannot preview (a circle of radius 1E+15, which a file may hold and
// the draw commands take): the pointer moves of the modify previews show no box, and a
// refused click shows the one box of its refusal.
#include <QLineEdit>
#include <functional>

#include "bars/ctlArrayBars.h"
#include "bars/ctlDistanceBar.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

class PreviewStorms : public ModifyWindow {
 protected:
  static std::string Shown() {
    std::string all;
    for (const std::string& p : Prompts()) all += p + "\n";
    return all;
  }
  // The huge circle and a line selected, drive run on them.
  static void WithHugeCircle(const std::function<void()>& drive) {
    NewDrawingHere();
    Select({Add(entCircle, {50, 50, 50 + 1e15, 50}), Add(entLine, {10, 10, 60, 10})});
    testsupport::ClearMessages();
    drive();
    Key(Qt::Key_Escape);
  }
  static void Moves() {
    for (int i = 0; i < 10; ++i) MoveTo(20 + 3 * i, 30 + 2 * i);
  }
};

TEST_F(PreviewStorms, PointerMovesOfAModifyPreviewShowNoBox) {
  const struct {
    const char* name;
    std::function<void()> start;
  } cases[] = {
      {"rotate",
       [] {
         modDrawing::StartCommand(modDrawing::cmdRotate);
         Click(60, 60);
         Click(70, 60);
       }},
      {"rectangular array, 2 by 2",
       [] {
         W().ctlRArray->NoX(2);
         W().ctlRArray->NoY(2);
         W().ctlRArray->Rotation(0);
         modDrawing::StartCommand(modDrawing::cmdRectangularArray);
         Click(60, 60);
       }},
      {"polar array",
       [] {
         modDrawing::StartCommand(modDrawing::cmdPolarArray);
         Click(60, 60);
       }},
      {"scale",
       [] {
         modDrawing::StartCommand(modDrawing::cmdScale);
         Click(0, 0);
         Click(10, 0);
       }},
      {"mirror",
       [] {
         modDrawing::StartCommand(modDrawing::cmdMirror);
         Click(60, 60);
       }},
      {"copy",
       [] {
         modDrawing::StartCommand(modDrawing::cmdCopy);
         Click(60, 60);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    WithHugeCircle([&] {
      c.start();
      Moves();
      EXPECT_EQ(0u, Prompts().size()) << Shown();
    });
  }
}

// A scale that would put the circle beyond the canvas is refused with one box.
TEST_F(PreviewStorms, ARefusedScaleClickShowsOneBox) {
  WithHugeCircle([] {
    modDrawing::StartCommand(modDrawing::cmdScale);
    Click(0, 0);
    Click(10, 0);
    W().ctlFactorBar->UnitEntry(kEntryTyped);
    QLineEdit* box = W().ctlFactorBar->Box(0);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, "1E+300");
    QTest::keyClick(box, Qt::Key_Return);
    Moves();
    Click(20, 0);
    EXPECT_EQ(1u, Prompts().size()) << Shown();
    EXPECT_EQ(1, testsupport::BeepCount());
  });
}

}  // namespace
}  // namespace modifytest
