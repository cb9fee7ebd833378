// Edits of the drawing made from outside a running command, through the real main window:
// Delete by key and by menu, Cut, Paste, the double click on a text, Undo, Redo, Select All,
// New and Open, each against every command with a working set or a step in progress. The
// edit ends the command first, as Esc does: nothing that command, the canvas's selection or
// the undo log holds is an entity that is gone, no box shows, and the undo log takes the
// drawing back to where it was and forward again. Ending a command, by Esc, another command
// or the double click, checks no entry box the user did not type into.
#include <QDialog>
#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <map>
#include <optional>

#include "bars/ctlDistanceBar.h"
#include "dialogs/TextEntryDialog.h"
#include "tests/commands/transformFixture.h"
#include "tests/support/messages.h"

namespace modifytest {
namespace {

// The drawing as a user sees it: each entity's values by its id.
using ShownDrawing = std::map<int32_t, std::string>;

struct OutsidePoint {
  double x, y;
};

// The commands, each left at a step in progress, and the clicks that would finish it.
struct RunningCommand {
  const char* name;
  std::function<void(const OutsidePoint& onText)> start;  // given a point that picks the text
  std::vector<OutsidePoint> finish;
};

class OutsideEdits : public ModifyWindow {
 protected:
  static ShownDrawing Now() {
    ShownDrawing d;
    for (const EntityRef& e : Doc().colDrgEntitys) d[e->lngDrawnID] = e->GetClipboardString();
    return d;
  }
  static bool InDrawing(int32_t id) { return Doc().colDrgEntitys.Exists(EntityKey(id)); }
  static void Trigger(const char* item) { W().Menu(item)->trigger(); }
  static void Modify(const std::string& key) { W().ClickButton(W().tlbModify, key); }

  // Neither the canvas's selection, nor its display, nor the engine's working set holds an
  // entity the drawing does not.
  static void ExpectNothingGoneHeld(const std::string& when) {
    for (int32_t id : Selected()) EXPECT_TRUE(InDrawing(id)) << when << ": selected id " << id;
    for (int32_t id : OnCanvas(-10, -10, 150, 110)) EXPECT_TRUE(InDrawing(id)) << when << ": shown id " << id;
    if (engine.colWorkSelection) {
      for (const EntityRef& e : *engine.colWorkSelection)
        EXPECT_TRUE(InDrawing(e->lngDrawnID)) << when << ": working set id " << e->lngDrawnID;
    }
  }

  // The boxes shown, less the save question that New and Open ask.
  static std::vector<std::string> Boxes() {
    std::vector<std::string> out;
    for (const dialogs::Message& m : testsupport::Messages())
      if (m.prompt.rfind("Save Changes to ", 0) != 0) out.push_back(m.prompt);
    return out;
  }

  // Undo from the menu until the undo stack is empty; the steps taken, or -1 when an Undo
  // took none.
  static int UndoAll() {
    int steps = 0;
    for (auto& stack = Doc().colUndoEntitys; stack.Count() > 0 && steps < 50; ++steps) {
      const long before = stack.Count();
      Trigger("mnuUndo");
      if (stack.Count() >= before) return -1;
    }
    return steps;
  }
  // Redo from the menu this many times; false when one took no step.
  static bool Redo(int steps) {
    for (auto& stack = Doc().colRedoEntitys; steps > 0; --steps) {
      const long before = stack.Count();
      Trigger("mnuRedo");
      if (stack.Count() >= before) return false;
    }
    return true;
  }

  // A text of 5 mm, which a double click can hit.
  static EntityRef AddText(double x, double y) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = entText;
    e->strText = "Kelvaro";
    e->dblHeight = 5;
    e->dblP1X = x, e->dblP1Y = y;
    Doc().colDrgEntitys.Add(e, e->Key());
    e->DrawMeDrawing(Canvas(), 0, 0, 1, false, false);
    Canvas().DrawEntity(e->lngDrawnID);
    return e;
  }
  // As the window system delivers a double click: press, release, the double click, release.
  static void DoubleClick(double x, double y) {
    Click(x, y);
    QTest::mouseDClick(Area(), Qt::LeftButton, Qt::NoModifier, Px(x, y));
    QTest::mouseRelease(Area(), Qt::LeftButton, Qt::NoModifier, Px(x, y));
  }
  // While the timer runs, a text dialog (the text command's, the double click's) takes a
  // text and OK; any other dialog is counted and cancelled.
  static void AnswerTextDialogs(QTimer& timer, int& otherDialogs) {
    QObject::connect(&timer, &QTimer::timeout, [&otherDialogs] {
      QWidget* modal = QApplication::activeModalWidget();
      if (auto* text = dynamic_cast<TextEntryDialog*>(modal); text && text->isVisible()) {
        text->UserText("Edited");
        text->cmdOK->click();
      } else if (auto* other = qobject_cast<QDialog*>(modal); other && other->isVisible()) {
        ++otherDialogs;
        other->reject();
      }
    });
    timer.start(5);
  }
  // A point of the entity's extents at which a click picks it alone.
  static std::optional<OutsidePoint> PointOn(const clsDrgEntity& e) {
    for (double y = e.dblBottomExtent; y <= e.dblTopExtent; y += 0.5)
      for (double x = e.dblLeftExtent; x <= e.dblRightExtent; x += 0.5) {
        Canvas().ClearSelection();
        Click(x, y);
        if (Selected() == std::vector<int32_t>{e.lngDrawnID}) return OutsidePoint{x, y};
      }
    return std::nullopt;
  }

