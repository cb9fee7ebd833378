// The draw command completions through the real main window: the toolbar starts a command,
// clicks on the canvas give its points, and the entity lands in the document, in the undo
// log and on the canvas with its snaps and grips.
#include <QApplication>

#include "commands/modDrawingModify.h"
#include "tests/canvas/forwardingList.h"
#include "tests/commands/commandsFixture.h"

namespace commandstest {
namespace {

using DrawCommands = CommandsWindow;

// Hands every call on to the list, counting the entities its selection redraws draw.
class SelectionDrawCountingList final : public canvastest::ForwardingList {
 public:
  using ForwardingList::ForwardingList;
  long drawn = 0;
  com::HRESULT HashRedraw(std::intptr_t hDC, gdi::RECT* rc, std::int32_t x, std::int32_t y, std::int32_t div,
                          com::VARIANT_BOOL rubout) override {
    drawn += Selected();
    return ForwardingList::HashRedraw(hDC, rc, x, y, div, rubout);
  }
  com::HRESULT HashRedrawWidth(std::intptr_t hDC, gdi::RECT* rc, std::int32_t x, std::int32_t y, std::int32_t div,
                               com::VARIANT_BOOL rubout, std::int32_t* widths, std::int32_t n) override {
    drawn += Selected();
    return ForwardingList::HashRedrawWidth(hDC, rc, x, y, div, rubout, widths, n);
  }

 private:
  long Selected() {
    long n = 0;
    std::int32_t (*count)(std::intptr_t, std::int32_t) = [](std::intptr_t data, std::int32_t) -> std::int32_t {
      ++*reinterpret_cast<long*>(data);
      return 0;
    };
    IterateHash(reinterpret_cast<std::intptr_t>(count), reinterpret_cast<std::intptr_t>(&n));
    return n;
  }
};

TEST_F(DrawCommands, LineRoadFromPromptsToTheCanvas) {
  Button("Line");
  EXPECT_EQ(modDrawing::cmdLine, engine.lngCommand);
  EXPECT_EQ((std::vector<std::string>{"Draw Line ", "Give Start Point : "}), LastPrompts(2));
  Click(10, 10);
  EXPECT_EQ("Give Next Point : ", LastPrompts(1).at(0));
  EXPECT_TRUE(Entities().empty());
  Click(50, 10);
  ASSERT_EQ(1u, Entities().size());
  const EntityRef line = Entities()[0];
  EXPECT_EQ(entLine, line->intEntityType);
  EXPECT_DOUBLE_EQ(10, line->dblP1X);
  EXPECT_DOUBLE_EQ(10, line->dblP1Y);
  EXPECT_DOUBLE_EQ(50, line->dblP2X);
  EXPECT_DOUBLE_EQ(10, line->dblP2Y);
  EXPECT_EQ((std::vector<int32_t>{line->lngDrawnID}), OnCanvas(29, 9, 31, 11));
  EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoAdded, line->lngDrawnID}}), TopStep());
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  EXPECT_GT(SnapsOf(line->lngDrawnID), 0);
  EXPECT_GT(GripsOf(line->lngDrawnID), 0);
  // The chain goes on from the end point.
  EXPECT_EQ(modDrawing::cmdLine, engine.lngCommand);
  EXPECT_EQ("Give Next Point : ", LastPrompts(1).at(0));
}

