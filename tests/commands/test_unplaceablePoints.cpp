// Modify commands whose typed values would put points beyond the range of a Double or
// beyond what the canvas can draw: nothing is changed or added, no undo step is made, one
// beep and one overflow box say so, and the drawing still saves and opens as it was.
#include <QLineEdit>
#include <functional>

#include "bars/ctlDistanceBar.h"
#include "commands/modDrawingCommands.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

class UnplaceablePoints : public ModifyWindow {
 protected:
  // An X-Y offset from the base point typed in the coordinate bar.
  static void TypeOffset(const char* x, const char* y) {
    ctlCoordinateBar& bar = *W().ctlCoordinateBar;
    bar.UnitEntry(kEntryXY);
    TypeAndEnter(bar.Box(0), x);
    TypeAndEnter(bar.Box(1), y);
  }
  static std::vector<Points> AllPoints() {
    std::vector<Points> out;
    for (const EntityRef& e : Doc().colDrgEntitys) out.push_back(PointsOf(*e));
    return out;
  }
  static int OverflowBoxes() {
    int n = 0;
    for (const std::string& p : Prompts()) n += p.size() >= 10 && p.compare(p.size() - 10, 10, ": Overflow") == 0;
    return n;
  }
  static std::string Shown() {
    std::string all;
    for (const std::string& p : Prompts()) all += p + "\n";
    return all;
  }
  // A line and an arc selected in a new drawing, drive run on them: nothing changed or
  // added, no undo step, one beep and one overflow box; then saved, opened again, and the
  // same entities back.
  void ExpectRefusedWhole(const std::function<void()>& drive) {
    NewDrawingHere();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    Select({Add(entLine, {10, 10, 60, 10}), Add(entArc, {30, 30, 35, 30, 30, 35})});
    const std::vector<Points> before = AllPoints();
    testsupport::ClearMessages();
    drive();
    EXPECT_EQ(before, AllPoints());
    EXPECT_EQ(0, Doc().colUndoEntitys.Count());
    EXPECT_EQ(1, OverflowBoxes()) << Shown();
    EXPECT_EQ(1, testsupport::BeepCount());
    Key(Qt::Key_Escape);
    Doc().Filename(Path("kept.klv"));
    modDrawing::SaveDrawing();
    ASSERT_FALSE(ReadFile(Path("kept.klv")).empty());
    modDrawing::OpenNamedDrawing(Path("kept.klv"), false);
    EXPECT_EQ(before, AllPoints());
  }
};

struct Unplaceable {
  const char* name;
  std::function<void()> drive;  // the command started, its points given, the typed value placed
};

TEST_F(UnplaceablePoints, ATransformBeyondTheCanvasChangesNothing) {
  const Unplaceable cases[] = {
      {"scale by a typed factor",
       [] {
         modDrawing::StartCommand(modDrawing::cmdScale);
         Click(0, 0);
         Click(10, 0);
         W().ctlFactorBar->UnitEntry(kEntryTyped);
         TypeAndEnter(W().ctlFactorBar->Box(0), "1E+300");
         Click(20, 0);
       }},
      {"move by a typed offset",
       [] {
         modDrawing::StartCommand(modDrawing::cmdMove);
         Click(0, 0);
         TypeOffset("1E+300", "0");
         Click(20, 20);
       }},
      {"copy by a typed offset",
       [] {
         modDrawing::StartCommand(modDrawing::cmdCopy);
         Click(0, 0);
         TypeOffset("0", "-1E+300");
         Click(20, 20);
       }},
      {"stretch by a typed offset",
       [] {
         modDrawing::StartCommand(modDrawing::cmdStretch);
         Click(5, 5);
         Click(15, 15);
         Click(10, 10);
         TypeOffset("1E+200", "1E+200");
         Click(20, 20);
       }},
      {"offset by a typed distance",
       [] {
         Canvas().ClearSelection();
         modDrawing::StartCommand(modDrawing::cmdOffset);
         Click(30, 10);
         W().ctlDistanceBar->UnitEntry(kEntryTyped);
         TypeAndEnter(W().ctlDistanceBar->Box(0), "1E+300");
         Click(30, 20);
       }},
  };
  for (const Unplaceable& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefusedWhole(c.drive);
  }
}

// A rectangular array whose typed spacing puts copies beyond the range of a Double, or beyond
// what the canvas can draw: no copy is added (none left unshifted on the selection), no
// undo step, one box.
TEST_F(UnplaceablePoints, AnArrayBeyondTheCanvasAddsNoCopy) {
  const struct {
    const char* name;
    int32_t nx, ny;
    const char *x, *y;
  } cases[] = {
      {"3 by 2, spacing far beyond the canvas", 3, 2, "1E+300", "1E+300"},
      {"2000 by 1, the last columns beyond a Double", 2000, 1, "1E+306", "0"},
      {"2 by 1, spacing beyond the canvas", 2, 1, "1E+200", "0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefusedWhole([&c] {
      W().ctlRArray->NoX(c.nx);
      W().ctlRArray->NoY(c.ny);
      W().ctlRArray->Rotation(0);
      modDrawing::StartCommand(modDrawing::cmdRectangularArray);
      Click(0, 0);
      TypeOffset(c.x, c.y);
      Click(20, 20);
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
    });
  }
}

}  // namespace
}  // namespace modifytest