  // The drawing of every row: line A (20,40)-(140,100), line B (60,10)-(60,100) crossing it at
  // (60,60), a text at (90,10), outside the undo log; then a circle about (120,30) of radius 8
  // and a line (-5,60)-(-5,80), each drawn by its command, so two undo steps.
  static const std::vector<RunningCommand>& RunningCommands() {
    static const std::vector<RunningCommand> commands = {
        {"grip drag", [](const OutsidePoint&) { Click(100, 80), Click(80, 70); }, {{10, 100}}},
        {"move", [](const OutsidePoint&) { Click(100, 80), Modify("Move"), Click(0, 0); }, {{10, 100}}},
        {"copy", [](const OutsidePoint&) { Click(100, 80), Modify("Copy"), Click(0, 0); }, {{10, 100}}},
        // At its last point, the pointer moved on from the reference (the angle shown typed).
        {"rotate",
         [](const OutsidePoint&) { Click(100, 80), Modify("Rotate"), Click(0, 0), Click(10, 0), MoveTo(5, 5); },
         {{0, 10}}},
        // A text alone in the working set: the first click of a double click on it is the
        // centre, and the double click then finds the text still selected.
        {"rotate of the text", [](const OutsidePoint& t) { Click(t.x, t.y), Modify("Rotate"); },
         {{0, 0}, {10, 0}, {0, 10}}},
        {"mirror", [](const OutsidePoint&) { Click(100, 80), Modify("Mirror"), Click(0, 0); }, {{0, 20}}},
        {"scale", [](const OutsidePoint&) { Click(100, 80), Modify("Scale"), Click(0, 0); }, {{10, 0}, {20, 0}}},
        {"stretch", [](const OutsidePoint&) { Modify("Stretch"), Click(10, 30), Click(30, 50); },
         {{20, 40}, {25, 45}}},
        {"rectangular array", [](const OutsidePoint&) { Click(100, 80), Modify("Rectangular Array"), Click(0, 0); },
         {{30, 105}}},
        {"polar array", [](const OutsidePoint&) { Click(100, 80), Modify("Polar Array"), Click(0, 0); },
         {{10, 0}, {0, 10}}},
        {"offset", [](const OutsidePoint&) { Modify("Offset"), Click(100, 80); }, {{10, 100}}},
        {"fillet", [](const OutsidePoint&) { Modify("Fillet"), Click(100, 80); }, {{60, 30}, {65, 50}}},
        {"chamfer", [](const OutsidePoint&) { Modify("Chamfer"), Click(100, 80); }, {{60, 30}, {65, 50}, {70, 75}}},
        {"trim/extend", [](const OutsidePoint&) { Modify("Extend"), Click(100, 80); }, {{30, 105}}},
        {"linear dimension", [](const OutsidePoint&) { Button("Linear Dimension"), Click(0, 0); }, {{40, 0}, {20, -5}}},
        {"angular dimension", [](const OutsidePoint&) { Button("Angular Dimension"), Click(0, 0); },
         {{10, 0}, {0, 10}, {8, 8}}},
        {"radial dimension", [](const OutsidePoint&) { Button("Radial Dimension"), Click(128, 30); }, {{140, 10}}},
        {"diameter dimension", [](const OutsidePoint&) { Button("Diameter Dimension"), Click(128, 30); }, {{140, 10}}},
    };
    return commands;
  }
};

TEST_F(OutsideEdits, EndTheRunningCommandFirstAndUndoAndRedoWhole) {
  // The clipboard holds one short line for Paste; a drawing file holds another for Open.
  NewDrawingHere();
  Select({Add(entLine, {0, -5, 5, -5})});
  Trigger("mnuCopy");
  const std::string file = Path("other.klv");
  NewDrawingHere();
  Add(entLine, {100, 105, 140, 105});
  Doc().Filename(file);
  ASSERT_TRUE(Doc().SaveJob());

  std::optional<OutsidePoint> onText;  // where the double click hits the text
  struct OutsideEdit {
    const char* name;
    std::function<void()> run;
    bool replacesDocument = false;
    std::function<void()> before = [] {};  // before the command starts
  };
  const std::vector<OutsideEdit> edits = {
      {"Delete key", [] { QTest::keyClick(Area(), Qt::Key_Delete); }},
      {"Delete menu", [] { Trigger("mnuDelete"); }},
      {"Paste", [] {
         ASSERT_TRUE(W().Menu("mnuPaste")->isEnabled());
         Trigger("mnuPaste");
       }},
      {"Cut", [] { Trigger("mnuCut"); }},
      {"double click on the text", [&onText] { DoubleClick(onText->x, onText->y); }},
      {"Undo", [] { Trigger("mnuUndo"); }},
      {"Redo", [] { Trigger("mnuRedo"); }, false, [] { Trigger("mnuUndo"); }},
      {"Select All", [] { Trigger("mnuSelectAll"); }},
      {"New", [] {
         testsupport::QueueAnswers({dialogs::No});
         Trigger("mnuNew");
       }, true},
      {"Open", [&file] {
         testsupport::QueueAnswers({dialogs::No});
         testsupport::QueueFileAnswers({file});
         Trigger("mnuOpen");
       }, true},
  };

  // The text dialog of the double click takes a new text; any other dialog is a fault.
  int otherDialogs = 0;
  QTimer answer;
  AnswerTextDialogs(answer, otherDialogs);

  for (const OutsideEdit& edit : edits)
    for (const RunningCommand& command : RunningCommands()) {
      SCOPED_TRACE(std::string(edit.name) + " during " + command.name);
      NewDrawingHere();
      Add(entLine, {20, 40, 140, 100});
      Add(entLine, {60, 10, 60, 100});
      const EntityRef text = AddText(90, 10);
      const ShownDrawing base = Now();
      DrawnBy("Circle", 120, 30, 128, 30);
      DrawnBy("Line", -5, 60, -5, 80);
      ASSERT_EQ(2, Doc().colUndoEntitys.Count());
      if (!onText) onText = PointOn(*text);
      ASSERT_TRUE(onText) << "no point of the text is found on the canvas";
      Canvas().ClearSelection();
      edit.before();
      testsupport::ClearMessages();

      command.start(*onText);
      ASSERT_TRUE(engine.lngCommand != modDrawing::cmdNone || engine.intCommandStep > 0) << "nothing runs";
      const ShownDrawing beforeEdit = Now();
      edit.run();
      ExpectNothingGoneHeld("after the edit");
      if (Now() != beforeEdit) {
        EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand) << "the drawing changed under a running command";
        EXPECT_EQ(0, engine.intCommandStep) << "the drawing changed under a running command";
      }
      const ShownDrawing afterEdit = Now();
      for (const OutsidePoint& p : command.finish) Click(p.x, p.y);
      Key(Qt::Key_Escape);
      ExpectNothingGoneHeld("after the clicks");
      // A command that takes the selection finds every entity of it.
      Modify("Polar Array");
      Key(Qt::Key_Escape);
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
      EXPECT_EQ(nullptr, engine.colWorkSelection);
      const ShownDrawing after = Now();

      const int undone = UndoAll();
      EXPECT_LE(0, undone) << "an Undo took no step";
      EXPECT_EQ(edit.replacesDocument ? afterEdit : base, Now()) << "undo all";
      EXPECT_TRUE(Redo(undone)) << "a Redo took no step";
      EXPECT_EQ(after, Now()) << "redo all";
      ExpectNothingGoneHeld("after undo and redo");
      EXPECT_EQ(std::vector<std::string>{}, Boxes());
      EXPECT_EQ(0, otherDialogs);
      otherDialogs = 0;
    }
}

