// A resize of the main window keeps the selection: still selected, highlighted with its
// grips, its menu items and bars as they were, so Delete and Move act on it. A rebuild of
// the display that drops a selection brings the items and bars in line with none.
#include <QPushButton>
#include <map>
#include <string>

#include "bars/ctlDimBarFull.h"
#include "bars/ctlTextBar.h"
#include "canvas/frmPageSetup.h"
#include "tests/app/resizeFixture.h"

namespace resizetest {
namespace {

// The items and bars that follow the selection.
struct SelectionFace {
  std::map<std::string, bool> items;
  bool textBar = false, dimBar = false;
  bool operator==(const SelectionFace&) const = default;
};

class ResizeKeepsSelection : public ResizedWindow {
 protected:
  static SelectionFace Face() {
    SelectionFace f;
    for (const char* item : {"mnuMove", "mnuCopyIt", "mnuDelete", "mnuRotate", "mnuMirror", "mnuScale", "mnuArray",
                             "mnuPolarArray", "mnuCopy", "mnuCut", "mnuEntityInfo"})
      f.items[item] = W().MenuItemEnabled(item);
    f.items["button Move"] = W().ButtonEnabled("tlbModify", "Move");
    f.textBar = !W().ctlTextBar->isHidden();
    f.dimBar = !W().ctlDimBar->isHidden();
    return f;
  }
  static long DrawnGrips() {
    const auto& grips = Access::Marks(Canvas()).colDrawnGrips;
    return grips ? grips->Count() : 0;
  }
  static std::vector<int32_t> IdsOf(const std::vector<EntityRef>& set) {
    std::vector<int32_t> ids;
    for (const EntityRef& e : set) ids.push_back(e->lngDrawnID);
    std::sort(ids.begin(), ids.end());
    return ids;
  }
};

// Which of SeveralKinds() are selected.
struct Picked {
  const char* name;
  std::vector<size_t> which;
  int dw, dh;  // the resize
};
const Picked kPicked[] = {
    {"a line, window wider", {0}, 80, 0},
    {"a text, window lower", {4}, 0, -60},
    {"a dimension, window larger", {6}, 50, 40},
    {"ellipses and a text, window smaller", {2, 3, 5}, -70, -50},
};

std::vector<EntityRef> Subset(const std::vector<EntityRef>& all, const std::vector<size_t>& which) {
  std::vector<EntityRef> out;
  for (size_t i : which) out.push_back(all[i]);
  return out;
}

TEST_F(ResizeKeepsSelection, TheSelectionStaysHighlightedWithItsGripsItemsAndBars) {
  for (const Picked& c : kPicked) {
    SCOPED_TRACE(c.name);
    NewDrawingHere();
    const std::vector<EntityRef> set = Subset(SeveralKinds(), c.which);
    Select(set);
    const SelectionFace before = Face();
    const long grips = DrawnGrips();
    ASSERT_GT(grips, 0);
    ResizeWindowBy(c.dw, c.dh);
    EXPECT_EQ(IdsOf(set), Selected());
    EXPECT_TRUE(before == Face()) << "the selection's items or bars changed";
    EXPECT_EQ(grips, DrawnGrips());
    // As selecting it afresh at this size shows it.
    const QImage shown = Shown();
    Canvas().ClearSelection();
    Canvas().Repaint();
    Select(set);
    EXPECT_TRUE(shown == Shown()) << "the highlight or the grips are not as a fresh selection shows them";
    ResizeWindowBy(-c.dw, -c.dh);
  }
}

TEST_F(ResizeKeepsSelection, DeleteAndMoveActOnTheSelectionAfterAResize) {
  for (const bool move : {false, true}) {
    SCOPED_TRACE(move ? "Modify > Move" : "the Delete key");
    NewDrawingHere();
    const std::vector<EntityRef> all = SeveralKinds();
    Select(Subset(all, {0, 6}));
    ResizeWindowBy(60, 40);
    testsupport::ClearMessages();
    if (move) {
      W().Menu("mnuMove")->trigger();
      EXPECT_EQ(modDrawing::cmdMove, engine.lngCommand) << "Move did not start";
      Key(Qt::Key_Escape);
    } else {
      Key(Qt::Key_Delete);
      EXPECT_EQ(long(all.size()) - 2, Doc().colDrgEntitys.Count()) << "Delete removed nothing";
    }
    EXPECT_EQ(0, testsupport::BeepCount());
    EXPECT_TRUE(testsupport::Messages().empty());
    ResizeWindowBy(-60, -40);
  }
}

// The canvas's new sheet settings rebuild the display (its Recalc event), which leaves
// nothing selected: the selection's items go off and its bar is hidden.
TEST_F(ResizeKeepsSelection, ARebuildThatDropsTheSelectionTellsTheItemsAndBars) {
  for (const size_t which : {size_t(0), size_t(4), size_t(6)}) {
    SCOPED_TRACE(which);
    NewDrawingHere();
    Select(Subset(SeveralKinds(), {which}));
    ASSERT_TRUE(W().MenuItemEnabled("mnuCut"));
    testsupport::WhenModal<frmPageSetupO>([](frmPageSetupO& dlg) { dlg.cmdOK->click(); });
    Canvas().PageSetup(true);
    ASSERT_TRUE(Selected().empty());
    SelectionFace none;
    for (const auto& [item, enabled] : Face().items) none.items[item] = false;
    EXPECT_TRUE(none == Face()) << "items or bars still follow the dropped selection";
  }
}

}  // namespace
}  // namespace resizetest
