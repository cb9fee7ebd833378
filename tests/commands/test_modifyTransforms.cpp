// Move, Rotate, Scale, Mirror, Stretch and Copy driven by clicks on the main window's canvas,
// on lines, arcs, circles, ellipses, texts and dimensions: the points after each command, its
// one undo step, the selection it leaves and the drawing-changed flag.
#include <QApplication>

#include <QLineEdit>

#include "bars/ctlDistanceBar.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

class ModifyTransforms : public ModifyWindow {
 protected:
  // One entity of each kind the commands treat apart, with its points.
  struct Kind {
    const char* name;
    int32_t type;
    Points points;
  };
  static std::vector<Kind> Kinds() {
    return {
        {"line", entLine, {10, 10, 20, 15}},
        {"arc", entArc, {30, 10, 35, 10, 30, 15}},
        {"full circle", entArc, {50, 10, 55, 10, 55, 10}},
        {"circle", entCircle, {90, 30, 95, 30}},
        {"ellipse", entEllipse, {70, 10, 70, 6, 70, 6, 80, 10, 70, 14}},  // closed, in normal form
        {"text", entText, {10, 30}},
        {"linear dimension", entLinearDim, {30, 30, 45, 30, 38, 36}},
        {"radial dimension", entRadialDim, {50, 40, 55, 40, 50, 45, 58, 46}},
        {"diameter dimension", entDiameterDim, {70, 40, 75, 40, 65, 40}},
    };
  }
  std::vector<EntityRef> AddKinds() {
    std::vector<EntityRef> out;
    for (const Kind& k : Kinds()) out.push_back(Add(k.type, k.points));
    return out;
  }
  static std::vector<int32_t> IdsOf(const std::vector<EntityRef>& entities) {
    std::vector<int32_t> out;
    for (const EntityRef& e : entities) out.push_back(e->lngDrawnID);
    return out;
  }
  void SetUp() override {
    ModifyWindow::SetUp();
    modDrawing::blnDrawingChanged = false;
  }
};

TEST_F(ModifyTransforms, MoveCarriesEveryKindWholeAsOneUndoStep) {
  const std::vector<EntityRef> set = AddKinds();
  Select(set);
  modDrawing::StartCommand(modDrawing::cmdMove);
  Click(5, 60);
  Click(25, 70);  // (20, 10)
  const std::vector<Kind> kinds = Kinds();
  for (size_t i = 0; i < kinds.size(); ++i) {
    Points after = kinds[i].points;
    for (size_t c = 0; c < after.size(); ++c) after[c] += c % 2 == 0 ? 20 : 10;
    ExpectPoints(*set[i], after, kinds[i].name);
  }
  EXPECT_EQ(0, engine.lngCommand);
  EXPECT_EQ(Records(undoChanged, IdsOf(set)), TopStep());
  EXPECT_EQ(1, Doc().colUndoEntitys.Count());
  EXPECT_EQ(IdsOf(set), Selected()) << "moved entities stay selected";
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  // The record holds the state before the move.
  ExpectPoints(*Doc().colUndoEntitys.Item(1).Item(1), kinds[0].points, "record");
}

TEST_F(ModifyTransforms, RotateTurnsEveryKindAboutTheCentre) {
  const std::vector<EntityRef> set = AddKinds();
  set[5]->dblRotation = 350;  // the text
  auto aligned = Add(entLinearDim, {100, 80, 110, 80, 105, 85});
  aligned->dblRotation = -1;
  std::vector<EntityRef> all = set;
  all.push_back(aligned);
  Select(all);
  modDrawing::StartCommand(modDrawing::cmdRotate);
  Click(60, 60);  // centre
  EXPECT_EQ(1, engine.intCommandStep);
  Click(70, 60);  // reference: 0 degrees
  EXPECT_EQ(2, engine.intCommandStep);
  EXPECT_EQ(kEntryTyped, W().ctlCoordinateBar->UnitEntry()) << "a typed angle counts from the reference";
  W().ctlCoordinateBar->UnitEntry(kEntrySnap);
  Click(60, 80);  // 90 degrees: (x, y) goes to (120 - y, x)
  const struct {
    Points after;
  } expected[] = {
      {{110, 10, 105, 20}},
      {{110, 30, 110, 35, 105, 30}},
      {{110, 50, 110, 55, 110, 55}},
      {{90, 90, 90, 95}},
      {{110, 70, 114, 70, 114, 70, 110, 80, 106, 70}},
      {{90, 10}},
      {{90, 30, 90, 45, 84, 38}},
      {{80, 50, 80, 55, 75, 50, 74, 58}},
      {{80, 70, 80, 75, 80, 65}},
  };
  const std::vector<Kind> kinds = Kinds();
  for (size_t i = 0; i < kinds.size(); ++i) ExpectPoints(*set[i], expected[i].after, kinds[i].name);
  EXPECT_NEAR(440, set[5]->dblRotation, 1e-9) << "a text's angle is not brought back under 360";
  EXPECT_NEAR(90, set[6]->dblRotation, 1e-9);
  EXPECT_EQ(-1, aligned->dblRotation) << "an aligned dimension stays aligned";
  ExpectPoints(*aligned, {40, 100, 40, 110, 35, 105});
  EXPECT_EQ(Records(undoChanged, IdsOf(all)), TopStep());
  EXPECT_EQ(IdsOf(all), Selected());
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
}

