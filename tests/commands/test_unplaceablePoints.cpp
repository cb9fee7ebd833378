// Modify commands whose typed values would put points beyond the range of a Double or
// beyond what the canvas can draw: nothing is changed or added, no undo step is made, one
// beep and one overflow box say so, and the drawing still saves and opens as it was.
#include <QLineEdit>
#include <cmath>
#include <functional>
#include <string>
#include <utility>

#include "bars/ctlDistanceBar.h"
#include "commands/modDrawingCommands.h"
#include "entitydraw/placeable.h"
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
  // A rectangular array of nx by ny at the rotation, its spacing typed as an X-Y offset.
  static void TypedArray(int32_t nx, int32_t ny, double rotation, const char* x, const char* y) {
    W().ctlRArray->NoX(nx);
    W().ctlRArray->NoY(ny);
    W().ctlRArray->Rotation(rotation);
    modDrawing::StartCommand(modDrawing::cmdRectangularArray);
    Click(0, 0);
    TypeOffset(x, y);
    Click(20, 20);
  }
  // A line and an arc selected in a new drawing (with edge, also a line ending at the
  // canvas's drawable edge on the x axis, 5 mm in), drive run on them: nothing changed or added, no
  // undo step, one beep and boxes overflow boxes; then saved, opened again, and the same
  // entities back.
  void ExpectRefusedWhole(const std::function<void()>& drive, bool edge = false, int boxes = 1) {
    NewDrawingHere();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    Select({Add(entLine, {10, 10, 60, 10}), Add(entArc, {30, 30, 35, 30, 30, 35})});
    if (edge) {
      const double x = DrawableEdge() - 5;  // its grips still drawable
      Select({Add(entLine, {x - 20, 0, x, 0})});
    }
    const std::vector<Points> before = AllPoints();
    testsupport::ClearMessages();
    drive();
    EXPECT_EQ(before, AllPoints());
    EXPECT_EQ(0, Doc().colUndoEntitys.Count());
    EXPECT_EQ(boxes, OverflowBoxes()) << Shown();
    EXPECT_EQ(boxes, static_cast<int>(Prompts().size())) << "no other box: " << Shown();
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
      TypedArray(c.nx, c.ny, 0, c.x, c.y);
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
    });
  }
}

// Commands that turn, mirror, copy round a centre or paste the set so that a point lands
// beyond what the canvas can draw: the line by the canvas's drawable edge is carried 15 mm
// or more beyond it, and the whole change is refused.
TEST_F(UnplaceablePoints, APointCarriedBeyondTheCanvasEdgeChangesNothing) {
  const Unplaceable cases[] = {
      {"rotate by 90 about (20, 40)",
       [] {
         modDrawing::StartCommand(modDrawing::cmdRotate);
         Click(20, 40);
         Click(30, 40);
         Click(20, 50);
       }},
      {"mirror in the line y = x + 20",
       [] {
         modDrawing::StartCommand(modDrawing::cmdMirror);
         Click(20, 40);
         Click(30, 50);
       }},
      {"polar array of 4 about (20, 40)",
       [] {
         W().ctlPArray->No(4);
         W().ctlPArray->RotateItems(true);
         modDrawing::StartCommand(modDrawing::cmdPolarArray);
         Click(20, 40);
         Click(30, 40);
         Click(20, 50);
         EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
       }},
      {"paste the line and arc by the edge",
       [] {
         Canvas().ClearSelection();
         Select({Doc().colDrgEntitys.Item(1), Doc().colDrgEntitys.Item(2)});
         W().Menu("mnuCopy")->trigger();
         Canvas().ZoomExtents();
         W().Menu("mnuPaste")->trigger();
         ASSERT_EQ(modDrawing::cmdPaste, engine.lngCommand);
         // The first copied point, (10, 10), goes there: the line's far end 50 mm on.
         Click(DrawableEdge() - 10, 10);
       }},
  };
  for (const Unplaceable& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefusedWhole(c.drive, true);
  }
}

