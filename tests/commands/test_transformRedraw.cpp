// A large working set is shown by one rebuild of the display instead of being rubbed out and
// drawn again entity by entity. Both ways must leave the same: the entities, the main list's
// records, the snaps, the grips, the extents, the selection, the undo step and the picture.
// Also: while Rotate and Scale run, the selection's grips are not there to be clicked.
#include <QCheckBox>
#include <functional>
#include <sstream>

#include "commands/modMenuCommands.h"
#include "engine/redrawScope.h"
#include "entitydraw/chordsAhead.h"
#include "model/clsGrip.h"
#include "model/clsSnap.h"
#include "tests/canvas/canvasAccess.h"
#include "tests/canvas/forwardingList.h"
#include "tests/canvas/listExport.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

using redrawScope::Way;

class TransformRedraw : public ModifyWindow {
 protected:
  void TearDown() override {
    redrawScope::Force(Way::Rule);
    entityDraw::ChordsAhead::ForceThreads(-1);
    ModifyWindow::TearDown();
  }

  // A line, a full circle, an arc, a text and a linear dimension, all selected, in a fresh
  // drawing with grips shown.
  static std::vector<EntityRef> Fixture() {
    NewDrawingHere();
    Canvas().MaxNoGrips(100);
    std::vector<EntityRef> set = FiveEntities();
    Select(set);
    return set;
  }

  static std::vector<EntityRef> FiveEntities() {
    return {
        Add(entLine, {10, 10, 40, 25}),
        Add(entArc, {60, 20, 66, 20, 66, 20}),
        Add(entArc, {30, 50, 35, 50, 30, 55}),
        Add(entText, {10, 70}),
        Add(entLinearDim, {50, 60, 80, 60, 65, 70}),
    };
  }

  // The five entities, none selected, in a fresh drawing without grips; the main list's
  // repaints counted; a highlighted pass's picture kept from one entity on, or never.
  static std::vector<EntityRef> CountedFixture(bool keep, canvastest::RepaintCountingList*& counting) {
    NewDrawingHere();
    ctlDrawing& cv = Canvas();
    counting = canvastest::RepaintCountingList::Over(ctlDrawingTestAccess::Lists(cv).objMainList);
    Access::PassPictureLeast(cv) = keep ? 1 : 2000;
    cv.MaxNoGrips(0);
    return FiveEntities();
  }

  // Back to the looks a case may have changed.
  static void PlainLooks(ctlDrawing& cv) {
    cv.UseLineWeights(false);
    cv.ShowGrid(false);
    Access::PassPictureLeast(cv) = 2000;
  }

  // What a placing click leaves, the picture that of a fresh repaint, and what Undo and Redo
  // of it leave; the same either way a command shows its entities.
  struct Placed {
    std::string state, records, messages, undone, redone;
    QImage picture;
    long undoneCount = 0;  // entities in the drawing after the Undo
  };
  static std::string StateAndRecords() {
    return State() + canvastest::RecordsText(ctlDrawingTestAccess::Lists(Canvas()).objMainList.get());
  }
  static Placed WhatIsPlaced() {
    Placed p;
    p.state = State();
    p.records = canvastest::RecordsText(ctlDrawingTestAccess::Lists(Canvas()).objMainList.get());
    QApplication::processEvents();
    p.picture = ctlDrawingTestAccess::Buffer(Canvas()).copy();
    for (const dialogs::Message& m : testsupport::Messages()) p.messages += m.title + ": " + m.prompt + "\n";
    for (const std::string& line : LastPrompts(4)) p.messages += line + "\n";
    Canvas().Repaint();
    EXPECT_TRUE(p.picture == ctlDrawingTestAccess::Buffer(Canvas())) << "not the picture of a repaint";
    modMenuCommands::Undo();
    p.undoneCount = Doc().colDrgEntitys.Count();
    p.undone = StateAndRecords();
    modMenuCommands::Redo();
    p.redone = StateAndRecords();
    return p;
  }
  static void ExpectSame(const Placed& a, const Placed& b) {
    EXPECT_EQ(a.state, b.state);
    EXPECT_EQ(a.records, b.records);
    EXPECT_TRUE(a.picture == b.picture) << "the pictures differ";
    EXPECT_EQ(a.messages, b.messages);
    EXPECT_EQ(a.undone, b.undone);
    EXPECT_EQ(a.redone, b.redone);
  }

