// Fillet and chamfer through the main window: the two line picks and their refusals, the
// corner piece from the click's point, the trim boxes on and off for crossing lines, lines
// short of their crossing and lines meeting at an end, and the one undo step.
#include <cmath>

#include "commands/modDrawingModify.h"
#include "kernel/planeGeometry.h"
#include "previews/pointTransforms.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

class CornerCommands : public ModifyWindow {
 protected:
  void SetUp() override {
    ModifyWindow::SetUp();
    Distance().UnitEntry(kEntrySnap);
  }
  // Both lines picked for the command on this toolbar key.
  void PickBoth(const std::string& key, double x1, double y1, double x2, double y2) {
    Modify(key);
    Click(x1, y1);
    Click(x2, y2);
    ASSERT_EQ(2, engine.intCommandStep);
  }
  static void Boxes(bool first, bool second) {
    W().chkTrim1->setChecked(first);
    W().chkTrim2->setChecked(second);
  }
  // The distance bar typed, as a user types over what it holds, and Enter pressed in its box.
  static void TypedAndEntered(const char* text) {
    Distance().UnitEntry(kEntryTyped);
    TypeAndEnter(Distance().Box(0), text);
  }
};

// A command's toolbar key and one of its prompts.
struct CommandPrompt {
  const char* key;
  const char* prompt;
};

const std::vector<double> kHorizontal{0, 50, 100, 50};
const std::vector<double> kVertical{50, 0, 50, 100};

struct FilletCase {
  const char* name;
  std::vector<double> first, second;
  double pick1X, pick1Y, pick2X, pick2Y;
  bool trim1, trim2;
  double x, y;  // the size click
  std::vector<double> arc, line1, line2;
};

TEST_F(CornerCommands, FilletOnEachKindOfCorner) {
  const FilletCase cases[] = {
      {"crossing, both trimmed back", kHorizontal, kVertical, 20, 50, 50, 20, true, true, 60, 58,
       {60, 60, 50, 60, 60, 50}, {60, 50, 100, 50}, {50, 60, 50, 100}},
      {"crossing, first box off", kHorizontal, kVertical, 20, 50, 50, 20, false, true, 60, 58,
       {60, 60, 50, 60, 60, 50}, kHorizontal, {50, 60, 50, 100}},
      {"crossing, both boxes off", kHorizontal, kVertical, 20, 50, 50, 20, false, false, 60, 58,
       {60, 60, 50, 60, 60, 50}, kHorizontal, kVertical},
      {"short of the crossing: both extended", {0, 50, 40, 50}, {50, 0, 50, 40}, 20, 50, 50, 20, true, true, 45,
       45, {45, 45, 50, 45, 45, 50}, {0, 50, 45, 50}, {50, 0, 50, 45}},
      {"meeting at an end, second reversed", {0, 50, 50, 50}, {50, 100, 50, 50}, 20, 50, 50, 80, true, true, 40,
       58, {40, 60, 40, 50, 50, 60}, {0, 50, 40, 50}, {50, 100, 50, 60}},
  };
  for (const FilletCase& c : cases) {
    NewDrawingHere();
    W().cmbColour->ListIndex(4);
    const EntityRef first = Put(entLine, c.first, 7);
    const EntityRef second = Put(entLine, c.second, 7);
    Boxes(c.trim1, c.trim2);
    PickBoth("Fillet", c.pick1X, c.pick1Y, c.pick2X, c.pick2Y);
    EXPECT_EQ("Give Fillet Size : ", LastPrompts(1).at(0)) << c.name;
    EXPECT_TRUE(W().fraTrim->isVisible()) << c.name;
    modDrawing::blnDrawingChanged = false;
    Click(c.x, c.y);
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand) << c.name;
    ASSERT_EQ(3u, Entities().size()) << c.name;
    const EntityRef arc = Entities()[2];
    EXPECT_EQ(entArc, arc->intEntityType) << c.name;
    EXPECT_EQ(4, arc->intColour) << c.name;
    EXPECT_TRUE(Near(Pts(*arc), c.arc)) << c.name;
    EXPECT_TRUE(Near(Pts(*first, 2), c.line1)) << c.name;
    EXPECT_TRUE(Near(Pts(*second, 2), c.line2)) << c.name;
    // One step: the arc, then each line that changed with its old ends.
    std::vector<std::pair<int32_t, int32_t>> want{{undoAdded, arc->lngDrawnID}};
    std::vector<std::vector<double>> old{Pts(*arc)};
    if (c.line1 != c.first) want.emplace_back(undoChanged, first->lngDrawnID), old.push_back(c.first);
    if (c.line2 != c.second) want.emplace_back(undoChanged, second->lngDrawnID), old.push_back(c.second);
    EXPECT_EQ(want, TopStep()) << c.name;
    const std::vector<EntityRef> records = TopRecords();
    for (size_t i = 1; i < records.size() && i < old.size(); ++i)
      EXPECT_TRUE(Near(Pts(*records[i], 2), old[i])) << c.name;
    EXPECT_TRUE(modDrawing::blnDrawingChanged) << c.name;
    EXPECT_FALSE(engine.objFirstLine) << c.name;
    EXPECT_FALSE(engine.objSecondLine) << c.name;
    EXPECT_FALSE(W().fraTrim->isVisible()) << c.name;
    EXPECT_EQ(7, first->intColour) << c.name;
  }
}