// A turned array whose spacing is far beyond the canvas along an axis with more than one copy
// (the typed spacing is taken along the turned axes): refused as a whole, never made with its
// far rows or columns dropped.
TEST_F(UnplaceablePoints, ATurnedArrayWithAFarSpacingAddsNoCopy) {
  const struct {
    const char* name;
    int32_t nx, ny;
    double rotation;
    const char *x, *y;
  } cases[] = {
      {"1 by 2, turned 90", 1, 2, 90, "81", "1E+300"},
      {"2 by 2, turned 90", 2, 2, 90, "1E+300", "81"},
      {"2 by 1, turned 90", 2, 1, 90, "1E+300", "81"},
      {"2 by 2, turned 30, 1E+300 and -1E+300", 2, 2, 30, "1E+300", "-1E+300"},
      {"3 by 3, turned 45, 1E+154", 3, 3, 45, "1E+154", "-1E+154"},
      {"2 by 2, turned 10, 1E+6", 2, 2, 10, "1E+6", "5"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ExpectRefusedWhole([&c] {
      TypedArray(c.nx, c.ny, c.rotation, c.x, c.y);
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
    });
  }
  W().ctlRArray->Rotation(0);
}

// Trim/Extend by a typed change of length that puts the end beyond the canvas: refused.
TEST_F(UnplaceablePoints, AnEndExtendedBeyondTheCanvasIsRefused) {
  for (const char* typed : {"1E+5", "1E+6", "1E+15", "1E+30", "1E+154", "1E+300", "-1E+15", "-1E+300"}) {
    SCOPED_TRACE(typed);
    ExpectRefusedWhole([typed] {
      Canvas().ClearSelection();
      modDrawing::StartCommand(modDrawing::cmdTrimExtend);
      Click(55, 10);  // the line's end at (60, 10) moves
      ASSERT_TRUE(engine.objTrimEntity);
      W().ctlDistanceBar->UnitEntry(kEntryTyped);
      TypeAndEnter(W().ctlDistanceBar->Box(0), typed);
      Click(80, 30);
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
      EXPECT_EQ("modDrawingModify:TrimExtend: Overflow\n", Shown()) << "the command's own refusal";
    });
  }
  W().ctlDistanceBar->UnitEntry(kEntrySnap);
}

// Mirror in the line from a click to a point typed (D, D) from it, the line at 45 degrees
// through the click: the image of (10, 10)-(60, 10) (near (10, 10)-(10, 60)) is right to the
// last digits however far the typed point lies, with no box.
TEST_F(UnplaceablePoints, AMirrorLineThroughAFarPointMirrorsExactly) {
  for (const char* d : {"1E+6", "1E+12", "1E+15", "1E+16", "1E+20", "1E+150", "1.34E+154", "1E+200", "1E+300"}) {
    SCOPED_TRACE(d);
    NewDrawingHere();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    Select({Add(entLine, {10, 10, 60, 10})});
    testsupport::ClearMessages();
    modDrawing::StartCommand(modDrawing::cmdMirror);
    Click(20, 20);
    TypeOffset(d, d);
    Click(40, 40);
    EXPECT_EQ("", Shown());
    EXPECT_EQ(0, testsupport::BeepCount());
    ASSERT_EQ(2, Doc().colDrgEntitys.Count());
    // The first point as the click gave it; the line runs at 45 degrees from it.
    const double bx = engine.dblBasePointX, by = engine.dblBasePointY;
    const Points image = PointsOf(*Doc().colDrgEntitys.Item(2));
    const double want[] = {10 - by + bx, 10 - bx + by, 10 - by + bx, 60 - bx + by};
    for (int i = 0; i < 4; ++i) EXPECT_NEAR(want[i], image[i], 1e-12) << "coordinate " << i;
    EXPECT_EQ(1, Doc().colUndoEntitys.Count());
  }
}

// A scale factor that would make a size of the set too small to tell from zero is refused
// as 0 is: a beep, the target asked again, nothing changed, no undo step, no box.
TEST_F(UnplaceablePoints, AScaleThatCollapsesASizeIsAskedAgain) {
  const struct {
    const char* factor;
    bool refused;
  } cases[] = {
      {"1E-20", true}, {"1E-320", true}, {"1E-10", true},  // the arc's radius 5 to 5E-10
      {"1E-6", false},                                    // every size still 5E-6 or more
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.factor);
    NewDrawingHere();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    Select({Add(entLine, {10, 10, 60, 10}), Add(entArc, {30, 30, 35, 30, 30, 35}), Add(entText, {10, 30})});
    const std::vector<Points> before = AllPoints();
    modDrawing::StartCommand(modDrawing::cmdScale);
    Click(0, 0);
    Click(10, 0);
    W().ctlFactorBar->UnitEntry(kEntryTyped);
    TypeAndEnter(W().ctlFactorBar->Box(0), c.factor);
    testsupport::ClearMessages();
    Click(20, 0);
    EXPECT_EQ("", Shown());
    if (c.refused) {
      EXPECT_EQ(before, AllPoints());
      EXPECT_EQ(0, Doc().colUndoEntitys.Count());
      EXPECT_EQ(1, testsupport::BeepCount());
      EXPECT_EQ(modDrawing::cmdScale, engine.lngCommand);
      EXPECT_EQ(2, engine.intCommandStep);
    } else {
      EXPECT_EQ(1, Doc().colUndoEntitys.Count());
      EXPECT_NEAR(50e-6, Doc().colDrgEntitys.Item(1)->dblP2X - Doc().colDrgEntitys.Item(1)->dblP1X, 1e-15);
    }
    Key(Qt::Key_Escape);
  }
  W().ctlFactorBar->UnitEntry(kEntrySnap);
}