TEST_F(ModifyTransforms, RotateWithCtrlTurnsCopiesInOneUndoStep) {
  const EntityRef line = Add(entLine, {10, 10, 20, 10});
  const EntityRef text = Add(entText, {10, 20});
  Select({line, text});
  modDrawing::StartCommand(modDrawing::cmdRotate);
  Click(60, 60);
  Click(70, 60);
  W().ctlCoordinateBar->UnitEntry(kEntrySnap);
  CtrlClick(60, 80);
  ASSERT_EQ(4, Doc().colDrgEntitys.Count());
  ExpectPoints(*line, {10, 10, 20, 10}, "the original stays");
  const EntityRef lineCopy = Doc().colDrgEntitys.Item(3);
  const EntityRef textCopy = Doc().colDrgEntitys.Item(4);
  ExpectPoints(*lineCopy, {110, 10, 110, 20});
  EXPECT_NEAR(90, textCopy->dblRotation, 1e-9);
  EXPECT_EQ(0, text->dblRotation);
  EXPECT_EQ(1, Doc().colUndoEntitys.Count()) << "one undo step";
  EXPECT_EQ(Records(undoAdded, {lineCopy->lngDrawnID, textCopy->lngDrawnID}), TopStep());
  EXPECT_EQ((std::vector<int32_t>{line->lngDrawnID, text->lngDrawnID}), Selected()) << "the originals stay selected";
}

TEST_F(ModifyTransforms, ScaleByTheFactorOfThePreview) {
  const EntityRef line = Add(entLine, {20, 10, 30, 10});
  const EntityRef text = Add(entText, {20, 30});
  const EntityRef rect = Add(entRectangle, {20, 40, 30, 50});
  Select({line, text, rect});
  modDrawing::StartCommand(modDrawing::cmdScale);
  Click(10, 70);  // base
  Click(10, 70);  // a reference on the base is refused
  EXPECT_EQ(1, engine.intCommandStep);
  EXPECT_EQ("Give Reference Point to Scale : ", LastPrompt());
  Click(15, 70);  // reference: 5 mm
  EXPECT_EQ(2, engine.intCommandStep);
  EXPECT_FALSE(W().ctlFactorBar->isHidden());
  // A typed factor is locked and wins over the cursor's.
  W().ctlFactorBar->UnitEntry(kEntryTyped);
  QTest::keyClick(W().ctlFactorBar->Box(0), Qt::Key_A, Qt::ControlModifier);  // over the offered value
  QTest::keyClicks(W().ctlFactorBar->Box(0), "2");
  Click(30, 90);  // factor 2 about (10, 70)
  ExpectPoints(*line, {30, -50, 50, -50});
  ExpectPoints(*text, {30, -10});
  EXPECT_NEAR(7, text->dblHeight, 1e-9);
  ExpectPoints(*rect, {20, 40, 30, 50}, "rectangles keep their points");
  EXPECT_EQ(Records(undoChanged, {line->lngDrawnID, text->lngDrawnID, rect->lngDrawnID}), TopStep());
  EXPECT_EQ(3u, Selected().size());
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
}