  // Everything the command leaves, one item a line, sorted where the order of drawing may
  // differ (the rebuild draws in the drawing's order, the other way the set last).
  static std::string State() {
    std::vector<std::string> lines;
    auto add = [&](const std::ostringstream& s) { lines.push_back(s.str()); };
    ctlDrawing& cv = Canvas();
    canvastest::ListExport records;
    gdi::RECT all{-1000000000, 1000000000, 1000000000, -1000000000};
    if (auto& main = ctlDrawingTestAccess::Lists(cv).objMainList) main->Export(&records, &all, 0, 0, 1);
    // Segment by segment: the list joins a record to the one drawn before it when they meet.
    for (const canvastest::ListLine& l : records.lines)
      for (size_t i = 1; i < l.points.size(); ++i) {
        std::ostringstream s;
        s << "segment " << l.colour << ' ' << l.layer << ' ' << l.points[i - 1].x << ',' << l.points[i - 1].y << ' '
          << l.points[i].x << ',' << l.points[i].y;
        add(s);
      }
    auto& marks = ctlDrawingTestAccess::Marks(cv);
    if (marks.colSnapGroups)
      for (std::int32_t group : marks.colSnapGroups->GroupIds())
        marks.colSnapGroups->ForEach(group, [&](const canvas::SnapRecord& r) {
          std::ostringstream s;
          s.precision(17);
          s << "snap " << group << ' ' << r.lngEntID << ' ' << r.lngSnapID << ' ' << r.dblX << ' ' << r.dblY << ' '
            << marks.colSnapGroups->Type(r) << ' ' << marks.colSnapGroups->Caption(r);
          add(s);
        });
    for (const canvas::GripRecord& g : marks.colEntityGrips) {
      std::ostringstream s;
      s.precision(17);
      s << "grip " << g.lngEntID << ' ' << g.lngGripID << ' ' << g.dblX << ' ' << g.dblY << ' ' << g.intColour;
      add(s);
    }
    if (marks.colDrawnGrips)
      for (const auto& g : *marks.colDrawnGrips) {
        std::ostringstream s;
        s << "shown grip " << g->lngEntID << ' ' << g->lngGripID;
        add(s);
      }
    std::sort(lines.begin(), lines.end());
    std::ostringstream out;
    for (const std::string& l : lines) out << l << '\n';
    out.precision(17);
    for (const EntityRef& e : Doc().colDrgEntitys) {
      out << "entity " << e->lngDrawnID << ' ' << e->dblRotation;
      for (double v : PointsOf(*e)) out << ' ' << v;
      out << ' ' << e->dblLeftExtent << ' ' << e->dblRightExtent << ' ' << e->dblBottomExtent << ' '
          << e->dblTopExtent << '\n';
    }
    const canvas::ViewState& v = ctlDrawingTestAccess::View(cv);
    out << "extents " << v.dblExtentMinX << ' ' << v.dblExtentMinY << ' ' << v.dblExtentMaxX << ' '
        << v.dblExtentMaxY << '\n';
    out << "selected";
    for (int32_t id : Selected()) out << ' ' << id;
    out << "\nundo steps " << Doc().colUndoEntitys.Count();
    if (Doc().colUndoEntitys.Count() > 0)
      for (const auto& r : Doc().colUndoEntitys.Item(Doc().colUndoEntitys.Count()))
        out << ' ' << int{r->intUndoStatus} << ':' << r->lngDrawnID;
    out << "\nchanged " << modDrawing::blnDrawingChanged << '\n';
    return out.str();
  }

  struct At {
    double x, y;
    bool shift = false;
  };
  struct ClickCase {
    const char* name;
    int32_t command;
    std::vector<At> clicks;
    bool grips = true;
  };