// The fault as it was met: a line and a circle, the line's middle grip grabbed (or the line
// selected and the base point of Move, Rotate or Scale given), Delete from the Edit menu or by
// the key, a click anywhere, Undo: both are back, and no box shows.
TEST_F(OutsideEdits, DeleteDuringAGripDragOrAtABasePointIsUndoneWhole) {
  const std::pair<const char*, std::function<void()>> starts[] = {
      {"grip drag", [] { Click(80, 70); }},
      {"move", [] { Modify("Move"), Click(0, 0); }},
      {"rotate", [] { Modify("Rotate"), Click(0, 0); }},
      {"scale", [] { Modify("Scale"), Click(0, 0); }},
  };
  const std::pair<const char*, std::function<void()>> deletes[] = {
      {"menu", [] { W().Menu("mnuDelete")->trigger(); }},
      {"key", [] { QTest::keyClick(Area(), Qt::Key_Delete); }},
  };
  for (const auto& [command, start] : starts)
    for (const auto& [way, del] : deletes) {
      SCOPED_TRACE(std::string(command) + ", Delete by " + way);
      NewDrawingHere();
      const EntityRef line = Add(entLine, {20, 40, 140, 100});
      Add(entArc, {40, 80, 50, 80, 50, 80});
      const ShownDrawing before = Now();
      testsupport::ClearMessages();
      Click(100, 80);
      ASSERT_EQ((std::vector<int32_t>{line->lngDrawnID}), Selected());
      start();
      ASSERT_EQ(1, engine.intCommandStep) << "a step is in progress";
      del();
      EXPECT_EQ(0, engine.intCommandStep) << "the delete ended what ran";
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
      EXPECT_FALSE(InDrawing(line->lngDrawnID));
      Click(10, 100);
      EXPECT_TRUE(Selected().empty());
      EXPECT_EQ(1, Doc().colUndoEntitys.Count());
      W().Menu("mnuUndo")->trigger();
      EXPECT_EQ(before, Now());
      EXPECT_EQ((std::vector<int32_t>{line->lngDrawnID}), OnCanvas(99, 79, 101, 81));
      EXPECT_EQ(0, Doc().colUndoEntitys.Count());
      EXPECT_EQ(std::vector<std::string>{}, Boxes());
    }
}