TEST_F(ModifyTransforms, MirrorMakesMirroredCopies) {
  const std::vector<EntityRef> set = AddKinds();
  Select(set);
  const int32_t before = Doc().colDrgEntitys.Count();
  modDrawing::StartCommand(modDrawing::cmdMirror);
  Click(60, 60);
  Click(60, 90);  // the line x = 60: (x, y) goes to (120 - x, y)
  ASSERT_EQ(2 * before, Doc().colDrgEntitys.Count());
  const struct {
    Points after;
  } expected[] = {
      {{110, 10, 100, 15}},
      {{90, 10, 90, 15, 85, 10}},  // the ends change places
      {{70, 10, 65, 10, 65, 10}},
      {{30, 30, 25, 30}},
      {{50, 10, 50, 14, 50, 14, 40, 10, 50, 6}},  // drawn in normal form again
      {},
      {{90, 30, 75, 30, 82, 36}},
      {{70, 40, 70, 45, 65, 40, 62, 46}},
      {{50, 40, 45, 40, 55, 40}},  // a diameter keeps its order
  };
  const std::vector<Kind> kinds = Kinds();
  std::vector<int32_t> copies;
  for (size_t i = 0; i < kinds.size(); ++i) {
    ExpectPoints(*set[i], kinds[i].points, std::string(kinds[i].name) + " original");
    const EntityRef copy = Doc().colDrgEntitys.Item(before + static_cast<long>(i) + 1);
    copies.push_back(copy->lngDrawnID);
    ExpectPoints(*copy, expected[i].after, kinds[i].name);
  }
  const EntityRef text = Doc().colDrgEntitys.Item(before + 6);
  EXPECT_NEAR(180, text->dblRotation, 1e-4);
  EXPECT_EQ(2, text->intHorJust);
  EXPECT_EQ(2, text->intVerJust);
  EXPECT_NEAR(180, Doc().colDrgEntitys.Item(before + 7)->dblRotation, 1e-4);
  EXPECT_EQ(Records(undoAdded, copies), TopStep());
  EXPECT_EQ(1, Doc().colUndoEntitys.Count());
  EXPECT_EQ(IdsOf(set), Selected()) << "the copies end unselected";
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
}

TEST_F(ModifyTransforms, StretchMovesOnlyThePointsInsideTheBox) {
  const EntityRef line = Add(entLine, {10, 50, 30, 50});
  const EntityRef circle = Add(entArc, {60, 50, 65, 50, 65, 50});
  const EntityRef rect = Add(entRectangle, {40, 42, 50, 48});
  const EntityRef text = Add(entText, {45, 30});
  const EntityRef outside = Add(entLine, {100, 100, 110, 100});
  modDrawing::StartCommand(modDrawing::cmdStretch);
  Click(62, 60);  // drawn from top right to bottom left
  Click(25, 40);
  EXPECT_EQ(62, engine.dblStretchMaxX);
  EXPECT_EQ(25, engine.dblStretchMinX);
  EXPECT_EQ(40, engine.dblStretchMinY);
  EXPECT_EQ(60, engine.dblStretchMaxY);
  ASSERT_EQ(2, engine.intCommandStep);
  Click(40, 70);  // reference
  Click(45, 75);  // (5, 5)
  ExpectPoints(*line, {10, 50, 35, 55}, "only the end inside");
  ExpectPoints(*circle, {65, 55, 65, 50, 65, 50}, "only the centre inside");
  ExpectPoints(*rect, {40, 42, 50, 48}, "rectangles keep their points");
  ExpectPoints(*text, {45, 30}, "a text outside the box");
  ExpectPoints(*outside, {100, 100, 110, 100});
  EXPECT_EQ(Records(undoChanged, {line->lngDrawnID, circle->lngDrawnID, rect->lngDrawnID}), TopStep());
  EXPECT_TRUE(Selected().empty());
  EXPECT_EQ(0, engine.lngCommand);
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
}

TEST_F(ModifyTransforms, StretchOfAnEmptyBoxStartsAgain) {
  Add(entLine, {10, 50, 30, 50});
  modDrawing::StartCommand(modDrawing::cmdStretch);
  Click(80, 80);
  Click(90, 90);
  EXPECT_EQ(modDrawing::cmdStretch, engine.lngCommand);
  EXPECT_EQ(0, engine.intCommandStep);
  EXPECT_EQ(0, Doc().colUndoEntitys.Count());
}