  // Commands that select their set again at each click, picks on and off the selection with
  // and without grips shown, with Shift, over crossing entities of other colours.
  static std::vector<ClickCase> ClickCases() {
    return {
        {"rotate", modDrawing::cmdRotate, {{40, 40}, {60, 40}, {40, 60}}},
        {"rotate, the rubber line across the set", modDrawing::cmdRotate, {{10, 10}, {66, 20}, {30, 70}}},
        {"scale", modDrawing::cmdScale, {{40, 40}, {50, 40}, {60, 40}}},
        {"move", modDrawing::cmdMove, {{5, 60}, {25, 70}}},
        {"pick on the selection, off it, on a crossing line", modDrawing::cmdNone, {{16, 13}, {90, 90}, {24, 24}}},
        {"pick with Shift", modDrawing::cmdNone, {{24, 24, true}, {16, 13, true}}},
        {"picks without grips", modDrawing::cmdNone,
         {{16, 13}, {24, 24, true}, {16, 13}, {24, 24, true}, {24, 24, true}, {90, 90}}, false},
    };
  }

  // Runs every case twice, the canvas set up by way(false) and way(true) (and put back by
  // way(true) after), and expects the picture and the state after each click to agree.
  static void ClicksLeaveTheSameEitherWay(const std::function<void(bool)>& way) {
    for (const ClickCase& c : ClickCases()) {
      SCOPED_TRACE(c.name);
      std::vector<std::string> state[2];
      std::vector<QImage> picture[2];
      for (const bool second : {false, true}) {
        Fixture();
        if (!c.grips) Canvas().MaxNoGrips(0);
        // Crossing the selected line: lines of other colours, not selected.
        for (int16_t colour : {3, 5}) {
          const EntityRef e = Add(entLine, {10.0 + 4 * colour, 40, 30.0 + colour, 5});
          e->intColour = colour;
          Canvas().EraseEntity(e->lngDrawnID);
          e->DrawMeDrawing(Canvas(), 0, 0, 1, false, false);
          Canvas().DrawEntity(e->lngDrawnID);
        }
        way(second);
        if (c.command != modDrawing::cmdNone) modDrawing::StartCommand(c.command);
        for (const At& at : c.clicks) {
          MoveTo(at.x, at.y);
          QTest::mouseClick(Area(), Qt::LeftButton, at.shift ? Qt::ShiftModifier : Qt::NoModifier, Px(at.x, at.y));
          state[second].push_back(State());
          picture[second].push_back(ctlDrawingTestAccess::Buffer(Canvas()).copy());
        }
        Key(Qt::Key_Escape);
        way(true);
      }
      for (size_t k = 0; k < c.clicks.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(state[0][k], state[1][k]);
        EXPECT_TRUE(picture[0][k] == picture[1][k]) << "the pictures differ";
      }
    }
  }
};


TEST_F(TransformRedraw, OneRebuildLeavesWhatTheEntityByEntityRedrawLeaves) {
  const struct {
    const char* name;
    void (*run)();
  } commands[] = {
      {"rotate", [] { modDrawing::StartCommand(modDrawing::cmdRotate); Click(40, 40); Click(60, 40);
                      W().ctlCoordinateBar->UnitEntry(kEntrySnap); Click(40, 60); }},
      {"rotate with Ctrl", [] { modDrawing::StartCommand(modDrawing::cmdRotate); Click(40, 40); Click(60, 40);
                                W().ctlCoordinateBar->UnitEntry(kEntrySnap); CtrlClick(40, 60); }},
      {"scale", [] { modDrawing::StartCommand(modDrawing::cmdScale); Click(40, 40); Click(50, 40); Click(60, 40); }},
      {"move", [] { modDrawing::StartCommand(modDrawing::cmdMove); Click(5, 60); Click(25, 70); }},
      {"grip drag of a line's midpoint", [] { Click(25, 17.5); Click(35, 27.5); }},
      {"grip drag of a line's end", [] { Click(40, 25); Click(45, 35); }},
  };
  for (const auto& c : commands) {
    SCOPED_TRACE(c.name);
    std::string state[2];
    QImage picture[2];
    for (const Way way : {Way::OneByOne, Way::Rebuild}) {
      const int k = way == Way::Rebuild;
      Fixture();
      redrawScope::Force(way);
      c.run();
      redrawScope::Force(Way::Rule);
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
      state[k] = State();
      picture[k] = ctlDrawingTestAccess::Buffer(Canvas()).copy();
    }
    EXPECT_EQ(state[0], state[1]);
    EXPECT_TRUE(picture[0] == picture[1]) << "the pictures differ";
    // The command did something: the set moved or turned and is selected.
    EXPECT_NE(std::string::npos, state[1].find("selected 1 2 3 4 5")) << state[1];
  }
}

