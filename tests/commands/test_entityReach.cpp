// What the display can draw is decided on the whole figure as drawn: a text's outline (its
// length, rotation, justification, width and lines), a dimension's lines and arcs, a curve's
// whole circle. A figure whose points lie in reach but whose drawing passes it is refused;
// one that still reaches the display is left out, never recorded as strokes to the origin.
// A sheet that would leave entities out is refused; an opened drawing tells how many it holds.
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlTextBar.h"
#include "canvas/frmPageSetup.h"
#include "engine/commandStart.h"
#include "engine/redrawScope.h"
#include "entitydraw/drawnTextBox.h"
#include "entitydraw/placeable.h"
#include "tests/commands/modifyFixture.h"

namespace commandstest {
namespace {

class EntityReach : public ModifyWindow {
 protected:
  static void ReachSheet(int32_t size, double scale) {
    NewDrawingHere();
    Canvas().SheetSize(size);
    Canvas().DrgScale(scale);
    View();
  }
  static EntityRef ReachText(double x, double y, const std::string& caption, double height, double rotation,
                             int16_t justX, int16_t justY, double width = 1) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = entText;
    e->intColour = 2;
    e->dblP1X = x, e->dblP1Y = y;
    e->strText = caption;
    e->dblHeight = height;
    e->dblRotation = rotation;
    e->intHorJust = justX;
    e->intVerJust = justY;
    e->dblWidthFactor = width;
    return e;
  }
  // The entity in the drawing and drawn, as the file or the undo log brings one.
  static void PutEntity(const EntityRef& e) {
    Doc().colDrgEntitys.Add(e, e->Key());
    e->DrawMeDrawing(Canvas(), 0.0, 0.0, 1.0, false, false);
    Canvas().DrawEntity(e->lngDrawnID);
  }
  static bool Has(const std::vector<int32_t>& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
  }
  static int Boxes(const std::string& prompt) {
    int n = 0;
    for (const dialogs::Message& m : testsupport::Messages()) n += m.prompt == prompt;
    return n;
  }
  static std::string AllShown() {
    std::string all;
    for (const dialogs::Message& m : testsupport::Messages()) all += "\n  " + m.prompt;
    return all;
  }
  // n short lines near the origin.
  static void ShortLines(int n) {
    for (int i = 0; i < n; ++i) Put(entLine, {double(i % 200), double(i / 200), double(i % 200) + 0.5, 5});
  }
  static std::vector<int32_t> Selected() {
    std::vector<int32_t> out;
    if (const EntityIds ids = Canvas().GetSelection())
      for (int32_t id : *ids) out.push_back(id);
    return out;
  }
  // Settings > Page Setup with this sheet (A0..A6 as 0..6) and scale, OK.
  static void PageSetupTo(int size, const char* scale) {
    testsupport::WhenModal<frmPageSetup>([size, scale](frmPageSetup& dlg) {
      dlg.cmbSize->setCurrentIndex(size);
      dlg.cmbScale->setEditText(scale);
      dlg.cmdOK->click();
    });
    W().Menu("mnuSheetSize")->trigger();
  }
  // The box of a figure drawn at the origin, as the canvas drew it.
  static canvas::Extents DrawnAtOrigin(const EntityRef& e) {
    PutEntity(e);
    return {e->dblLeftExtent, e->dblRightExtent, e->dblBottomExtent, e->dblTopExtent};
  }
};

// The +x edge of a box turned about the origin by a multiple of 90 degrees.
double TurnedRight(const canvas::Extents& b, int quarter) {
  switch (quarter & 3) {
    case 0: return b.right;
    case 1: return -b.bottom;
    case 2: return -b.left;
    default: return b.top;
  }
}

struct TextRow {
  const char* caption;
  double width;
};

// Every justification at every right-angle rotation, with a wide text and several lines:
// the text is taken where its turned outline ends a millimetre inside the reach, drawn there
// and nowhere near the origin, and refused where it ends a millimetre past (its insertion
// point inside wherever the text runs toward the edge).
TEST_F(EntityReach, TextsOfEveryJustificationAndRotationAtTheEdgeOfTheReach) {
  const double h = 200;
  const TextRow rows[] = {{"MWMW KELVARO", 1}, {"WIDE", 2.5}, {"AB\r\nLONGER LINE", 1}};
  for (const TextRow& row : rows)
    for (int16_t jx = 0; jx <= 2; ++jx)
      for (int16_t jy = 0; jy <= 2; ++jy) {
        ReachSheet(4, 1);
        const double edge = DrawableEdge();
        const canvas::Extents base = DrawnAtOrigin(ReachText(0, 0, row.caption, h, 0, jx, jy, row.width));
        // The outline is as long as its letters at the height, about.
        ASSERT_GT(base.right - base.left, 0.4 * h * row.width * 4);
        ASSERT_LT(base.right - base.left, 1.2 * h * row.width * 12);
        for (int quarter = 0; quarter < 4; ++quarter) {
          SCOPED_TRACE(std::string(row.caption) + " justified " + std::to_string(jx) + "," + std::to_string(jy) +
                       " at " + std::to_string(90 * quarter));
          const double far = TurnedRight(base, quarter);
          // A text that runs away from the edge is taken with its point a millimetre inside.
          const double inside = std::min(edge - far - 1, edge - 1), past = edge - far + 1;
          EXPECT_FALSE(placeable::Entity(Canvas(), *ReachText(past, 0, row.caption, h, 90 * quarter, jx, jy, row.width)));
          const EntityRef in = ReachText(inside, 0, row.caption, h, 90 * quarter, jx, jy, row.width);
          ASSERT_TRUE(placeable::Entity(Canvas(), *in));
          const std::uint64_t left = Canvas().BeyondReach();
          PutEntity(in);
          EXPECT_EQ(left, Canvas().BeyondReach());
          EXPECT_NEAR(inside + far, in->dblRightExtent, 0.01);
          EXPECT_TRUE(Has(OnCanvas(edge - 3 * h * row.width * 12, -3 * h, edge, 3 * h), in->lngDrawnID));
          EXPECT_FALSE(Has(OnCanvas(-10, -10, 10, 10), in->lngDrawnID));
        }
      }
}

// An entity of each kind whose defining points lie in reach: taken where its figure (worked
// out from its points) ends inside, refused where it ends past; put in the drawing by another
// way the figure past the reach is not drawn, and nothing of it reaches the origin.
struct KindRow {
  const char* name;
  int32_t type;
  // P1x, P1y, ... about x = 0, the figure's +x edge at `far`
  std::vector<double> points;
  double far;
  double rotation = 0;
  double slack = 0;  // how far the rule's box passes the figure: an arrow's terminator length,
                     // a dimension's margin for its text
};

double ReachRadians(double degrees) { return degrees * std::acos(-1.0) / 180; }

TEST_F(EntityReach, EveryKindIsTakenByItsWholeFigure) {
  const double s = std::sqrt(0.5);
  const KindRow rows[] = {
      {"line", entLine, {-100, 0, 0, 0}, 0},
      {"rectangle", entRectangle, {-100, -50, 0, 50}, 0},
      {"picture", entImage, {-100, -50, 0, 50}, 0},
      {"circle", entCircle, {-100, 0, -100, 100, -100, 100}, 0},
      // south round through east to north
      {"arc", entArc, {-100, 0, -100, -100, -100, 100}, 0},
      // major axis of 100 at 45 degrees, minor of 50: it reaches sqrt(100^2/2 + 50^2/2) east
      {"ellipse",
       entEllipse,
       {-100, 0, -100 + 100 * s, 100 * s, -100 + 100 * s, 100 * s, -100 + 100 * s, 100 * s, -100 - 50 * s, 50 * s},
       -100 + std::sqrt(5000.0 + 1250.0)},
      // aligned, upright: its extension lines pass the dimension line at x = -100 by 3
      {"linear dimension", entLinearDim, {-200, 0, -200, 100, -100, 50}, -97, -1},
      // a half circle of radius 100 from south to north, its arc through the east
      {"angular dimension", entAngularDim, {-200, 0, -200, -100, -200, 100, -200 + 100 * s, 100 * s}, -100},
      // 325 degrees of radius 10 m from 200 round through east to 165: every point it is built
      // on lies well west of its arc's east end
      {"reflex angular dimension",
       entAngularDim,
       {-10000, 0, -10000 + 5000 * std::cos(ReachRadians(200)), 5000 * std::sin(ReachRadians(200)), -10000 + 5000 * std::cos(ReachRadians(165)),
        5000 * std::sin(ReachRadians(165)), -10000 + 10000 * std::cos(ReachRadians(250)), 10000 * std::sin(ReachRadians(250))},
       0, 0, 75},
      {"radial dimension", entRadialDim, {-200, 0, -200, 100, -200, 100, -150, 0}, -100},
      // of an arc of 10 m from 100 to 110 degrees, pointing at 300: its extension arc runs from
      // the arrow round through east to the arc's start
      {"radial dimension with an extension arc",
       entRadialDim,
       {-10000, 0, -10000 + 10000 * std::cos(ReachRadians(100)), 10000 * std::sin(ReachRadians(100)),
        -10000 + 10000 * std::cos(ReachRadians(110)), 10000 * std::sin(ReachRadians(110)), -10000 + 12000 * std::cos(ReachRadians(300)),
        12000 * std::sin(ReachRadians(300))},
       0, 0, 75},
      {"diameter dimension", entDiameterDim, {-200, 0, -200, 100, -150, 0}, -100},
      {"leader arrow", entLeaderArrow, {-100, 0, 0, 0}, 0, 0, 3},
      {"double arrow", entDoubleArrow, {-100, 0, 0, 0}, 0, 0, 3},
  };
  for (const KindRow& row : rows) {
    SCOPED_TRACE(row.name);
    ReachSheet(4, 1);
    const double edge = DrawableEdge();
    auto at = [&](double x) {
      auto e = std::make_shared<clsDrgEntity>();
      e->intEntityType = row.type;
      e->intColour = 2;
      e->dblRotation = row.rotation;
      double* p[] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y, &e->dblP3X,
                     &e->dblP3Y, &e->dblP4X, &e->dblP4Y, &e->dblP5X, &e->dblP5Y};
      for (size_t i = 0; i < row.points.size(); ++i) *p[i] = row.points[i] + (i % 2 == 0 ? x : 0);
      return e;
    };
    const EntityRef in = at(edge - 1 - std::max(row.far, 0.0) - row.slack);
    EXPECT_TRUE(placeable::Entity(Canvas(), *in));
    const EntityRef past = at(edge - row.far + 1);
    EXPECT_FALSE(placeable::Entity(Canvas(), *past));
    const std::uint64_t left = Canvas().BeyondReach();
    PutEntity(in);
    EXPECT_EQ(left, Canvas().BeyondReach()) << "drawn whole";
    EXPECT_TRUE(Has(OnCanvas(edge - 400, -150, edge, 150), in->lngDrawnID));
    PutEntity(past);
    EXPECT_LT(left, Canvas().BeyondReach()) << "left out";
    EXPECT_FALSE(Has(OnCanvas(-20, -20, 20, 20), past->lngDrawnID)) << "nothing at the origin";
  }
}