// The click's own point gives the size, whatever values a preview left before.
TEST_F(CornerCommands, TheSizeClickTakesItsOwnPoint) {
  Put(entLine, kHorizontal);
  Put(entLine, kVertical);
  PickBoth("Fillet", 20, 50, 50, 20);
  engine.dblFilletRadius = 30;
  engine.dblLineSide1 = -1;
  engine.dblLineSide2 = -1;
  engine.dblCursorX = 60;
  engine.dblCursorY = 58;
  commandSteps::EntityIds none;
  commandSteps::Find(modDrawing::cmdFillet)->click(none);
  ASSERT_EQ(3u, Entities().size());
  EXPECT_TRUE(Near(Pts(*Entities()[2]), {60, 60, 50, 60, 60, 50}));
}

TEST_F(CornerCommands, FilletOfNoRadiusChangesNothing) {
  const EntityRef first = Put(entLine, kHorizontal);
  Put(entLine, kVertical);
  PickBoth("Fillet", 20, 50, 50, 20);
  Typed("0");
  modDrawing::blnDrawingChanged = false;
  Click(60, 58);
  EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  EXPECT_EQ(2u, Entities().size());
  EXPECT_EQ(kHorizontal, Pts(*first, 2));
  EXPECT_EQ(0, Doc().colUndoEntitys.Count());
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  EXPECT_FALSE(engine.objFirstLine);
}

TEST_F(CornerCommands, ChamferOnCrossingLines) {
  struct ChamferCase {
    const char* name;
    double x1, y1;  // first size
    double x2, y2;  // second size
    std::vector<double> chamfer, line1, line2;
  };
  const ChamferCase cases[] = {
      {"first end on the first line", 60, 58, 50, 70, {60, 50, 50, 70}, {60, 50, 100, 50}, {50, 70, 50, 100}},
      // The first end lies on the second line: the ends are exchanged for the trim only.
      {"first end on the second line", 58, 60, 70, 50, {50, 60, 70, 50}, {70, 50, 100, 50}, {50, 60, 50, 100}},
  };
  for (const ChamferCase& c : cases) {
    NewDrawingHere();
    const EntityRef first = Put(entLine, kHorizontal);
    const EntityRef second = Put(entLine, kVertical);
    Boxes(true, true);
    PickBoth("Chamfer", 20, 50, 50, 20);
    EXPECT_EQ("Give First Chamfer Size : ", LastPrompts(1).at(0)) << c.name;
    Click(c.x1, c.y1);
    EXPECT_EQ(3, engine.intCommandStep) << c.name;
    EXPECT_EQ("Give Second Chamfer Size : ", LastPrompts(1).at(0)) << c.name;
    EXPECT_EQ(2u, Entities().size()) << c.name;
    Click(c.x2, c.y2);
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand) << c.name;
    ASSERT_EQ(3u, Entities().size()) << c.name;
    const EntityRef line = Entities()[2];
    EXPECT_EQ(entLine, line->intEntityType) << c.name;
    EXPECT_TRUE(Near(Pts(*line, 2), c.chamfer)) << c.name;
    EXPECT_TRUE(Near(Pts(*first, 2), c.line1)) << c.name;
    EXPECT_TRUE(Near(Pts(*second, 2), c.line2)) << c.name;
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoAdded, line->lngDrawnID},
                                                         {undoChanged, first->lngDrawnID},
                                                         {undoChanged, second->lngDrawnID}}),
              TopStep())
        << c.name;
    EXPECT_TRUE(modDrawing::blnDrawingChanged) << c.name;
  }
}