// A pick holds its selection passes back and drops those a later highlighted pass draws over
// whole: the picture and the state after each click are those of drawing every pass at once.
TEST_F(TransformRedraw, HeldSelectionPassesLeaveWhatDrawingEachPassLeaves) {
  ClicksLeaveTheSameEitherWay([](bool hold) { Access::HoldPasses(Canvas()) = hold; });
}

// A highlighted pass of a selection drawn again is drawn only where the picture changed
// since the last one (here for every selection, however small): it leaves what drawing the
// whole pass leaves, after rubber lines and previews, picks and other sets' passes.
TEST_F(TransformRedraw, HighlightedPassesDrawnWhereThePictureChangedLeaveWhatWholePassesLeave) {
  ClicksLeaveTheSameEitherWay([](bool whole) { Access::PassPictureLeast(Canvas()) = whole ? 2000 : 1; });
}

// Rotate's start repaints the canvas. After a repaint and a highlighted pass over every entity
// the picture is already what that repaint draws, and it is left as it is; anything else
// the repaint might change is drawn. Either way the picture and the state are those of
// repainting.
TEST_F(TransformRedraw, ARepaintIsLeftOutOnlyWhereItWouldDrawThePictureShown) {
  const struct {
    const char* name;
    void (*before)();  // before the repaint that the selection is drawn over
    bool all;          // every entity selected, else all but the last
    void (*after)();   // after the selection is drawn
    bool leftOut;
  } cases[] = {
      {"every entity selected", [] {}, true, [] {}, true},
      {"one entity not selected", [] {}, false, [] {}, false},
      {"the grid shown", [] { Canvas().ShowGrid(true); }, true, [] {}, true},
      {"line weights", [] { Canvas().UseLineWeights(true); }, true, [] {}, false},
      {"grips shown", [] { Canvas().MaxNoGrips(100); }, true, [] {}, false},
      {"a pixel changed after", [] {}, true,
       [] { ctlDrawingTestAccess::Buffer(Canvas()).setPixel(3, 3, 0x123456); }, false},
      {"an entity drawn after", [] {}, true, [] { Add(entLine, {0, 0, 90, 90}); }, false},
      {"a layer hidden", [] { Canvas().CreateLayerTable(2, {1, 0}, 0); }, true, [] {}, false},
  };
  // The layer table stays with the canvas: the case that hides a layer comes last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string state[2];
    QImage picture[2];
    int repaints[2] = {};
    for (const bool keep : {false, true}) {
      canvastest::RepaintCountingList* counting = nullptr;
      std::vector<EntityRef> set = CountedFixture(keep, counting);
      ctlDrawing& cv = Canvas();
      c.before();
      cv.Repaint();
      if (!c.all) set.pop_back();
      Select(set);
      c.after();
      counting->repaints = 0;
      modDrawing::StartCommand(modDrawing::cmdRotate);
      repaints[keep] = counting->repaints;
      state[keep] = State();
      picture[keep] = ctlDrawingTestAccess::Buffer(cv).copy();
      Key(Qt::Key_Escape);
      PlainLooks(cv);
    }
    EXPECT_EQ(state[0], state[1]);
    EXPECT_TRUE(picture[0] == picture[1]) << "the pictures differ";
    // The start's own repaint is the one left out (rubbing grips out repaints too).
    EXPECT_LE(1, repaints[false]);
    EXPECT_EQ(repaints[false] - (c.leftOut ? 1 : 0), repaints[true]);
  }
}