// The steps: on A4 at 1:1 (a reach of about 38 m) a line to 37 m, then a text of 31
// letters at 500 (over 14 m of outlines) put on its end: one box, one beep, nothing added,
// the text still waiting for its point; the same text put at 20 m along the line is taken.
TEST_F(EntityReach, ATextRunningPastTheReachFromTheEndOfA37MetreLineIsRefused) {
  ReachSheet(4, 1);
  W().ctlCoordinateBar->UnitEntry(kEntrySnap);
  Put(entLine, {0, 0, 37000, 0});
  ASSERT_LT(37000, DrawableEdge());
  TypeTextInNextDialog("SITE BOUNDARY NORTH EAST CORNER");
  Button("Text");
  TypeAndEnter(W().ctlTextBar->Children().txtHeight, "500");
  Canvas().ZoomWindow(36000, -1000, 38000, 1000);
  testsupport::ClearMessages();
  Click(37000, 0);
  EXPECT_EQ(1, Boxes("modDrawingModify:PlaceText: Overflow")) << AllShown();
  EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();
  EXPECT_EQ(1, testsupport::BeepCount());
  EXPECT_EQ(1u, Entities().size());
  EXPECT_EQ(modDrawing::cmdText, engine.lngCommand);
  Canvas().ZoomWindow(19000, -1000, 21000, 1000);
  testsupport::ClearMessages();
  Click(20000, 0);
  EXPECT_TRUE(testsupport::Messages().empty()) << AllShown();
  ASSERT_EQ(2u, Entities().size());
  const clsDrgEntity& text = *Entities()[1];
  EXPECT_NEAR(20000, text.dblP1X, 1);
  // Its letters run over 10 m east of its point, and all of it is drawn there.
  EXPECT_GT(text.dblRightExtent, 20000 + 500 * 20);
  EXPECT_LT(text.dblRightExtent, DrawableEdge());
  EXPECT_FALSE(Has(OnCanvas(-100, -100, 100, 100), text.lngDrawnID));
  Key(Qt::Key_Escape);
}