// C closes the chain to its first point and ends the command; Esc and the right button end
// it keeping what was stored; Enter starts it again. The dropped segment gives its id back.
TEST_F(DrawCommands, ChainEndsByCEscOrRightButtonAndEnterRepeats) {
  const int32_t first = modDrawing::lngNextDrawnID;
  Button("Line");
  Key(Qt::Key_C);  // before a segment: a beep from the key-down and one from the key press
  EXPECT_EQ(2, testsupport::BeepCount());
  EXPECT_TRUE(Entities().empty());
  EXPECT_EQ(modDrawing::cmdLine, engine.lngCommand);
  Click(10, 10);
  Click(50, 10);
  Click(50, 40);
  EXPECT_EQ(3, engine.intCommandStep);
  Key(Qt::Key_C);
  EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  EXPECT_EQ(2, testsupport::BeepCount()) << "the key press after the closing key-down finds no command";
  ASSERT_EQ(3u, Entities().size());
  const EntityRef closing = Entities()[2];
  EXPECT_DOUBLE_EQ(50, closing->dblP1X);
  EXPECT_DOUBLE_EQ(40, closing->dblP1Y);
  EXPECT_DOUBLE_EQ(10, closing->dblP2X);
  EXPECT_DOUBLE_EQ(10, closing->dblP2Y);
  EXPECT_EQ((std::vector<int32_t>{first, first + 1, first + 2}), Ids());
  EXPECT_EQ(3, Doc().colUndoEntitys.Count());
  EXPECT_EQ(first + 3, modDrawing::lngNextDrawnID);
  EXPECT_EQ("Select Command or Item(s) to Modify ", LastPrompts(1).at(0));

  // Enter repeats the last command; Esc ends it after one more segment.
  Key(Qt::Key_Return);
  EXPECT_EQ(modDrawing::cmdLine, engine.lngCommand);
  Click(100, 10);
  Click(100, 50);
  Key(Qt::Key_Escape);
  EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  EXPECT_EQ(4u, Entities().size());
  EXPECT_EQ(first + 4, modDrawing::lngNextDrawnID);

  // The right button ends it as well.
  Key(Qt::Key_Return);
  Click(0, 60);
  Click(30, 60);
  Click(30, 60, Qt::RightButton);
  EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  EXPECT_EQ(5u, Entities().size());
  EXPECT_EQ(first + 5, modDrawing::lngNextDrawnID);
  EXPECT_EQ((std::vector<int32_t>{first + 4}), OnCanvas(14, 59, 16, 61));
}

// Each draw command from its toolbar button, its points clicked in: what it stores.
struct DrawCase {
  const char* button;
  std::vector<std::pair<double, double>> clicks;
  int32_t type;
  std::vector<double> points;  // P1 .. as stored (x, y pairs)
};

TEST_F(DrawCommands, EachCommandStoresItsEntityWithUndoStepSnapsAndGrips) {
  const DrawCase cases[] = {
      {"Circle", {{20, 20}, {30, 20}}, entArc, {20, 20, 30, 20, 30, 20}},
      {"Arc", {{20, 20}, {30, 20}, {20, 30}}, entArc, {20, 20, 30, 20, 20, 30}},
      // Drawn whole, its start and end lie on the minor axis opposite the minor point.
      {"Ellipse", {{60, 40}, {80, 40}, {60, 50}}, entEllipse, {60, 40, 60, 30, 60, 30, 80, 40, 60, 50}},
      {"Leader Arrow", {{10, 70}, {40, 90}}, entLeaderArrow, {10, 70, 40, 90}},
      {"Double Ended Arrow", {{10, 70}, {40, 90}}, entDoubleArrow, {10, 70, 40, 90}},
  };
  W().cmbColour->ListIndex(4);
  W().cmbStyle->ListIndex(2);
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.button);
    const size_t before = Entities().size();
    const long steps = Doc().colUndoEntitys.Count();
    modDrawing::blnDrawingChanged = false;
    Button(c.button);
    for (const auto& [x, y] : c.clicks) Click(x, y);
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
    ASSERT_EQ(before + 1, Entities().size());
    const EntityRef e = Entities().back();
    EXPECT_EQ(c.type, e->intEntityType);
    ExpectPoints(*e, c.points);
    EXPECT_EQ(4, e->intColour);
    const bool arrow = c.type == entLeaderArrow || c.type == entDoubleArrow;
    EXPECT_EQ(arrow ? 0 : 2, e->intLineStyle);
    EXPECT_EQ(steps + 1, Doc().colUndoEntitys.Count());
    EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoAdded, e->lngDrawnID}}), TopStep());
    EXPECT_TRUE(modDrawing::blnDrawingChanged);
    EXPECT_GT(SnapsOf(e->lngDrawnID), 0);
    EXPECT_GT(GripsOf(e->lngDrawnID), 0);
    EXPECT_TRUE(Canvas().GetSelection() == nullptr || Canvas().GetSelection()->Count() == 0);
    EXPECT_EQ(e->lngDrawnID + 1, modDrawing::lngNextDrawnID);
  }
}