// A chamfer whose two ends meet (both sizes typed 0) makes and changes nothing.
TEST_F(CornerCommands, ChamferOfNoLengthChangesNothing) {
  const EntityRef first = Put(entLine, kHorizontal);
  Put(entLine, kVertical);
  PickBoth("Chamfer", 20, 50, 50, 20);
  Typed("0");
  Click(60, 58);
  Click(60, 58);
  EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  EXPECT_EQ(2u, Entities().size());
  EXPECT_EQ(kHorizontal, Pts(*first, 2));
  EXPECT_EQ(0, Doc().colUndoEntitys.Count());
}

TEST_F(CornerCommands, RefusedPicksKeepTheStep) {
  for (const CommandPrompt& k : {CommandPrompt{"Fillet", "Give Second Line To Fillet : "},
                                 CommandPrompt{"Chamfer", "Give Second Line To Chamfer : "}}) {
    NewDrawingHere();
    Put(entLine, {0, 20, 100, 20});
    Put(entLine, {0, 40, 100, 40});  // parallel to the first
    Put(entCircle, {120, 80, 130, 80});
    Modify(k.key);
    Click(130, 80);  // a circle
    EXPECT_EQ(1, testsupport::BeepCount()) << k.key;
    EXPECT_EQ("Selected Entity is not an Line, try again ", LastPrompts(2).at(0)) << k.key;
    EXPECT_EQ(0, engine.intCommandStep) << k.key;
    Click(50, 20);
    EXPECT_EQ(1, engine.intCommandStep) << k.key;
    EXPECT_EQ(k.prompt, LastPrompts(1).at(0)) << k.key;
    Click(50, 20);  // the same line
    EXPECT_EQ((std::vector<std::string>{"Selected Entity is the same as the First, try again ", k.prompt}),
              LastPrompts(2))
        << k.key;
    Click(50, 40);  // parallel
    EXPECT_EQ((std::vector<std::string>{"Selected Entities are parallel ", k.prompt}), LastPrompts(2))
        << k.key;
    Click(130, 80);
    EXPECT_EQ((std::vector<std::string>{"Selected Entity is not an Line, try again ", k.prompt}),
              LastPrompts(2))
        << k.key;
    EXPECT_EQ(4, testsupport::BeepCount()) << k.key;
    EXPECT_EQ(1, engine.intCommandStep) << k.key;
    Click(140, 100);  // nothing: ignored
    EXPECT_EQ(4, testsupport::BeepCount()) << k.key;
    Key(Qt::Key_Escape);
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand) << k.key;
    EXPECT_FALSE(engine.objFirstLine) << k.key;
    EXPECT_EQ(0, Doc().colUndoEntitys.Count()) << k.key;
    testsupport::ClearMessages();
  }
}

// Two parallel lines turned by 37 degrees and back, then scaled by 3 and by a third about a
// point, as the rotate and scale commands move points: they end a hair off parallel.
std::vector<std::vector<double>> RoundTripped(const std::vector<std::vector<double>>& lines) {
  const double a = 37 * modCalcs::DegToRad();
  std::vector<std::vector<double>> out;
  for (std::vector<double> l : lines) {
    for (size_t i = 0; i + 1 < l.size(); i += 2) {
      double& x = l[i];
      double& y = l[i + 1];
      modDynamics::RotatePoint(x, y, 50, 30, std::cos(a), std::sin(a), x, y);
      modDynamics::RotatePoint(x, y, 50, 30, std::cos(-a), std::sin(-a), x, y);
      engine.dblScaleFactor = 3;
      modDynamics::ScalePoint(x, y, 50, 30, x, y);
      engine.dblScaleFactor = 1.0 / 3;
      modDynamics::ScalePoint(x, y, 50, 30, x, y);
    }
    out.push_back(l);
  }
  return out;
}

