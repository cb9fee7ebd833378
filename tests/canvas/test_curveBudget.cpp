// Styled arcs and ellipses are counted against the display's budget before their pieces
// and chords are made: one that would pass it records nothing of itself and names the limit
// once, while one that fits is recorded whole.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "canvas/displayBudget.h"
#include "platform/AvailableMemory.h"
#include "tests/canvas/canvasTesting.h"
#include "tests/canvas/listRecords.h"
#include "tests/support/machineMemory.h"

using namespace canvastest;

namespace {

constexpr std::uint64_t kBudget = std::uint64_t(4) << 20;

class StyledCurveBudget : public CanvasTest {
 protected:
  // A fresh display on a machine that gives it kBudget.
  void SmallDisplay() {
    platform::SetAvailableMemoryForTests(2 * kBudget);
    canvas->InitialiseDisplay();
    platform::SetAvailableMemoryForTests(0);
    testsupport::ClearMessages();
  }
  std::size_t Records() { return ListLines(mainList()).size(); }
};

struct Drawn {
  const char* member;
  std::function<void(ctlDrawing&, double)> draw;  // at a size
};

const Drawn kDrawn[] = {
    {"DrawArc",
     [](ctlDrawing& c, double r) {
       double l = 0, rt = 0, b = 0, t = 0;
       c.DrawArc(1, 7, 1, 0, 0, 0, r, 0, r, 0, l, rt, b, t);
     }},
    {"DrawArcNoExtents", [](ctlDrawing& c, double r) { c.DrawArcNoExtents(1, 7, 4, 0, 0, 0, 0, r, -r, 0); }},
    {"DrawEllipse",
     [](ctlDrawing& c, double r) {
       double l = 0, rt = 0, b = 0, t = 0;
       c.DrawEllipse(1, 7, 2, 0, 0, 0, r, 0, r, 0, r, 0, 0, r / 2, l, rt, b, t);
     }},
};

}  // namespace

TEST_F(StyledCurveBudget, OneThatWouldPassTheBudgetRecordsNothingOfIt) {
  for (const Drawn& d : kDrawn) {
    SCOPED_TRACE(d.member);
    SmallDisplay();
    d.draw(*canvas, 1000);  // some thousands of chords: fits
    const std::size_t fitted = Records();
    EXPECT_GT(fitted, 100u);
    EXPECT_TRUE(messages().empty());
    d.draw(*canvas, 100000);  // hundreds of thousands of pieces: would pass the budget
    EXPECT_EQ(Records(), fitted) << "nothing of it is recorded";
    EXPECT_EQ(messages(), std::vector<std::string>{"ctlDrawing:" + std::string(d.member) + ": " +
                                                   canvas::DisplayLimitText(kBudget)});
    EXPECT_TRUE(canvas->DisplayMemory().Reached());
    d.draw(*canvas, 1000);  // nothing more once it is reached
    EXPECT_EQ(Records(), fitted);
  }
}

// The display's limit is set by the machine the canvas runs on.
TEST_F(StyledCurveBudget, TheDisplaysLimitComesFromTheMachinesMemory) {
  for (const testsupport::DisplayLimitCase& m : testsupport::kDisplayLimits) {
    const testsupport::MachineMemory machine(m.physical, m.available);
    canvas->InitialiseDisplay();
    EXPECT_EQ(canvas->DisplayMemory().Limit(), m.limit);
  }
}
