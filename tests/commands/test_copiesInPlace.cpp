// Mirror, Copy and a Ctrl drag of a move grip make new entities from the selection: with the
// second point on the first (a double click, a click in place, offsets of nothing typed) all
// they could store is an exact duplicate of every entity. The point is refused with a beep,
// nothing is added, and the command waits for another second point, which then completes it.
#include <QCursor>
#include <QTest>
#include <QWindow>
#include <functional>
#include <string>
#include <vector>

#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

class CopiesInPlace : public ModifyWindow {
 protected:
  static QWindow* Handle() { return Area()->window()->windowHandle(); }
  static QPoint Standing() { return Handle()->mapFromGlobal(QCursor::pos()); }
  // A click or a double click where the pointer stands, as the window system sends it.
  static void ClickHere(Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseClick(Handle(), Qt::LeftButton, keys, Standing());
  }
  static void DoubleClickHere(Qt::KeyboardModifiers keys = Qt::NoModifier) {
    QTest::mouseDClick(Handle(), Qt::LeftButton, keys, Standing());
  }
  static void Modify(const std::string& key) { W().ClickButton(W().tlbModify, key); }
  static std::vector<Points> Drawing() {
    std::vector<Points> out;
    for (const EntityRef& e : Entities()) {
      Points p = PointsOf(*e);
      p.resize(4);  // lines
      out.push_back(p);
    }
    return out;
  }
};

struct InPlaceRow {
  const char* name;
  std::function<void()> toRefused;  // the command from its start to the refused second point
  std::function<void()> second;     // a second point elsewhere
  std::vector<Points> drawing;      // the line, and what the command makes of it
  const char* prompt;               // asked again
  int step = 1;                     // the step that waits
};

TEST_F(CopiesInPlace, ASecondPointOnTheFirstIsRefusedAndTheCommandWaits) {
  const Points kLine{10, 10, 60, 10};
  const InPlaceRow rows[] = {
      {"Mirror, a double click", [] { Modify("Mirror"), MoveTo(35, 30), DoubleClickHere(); }, [] { Click(35, 80); },
       {kLine, {60, 10, 10, 10}}, "Give Second Point For Mirror Line : "},
      {"Mirror, a click in place", [] { Modify("Mirror"), Click(35, 30), ClickHere(); }, [] { Click(35, 80); },
       {kLine, {60, 10, 10, 10}}, "Give Second Point For Mirror Line : "},
      {"Mirror, offsets of nothing typed",
       [] {
         Modify("Mirror"), Click(35, 30);
         ctlCoordinateBar& bar = *W().ctlCoordinateBar;
         bar.UnitEntry(kEntryXY);
         TypeAndEnter(bar.Box(0), "0");
         TypeAndEnter(bar.Box(1), "0.000");
         Click(90, 90);
         bar.UnitEntry(kEntrySnap);
       },
       [] { Click(35, 80); }, {kLine, {60, 10, 10, 10}}, "Give Second Point For Mirror Line : "},
      {"Copy, a double click", [] { Modify("Copy"), MoveTo(30, 40), DoubleClickHere(); }, [] { Click(55, 55); },
       {kLine, {35, 25, 85, 25}}, "Give Point To Copy To : "},
      {"A move grip dropped with Ctrl where it was grabbed",
       [] {
         Click(35, 10), CtrlKey(Area(), true), MoveTo(35, 10);
         QTest::mouseClick(Area(), Qt::LeftButton, Qt::ControlModifier, Px(35, 10));
       },
       [] { MoveTo(35, 30), ClickHere(Qt::ControlModifier), CtrlKey(Area(), false); }, {kLine, {10, 30, 60, 30}},
       "Give Point To Move To : "},
      {"Rotate with Ctrl, the target on the reference point",
       [] {
         Modify("Rotate"), Click(10, 10), Click(60, 10), CtrlKey(Area(), true), MoveTo(60, 10);
         QTest::mouseClick(Area(), Qt::LeftButton, Qt::ControlModifier, Px(60, 10));
       },
       [] {
         MoveTo(10, 60);
         QTest::mouseClick(Area(), Qt::LeftButton, Qt::ControlModifier, Px(10, 60));
         CtrlKey(Area(), false);
       },
       {kLine, {10, 10, 10, 60}}, "Give Point To Rotate To : ", 2},
  };
  for (const InPlaceRow& row : rows) {
    SCOPED_TRACE(row.name);
    NewDrawingHere();
    Canvas().ClearSelection();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    Select({Add(entLine, kLine)});
    const int undo = Doc().colUndoEntitys.Count();
    testsupport::ClearMessages();
    row.toRefused();
    const int32_t command = engine.lngCommand;
    EXPECT_EQ(1, testsupport::BeepCount());
    EXPECT_TRUE(testsupport::Messages().empty());
    EXPECT_EQ(1u, Entities().size()) << "nothing added";
    EXPECT_EQ(undo, Doc().colUndoEntitys.Count());
    EXPECT_EQ(row.step, engine.intCommandStep) << "waiting for the point";
    EXPECT_EQ(row.prompt, LastPrompt());
    row.second();
    EXPECT_EQ(1, testsupport::BeepCount());
    const std::vector<Points> drawn = Drawing();
    ASSERT_EQ(row.drawing.size(), drawn.size());
    for (size_t i = 0; i < drawn.size(); ++i) ExpectPoints(*Entities()[i], row.drawing[i]);
    EXPECT_EQ(undo + 1, Doc().colUndoEntitys.Count()) << "command " << command;
    Key(Qt::Key_Escape);
  }
}

}  // namespace
}  // namespace modifytest