// Ending a command right after a click, before the pointer moves, while an entry bar shows a
// box the user did not type into (emptied by the bar's mode change, the focus in it): Esc,
// another command started, or the double click on the text (which the modify commands hold,
// so that it ends them). No box shows, whatever the bars' modes, at any step of any command
// that shows an entry bar.
TEST_F(OutsideEdits, EndingACommandChecksNoBoxTheUserDidNotTypeInto) {
  std::optional<OutsidePoint> onText;
  // A key where the user types it: in the entry box that has the focus, else on the canvas.
  const auto atFocus = [](Qt::Key key) {
    auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
    QTest::keyClick(box ? static_cast<QWidget*>(box) : Area(), key);
  };
  struct Steps {
    const char* name;
    std::function<void()> start;
    std::vector<OutsidePoint> clicks;  // the command is ended after each number of them
  };
  const auto onTheText = [&onText](const char* key) {
    return [key, &onText] { Click(onText->x, onText->y), Modify(key); };
  };
  const auto drawn = [](const char* key) {
    return [key] { Button(key); };
  };
  const std::vector<Steps> commands = {
      {"line", drawn("Line"), {{0, 0}, {10, 0}}},
      {"circle", drawn("Circle"), {{0, 0}}},
      {"arc", drawn("Arc"), {{0, 0}, {10, 0}}},
      {"ellipse", drawn("Ellipse"), {{0, 0}, {10, 0}}},
      {"text", drawn("Text"), {}},
      {"move", onTheText("Move"), {{0, 0}}},
      {"copy", onTheText("Copy"), {{0, 0}}},
      {"rotate", onTheText("Rotate"), {{0, 0}, {10, 0}}},
      {"mirror", onTheText("Mirror"), {{0, 0}}},
      {"scale", onTheText("Scale"), {{0, 0}, {10, 0}}},
      {"stretch", [] { Modify("Stretch"); }, {{10, 30}, {30, 50}, {20, 40}}},
      {"rectangular array", onTheText("Rectangular Array"), {{0, 0}}},
      {"polar array", onTheText("Polar Array"), {{0, 0}, {10, 0}}},
      {"offset", [] { Modify("Offset"); }, {{100, 80}}},
      {"fillet", [] { Modify("Fillet"); }, {{100, 80}, {60, 30}}},
      {"chamfer", [] { Modify("Chamfer"); }, {{100, 80}, {60, 30}, {65, 50}}},
      {"trim/extend", [] { Modify("Extend"); }, {{100, 80}}},
      {"linear dimension", drawn("Linear Dimension"), {{0, 0}, {40, 0}}},
      {"angular dimension", drawn("Angular Dimension"), {{0, 0}, {10, 0}, {0, 10}}},
      {"radial dimension", drawn("Radial Dimension"), {{128, 30}}},
      {"diameter dimension", drawn("Diameter Dimension"), {{128, 30}}},
      {"grip drag", [] { Click(100, 80), Click(80, 70); }, {}},
  };
  // The coordinate bar's mode before the command (the distance and factor bars typed), or
  // F8 pressed after the click (a mode change empties a bar's boxes and puts the focus in
  // the first); then perhaps text that is no number typed into the box with the focus.
  struct Modes {
    const char* name;
    int32_t entry;
    bool f8;
    const char* typed;
  };
  const Modes modes[] = {{"X-Y", kEntryXY, false, nullptr},
                         {"distance and angle", kEntryTyped, false, nullptr},
                         {"F8", kEntrySnap, true, nullptr},
                         {"x typed", kEntryXY, false, "x"},
                         {"F8, x typed", kEntrySnap, true, "x"}};
  struct Ending {
    const char* name;
    std::function<void()> run;
    bool endsEveryCommand;
  };
  const Ending endings[] = {
      {"Esc", [&atFocus] { atFocus(Qt::Key_Escape); }, true},
      {"another command", [] { Button("Line"), Key(Qt::Key_Escape); }, true},
      {"double click on the text", [&onText] { DoubleClick(onText->x, onText->y); }, false},
  };

  // The text dialogs of the text command and of the double click take a text; any other
  // dialog is a fault.
  int otherDialogs = 0;
  QTimer answer;
  AnswerTextDialogs(answer, otherDialogs);
  const int32_t distanceEntry = W().ctlDistanceBar->UnitEntry(), factorEntry = W().ctlFactorBar->UnitEntry();

  for (const Steps& command : commands)
    for (size_t made = 0; made <= command.clicks.size(); ++made)
      for (const Modes& mode : modes)
        for (const Ending& ending : endings) {
          SCOPED_TRACE(std::string(command.name) + " after " + std::to_string(made) + " clicks, " + mode.name +
                       ", ended by " + ending.name);
          NewDrawingHere();
          Add(entLine, {20, 40, 140, 100});
          Add(entLine, {60, 10, 60, 100});
          Add(entCircle, {120, 30, 128, 30});
          const EntityRef text = AddText(90, 10);
          if (!onText) onText = PointOn(*text);
          ASSERT_TRUE(onText) << "no point of the text is found on the canvas";
          Canvas().ClearSelection();
          // The window active, as the user's is (a text dialog before may have left it not).
          W().activateWindow();
          ASSERT_TRUE(QTest::qWaitForWindowActive(&W()));
          W().ctlCoordinateBar->UnitEntry(mode.entry);
          W().ctlDistanceBar->UnitEntry(mode.f8 ? kEntrySnap : kEntryTyped);
          W().ctlFactorBar->UnitEntry(mode.f8 ? kEntrySnap : kEntryTyped);
          testsupport::ClearMessages();

          command.start();
          for (size_t i = 0; i < made; ++i) Click(command.clicks[i].x, command.clicks[i].y);
          if (mode.f8) atFocus(Qt::Key_F8);
          auto* box = qobject_cast<QLineEdit*>(QApplication::focusWidget());
          const bool typed = mode.typed && box;
          if (typed) QTest::keyClicks(box, mode.typed);
          ASSERT_TRUE(engine.lngCommand != modDrawing::cmdNone || engine.intCommandStep > 0) << "nothing runs";
          ending.run();
          if (ending.endsEveryCommand) {
            EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
            EXPECT_EQ(0, engine.intCommandStep);
          }
          // A box hidden as the command ends is not checked; one the user typed into and
          // leaves for the canvas is.
          const bool left = typed && !ending.endsEveryCommand;
          // A double click gives two points in one place: the ellipse refuses the second, which
          // would leave it an axis of no length, with its own box (unless a box left refused it).
          const bool flat = command.name == std::string("ellipse") && !ending.endsEveryCommand && made < 2 && !left;
          std::vector<std::string> boxes;
          if (left) boxes.push_back("Invalid Value Entered");
          if (flat) boxes.push_back("modDrawingModify:PlaceEllipse: Division by zero");
          EXPECT_EQ(boxes, Boxes());
          EXPECT_EQ(0, otherDialogs);
          otherDialogs = 0;
          Key(Qt::Key_Escape);
        }
  W().ctlCoordinateBar->UnitEntry(kEntrySnap);
  W().ctlDistanceBar->UnitEntry(distanceEntry);
  W().ctlFactorBar->UnitEntry(factorEntry);
}

}  // namespace
}  // namespace modifytest