// A sheet whose reach would leave out a line is refused whatever edge of the line's box lies
// far (right, top, left or bottom), and so is the 120 m x 80 m site outline at 1:1: one box,
// one beep, and nothing the user sees changes (sheet, view, selection and picture stay).
// A sheet that holds every line is taken; a line already beyond the reach (as a file brings
// one) stops no larger sheet.
struct SheetChangeRow {
  const char* name;
  int32_t size;  // the sheet and scale the lines are drawn on
  double scale;
  std::vector<std::vector<double>> lines;
  int32_t newSize;  // the Page Setup chosen
  const char* newScale;
  bool taken;
};

const std::vector<double> kFarLine = {1e6, 0, 1e6 + 100, 0};  // a kilometre off: beyond A4..A0 at 1:1
const SheetChangeRow kSheetChanges[] = {
    {"FarRightEdge", 1, 500, {{0, 0, 120000, 0}}, 1, "1:1", false},
    {"FarTopEdge", 1, 500, {{0, 0, 0, 120000}}, 1, "1:1", false},
    {"FarLeftEdge", 1, 500, {{0, 0, -120000, 0}}, 1, "1:1", false},
    {"FarBottomEdge", 1, 500, {{0, 0, 0, -120000}}, 1, "1:1", false},
    {"SiteOutlineAtOneToOne", 1, 500,
     {{0, 0, 120000, 0}, {120000, 0, 120000, 80000}, {120000, 80000, 0, 80000}, {0, 80000, 0, 0}}, 1, "1:1", false},
    {"SiteOutlineAtOneTo200", 1, 500,
     {{0, 0, 120000, 0}, {120000, 0, 120000, 80000}, {120000, 80000, 0, 80000}, {0, 80000, 0, 0}}, 1, "1:200", true},
    {"AlreadyBeyondAndALargerSheet", 4, 1, {{10, 10, 50, 30}, kFarLine}, 3, "1:1", true},
};

void PrintTo(const SheetChangeRow& row, std::ostream* os) { *os << row.name; }

class SheetChange : public EntityReach, public ::testing::WithParamInterface<SheetChangeRow> {};

TEST_P(SheetChange, ARefusedSheetChangesNothingTheUserSeesATakenOneKeepsEveryLine) {
  const SheetChangeRow& row = GetParam();
  ReachSheet(row.size, row.scale);
  std::vector<EntityRef> lines;
  for (const std::vector<double>& points : row.lines) lines.push_back(Put(entLine, points));
  // Each line is in reach on its sheet but the one put a kilometre off.
  auto inReach = [](const EntityRef& e) { return Canvas().Drawable(e->dblP1X, e->dblP1Y) && Canvas().Drawable(e->dblP2X, e->dblP2Y); };
  auto drawn = [&] {
    for (const EntityRef& e : lines) {
      if (!inReach(e)) continue;
      const double mx = (e->dblP1X + e->dblP2X) / 2, my = (e->dblP1Y + e->dblP2Y) / 2;
      EXPECT_TRUE(Has(OnCanvas(mx - 10, my - 10, mx + 10, my + 10), e->lngDrawnID)) << e->lngDrawnID;
    }
  };
  // A view of the lines' middle, the first line selected.
  Canvas().ZoomWindow(-1000, -1000, 1000, 1000);
  Canvas().AddToSelection(lines[0]->lngDrawnID);
  QApplication::processEvents();
  const canvas::ZoomRect view = Access::View(Canvas()).zoom;
  const QImage picture = Access::Buffer(Canvas()).copy();
  const std::vector<int32_t> selected = Selected();
  ASSERT_EQ(std::vector<int32_t>{lines[0]->lngDrawnID}, selected);

  testsupport::ClearMessages();
  PageSetupTo(row.newSize, row.newScale);
  if (!row.taken) {
    EXPECT_EQ(1, Boxes("ctlDrawing:PageSetup: Overflow")) << AllShown();
    EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();
    EXPECT_EQ(1, testsupport::BeepCount());
    EXPECT_EQ(row.size, Canvas().SheetSize());
    EXPECT_DOUBLE_EQ(row.scale, Canvas().DrgScale());
    QApplication::processEvents();
    const canvas::ZoomRect now = Access::View(Canvas()).zoom;
    EXPECT_EQ(std::vector<double>({view.left, view.bottom, view.right, view.top}),
              std::vector<double>({now.left, now.bottom, now.right, now.top}));
    EXPECT_EQ(selected, Selected());
    EXPECT_TRUE(picture == Access::Buffer(Canvas())) << "the picture stays";
    EXPECT_FALSE(modDrawing::blnDrawingChanged);
  } else {
    EXPECT_TRUE(testsupport::Messages().empty()) << AllShown();
    EXPECT_EQ(row.newSize, Canvas().SheetSize());
    EXPECT_DOUBLE_EQ(pagesetup::ScaleFromText(row.newScale), Canvas().DrgScale());
    EXPECT_TRUE(Selected().empty());
  }
  drawn();
  ASSERT_EQ(lines.size(), size_t(Doc().colDrgEntitys.Count()));
  for (size_t i = 0; i < lines.size(); ++i) ExpectPoints(*Entities()[i], row.lines[i]);
}