// The arc's start point stores nothing but already marks the drawing changed.
TEST_F(DrawCommands, ArcStartPointPromptsForTheEnd) {
  Button("Arc");
  Click(20, 20);
  modDrawing::blnDrawingChanged = false;
  Click(30, 20);
  EXPECT_TRUE(Entities().empty());
  EXPECT_EQ("Give End Point : ", LastPrompts(1).at(0));
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  EXPECT_EQ(2, engine.intCommandStep);
}

// Four sides in order with consecutive ids, each its own undo step; drawn backwards too.
TEST_F(DrawCommands, RectangleStoresFourSidesInOrder) {
  struct Case {
    double x1, y1, x2, y2;
    std::vector<std::vector<double>> sides;
  };
  const Case cases[] = {
      {0, 0, 10, 5, {{0, 0, 10, 0}, {10, 0, 10, 5}, {0, 0, 0, 5}, {0, 5, 10, 5}}},
      {10, 5, 0, 0, {{10, 5, 0, 5}, {0, 5, 0, 0}, {10, 5, 10, 0}, {10, 0, 0, 0}}},
  };
  for (const Case& c : cases) {
    NewDrawingHere();
    const int32_t first = modDrawing::lngNextDrawnID;
    Button("Rectangle");
    Click(c.x1, c.y1);
    Click(c.x2, c.y2);
    const std::vector<EntityRef> sides = Entities();
    ASSERT_EQ(4u, sides.size());
    for (size_t i = 0; i < 4; ++i) {
      const EntityRef& l = sides[i];
      EXPECT_EQ(first + int32_t(i), l->lngDrawnID);
      EXPECT_EQ(entLine, l->intEntityType);
      SCOPED_TRACE(i);
      ExpectPoints(*l, c.sides[i]);
    }
    EXPECT_EQ(4, Doc().colUndoEntitys.Count());
    EXPECT_EQ(first + 4, modDrawing::lngNextDrawnID);
  }
}

// The picture chosen at the start, its corners as given (right to left kept).
TEST_F(DrawCommands, ImageKeepsItsCornersAndFile) {
  const std::string picture = Path("dot.bmp");
  QImage image(4, 4, QImage::Format_RGB32);
  image.fill(Qt::red);
  ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));
  testsupport::QueueFileAnswers({picture});
  W().Menu("mnuImage")->trigger();
  EXPECT_EQ(modDrawing::cmdInsertImage, engine.lngCommand);
  Click(60, 50);
  Click(20, 20);
  ASSERT_EQ(1u, Entities().size());
  const EntityRef e = Entities()[0];
  EXPECT_EQ(entImage, e->intEntityType);
  EXPECT_EQ(picture, e->strFilename);
  ExpectPoints(*e, {60, 50, 20, 20});
  EXPECT_EQ(1, Doc().colUndoEntitys.Count());
  EXPECT_EQ((std::vector<int32_t>{e->lngDrawnID}), OnCanvas(59, 34, 61, 36));
}

// With nothing selected, the picture shown is the one View > Refresh paints.
void ExpectAsRefreshed(const char* step) {
  QApplication::processEvents();
  const QImage shown = ctlDrawingTestAccess::Buffer(*frmMain::instance().picDrawing).copy();
  frmMain::instance().Menu("mnuRepaint")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(shown == ctlDrawingTestAccess::Buffer(*frmMain::instance().picDrawing)) << step << ": not what a refresh shows";
}