// Lines a hair off parallel cross far out of the canvas's reach: refused as parallel ones,
// with no overflow message and nothing made.
TEST_F(CornerCommands, LinesAHairOffParallelAreRefusedAsParallel) {
  const auto lines = RoundTripped({{0, 20, 100, 20}, {0, 40, 100, 40}});
  const std::vector<double>& a = lines[0];
  const std::vector<double>& b = lines[1];
  // Not exactly parallel, so the crossing exists.
  ASSERT_NE(0.0, (a[2] - a[0]) * (b[3] - b[1]) - (a[3] - a[1]) * (b[2] - b[0]));
  for (const char* key : {"Fillet", "Chamfer"}) {
    NewDrawingHere();
    testsupport::ClearMessages();
    Put(entLine, a);
    Put(entLine, b);
    Modify(key);
    Click(50, 20);
    Click(50, 40);
    EXPECT_EQ(1, engine.intCommandStep) << key;
    EXPECT_EQ(1, testsupport::BeepCount()) << key;
    EXPECT_EQ("Selected Entities are parallel ", LastPrompts(2).at(0)) << key;
    MoveTo(60, 30);
    Click(60, 30);
    Click(70, 30);
    EXPECT_EQ(2u, Entities().size()) << key;
    EXPECT_TRUE(testsupport::Messages().empty()) << key << ": " << testsupport::Messages().at(0).prompt;
    Key(Qt::Key_Escape);
  }
}

// Lines meeting nearly straight on: the corner is in reach, but the fillet that touches at the
// cursor's foot (and the chamfer of that size) lies far beyond it. The preview draws
// nothing, the click is refused as for parallel lines and the command waits for another.
TEST_F(CornerCommands, CornerPieceOutOfReachIsRefusedAtTheClick) {
  for (const CommandPrompt& k : {CommandPrompt{"Fillet", "Give Fillet Size : "},
                                 CommandPrompt{"Chamfer", "Give First Chamfer Size : "}}) {
    NewDrawingHere();
    testsupport::ClearMessages();
    const EntityRef first = Put(entLine, {50, 50, 100, 50});
    Put(entLine, {50, 50, 0, 50 + 1e-7});
    Boxes(true, true);
    PickBoth(k.key, 80, 50, 20, 50);
    MoveTo(75, 58);
    Click(75, 58);
    EXPECT_EQ(2, engine.intCommandStep) << k.key;
    EXPECT_EQ(1, testsupport::BeepCount()) << k.key;
    EXPECT_EQ((std::vector<std::string>{"Selected Entities are parallel ", k.prompt}), LastPrompts(2)) << k.key;
    EXPECT_EQ(2u, Entities().size()) << k.key;
    EXPECT_EQ((std::vector<double>{50, 50, 100, 50}), Pts(*first, 2)) << k.key;
    EXPECT_EQ(0, Doc().colUndoEntitys.Count()) << k.key;
    EXPECT_TRUE(testsupport::Messages().empty()) << k.key;
    Key(Qt::Key_Escape);
  }
  // A fillet radius in reach is still taken.
  Typed("5");
  PickBoth("Fillet", 80, 50, 20, 50);
  Click(75, 58);
  EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  ASSERT_EQ(3u, Entities().size());
  EXPECT_NEAR(55, Entities()[2]->dblP1Y, 1e-6);
}