INSTANTIATE_TEST_SUITE_P(Rows, SheetChange, ::testing::ValuesIn(kSheetChanges),
                         [](const auto& info) { return std::string(info.param.name); });

// A drawing holding entities beyond its sheet's reach (written by another program, or the
// sheet changed outside) opens whole: one box tells how many, the rest is drawn, nothing of
// them reaches the origin (its picture equals that of the drawing without them), and a save
// keeps them; a smaller sheet that would leave out a line 30 m off is then refused and a
// larger scale taken. At 1,000, 2,000 and 20,000 entities alike.
TEST_F(EntityReach, ADrawingOpenedWithEntitiesBeyondTheReachSaysHowManyOnce) {
  for (const int n : {1000, 2000, 20000}) {
    SCOPED_TRACE(n);
    ReachSheet(4, 1);
    ShortLines(n);
    Doc().Filename(Path("inreach.klv"));
    modDrawing::SaveDrawing();
    const double edge = DrawableEdge();
    PutEntity(ReachText(edge - 500, 0, "SITE BOUNDARY NORTH EAST CORNER", 500, 0, 0, 0));
    Put(entLine, {edge - 10, 0, edge + 10, 0});
    Put(entLine, {30000, 0, 31000, 0});  // in reach on A4 at 1:1, not on A5
    Doc().Filename(Path("beyond.klv"));
    modDrawing::SaveDrawing();

    testsupport::ClearMessages();
    modDrawing::OpenNamedDrawing(Path("beyond.klv"), false);
    EXPECT_EQ(1, Boxes("2 entities could not be drawn: 2 lie beyond the reach of the sheet.")) << AllShown();
    EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();
    ASSERT_EQ(n + 3, Doc().colDrgEntitys.Count());
    EXPECT_TRUE(Has(OnCanvas(0, 0, 1, 1), Entities()[0]->lngDrawnID));
    const std::vector<int32_t> nearOrigin = OnCanvas(-1, -1, 200, 10);
    EXPECT_FALSE(Has(nearOrigin, Entities()[size_t(n)]->lngDrawnID));
    EXPECT_FALSE(Has(nearOrigin, Entities()[size_t(n) + 1]->lngDrawnID));
    if (n == 1000) {
      Canvas().ZoomFullSheet();
      const QImage with = ctlDrawingTestAccess::Buffer(Canvas()).copy();
      modDrawing::OpenNamedDrawing(Path("inreach.klv"), false);
      Canvas().ZoomFullSheet();
      EXPECT_TRUE(with == ctlDrawingTestAccess::Buffer(Canvas())) << "no strokes of them";
      modDrawing::OpenNamedDrawing(Path("beyond.klv"), false);
    }
    testsupport::ClearMessages();
    Doc().Filename(Path("again.klv"));
    modDrawing::SaveDrawing();
    modDrawing::OpenNamedDrawing(Path("again.klv"), false);
    EXPECT_EQ(n + 3, Doc().colDrgEntitys.Count());
    EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();

    testsupport::ClearMessages();
    PageSetupTo(5, "1:1");
    EXPECT_EQ(1, Boxes("ctlDrawing:PageSetup: Overflow")) << AllShown();
    EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();
    EXPECT_EQ(4, Canvas().SheetSize());
    testsupport::ClearMessages();
    PageSetupTo(4, "1:2");
    EXPECT_TRUE(testsupport::Messages().empty()) << AllShown();
    EXPECT_DOUBLE_EQ(2, Canvas().DrgScale());
    EXPECT_TRUE(Has(OnCanvas(30400, -10, 30600, 10), Entities()[size_t(n) + 2]->lngDrawnID));
  }
}


// A step that brings back a line the sheet changed since leaves beyond the reach: the line
// comes back whole, is not drawn, and one box says how many, as opening the drawing says;
// a save keeps it. The steps (Select All, Delete, Page Setup A4 to A5, Undo), a drawn
// line taken back and put again after the change (Redo), and a line moved in after the
// change and moved back (Undo of the move); each step shown one by one and by a rebuild.
// A line 45 m off, beyond the reach from the start (as a file brings one), deleted and
// brought back by Undo on the same sheet (its display taken back whole) is told the same.
enum class Bring { DeleteUndone, AddRedone, MoveUndone, AlreadyBeyondDeleteUndone };
struct BringBackRow {
  const char* name;
  Bring bring;
  redrawScope::Way way;
};
const BringBackRow kBringBacks[] = {
    {"DeleteUndoneOneByOne", Bring::DeleteUndone, redrawScope::Way::OneByOne},
    {"DeleteUndoneRebuilt", Bring::DeleteUndone, redrawScope::Way::Rebuild},
    {"AddRedoneOneByOne", Bring::AddRedone, redrawScope::Way::OneByOne},
    {"AddRedoneRebuilt", Bring::AddRedone, redrawScope::Way::Rebuild},
    {"MoveUndoneOneByOne", Bring::MoveUndone, redrawScope::Way::OneByOne},
    {"MoveUndoneRebuilt", Bring::MoveUndone, redrawScope::Way::Rebuild},
    {"AlreadyBeyondDeleteUndoneTakenBack", Bring::AlreadyBeyondDeleteUndone, redrawScope::Way::Rule},
};
constexpr const char* kOneBeyond = "1 entity could not be drawn: 1 lies beyond the reach of the sheet.";