// Clearing a selection of every entity, highlighted by one pass over a repaint that drew them
// all plain, puts that repaint's picture back instead of drawing each one plain again; in any
// other case the selection is drawn. Either way the picture and the state are the same.
TEST_F(TransformRedraw, ClearingEveryEntityAfterAWholePassPutsBackTheRepaintsPicture) {
  const struct {
    const char* name;
    void (*before)();  // before the repaint
    bool selectedAtRepaint;
    bool all;          // every entity selected, else all but the last
    void (*after)();   // after the selection is drawn
    bool putBack;
  } cases[] = {
      {"every entity selected", [] {}, false, true, [] {}, true},
      {"the grid shown", [] { Canvas().ShowGrid(true); }, false, true, [] {}, true},
      // Rubbing the grips out repaints: the selection is drawn over that repaint.
      {"grips shown", [] { Canvas().MaxNoGrips(100); }, false, true, [] {}, false},
      {"one entity not selected", [] {}, false, false, [] {}, false},
      {"selected at the repaint", [] {}, true, true, [] {}, false},
      {"line weights", [] { Canvas().UseLineWeights(true); }, false, true, [] {}, false},
      {"a pixel changed after", [] {}, false, true,
       [] { ctlDrawingTestAccess::Buffer(Canvas()).setPixel(3, 3, 0x123456); }, false},
      {"an entity drawn after", [] {}, false, true, [] { Add(entLine, {0, 0, 90, 90}); }, false},
      {"a layer hidden", [] { Canvas().CreateLayerTable(2, {1, 0}, 0); }, false, true, [] {}, false},
  };
  // The layer table stays with the canvas: the case that hides a layer comes last.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string state[2];
    QImage picture[2];
    int redraws[2] = {};
    for (const bool keep : {false, true}) {
      canvastest::RepaintCountingList* counting = nullptr;
      std::vector<EntityRef> set = CountedFixture(keep, counting);
      ctlDrawing& cv = Canvas();
      c.before();
      if (c.selectedAtRepaint) Select(set);
      cv.Repaint();
      if (c.selectedAtRepaint) cv.ClearSelection();
      if (!c.all) set.pop_back();
      Select(set);
      c.after();
      counting->selectionRedraws = 0;
      cv.ClearSelection();
      redraws[keep] = counting->selectionRedraws;
      state[keep] = State();
      picture[keep] = ctlDrawingTestAccess::Buffer(cv).copy();
      PlainLooks(cv);
    }
    EXPECT_EQ(state[0], state[1]);
    EXPECT_TRUE(picture[0] == picture[1]) << "the pictures differ";
    EXPECT_EQ(1, redraws[false]);
    EXPECT_EQ(c.putBack ? 0 : 1, redraws[true]);
  }
}