// Lines meeting at (10, 10). A size whose tangent points (or chamfer ends) cannot be told
// from the corner is refused as a size that gives no corner piece: a beep, the size asked
// again, nothing made or trimmed; a size that can is then taken, each picked part kept.
TEST_F(CornerCommands, ASizeTooSmallToTellFromTheCornerIsAskedAgain) {
  const std::vector<double> along{10, 10, 60, 10};
  const std::vector<double> up{10, 10, 10, 60};
  const struct {
    const char* key;
    const char* size;
    const char* prompt;
  } cases[] = {
      {"Fillet", "1E-10", "Give Fillet Size : "},
      {"Fillet", "1E-15", "Give Fillet Size : "},
      {"Fillet", "1E-20", "Give Fillet Size : "},
      {"Chamfer", "1E-10", "Give First Chamfer Size : "},
      {"Chamfer", "1E-16", "Give First Chamfer Size : "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.size);
    NewDrawingHere();
    const EntityRef first = Put(entLine, along);
    const EntityRef second = Put(entLine, up);
    Boxes(true, true);
    PickBoth(c.key, 40, 10, 10, 40);
    TypedAndEntered(c.size);
    testsupport::ClearMessages();
    Click(30, 30);
    EXPECT_EQ(1, testsupport::BeepCount());
    EXPECT_EQ(c.prompt, LastPrompts(1).at(0));
    EXPECT_EQ(2, engine.intCommandStep);
    EXPECT_EQ(2u, Entities().size());
    EXPECT_EQ(along, Pts(*first, 2));
    EXPECT_EQ(up, Pts(*second, 2));
    EXPECT_EQ(0, Doc().colUndoEntitys.Count());
    TypedAndEntered("5");
    Click(30, 30);
    if (engine.intCommandStep == 3) Click(30, 30);  // the chamfer's second size, 5 as well
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
    EXPECT_EQ(3u, Entities().size());
    EXPECT_TRUE(Near(Pts(*first, 2), {15, 10, 60, 10}));
    EXPECT_TRUE(Near(Pts(*second, 2), {10, 15, 10, 60}));
    EXPECT_TRUE(testsupport::Messages().empty());
  }
}

// A chamfer size far beyond the canvas, either sign: refused as a size the canvas cannot draw
// (a beep, the size asked again, nothing made or trimmed), without a box of the geometry
// routines; the pointer moves before the click show none either.
TEST_F(CornerCommands, AFarChamferSizeIsRefusedWithoutABox) {
  for (const char* size : {"1E+300", "-1E+300"}) {
    SCOPED_TRACE(size);
    NewDrawingHere();
    const EntityRef first = Put(entLine, kHorizontal);
    const EntityRef second = Put(entLine, kVertical);
    Boxes(true, true);
    PickBoth("Chamfer", 20, 50, 50, 20);
    testsupport::ClearMessages();
    TypedAndEntered(size);
    MoveTo(58, 60);
    Click(60, 58);
    EXPECT_TRUE(testsupport::Messages().empty()) << testsupport::Messages().at(0).prompt;
    EXPECT_EQ(1, testsupport::BeepCount());
    EXPECT_EQ("Give First Chamfer Size : ", LastPrompts(1).at(0));
    EXPECT_EQ(2, engine.intCommandStep);
    EXPECT_EQ(2u, Entities().size());
    EXPECT_EQ(kHorizontal, Pts(*first, 2));
    EXPECT_EQ(kVertical, Pts(*second, 2));
    EXPECT_EQ(0, Doc().colUndoEntitys.Count());
    Key(Qt::Key_Escape);
  }
}

// A corner of about 5.7 degrees and a first chamfer size so small that its end lies closer to
// the other line than the side test can tell, though apart from the corner: the first line
// is cut at that end and keeps the part picked, not the sliver at the corner.
TEST_F(CornerCommands, AChamferEndAHairFromTheOtherLineKeepsThePickedPart) {
  const EntityRef first = Put(entLine, {10, 10, 60, 15});
  const EntityRef second = Put(entLine, {10, 10, 140, 10});
  Boxes(true, true);
  PickBoth("Chamfer", 30, 12, 120, 10);
  TypedAndEntered("5E-9");
  Click(40, 12);  // inside the corner, nearer the first line
  ASSERT_EQ(3, engine.intCommandStep);
  TypedAndEntered("1");
  Click(40, 12);
  EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  ASSERT_EQ(3u, Entities().size());
  EXPECT_NEAR(60, first->dblP2X, 1e-12);
  EXPECT_NEAR(15, first->dblP2Y, 1e-12);
  EXPECT_NEAR(10, first->dblP1X, 1e-8);
  EXPECT_GT(first->dblP1X, 10);
  EXPECT_TRUE(Near(Pts(*second, 2), {11, 10, 140, 10}));
}

}  // namespace
}  // namespace commandstest