void PrintTo(const BringBackRow& row, std::ostream* os) { *os << row.name; }

class BringBack : public EntityReach, public ::testing::WithParamInterface<BringBackRow> {
 protected:
  void TearDown() override {
    redrawScope::Force(redrawScope::Way::Rule);
    EntityReach::TearDown();
  }
};

TEST_P(BringBack, ALineBroughtBackBeyondTheReachIsKeptWholeAndToldOnce) {
  const BringBackRow& row = GetParam();
  redrawScope::Force(row.way);
  ReachSheet(4, 1);
  const bool sameSheet = row.bring == Bring::AlreadyBeyondDeleteUndone;
  const std::vector<double> far = sameSheet ? std::vector<double>{45000, 0, 46000, 0}
                                            : std::vector<double>{30000, 0, 31000, 0};
  const std::vector<double> near = {10, 10, 60, 40}, movedIn = {1000, 0, 2000, 0};
  EntityRef shortLine = Put(entLine, near);
  EntityRef farLine;
  auto step = [](const char* item) {
    W().Menu(item)->trigger();
    QApplication::processEvents();
  };
  switch (row.bring) {
    case Bring::DeleteUndone:
    case Bring::AlreadyBeyondDeleteUndone:
      farLine = Put(entLine, far);
      step("mnuSelectAll");
      step("mnuDelete");
      ASSERT_EQ(0, Doc().colDrgEntitys.Count());
      break;
    case Bring::AddRedone:
      // Recorded as the Line command records it.
      Doc().StartNewUndoCollection();
      farLine = Put(entLine, far);
      Doc().AddUndoEntity(*farLine, undoAdded);
      step("mnuUndo");
      ASSERT_EQ(1, Doc().colDrgEntitys.Count());
      break;
    case Bring::MoveUndone:
      // Moved in from where it was, recorded as Move records it.
      farLine = Put(entLine, far);
      Doc().StartNewUndoCollection();
      Doc().AddUndoEntity(*farLine, undoChanged);
      Canvas().EraseEntity(farLine->lngDrawnID);
      farLine->dblP1X = movedIn[0], farLine->dblP2X = movedIn[2];
      farLine->DrawMeDrawing(Canvas(), 0.0, 0.0, 1.0, false, false);
      Canvas().DrawEntity(farLine->lngDrawnID);
      break;
  }
  testsupport::ClearMessages();
  if (!sameSheet) PageSetupTo(5, "1:1");
  ASSERT_EQ(sameSheet ? 4 : 5, Canvas().SheetSize()) << AllShown();
  ASSERT_FALSE(Canvas().Drawable(far[0], far[1]));
  testsupport::ClearMessages();
  step(row.bring == Bring::AddRedone ? "mnuRedo" : "mnuUndo");
  EXPECT_EQ(1, Boxes(kOneBeyond)) << AllShown();
  EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();
  ASSERT_TRUE(Doc().colDrgEntitys.Exists(farLine->Key()));
  ExpectPoints(*Doc().colDrgEntitys.Item(farLine->Key()), far);
  ExpectPoints(*Doc().colDrgEntitys.Item(shortLine->Key()), near);
  EXPECT_TRUE(Has(OnCanvas(30, 20, 40, 30), shortLine->lngDrawnID));
  EXPECT_FALSE(Has(OnCanvas(-10, -10, 2100, 100), farLine->lngDrawnID)) << "nothing of it drawn";

  if (row.bring == Bring::DeleteUndone || sameSheet) {
    // Taken away again without a word; brought back again with one.
    testsupport::ClearMessages();
    step("mnuRedo");
    EXPECT_EQ(0, Doc().colDrgEntitys.Count());
    EXPECT_TRUE(testsupport::Messages().empty()) << AllShown();
    step("mnuUndo");
    EXPECT_EQ(1, Boxes(kOneBeyond)) << AllShown();
    EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();
  }
  // Saved and opened again: both lines whole, the far one said once.
  Doc().Filename(Path("broughtBack.klv"));
  modDrawing::SaveDrawing();
  testsupport::ClearMessages();
  modDrawing::OpenNamedDrawing(Path("broughtBack.klv"), false);
  EXPECT_EQ(1, Boxes(kOneBeyond)) << AllShown();
  EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();
  ASSERT_EQ(2, Doc().colDrgEntitys.Count());
  std::vector<std::vector<double>> got;
  for (const EntityRef& e : Entities()) got.push_back(Pts(*e, 2));
  std::sort(got.begin(), got.end());
  EXPECT_EQ((std::vector<std::vector<double>>{near, far}), got);
}

INSTANTIATE_TEST_SUITE_P(Rows, BringBack, ::testing::ValuesIn(kBringBacks),
                         [](const auto& info) { return std::string(info.param.name); });

// The same Undo over 1,000, 2,000 and 20,000 lines in reach and one beyond: one box for the
// one line, whatever the count.
TEST_F(EntityReach, AnUndoOfManyLinesTellsOnlyTheOnesBeyondTheReach) {
  for (const int n : {1000, 2000, 20000}) {
    SCOPED_TRACE(n);
    ReachSheet(4, 1);
    ShortLines(n);
    Put(entLine, {30000, 0, 31000, 0});
    W().Menu("mnuSelectAll")->trigger();
    W().Menu("mnuDelete")->trigger();
    ASSERT_EQ(0, Doc().colDrgEntitys.Count());
    PageSetupTo(5, "1:1");
    ASSERT_EQ(5, Canvas().SheetSize());
    testsupport::ClearMessages();
    W().Menu("mnuUndo")->trigger();
    EXPECT_EQ(1, Boxes(kOneBeyond)) << AllShown();
    EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();
    EXPECT_EQ(n + 1, Doc().colDrgEntitys.Count());
  }
}

