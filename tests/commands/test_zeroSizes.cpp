// Entities of no size, as typed zeros make them (a line of no length, a circle of no radius,
// an ellipse with no axis): they are kept, and a redraw or a Copy of them all shows at most
// one box.
#include <QAction>

#include "commands/modDrawingCommands.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

class ZeroSizes : public ModifyWindow {
 protected:
  void PutZeroSizes() {
    for (int i = 0; i < 3; ++i) {
      const double at = 10 + 10 * i;
      Put(entLine, {at, at, at, at});
      Put(entCircle, {at, 40, at, 40});
      Put(entEllipse, {at, 60, at, 60, at, 60, at, 60, at, 60});
    }
  }
  static std::string Shown() {
    std::string all;
    for (const dialogs::Message& m : testsupport::Messages()) all += "\n  " + m.prompt;
    return all;
  }
};

// The second point on the first: the line is kept as given.
TEST_F(ZeroSizes, ALineOfNoLengthIsKept) {
  Button("Line");
  Click(20, 20);
  Click(20, 20);
  Key(Qt::Key_Escape);
  ASSERT_EQ(1u, Entities().size());
  EXPECT_EQ((std::vector<double>{20, 20, 20, 20}), Pts(*Entities()[0], 2));
}

TEST_F(ZeroSizes, ARedrawShowsAtMostOneBoxForThemAll) {
  PutZeroSizes();
  testsupport::ClearMessages();
  modDrawing::RedrawAll();
  EXPECT_LE(testsupport::Messages().size(), 1u) << Shown();
  EXPECT_EQ(9u, Entities().size());
}

TEST_F(ZeroSizes, ACopyShowsAtMostOneBoxForThemAll) {
  PutZeroSizes();
  W().Menu("mnuSelectAll")->trigger();
  testsupport::ClearMessages();
  W().Menu("mnuCopy")->trigger();
  EXPECT_LE(testsupport::Messages().size(), 1u) << Shown();
}

}  // namespace
}  // namespace commandstest