// A refused Rotation in the array bar shows its one box; the array's preview then reads the
// last angle the box took, with no box at any move.
TEST_F(UnplaceablePoints, ARefusedArrayRotationIsNeverRead) {
  NewDrawingHere();
  W().ctlCoordinateBar->UnitEntry(kEntrySnap);
  Select({Add(entLine, {10, 10, 60, 10})});
  W().ctlRArray->Rotation(0);
  W().ctlRArray->NoX(2);
  W().ctlRArray->NoY(1);
  modDrawing::StartCommand(modDrawing::cmdRectangularArray);
  Click(0, 0);
  testsupport::ClearMessages();
  QLineEdit* box = W().ctlRArray->txtRotation;
  box->setFocus(Qt::MouseFocusReason);
  QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(box, "1E+309");
  QTest::keyClick(box, Qt::Key_Return);
  ASSERT_EQ(1u, Prompts().size()) << Shown();
  // The preview reads the angle at every move.
  MoveTo(10, 10);
  MoveTo(20, 0);
  EXPECT_EQ(0, W().ctlRArray->Rotation());
  EXPECT_EQ(1u, Prompts().size()) << Shown();
  Key(Qt::Key_Escape);
  W().ctlRArray->Rotation(0);
}

// Every modify command that takes a typed value, with the extreme values: each either makes
// a sound change (every number finite, every point drawable, no size collapsed onto its
// first point) or is refused with at most one box; the drawing saves and reopens the same.
TEST_F(UnplaceablePoints, EveryModifyCommandIsRightOrRefusedAtExtremeValues) {
  using Drive = std::function<void(const char*)>;
  const auto distance = [](int32_t command, double pickX, double pickY) -> Drive {
    return [=](const char* v) {
      Canvas().ClearSelection();
      modDrawing::StartCommand(command);
      Click(pickX, pickY);
      W().ctlDistanceBar->UnitEntry(kEntryTyped);
      TypeAndEnter(W().ctlDistanceBar->Box(0), v);
      Click(80, 30);
      W().ctlDistanceBar->UnitEntry(kEntrySnap);
    };
  };
  const auto offset = [](int32_t command, bool pointFirst) -> Drive {
    return [=](const char* v) {
      modDrawing::StartCommand(command);
      if (pointFirst) {  // the stretch box first
        Click(5, 5);
        Click(65, 40);
      }
      Click(20, 20);
      TypeOffset(v, v);
      Click(40, 40);
    };
  };
  const std::pair<const char*, Drive> commands[] = {
      {"move", offset(modDrawing::cmdMove, false)},
      {"copy", offset(modDrawing::cmdCopy, false)},
      {"mirror", offset(modDrawing::cmdMirror, false)},
      {"stretch", offset(modDrawing::cmdStretch, true)},
      {"rectangular array", [](const char* v) { TypedArray(2, 2, 0, v, v); }},
      {"turned rectangular array", [](const char* v) { TypedArray(2, 2, 30, v, "5"); }},
      {"rotate to a typed point",
       [](const char* v) {
         modDrawing::StartCommand(modDrawing::cmdRotate);
         Click(20, 20);
         Click(30, 20);
         TypeOffset(v, v);
         Click(40, 40);
       }},
      {"scale by a typed factor",
       [](const char* v) {
         modDrawing::StartCommand(modDrawing::cmdScale);
         Click(0, 0);
         Click(10, 0);
         W().ctlFactorBar->UnitEntry(kEntryTyped);
         TypeAndEnter(W().ctlFactorBar->Box(0), v);
         Click(20, 0);
         W().ctlFactorBar->UnitEntry(kEntrySnap);
       }},
      {"polar array to a typed point",
       [](const char* v) {
         W().ctlPArray->No(3);
         modDrawing::StartCommand(modDrawing::cmdPolarArray);
         Click(20, 40);
         Click(30, 40);
         TypeOffset(v, v);
         Click(20, 50);
       }},
      {"offset", distance(modDrawing::cmdOffset, 30, 10)},
      {"trim/extend", distance(modDrawing::cmdTrimExtend, 55, 10)},
  };
  const char* const values[] = {"1E-20", "1E-320", "1E+6", "1E+15", "1E+154", "1E+300", "1.7976931348623157E+308",
                                "-1E+15", "-1E+300"};
  for (const auto& [name, drive] : commands)
    for (const char* v : values) {
      SCOPED_TRACE(std::string(name) + " with " + v);
      NewDrawingHere();
      W().ctlCoordinateBar->UnitEntry(kEntrySnap);
      Select({Add(entLine, {10, 10, 60, 10}), Add(entArc, {30, 30, 35, 30, 30, 35})});
      const std::vector<Points> before = AllPoints();
      testsupport::ClearMessages();
      drive(v);
      Key(Qt::Key_Escape);
      const std::vector<Points> after = AllPoints();
      // A text the bar refuses itself (beyond what it takes) is the bar's own matter; the
      // command then makes nothing.
      const bool barRefused = !Prompts().empty() && Prompts().front() == "Invalid Value Entered";
      if (barRefused) {
        EXPECT_EQ(before, after);
      }
      // What a preview's drawing shows of a far curve is the previews' matter, not the command's.
      int commandBoxes = 0;
      for (const std::string& p : Prompts()) commandBoxes += p.rfind("ctlDrawing:", 0) != 0;
      if (!barRefused) {
        ASSERT_LE(commandBoxes, 1) << Shown();
      }
      if (!barRefused && commandBoxes == 1) {
        EXPECT_EQ(1, OverflowBoxes() - (static_cast<int>(Prompts().size()) - commandBoxes)) << Shown();
        EXPECT_EQ(before, after);
        EXPECT_EQ(0, Doc().colUndoEntitys.Count());
      }
      for (const EntityRef& e : Doc().colDrgEntitys) {
        EXPECT_TRUE(placeable::Entity(Canvas(), *e)) << e->dblP1X << ", " << e->dblP1Y;
        const bool apart = std::abs(e->dblP2X - e->dblP1X) >= 1e-9 || std::abs(e->dblP2Y - e->dblP1Y) >= 1e-9;
        EXPECT_TRUE(apart) << "a size collapsed";
      }
      Doc().Filename(Path("swept.klv"));
      modDrawing::SaveDrawing();
      modDrawing::OpenNamedDrawing(Path("swept.klv"), false);
      const std::vector<Points> reopened = AllPoints();
      ASSERT_EQ(after.size(), reopened.size());
      for (size_t i = 0; i < after.size(); ++i)
        for (size_t k = 0; k < after[i].size(); ++k)
          EXPECT_NEAR(after[i][k], reopened[i][k], 1e-9) << "entity " << i << " coordinate " << k;
    }
  W().ctlRArray->Rotation(0);
}

}  // namespace
}  // namespace modifytest