// A click of a command that lands near an entity outside the working set picks it. The set is
// rubbed out and drawn again; the picked entity stays on the screen and in the main list: with
// nothing selected, the picture is that of a rebuild of every list.
TEST_F(ModifyTransforms, AnEntityPickedByAClickOfTheCommandStaysShown) {
  using modDrawing::StartCommand;
  const struct {
    const char* name;
    bool selectFirst;  // the line selected before the command starts
    int32_t command;   // 0: the line's end grip dragged
    std::vector<std::pair<double, double>> clicks;
  } cases[] = {
      {"stretch, the first corner on it", false, modDrawing::cmdStretch, {{62, 60}, {25, 40}, {40, 70}, {45, 75}}},
      {"stretch, the second corner on it", false, modDrawing::cmdStretch, {{25, 40}, {62, 60}, {40, 70}, {45, 75}}},
      {"move, both points on it", true, modDrawing::cmdMove, {{62, 60}, {62, 62}}},
      {"rotate, the centre on it", true, modDrawing::cmdRotate, {{62, 60}, {70, 60}, {62, 70}}},
      {"scale, the base on it", true, modDrawing::cmdScale, {{62, 60}, {70, 60}, {74, 60}}},
      {"a grip dragged onto it", true, 0, {{30, 50}, {62, 60}}},
  };
  // Alone, the set is not few and shown by the end's repaint; among 2,000 lines, one by one.
  for (const long beyond : {0L, 2000L})
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + (beyond > 0 ? ", among 2,000 lines" : ""));
    NewDrawingHere();
    for (long i = 0; i < beyond; ++i) {
      auto e = std::make_shared<clsDrgEntity>();
      e->intEntityType = entLine;
      e->dblP1X = 100 + 0.01 * double(i), e->dblP1Y = 80, e->dblP2X = 140, e->dblP2Y = 100;
      Doc().colDrgEntitys.Add(e, e->Key());
    }
    if (beyond > 0) modDrawing::RedrawAll();
    const EntityRef line = Add(entLine, {10, 50, 30, 50});
    // Just outside the stretch box (x up to 62), within the pick's reach of (62, 60) and with no
    // snap near it.
    const EntityRef picked = Add(entLine, {62.2, 52, 62.2, 80});
    if (c.selectFirst) Select({line});
    if (c.command != 0) StartCommand(c.command);
    for (const auto& [x, y] : c.clicks) Click(x, y);
    ASSERT_EQ(0, engine.lngCommand);
    ExpectPoints(*picked, {62.2, 52, 62.2, 80});
    EXPECT_NE(PointsOf(*line), (Points{10, 50, 30, 50, 0, 0, 0, 0, 0, 0})) << "the line was changed";
    Canvas().ClearSelection();
    QApplication::processEvents();
    const QImage shown = ctlDrawingTestAccess::Buffer(Canvas()).copy();
    modDrawing::RedrawAll();
    QApplication::processEvents();
    EXPECT_TRUE(shown == ctlDrawingTestAccess::Buffer(Canvas())) << "the picture is not a rebuild's";
  }
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(ModifyTransforms, CopyShiftsCopiesAndKeepsTheOriginals) {
  const EntityRef text = Add(entText, {20, 30});
  text->dblP2X = 7;  // not a point of a text: stays
  const EntityRef rect = Add(entRectangle, {20, 40, 30, 50});
  const EntityRef dim = Add(entAngularDim, {50, 40, 55, 40, 50, 45, 58, 46});
  Select({text, rect, dim});
  modDrawing::StartCommand(modDrawing::cmdCopy);
  Click(5, 60);
  Click(25, 70);
  ASSERT_EQ(6, Doc().colDrgEntitys.Count());
  ExpectPoints(*Doc().colDrgEntitys.Item(4), {40, 40, 7, 0});
  ExpectPoints(*Doc().colDrgEntitys.Item(5), {40, 50, 50, 60});
  ExpectPoints(*Doc().colDrgEntitys.Item(6), {70, 50, 75, 50, 70, 55, 78, 56});
  ExpectPoints(*text, {20, 30});
  EXPECT_EQ(Records(undoAdded, {Ids()[3], Ids()[4], Ids()[5]}), TopStep());
  EXPECT_EQ((std::vector<int32_t>{text->lngDrawnID, rect->lngDrawnID, dim->lngDrawnID}), Selected());
}

}  // namespace
}  // namespace modifytest
