// HasSelection: whether anything is selected, told without copying the set, as GetSelection
// would tell it (a set that cannot be read counts as empty).
#include "tests/canvas/forwardingList.h"
#include "tests/canvas/inputTesting.h"
#include "tests/canvas/unreadableSetList.h"

using namespace canvastest;

namespace {

class CanvasHasSelection : public InputTest {
 protected:
  void SetUp() override {
    InputTest::SetUp();
    for (int i = 1; i <= 3; ++i) AddLine(i, 7, 0, 20, 20.0 * i, 120, 20.0 * i);
    canvas->Repaint();
  }
  // What GetSelection tells.
  bool Selected() { return canvas->GetSelection()->Count() > 0; }
};

TEST_F(CanvasHasSelection, TellsWhatGetSelectionTells) {
  EXPECT_FALSE(canvas->HasSelection());
  canvas->AddToSelection(2);
  EXPECT_TRUE(canvas->HasSelection());
  EXPECT_EQ(Selected(), canvas->HasSelection());
  canvas->AddToSelection(3);
  EXPECT_TRUE(canvas->HasSelection());
  canvas->ClearSelection();
  EXPECT_FALSE(canvas->HasSelection());
  EXPECT_EQ(Selected(), canvas->HasSelection());
}

TEST_F(CanvasHasSelection, ASetThatCannotBeReadCountsAsEmpty) {
  canvas->AddToSelection(1);
  canvas::DisplayListRef real = Access::Lists(*canvas).objMainList;
  Access::Lists(*canvas).objMainList = canvas::DisplayListRef(new UnreadableSetList(real.get()));
  EXPECT_FALSE(canvas->HasSelection());
  Access::Lists(*canvas).objMainList = real;
  EXPECT_TRUE(canvas->HasSelection());
}

}  // namespace