// Copy, Mirror and Stretch of a set that is not few: the set is recorded whole (its chords
// worked out ahead) and shown by the end's one repaint, not drawn entity by entity first. Either way the entities, the list's
// records in their order, the marks, the selection, the undo step, the messages and the
// picture (that of a fresh repaint) are the same, and Undo and Redo give the same drawings.
TEST_F(TransformRedraw, CopyMirrorAndStretchOfALargeSetAreShownByTheEndsRepaint) {
  const struct {
    const char* name;
    int32_t command;
    std::vector<At> clicks;  // the last one places
  } cases[] = {
      {"copy", modDrawing::cmdCopy, {{5, 60}, {25, 70}}},
      {"mirror", modDrawing::cmdMirror, {{5, 90}, {95, 80}}},
      {"stretch", modDrawing::cmdStretch, {{0, 0}, {45, 60}, {20, 20}, {30, 35}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Placed placed[2];
    int entityDraws[2] = {}, repaints[2] = {};
    for (const Way way : {Way::OneByOne, Way::Rebuild}) {
      const int k = way == Way::Rebuild;
      Fixture();
      auto* counting = canvastest::RepaintCountingList::Over(ctlDrawingTestAccess::Lists(Canvas()).objMainList);
      testsupport::ClearMessages();
      modDrawing::StartCommand(c.command);
      for (size_t i = 0; i + 1 < c.clicks.size(); ++i) Click(c.clicks[i].x, c.clicks[i].y);
      counting->entityDraws = counting->repaints = 0;
      redrawScope::Force(way);
      // The chords worked out ahead on other threads, as for a large set.
      entityDraw::ChordsAhead::ForceThreads(k == 1 ? 2 : 0);
      Click(c.clicks.back().x, c.clicks.back().y);
      entityDraw::ChordsAhead::ForceThreads(-1);
      redrawScope::Force(Way::Rule);
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
      entityDraws[k] = counting->entityDraws;
      repaints[k] = counting->repaints;
      placed[k] = WhatIsPlaced();
    }
    ExpectSame(placed[0], placed[1]);
    // The command did something: one step recording the set.
    EXPECT_NE(std::string::npos, placed[1].state.find("undo steps 1 ")) << placed[1].state;
    // Drawn entity by entity only the one way, repainted once the other.
    EXPECT_LT(0, entityDraws[0]);
    EXPECT_EQ(0, entityDraws[1]);
    EXPECT_EQ(1, repaints[1]);
  }
}

// A delete of at least half the drawing (not a few entities) is shown by one rebuild from what
// stays. Either way the delete, its Undo and its Redo leave the same entities, records, marks,
// extents, selection, undo log, menus and picture, with the grid and border, grips and line
// weights; the entities brought back by Undo carry no undo status.
TEST_F(TransformRedraw, ADeleteOfMostOfTheDrawingRebuildsWhatRubbingItOutLeaves) {
  const struct {
    const char* name;
    size_t deleted;  // the first ones of the five
    void (*looks)();
  } cases[] = {
      {"every entity", 5, [] {}},
      {"three of five", 3, [] {}},
      {"every entity, grid and border", 5, [] { Canvas().ShowGrid(true); Canvas().DisplaySheetBorder(true); }},
      {"four of five, grid, line weights", 4, [] { Canvas().ShowGrid(true); Canvas().UseLineWeights(true); }},
      {"four of five, no grips", 4, [] { Canvas().MaxNoGrips(0); }},
  };
  const auto menus = [] {
    std::string out;
    for (const char* m : {"mnuDelete", "mnuCut", "mnuCopy", "mnuUndo", "mnuRedo"})
      out += std::string(m) + (W().Menu(m)->isEnabled() ? " on\n" : " off\n");
    return out;
  };
  // After the delete the list's segments agree; its records may be joined otherwise (the
  // rubbed-out list keeps those of the first recording). Undo and Redo rebuild either way.
  const auto records = [] { return canvastest::RecordsText(ctlDrawingTestAccess::Lists(Canvas()).objMainList.get()); };
  const bool border = Canvas().DisplaySheetBorder();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string deleted[2], undone[2], redone[2];
    QImage picture[2][3];
    for (const Way way : {Way::OneByOne, Way::Rebuild}) {
      const int k = way == Way::Rebuild;
      std::vector<int32_t> ids;
      for (const EntityRef& e : Fixture()) ids.push_back(e->lngDrawnID);
      c.looks();
      Canvas().Repaint();
      Canvas().ClearSelection();
      ids.resize(c.deleted);
      auto some = std::make_shared<modMisc::EntityIdCollection>();
      for (int32_t id : ids) some->Add(id);
      Canvas().AddGroupToSelection(some);
      redrawScope::Force(way);
      Key(Qt::Key_Delete);
      redrawScope::Force(Way::Rule);
      deleted[k] = State() + menus();
      picture[k][0] = ctlDrawingTestAccess::Buffer(Canvas()).copy();
      modMenuCommands::Undo();
      undone[k] = State() + records() + menus();
      picture[k][1] = ctlDrawingTestAccess::Buffer(Canvas()).copy();
      for (const EntityRef& e : Doc().colDrgEntitys) EXPECT_EQ(0, e->intUndoStatus) << e->lngDrawnID;
      modMenuCommands::Redo();
      redone[k] = State() + records() + menus();
      picture[k][2] = ctlDrawingTestAccess::Buffer(Canvas()).copy();
      PlainLooks(Canvas());
      Canvas().DisplaySheetBorder(border);
    }
    EXPECT_EQ(deleted[0], deleted[1]);
    EXPECT_EQ(undone[0], undone[1]);
    EXPECT_EQ(redone[0], redone[1]);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(picture[0][i] == picture[1][i]) << "the pictures differ after step " << i;
    // The delete went through: the entities gone, one step recording them, nothing selected.
    size_t left = 0;
    for (size_t at = deleted[1].find("\nentity "); at != std::string::npos; at = deleted[1].find("\nentity ", at + 1)) ++left;
    EXPECT_EQ(5 - c.deleted, left) << deleted[1];
    EXPECT_NE(std::string::npos, deleted[1].find("undo steps 1 2:")) << deleted[1];
    EXPECT_NE(std::string::npos, deleted[1].find("selected\n")) << deleted[1];
    EXPECT_NE(std::string::npos, deleted[1].find("mnuDelete off")) << deleted[1];
  }
  EXPECT_TRUE(redrawScope::RemovalRebuilds(65, 130));
  EXPECT_FALSE(redrawScope::RemovalRebuilds(65, 131));
  EXPECT_TRUE(redrawScope::RemovalRebuilds(64, 64));
  EXPECT_FALSE(redrawScope::RemovalRebuilds(64, 1000));
}

// The commands that add entities: copies of the set, or the clipboard's entities. Few are
// drawn one by one; many are recorded whole and shown at once (by the end's repaint, or drawn
// as the list's last records). Either way the entities, the list's records, the marks, the
// selection, the undo step, the messages and the picture (that of a fresh repaint) are the
// same, and Undo and Redo of the step give the same.
TEST_F(TransformRedraw, ManyAddedEntitiesAreShownAtOnceAsOneByOneShowsThem) {
  const struct {
    const char* name;
    void (*start)();  // the command started, its clicks before the last
    At last;
    bool ctrl;
    long made;
  } cases[] = {
      {"polar array, items turned",
       [] { W().ctlPArray->No(4); W().ctlPArray->chkRotateItems->setChecked(true);
            modDrawing::StartCommand(modDrawing::cmdPolarArray); Click(50, 40); Click(60, 40); },
       {50, 50}, false, 15},
      {"polar array, items moved",
       [] { W().ctlPArray->No(4); W().ctlPArray->chkRotateItems->setChecked(false);
            modDrawing::StartCommand(modDrawing::cmdPolarArray); Click(50, 40); Click(60, 40); },
       {50, 50}, false, 15},
      {"rectangular array",
       [] { W().ctlRArray->NoX(2); W().ctlRArray->NoY(2); W().ctlRArray->Rotation(0);
            modDrawing::StartCommand(modDrawing::cmdRectangularArray); Click(5, 5); },
       {30, 20}, false, 15},
      {"copy", [] { modDrawing::StartCommand(modDrawing::cmdCopy); Click(5, 60); }, {25, 70}, false, 5},
      {"mirror", [] { modDrawing::StartCommand(modDrawing::cmdMirror); Click(5, 90); }, {95, 80}, false, 5},
      {"rotate with Ctrl",
       [] { modDrawing::StartCommand(modDrawing::cmdRotate); Click(40, 40); Click(60, 40);
            W().ctlCoordinateBar->UnitEntry(kEntrySnap); },
       {40, 60}, true, 5},
      {"paste", [] { W().Menu("mnuCopy")->trigger(); W().Menu("mnuPaste")->trigger(); }, {70, 30}, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Placed placed[2];
    int entityDraws[2] = {};
    for (const Way way : {Way::OneByOne, Way::Rebuild}) {
      const int k = way == Way::Rebuild;
      Fixture();
      auto* counting = canvastest::RepaintCountingList::Over(ctlDrawingTestAccess::Lists(Canvas()).objMainList);
      testsupport::ClearMessages();
      c.start();
      MoveTo(c.last.x, c.last.y);  // the preview shown
      counting->entityDraws = 0;
      redrawScope::Force(way);
      entityDraw::ChordsAhead::ForceThreads(k == 1 ? 2 : 0);
      if (c.ctrl)
        CtrlClick(c.last.x, c.last.y);
      else
        Click(c.last.x, c.last.y);
      entityDraw::ChordsAhead::ForceThreads(-1);
      redrawScope::Force(Way::Rule);
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
      EXPECT_EQ(5 + c.made, Doc().colDrgEntitys.Count());
      entityDraws[k] = counting->entityDraws;
      placed[k] = WhatIsPlaced();
      EXPECT_EQ(5, placed[k].undoneCount);
    }
    ExpectSame(placed[0], placed[1]);
    // One step holding every entity made, as added.
    EXPECT_NE(std::string::npos, placed[1].state.find("undo steps 1 1:")) << placed[1].state;
    // Drawn entity by entity only the one way.
    EXPECT_LE(c.made, entityDraws[0]);
    EXPECT_EQ(0, entityDraws[1]);
  }
}

// The way chosen for entities added to drawings of 1,000, 2,000 and 20,000 entities (most of
// them in the document only, as they weigh only in the count): a few are drawn one by one,
// more are not drawn entity by entity at all.
TEST_F(TransformRedraw, AddedEntitiesAreDrawnOneByOneOnlyWhenFew) {
  const struct {
    long drawing;
    int set;
    int32_t command;
    long made;
    bool few;
  } cases[] = {
      {1000, 1, modDrawing::cmdPolarArray, 11, true},     {1000, 6, modDrawing::cmdPolarArray, 66, false},
      {2000, 5, modDrawing::cmdPolarArray, 55, true},     {2000, 200, modDrawing::cmdPolarArray, 2200, false},
      {20000, 2, modDrawing::cmdPolarArray, 22, true},    {20000, 100, modDrawing::cmdPolarArray, 1100, false},
      {1000, 1, modDrawing::cmdRectangularArray, 11, true}, {2000, 10, modDrawing::cmdRectangularArray, 110, false},
      {1000, 64, modDrawing::cmdCopy, 64, true},          {1000, 65, modDrawing::cmdCopy, 65, false},
      {20000, 64, modDrawing::cmdCopy, 64, true},         {20000, 2000, modDrawing::cmdCopy, 2000, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.drawing) + " " + std::to_string(c.set) + " " + std::to_string(c.command));
    NewDrawingHere();
    Canvas().MaxNoGrips(0);
    std::vector<EntityRef> set;
    for (int i = 0; i < c.set; ++i) set.push_back(Add(entLine, {10.0 + (i % 40), 10.0 + 0.2 * (i / 40), 12.0 + (i % 40), 11}));
    for (long i = c.set; i < c.drawing; ++i) {
      auto e = std::make_shared<clsDrgEntity>();
      e->intEntityType = entLine;
      e->dblP1X = 200, e->dblP2X = 201;
      Doc().colDrgEntitys.Add(e, e->Key());
    }
    Select(set);
    W().ctlPArray->No(12);
    W().ctlPArray->chkRotateItems->setChecked(true);
    W().ctlRArray->NoX(4);
    W().ctlRArray->NoY(3);
    W().ctlRArray->Rotation(0);
    auto* counting = canvastest::RepaintCountingList::Over(ctlDrawingTestAccess::Lists(Canvas()).objMainList);
    modDrawing::StartCommand(c.command);
    At last{60, 60};
    if (c.command == modDrawing::cmdPolarArray) {
      Click(50, 40), Click(60, 40);
    } else {
      Click(5, 5);
      last = {15, 10};
    }
    MoveTo(last.x, last.y);
    counting->entityDraws = 0;
    Click(last.x, last.y);
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
    EXPECT_EQ(c.drawing + c.made, Doc().colDrgEntitys.Count());
    if (c.few)
      EXPECT_LE(c.made, counting->entityDraws);
    else
      EXPECT_EQ(0, counting->entityDraws);
  }
}

TEST_F(TransformRedraw, TheRuleRebuildsForAShareOfTheDrawingOrMoreThanAFew) {
  EXPECT_TRUE(redrawScope::FewChanges(1, 8));
  EXPECT_FALSE(redrawScope::FewChanges(2, 8));
  EXPECT_TRUE(redrawScope::FewChanges(64, 100000));
  EXPECT_FALSE(redrawScope::FewChanges(65, 100000));
  EXPECT_FALSE(redrawScope::FewChanges(100000, 100000));
}

// Rotate and Scale take points by clicks with the grips suppressed: a click on a selected
// line's midpoint grip gives the command its point and starts no grip drag.
TEST_F(TransformRedraw, AClickOnAGripDuringRotateOrScaleGivesThePoint) {
  for (const int32_t command : {modDrawing::cmdRotate, modDrawing::cmdScale}) {
    SCOPED_TRACE(command);
    Fixture();
    ASSERT_FALSE(ctlDrawingTestAccess::Marks(Canvas()).colDrawnGrips->Count() == 0) << "grips shown first";
    modDrawing::StartCommand(command);
    EXPECT_EQ(0, ctlDrawingTestAccess::Marks(Canvas()).colDrawnGrips->Count());
    Click(25, 17.5);  // the line's midpoint: its move grip
    EXPECT_EQ(command, engine.lngCommand);
    EXPECT_EQ(1, engine.intCommandStep);
    EXPECT_FALSE(engine.blnMoveGrip);
    EXPECT_NEAR(25, engine.dblBasePointX, 1e-4);
    EXPECT_NEAR(17.5, engine.dblBasePointY, 1e-4);
    EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 4, 5}), Selected());
    Key(Qt::Key_Escape);
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  }
}

}  // namespace
}  // namespace modifytest