// A drawing opened with a line beyond the reach, everything selected: the grips of what is
// drawn are shown, the far line's none (they have no place in the lists, not even at 0,0).
TEST_F(EntityReach, AnEntityBeyondTheReachShowsNoGripsWhenSelected) {
  QImage pictures[2];
  for (int far = 0; far < 2; ++far) {
    ReachSheet(4, 1);
    Put(entLine, {100, 100, 150, 120});
    const double edge = DrawableEdge();
    if (far == 1) Put(entLine, {edge + 10, edge + 10, edge + 60, edge + 30});
    Doc().Filename(Path("grips.klv"));
    modDrawing::SaveDrawing();
    modDrawing::OpenNamedDrawing(Path("grips.klv"), false);
    testsupport::ClearMessages();
    Canvas().ZoomFullSheet();
    W().Menu("mnuSelectAll")->trigger();
    QApplication::processEvents();
    ASSERT_EQ(far + 1, int(Canvas().GetSelection()->Count()));
    pictures[far] = ctlDrawingTestAccess::Buffer(Canvas()).copy();
    Canvas().ClearSelection();
    EXPECT_TRUE(testsupport::Messages().empty()) << AllShown();
  }
  EXPECT_TRUE(pictures[0] == pictures[1]) << "grips of the far line drawn";
}

// A text moved or copied so that its letters would run past the reach, its point still well
// inside: one box, one beep, nothing changed or added; a move that keeps it in is taken.
TEST_F(EntityReach, AMoveOrCopyCarryingATextsLettersPastTheReachIsRefused) {
  for (const int32_t command : {modDrawing::cmdMove, modDrawing::cmdCopy}) {
    SCOPED_TRACE(command == modDrawing::cmdMove ? "move" : "copy");
    ReachSheet(4, 1);
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    const double edge = DrawableEdge();
    const EntityRef text = ReachText(20000, 0, "SITE BOUNDARY NORTH EAST CORNER", 500, 0, 0, 0);
    PutEntity(text);
    const double length = text->dblRightExtent - 20000;
    ASSERT_LT(20000 + length, edge);
    const std::string shift = std::to_string(std::ceil(edge - 20000 - length) + 100);
    ASSERT_TRUE(Canvas().Drawable(20000 + std::stod(shift), 0));
    Canvas().AddToSelection(text->lngDrawnID);
    modDrawing::StartCommand(command);
    Click(0, 0);
    ctlCoordinateBar& bar = *W().ctlCoordinateBar;
    bar.UnitEntry(kEntryXY);
    TypeAndEnter(bar.Box(0), shift.c_str());
    TypeAndEnter(bar.Box(1), "0");
    testsupport::ClearMessages();
    Click(20, 20);
    EXPECT_EQ(1, Boxes(command == modDrawing::cmdMove ? "modDrawingModify:MoveGrips: Overflow"
                                                      : "modDrawingModify:TranslateSelection: Overflow"))
        << AllShown();
    EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();
    EXPECT_EQ(1, testsupport::BeepCount());
    ASSERT_EQ(1u, Entities().size());
    EXPECT_DOUBLE_EQ(20000, Entities()[0]->dblP1X);
    EXPECT_EQ(0, Doc().colUndoEntitys.Count());
    Key(Qt::Key_Escape);
  }
}

// A dimension whose arc reaches past the smaller sheet's reach while every point it is built
// on, its text and the extents it was drawn with lie inside: on A2 at 2:1 (a reach of about
// 54 m) an angular dimension of 325 degrees, a radial dimension's extension arc over a
// quarter turn; Page Setup to A4 at 2:1 (about 26.9 m) is refused with one box and the
// dimension still drawn whole; the same dimension 1 m nearer the origin is taken.
TEST_F(EntityReach, ASheetThatWouldLeaveADimensionsArcOutIsRefused) {
  struct ArcRow {
    const char* name;
    int32_t type;
    double radius;
    // the angles (degrees) of P2, P3 and P4 about P1, and the distances of P2 and P4 from it
    double a2, a3, a4, r2, r4;
    bool up;  // the arc passes the reach going up (else east)
  };
  const ArcRow rows[] = {{"angular dimension of 325 degrees", entAngularDim, 7000, 100, 65, 262.5, 3000, 7000, false},
                         {"radial dimension's extension arc", entRadialDim, 7000, 120, 130, 10, 7000, 9000, true}};
  for (const ArcRow& row : rows)
    for (const bool past : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (past ? " past" : " inside"));
      ReachSheet(4, 0.5);
      const double smaller = DrawableEdge();
      ASSERT_NEAR(26900, smaller, 100);
      ReachSheet(2, 0.5);
      // the arc's far point 100 mm past the smaller reach, or 900 mm inside it
      const double far = smaller + (past ? 100 : -900);
      const double cx = row.up ? 10000 : far - row.radius, cy = row.up ? far - row.radius : 0;
      auto polar = [&](double degrees, double r) {
        return std::array<double, 2>{cx + r * std::cos(ReachRadians(degrees)), cy + r * std::sin(ReachRadians(degrees))};
      };
      const auto p2 = polar(row.a2, row.r2), p3 = polar(row.a3, row.type == entAngularDim ? row.r2 : row.radius),
                 p4 = polar(row.a4, row.r4);
      const EntityRef dim = Put(row.type, {cx, cy, p2[0], p2[1], p3[0], p3[1], p4[0], p4[1]});
      // All it was drawn with lies inside the smaller reach; its arc alone passes it.
      ASSERT_LT(std::max(dim->dblRightExtent, dim->dblTopExtent), smaller - 1000);
      EXPECT_TRUE(Has(OnCanvas(row.up ? cx - 50 : far - 50, row.up ? far - 50 : -50, row.up ? cx + 50 : far + 50,
                               row.up ? far + 50 : 50),
                      dim->lngDrawnID))
          << "its arc drawn there";
      testsupport::ClearMessages();
      testsupport::WhenModal<frmPageSetup>([](frmPageSetup& dlg) {
        dlg.cmbSize->setCurrentIndex(4);
        dlg.cmbScale->setEditText("2:1");
        dlg.cmdOK->click();
      });
      W().Menu("mnuSheetSize")->trigger();
      if (past) {
        EXPECT_EQ(1, Boxes("ctlDrawing:PageSetup: Overflow")) << AllShown();
        EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();
        EXPECT_EQ(1, testsupport::BeepCount());
        EXPECT_EQ(2, Canvas().SheetSize());
      } else {
        EXPECT_TRUE(testsupport::Messages().empty()) << AllShown();
        EXPECT_EQ(4, Canvas().SheetSize());
      }
      const std::uint64_t left = Canvas().BeyondReach();
      W().RedrawAll();
      EXPECT_EQ(left, Canvas().BeyondReach()) << "drawn whole";
    }
}