// A picture placed over a circle and a dimension lies under them at once, over the grid and
// border, as View > Refresh lays it; a second one over the first lies over it; so does one drawn
// again (Undo of its Delete, Copy, Move). Only the entities reaching the picture are drawn again,
// however many the drawing holds beyond it.
TEST_F(DrawCommands, AnInsertedPictureLiesUnderTheLinesAtOnce) {
  const std::string picture = Path("under.bmp");
  QImage image(8, 6, QImage::Format_RGB32);
  image.fill(QColor(40, 90, 160));
  image.setPixel(0, 0, qRgb(250, 250, 0));
  ASSERT_TRUE(image.save(QString::fromStdString(picture), "BMP"));
  const auto insert = [&](double x1, double y1, double x2, double y2) {
    testsupport::QueueFileAnswers({picture});
    W().Menu("mnuImage")->trigger();
    Click(x1, y1);
    Click(x2, y2);
    QApplication::processEvents();
  };
  const struct {
    const char* name;
    bool grid;
    long beyond;  // lines far from the pictures
  } cases[] = {
      {"bare", false, 0}, {"grid and border", true, 0}, {"1,000 beyond", false, 1000},
      {"2,000 beyond", false, 2000}, {"20,000 beyond", true, 20000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    NewDrawingHere();
    Canvas().ShowGrid(c.grid);
    Canvas().DisplaySheetBorder(c.grid);
    for (long i = 0; i < c.beyond; ++i) {
      auto e = std::make_shared<clsDrgEntity>();
      e->intEntityType = entLine;
      e->dblP1X = 100 + 0.001 * double(i), e->dblP1Y = 80;
      e->dblP2X = 140, e->dblP2Y = 100;
      Doc().colDrgEntitys.Add(e, e->Key());
    }
    modDrawing::RedrawAll();
    Button("Circle");
    Click(40, 40);
    Click(55, 40);
    Button("Linear Dimension");
    Click(20, 30);
    Click(70, 30);
    Click(45, 50);
    ASSERT_EQ(c.beyond + 2, long(Entities().size()));
    auto& main = ctlDrawingTestAccess::Lists(Canvas()).objMainList;
    auto* counting = new SelectionDrawCountingList(main.get());
    main = std::remove_reference_t<decltype(main)>(counting);
    insert(30, 25, 60, 55);
    insert(50, 45, 80, 65);
    ASSERT_EQ(c.beyond + 4, long(Entities().size()));
    // Those reaching the first: the circle, the dimension and itself; the second: those and it.
    EXPECT_EQ(3 + 4, counting->drawn);
    ExpectAsRefreshed("inserted");
    // A picture drawn again on its own: its Delete undone, a copy and a move of it.
    const std::vector<EntityRef> all = Entities();
    const int32_t first = all[all.size() - 2]->lngDrawnID, second = all.back()->lngDrawnID;
    const auto selectOnly = [](int32_t id) {
      Canvas().ClearSelection();
      auto ids = std::make_shared<modMisc::EntityIdCollection>();
      ids->Add(id);
      Canvas().AddGroupToSelection(ids);
    };
    selectOnly(second);
    Key(Qt::Key_Delete);
    W().Menu("mnuUndo")->trigger();
    Canvas().ClearSelection();
    ExpectAsRefreshed("its delete undone");
    ASSERT_EQ(c.beyond + 4, long(Entities().size()));
    for (const char* command : {"Copy", "Move"}) {
      selectOnly(first);
      W().ClickButton(W().tlbModify, command);
      Click(30, 25);
      Click(20, 30);
      Canvas().ClearSelection();
      ExpectAsRefreshed(command);
    }
    EXPECT_EQ(c.beyond + 5, long(Entities().size()));
    EXPECT_DOUBLE_EQ(20, Doc().colDrgEntitys.Item(EntityKey(first))->dblP1X) << "moved by (-10, 5)";
  }
  Canvas().ShowGrid(false);
  Canvas().DisplaySheetBorder(false);
  EXPECT_TRUE(testsupport::Messages().empty());
}

// The text typed in its dialog lands at the click and marks the drawing changed; a
// cancelled dialog gives the text's id back.
TEST_F(DrawCommands, TextIsPlacedAtTheClick) {
  const int32_t first = modDrawing::lngNextDrawnID;
  testsupport::WhenModal<QDialog>([](QDialog& d) { d.reject(); });
  Button("Text");
  EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  EXPECT_EQ(first, modDrawing::lngNextDrawnID);

  TypeTextInNextDialog("Hello");
  Button("Text");
  ASSERT_EQ(modDrawing::cmdText, engine.lngCommand);
  modDrawing::blnDrawingChanged = false;
  Click(40, 30);
  EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
  ASSERT_EQ(1u, Entities().size());
  const EntityRef t = Entities()[0];
  EXPECT_EQ(first, t->lngDrawnID);
  EXPECT_EQ(entText, t->intEntityType);
  EXPECT_EQ("Hello", t->strText);
  ExpectPoints(*t, {40, 30});
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  EXPECT_EQ((std::vector<std::pair<int32_t, int32_t>>{{undoAdded, first}}), TopStep());
}

}  // namespace
}  // namespace commandstest