// An edit of a selected entity without a command (the text bar, the dimension bar, the edit
// dialog, a grip drag) that would carry it past the reach: one box, one beep, the entity as it
// was and drawn whole, no undo step, the bar showing its values again. The same edit of the
// same entity farther in is taken as one undo step.
class EditReach : public EntityReach {
 protected:
  static void SelectOnly(const EntityRef& e) {
    Canvas().ClearSelection();
    Canvas().AddToSelection(e->lngDrawnID);
    QApplication::processEvents();
  }
  // The view about the entity, a click where it picks the entity alone and a double click
  // there, as the window system delivers them.
  static void DoubleClickOn(const EntityRef& e) {
    const double w = e->dblRightExtent - e->dblLeftExtent, h = e->dblTopExtent - e->dblBottomExtent;
    Canvas().ZoomWindow(e->dblLeftExtent - w / 4, e->dblBottomExtent - w / 2, e->dblRightExtent + w / 4,
                        e->dblTopExtent + w / 2);
    Canvas().SnapToGrid(false);
    for (int j = 1; j < 8; ++j)
      for (int i = 1; i < 40; ++i) {
        const double x = e->dblLeftExtent + w * i / 40, y = e->dblBottomExtent + h * j / 8;
        Canvas().ClearSelection();
        Click(x, y);
        if (Selected() != std::vector<int32_t>{e->lngDrawnID}) continue;
        QTest::mouseDClick(Area(), Qt::LeftButton, Qt::NoModifier, Px(x, y));
        QTest::mouseRelease(Area(), Qt::LeftButton, Qt::NoModifier, Px(x, y));
        return;
      }
    FAIL() << "no click picks the text";
  }
  static std::vector<int32_t> Selected() {
    std::vector<int32_t> out;
    if (const EntityIds ids = Canvas().GetSelection())
      for (int32_t id : *ids) out.push_back(id);
    return out;
  }
  static ::testing::AssertionResult TextBarShows(const clsDrgEntity& e) {
    const ctlTextBar& b = *W().ctlTextBar;
    if (!b.isVisible()) return ::testing::AssertionFailure() << "the text bar is hidden";
    if (b.TextHeight() != e.dblHeight || b.TextRotation() != e.dblRotation || b.TextHorJust() != e.intHorJust ||
        b.TextVerJust() != e.intVerJust || b.TextWidthFactor() != e.dblWidthFactor || b.TextFont() != e.strFont)
      return ::testing::AssertionFailure() << "the bar shows height " << b.TextHeight() << ", rotation "
                                           << b.TextRotation() << ", justification " << b.TextHorJust();
    return ::testing::AssertionSuccess();
  }
  static ::testing::AssertionResult DimBarShows(const clsDrgEntity& e) {
    const ctlDimBarFull& b = *W().ctlDimBar;
    if (!b.isVisible()) return ::testing::AssertionFailure() << "the dimension bar is hidden";
    if (b.TextHeight() != e.dblHeight || b.DimOffset() != e.dblDimTextOff || b.DimTermLen() != e.dblDimTermLen ||
        b.DimLineOff() != e.dblDimOff || b.DimLineExt() != e.dblDimExt)
      return ::testing::AssertionFailure() << "the bar shows height " << b.TextHeight();
    return ::testing::AssertionSuccess();
  }
};

struct EditRow {
  const char* name;
  int32_t sheet;
  double scale;
  // The entity in the drawing, where the edit carries it past the reach or keeps it in.
  std::function<EntityRef(double edge, bool past)> put;
  std::function<void(const EntityRef&, bool past)> edit;
  const char* box;
  std::function<bool(const clsDrgEntity&, bool past)> edited;
  std::function<::testing::AssertionResult(const clsDrgEntity&)> barShows;
};

TEST_F(EditReach, AnEditCarryingASelectedEntityPastTheReachIsRefused) {
  const std::string road = "NORTH CIRCULAR ROAD";
  std::string longRoad;
  while (longRoad.size() < 75) longRoad += "HIGH STREET ";
  longRoad.resize(75);
  double gripFrom = 0;
  // A4 at 1:1: a 37 m line, a right-justified text at its end (or at 20 m).
  auto edgeText = [](double, bool past) {
    Put(entLine, {0, 0, 37000, 0});
    const EntityRef e = ReachText(past ? 37000 : 20000, 0, "EDGE TEXT", 1000, 0, 2, 0);
    PutEntity(e);
    return e;
  };
  // A1 at 1:500: a road name 1.75 m high 40 m inside the reach (or 400 m).
  auto roadName = [road](double edge, bool past) {
    const EntityRef e = ReachText(edge - (past ? 40000 : 400000), 0, road, 1750, 0, 0, 0);
    PutEntity(e);
    return e;
  };
  // The text selected, then text typed into a box of the text bar and Enter.
  auto typedInTextBar = [](QLineEdit* ctlTextBar::Controls::*box, const char* text) {
    return [box, text](const EntityRef& e, bool) {
      SelectOnly(e);
      TypeAndEnter(W().ctlTextBar->Children().*box, text);
    };
  };
  const auto textShown = [](const clsDrgEntity& e) { return TextBarShows(e); };
  const auto noBar = [](const clsDrgEntity&) { return ::testing::AssertionSuccess(); };
  const EditRow rows[] = {
      {"text bar Horizontal to Left", 4, 1, edgeText,
       [](const EntityRef& e, bool) {
         SelectOnly(e);
         QTest::keyClick(W().ctlTextBar->Children().cmbHorJust, Qt::Key_Home);
       },
       "modPropertyBarEvents:ApplyTextBar: Overflow", [](const clsDrgEntity& e, bool) { return e.intHorJust == 0; },
       textShown},
      {"text bar Rotation 180", 4, 1, edgeText, typedInTextBar(&ctlTextBar::Controls::txtRotation, "180"),
       "modPropertyBarEvents:ApplyTextBar: Overflow", [](const clsDrgEntity& e, bool) { return e.dblRotation == 180; },
       textShown},
      {"text bar Height 5000 at 1:500", 1, 500, roadName, typedInTextBar(&ctlTextBar::Controls::txtHeight, "5000"),
       "modPropertyBarEvents:ApplyTextBar: Overflow", [](const clsDrgEntity& e, bool) { return e.dblHeight == 5000; },
       textShown},
      {"dimension bar Height", 4, 1,
       [](double, bool past) {
         const double x = past ? 30000 : 0;
         return Put(entLinearDim, {x, 0, x + 7000, 0, x + 3500, 1000});
       },
       [](const EntityRef& e, bool past) {
         SelectOnly(e);
         // Past: the report's height; inside: as high as its margin lets it stand at the origin.
         TypeAndEnter(W().ctlDimBar->Children().txtHeight, past ? "5000" : "1000");
       },
       "modPropertyBarEvents:ApplyDimensionBar: Overflow",
       [](const clsDrgEntity& e, bool past) { return e.dblHeight == (past ? 5000 : 1000); },
       [](const clsDrgEntity& e) { return DimBarShows(e); }},
      {"edit dialog ABCDEFGH", 4, 1,
       [](double, bool past) {
         const EntityRef e = ReachText(past ? 35000 : 20000, 0, "AB", 1000, 0, 0, 0);
         PutEntity(e);
         return e;
       },
       [](const EntityRef& e, bool) {
         TypeTextInNextDialog("ABCDEFGH");
         DoubleClickOn(e);
       },
       "modMainEvents:picDrawing_DblClick: Overflow", [](const clsDrgEntity& e, bool) { return e.strText == "ABCDEFGH"; },
       noBar},
      {"edit dialog 75 letters at 1:500", 1, 500, roadName,
       [longRoad](const EntityRef& e, bool) {
         TypeTextInNextDialog(longRoad);
         DoubleClickOn(e);
       },
       "modMainEvents:picDrawing_DblClick: Overflow",
       [longRoad](const clsDrgEntity& e, bool) { return e.strText == longRoad; }, noBar},
      {"grip drag 3 m east", 4, 1,
       [&gripFrom](double edge, bool past) {
         // Its letters end 1 m inside the reach, or 10 m.
         const EntityRef probe = ReachText(0, 0, "EDGE TEXT", 1000, 0, 0, 0);
         const auto box = entityDraw::DrawnTextBox(Canvas(), *probe);
         gripFrom = std::round(edge - (past ? 1000 : 10000) - (box ? box->right : 0));
         const EntityRef e = ReachText(gripFrom, 0, "EDGE TEXT", 1000, 0, 0, 0);
         PutEntity(e);
         return e;
       },
       [](const EntityRef& e, bool) {
         SelectOnly(e);
         const double x = e->dblP1X;
         Canvas().ZoomWindow(x - 2000, -3000, x + 5000, 3000);
         Click(x, 0);
         ASSERT_EQ(1, engine.intCommandStep) << "a grip under the click starts the drag";
         MoveTo(x + 3000, 0);
         Click(x + 3000, 0);
       },
       "modDrawingModify:MoveGrips: Overflow",
       [&gripFrom](const clsDrgEntity& e, bool) { return std::abs(e.dblP1X - gripFrom - 3000) < 1; }, noBar},
  };
  for (const EditRow& row : rows)
    for (const bool past : {true, false}) {
      SCOPED_TRACE(std::string(row.name) + (past ? ", past the reach" : ", inside"));
      ReachSheet(row.sheet, row.scale);
      const EntityRef e = row.put(DrawableEdge(), past);
      ASSERT_TRUE(placeable::Entity(Canvas(), *e));
      const std::string before = e->GetClipboardString();
      const long steps = Doc().colUndoEntitys.Count();
      const std::uint64_t left = Canvas().BeyondReach();
      testsupport::ClearMessages();
      row.edit(e, past);
      QApplication::processEvents();
      if (past) {
        EXPECT_EQ(1, Boxes(row.box)) << AllShown();
        EXPECT_EQ(1u, testsupport::Messages().size()) << AllShown();
        EXPECT_EQ(1, testsupport::BeepCount());
        EXPECT_EQ(before, e->GetClipboardString()) << "the entity unchanged";
        EXPECT_EQ(steps, Doc().colUndoEntitys.Count()) << "no undo step";
        EXPECT_TRUE(row.barShows(*e));
      } else {
        EXPECT_TRUE(testsupport::Messages().empty()) << AllShown();
        EXPECT_TRUE(row.edited(*e, past));
        EXPECT_EQ(steps + 1, Doc().colUndoEntitys.Count()) << "one undo step";
      }
      EXPECT_EQ(left, Canvas().BeyondReach()) << "drawn whole";
      EXPECT_TRUE(Has(OnCanvas(e->dblLeftExtent, e->dblBottomExtent, e->dblRightExtent, e->dblTopExtent),
                      e->lngDrawnID));
      Key(Qt::Key_Escape);
    }
}

}  // namespace
}  // namespace commandstest
