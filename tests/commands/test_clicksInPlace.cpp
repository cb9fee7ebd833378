// A click's point is the click's own whether or not the pointer moved to it: a click with no
// move before it (a tap), a second click where the pointer stands and a double click store
// what a click after a move to the same place stores, for every command and step, with the
// coordinate bar in snap entry and with typed values.
#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QLineEdit>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>
#include <cmath>
#include <functional>
#include <sstream>

#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "dialogs/TextEntryDialog.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

// How each point of a row is given.
enum class GivenBy {
  kMoved,   // the pointer moves there, then the click
  kTapped,  // press and release there, no move before them
};

// Every entity of the drawing: its type and points, in the document's order.
struct PlacedShape {
  int32_t type;
  Points points;
  bool operator==(const PlacedShape& o) const {
    if (type != o.type || points.size() != o.points.size()) return false;
    for (size_t i = 0; i < points.size(); ++i)
      if (std::abs(points[i] - o.points[i]) > 1e-9) return false;
    return true;
  }
};

std::string DescribeShapes(const std::vector<PlacedShape>& shapes) {
  std::ostringstream out;
  for (const PlacedShape& s : shapes) {
    out << "\n  type " << s.type << ":";
    for (double v : s.points) out << " " << v;
  }
  return out.str();
}

class ClicksInPlace : public ModifyWindow {
 protected:
  void SetUp() override {
    ModifyWindow::SetUp();
    W().ctlDistanceBar->UnitEntry(kEntrySnap);
    W().ctlFactorBar->UnitEntry(kEntrySnap);
  }

  inline static GivenBy given = GivenBy::kMoved;
  // A point of the row, given as the run says.
  static void At(double x, double y) {
    if (given == GivenBy::kMoved)
      Click(x, y);
    else
      QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, Px(x, y));
  }
  static QWindow* Handle() { return Area()->window()->windowHandle(); }
  // Where the pointer stands, in the window.
  static QPoint Standing() { return Handle()->mapFromGlobal(QCursor::pos()); }
  // A click where the pointer stands, as the window system sends it: no move before it.
  static void ClickInPlace() { QTest::mouseClick(Handle(), Qt::LeftButton, Qt::NoModifier, Standing()); }
  static void DoubleClickInPlace() { QTest::mouseDClick(Handle(), Qt::LeftButton, Qt::NoModifier, Standing()); }

  static std::vector<PlacedShape> Drawing() {
    std::vector<PlacedShape> out;
    for (const EntityRef& e : Entities()) {
      Points p = PointsOf(*e);
      while (!p.empty() && p.back() == 0) p.pop_back();
      out.push_back({e->intEntityType, p});
    }
    return out;
  }
  static EntityRef SelectedLine() {
    const EntityRef line = Add(entLine, {10, 10, 60, 10});
    Select({line});
    return line;
  }
  static void Modify(const std::string& key) { W().ClickButton(W().tlbModify, key); }
  static void TypeInto(QLineEdit* box, const char* text) {
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
  }
  static void TypeAndEnter(QLineEdit* box, const char* text) {
    TypeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  // The coordinate bar in X-Y entry with both offsets typed and locked.
  static void TypedXY(const char* dx, const char* dy) {
    ctlCoordinateBar& bar = *W().ctlCoordinateBar;
    bar.UnitEntry(kEntryXY);
    TypeInto(bar.Box(0), dx);
    TypeInto(bar.Box(1), dy);
    ASSERT_TRUE(bar.FirstValueLock());
    ASSERT_TRUE(bar.SecondValueLock());
  }
};

// One command: what it starts from, its points, and the drawing expected of them.
struct InPlaceStepsRow {
  const char* name;
  std::function<void()> run;
  std::vector<PlacedShape> drawing;
};

const Points kInPlaceHorizontal{0, 50, 100, 50};
const Points kInPlaceVertical{50, 0, 50, 100};

TEST_F(ClicksInPlace, EveryStepTakesTheClicksOwnPointMovedOrNot) {
  const auto line = [](Points p) { return PlacedShape{entLine, std::move(p)}; };
  const InPlaceStepsRow rows[] = {
      {"Line, two segments", [] { Button("Line"), At(20, 20), At(50, 30), At(50, 60); },
       {line({20, 20, 50, 30}), line({50, 30, 50, 60})}},
      {"Circle", [] { Button("Circle"), At(40, 30), At(50, 30); }, {{entArc, {40, 30, 50, 30, 50, 30}}}},
      {"Arc", [] { Button("Arc"), At(20, 20), At(30, 20), At(20, 30); }, {{entArc, {20, 20, 30, 20, 20, 30}}}},
      {"Rectangle", [] { Button("Rectangle"), At(10, 10), At(40, 30); },
       {line({10, 10, 40, 10}), line({40, 10, 40, 30}), line({10, 10, 10, 30}), line({10, 30, 40, 30})}},
      {"Ellipse", [] { Button("Ellipse"), At(60, 40), At(80, 40), At(60, 50); },
       {{entEllipse, {60, 40, 60, 30, 60, 30, 80, 40, 60, 50}}}},
      {"Leader arrow", [] { Button("Leader Arrow"), At(10, 70), At(40, 90); }, {{entLeaderArrow, {10, 70, 40, 90}}}},
      {"Double arrow", [] { Button("Double Ended Arrow"), At(10, 70), At(40, 90); },
       {{entDoubleArrow, {10, 70, 40, 90}}}},
      {"Text",
       [] {
         testsupport::WhenModal<TextEntryDialog>([](TextEntryDialog& d) {
           d.txtUserText->setPlainText("Hello");
           d.cmdOK->click();
         });
         Button("Text");
         At(40, 30);
       },
       {{entText, {40, 30}}}},
      {"Linear dimension", [] { Button("Linear Dimension"), At(10, 10), At(110, 10), At(60, 30); },
       {{entLinearDim, {10, 10, 110, 10, 60, 30}}}},
      {"Angular dimension", [] { Button("Angular Dimension"), At(60, 20), At(20, 20), At(20, 60), At(50, 50); },
       {{entAngularDim, {20, 20, 60, 20, 20, 60, 50, 50}}}},
      {"Radial dimension", [] { Add(entArc, {40, 40, 60, 40, 60, 40}), Button("Radial Dimension"), At(60, 40), At(75, 60); },
       {{entArc, {40, 40, 60, 40, 60, 40}}, {entRadialDim, {40, 40, 60, 40, 60, 40, 75, 60}}}},
      {"Diameter dimension",
       [] { Add(entArc, {40, 40, 60, 40, 60, 40}), Button("Diameter Dimension"), At(60, 40), At(75, 60); },
       {{entArc, {40, 40, 60, 40, 60, 40}}, {entDiameterDim, {40, 40, 60, 40, 75, 60}}}},
      // The release that took a chain's point leaves its click to the rubber line: a chain ended
      // by a key or a menu item, or a double click's last release, leaves nothing to eat a pick.
      {"Radial dimension after a chain closed by C",
       [] {
         Add(entArc, {40, 40, 60, 40, 60, 40});
         Button("Line"), At(10, 80), At(40, 90), At(40, 70), Key(Qt::Key_C);
         Button("Radial Dimension"), At(60, 40), At(75, 60);
       },
       {{entArc, {40, 40, 60, 40, 60, 40}}, line({10, 80, 40, 90}), line({40, 90, 40, 70}), line({40, 70, 10, 80}),
        {entRadialDim, {40, 40, 60, 40, 60, 40, 75, 60}}}},
      {"Offset after a chain closed by C",
       [] {
         Add(entLine, {10, 80, 100, 80});
         Button("Line"), At(10, 10), At(40, 20), At(40, 5), Key(Qt::Key_C);
         Modify("Offset"), At(50, 80), At(50, 90);
       },
       {line({10, 80, 100, 80}), line({10, 10, 40, 20}), line({40, 20, 40, 5}), line({40, 5, 10, 10}),
        line({10, 90, 100, 90})}},
      {"Radial dimension after a chain ended by Select All",
       [] {
         Add(entArc, {40, 40, 60, 40, 60, 40});
         Button("Line"), At(10, 80), At(40, 90), W().Menu("mnuSelectAll")->trigger();
         Button("Radial Dimension"), At(60, 40), At(75, 60);
       },
       {{entArc, {40, 40, 60, 40, 60, 40}}, line({10, 80, 40, 90}), {entRadialDim, {40, 40, 60, 40, 60, 40, 75, 60}}}},
      {"Radial dimension after a zoom window given by a double click",
       [] {
         Add(entArc, {40, 40, 60, 40, 60, 40});
         W().Menu("mnuZoomWindow")->trigger();
         MoveTo(40, 40), DoubleClickInPlace();
         W().Menu("mnuZoomPrevious")->trigger();
         Button("Radial Dimension"), At(60, 40), At(75, 60);
       },
       {{entArc, {40, 40, 60, 40, 60, 40}}, {entRadialDim, {40, 40, 60, 40, 60, 40, 75, 60}}}},
      {"Move", [] { SelectedLine(), Modify("Move"), At(30, 40), At(55, 55); }, {line({35, 25, 85, 25})}},
      {"Copy", [] { SelectedLine(), Modify("Copy"), At(30, 40), At(55, 55); },
       {line({10, 10, 60, 10}), line({35, 25, 85, 25})}},
      {"Rotate a quarter turn", [] { SelectedLine(), Modify("Rotate"), At(10, 10), At(60, 10), At(10, 60); },
       {line({10, 10, 10, 60})}},
      {"Scale by a half", [] { SelectedLine(), Modify("Scale"), At(10, 10), At(60, 10), At(35, 10); },
       {line({10, 10, 35, 10})}},
      {"Mirror", [] { SelectedLine(), Modify("Mirror"), At(35, 30), At(35, 80); },
       {line({10, 10, 60, 10}), line({60, 10, 10, 10})}},
      {"Stretch", [] { SelectedLine(), Modify("Stretch"), At(55, 5), At(65, 15), At(40, 40), At(50, 45); },
       {line({10, 10, 70, 15})}},
      {"Rectangular array 2 x 2",
       [] {
         SelectedLine();
         Modify("Rectangular Array");
         TypeAndEnter(W().ctlRArray->txtNoX, "2");
         TypeAndEnter(W().ctlRArray->txtNoY, "2");
         TypeAndEnter(W().ctlRArray->txtRotation, "0");
         At(10, 10);
         At(40, 30);
       },
       {line({10, 10, 60, 10}), line({10, 30, 60, 30}), line({40, 10, 90, 10}), line({40, 30, 90, 30})}},
      {"Polar array of 2, turned",
       [] {
         SelectedLine();
         Modify("Polar Array");
         TypeAndEnter(W().ctlPArray->txtNo, "2");
         W().ctlPArray->chkRotateItems->setChecked(true);
         At(10, 30);
         At(60, 30);
         At(10, 80);
       },
       {line({10, 10, 60, 10}), line({30, 30, 30, 80})}},
      {"Offset", [] { Add(entLine, {10, 80, 100, 80}), Modify("Offset"), At(50, 80), At(50, 90); },
       {line({10, 80, 100, 80}), line({10, 90, 100, 90})}},
      {"Fillet",
       [] {
         Add(entLine, kInPlaceHorizontal), Add(entLine, kInPlaceVertical);
         W().chkTrim1->setChecked(true);
         W().chkTrim2->setChecked(true);
         Modify("Fillet"), At(20, 50), At(50, 20), At(60, 58);
       },
       {line({60, 50, 100, 50}), line({50, 60, 50, 100}), {entArc, {60, 60, 50, 60, 60, 50}}}},
      {"Chamfer",
       [] {
         Add(entLine, kInPlaceHorizontal), Add(entLine, kInPlaceVertical);
         W().chkTrim1->setChecked(true);
         W().chkTrim2->setChecked(true);
         Modify("Chamfer"), At(20, 50), At(50, 20), At(60, 58), At(50, 70);
       },
       {line({60, 50, 100, 50}), line({50, 70, 50, 100}), line({60, 50, 50, 70})}},
      {"Extend to an end",
       [] { Add(entLine, {10, 10, 60, 10}), Add(entLine, {80, 10, 80, 30}), Modify("Extend"), At(55, 10), At(80, 10); },
       {line({10, 10, 80, 10}), line({80, 10, 80, 30})}},
  };
  for (const InPlaceStepsRow& row : rows)
    for (const GivenBy g : {GivenBy::kMoved, GivenBy::kTapped}) {
      SCOPED_TRACE(std::string(row.name) + (g == GivenBy::kMoved ? ", moved" : ", not moved"));
      NewDrawingHere();
      Canvas().ClearSelection();
      W().ctlCoordinateBar->UnitEntry(kEntrySnap);
      given = g;
      row.run();
      Key(Qt::Key_Escape);
      EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
      const std::vector<PlacedShape> drawn = Drawing();
      EXPECT_TRUE(drawn == row.drawing) << "stored:" << DescribeShapes(drawn) << "\nfor:" << DescribeShapes(row.drawing);
    }
}

// The point typed on the coordinate bar, then the click where the pointer stands (on the last
// point), elsewhere without a move, or after a move elsewhere: the typed point each time.
struct InPlaceTypedRow {
  const char* name;
  std::function<void()> toTyped;  // the command up to its typed point, the offsets typed
  std::vector<PlacedShape> drawing;
};

TEST_F(ClicksInPlace, ATypedPointIsTakenByAClickInPlace) {
  const auto line = [](Points p) { return PlacedShape{entLine, std::move(p)}; };
  const InPlaceTypedRow rows[] = {
      {"Line", [] { Button("Line"), Click(20, 20), TypedXY("30", "10"); }, {line({20, 20, 50, 30})}},
      {"Circle", [] { Button("Circle"), Click(40, 30), TypedXY("10", "0"); }, {{entArc, {40, 30, 50, 30, 50, 30}}}},
      {"Rectangle", [] { Button("Rectangle"), Click(10, 10), TypedXY("30", "20"); },
       {line({10, 10, 40, 10}), line({40, 10, 40, 30}), line({10, 10, 10, 30}), line({10, 30, 40, 30})}},
      {"Leader arrow", [] { Button("Leader Arrow"), Click(10, 70), TypedXY("30", "20"); },
       {{entLeaderArrow, {10, 70, 40, 90}}}},
      {"Arc's end", [] { Button("Arc"), Click(20, 20), Click(30, 20), TypedXY("0", "10"); },
       {{entArc, {20, 20, 30, 20, 20, 30}}}},
      {"Ellipse's minor point", [] { Button("Ellipse"), Click(60, 40), Click(80, 40), TypedXY("0", "10"); },
       {{entEllipse, {60, 40, 60, 30, 60, 30, 80, 40, 60, 50}}}},
      {"Move", [] { SelectedLine(), Modify("Move"), Click(30, 40), TypedXY("25", "15"); }, {line({35, 25, 85, 25})}},
      {"Copy", [] { SelectedLine(), Modify("Copy"), Click(30, 40), TypedXY("25", "15"); },
       {line({10, 10, 60, 10}), line({35, 25, 85, 25})}},
      {"Mirror", [] { SelectedLine(), Modify("Mirror"), Click(35, 30), TypedXY("0", "50"); },
       {line({10, 10, 60, 10}), line({60, 10, 10, 10})}},
      {"Stretch",
       [] { SelectedLine(), Modify("Stretch"), Click(55, 5), Click(65, 15), Click(40, 40), TypedXY("10", "5"); },
       {line({10, 10, 70, 15})}},
  };
  enum class Way { kInPlace, kTapped, kMoved };
  for (const InPlaceTypedRow& row : rows)
    for (const Way way : {Way::kInPlace, Way::kTapped, Way::kMoved}) {
      SCOPED_TRACE(std::string(row.name) +
                   (way == Way::kInPlace ? ", in place" : way == Way::kTapped ? ", not moved" : ", moved"));
      NewDrawingHere();
      Canvas().ClearSelection();
      W().ctlCoordinateBar->UnitEntry(kEntrySnap);
      row.toTyped();
      if (way == Way::kInPlace)
        ClickInPlace();
      else if (way == Way::kTapped)
        QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, Px(100, 80));
      else
        Click(100, 80);
      Key(Qt::Key_Escape);
      const std::vector<PlacedShape> drawn = Drawing();
      EXPECT_TRUE(drawn == row.drawing) << "stored:" << DescribeShapes(drawn) << "\nfor:" << DescribeShapes(row.drawing);
      W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    }
}

// Two clicks in one place, one by one or as a double click: both points are that place (an
// entity of no size, kept as given), then the next point after a move goes on from it.
TEST_F(ClicksInPlace, TwoClicksInOnePlaceGiveThatPlaceTwice) {
  const auto line = [](Points p) { return PlacedShape{entLine, std::move(p)}; };
  struct Row {
    const char* button;
    double x, y;
    std::vector<PlacedShape> drawing;
  };
  const Row rows[] = {
      {"Line", 20, 20, {line({20, 20, 20, 20}), line({20, 20, 50, 30})}},
      {"Circle", 40, 30, {{entArc, {40, 30, 40, 30, 40, 30}}}},
      {"Rectangle", 10, 10, {line({10, 10, 10, 10}), line({10, 10, 10, 10}), line({10, 10, 10, 10}), line({10, 10, 10, 10})}},
      {"Leader Arrow", 10, 70, {{entLeaderArrow, {10, 70, 10, 70}}}},
  };
  for (const Row& row : rows)
    for (const bool dbl : {false, true}) {
      SCOPED_TRACE(std::string(row.button) + (dbl ? ", double click" : ", two clicks"));
      NewDrawingHere();
      W().ctlCoordinateBar->UnitEntry(kEntrySnap);
      testsupport::ClearMessages();
      Button(row.button);
      MoveTo(row.x, row.y);
      if (dbl) {
        DoubleClickInPlace();
      } else {
        ClickInPlace();
        ClickInPlace();
      }
      if (engine.lngCommand == modDrawing::cmdLine) Click(50, 30);
      Key(Qt::Key_Escape);
      const std::vector<PlacedShape> drawn = Drawing();
      EXPECT_TRUE(drawn == row.drawing) << "stored:" << DescribeShapes(drawn) << "\nfor:" << DescribeShapes(row.drawing);
      EXPECT_TRUE(testsupport::Messages().empty());
    }
}

// The view changed under a pointer standing still: the click takes the point now under it, as
// a click after a move there does, not the point its preview was last drawn at.
TEST_F(ClicksInPlace, AClickInPlaceAfterAZoomTakesThePointNowUnderThePointer) {
  for (const bool moved : {false, true}) {
    SCOPED_TRACE(moved ? "moved" : "in place");
    NewDrawingHere();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    Button("Line");
    Click(20, 20);
    MoveTo(50, 30);
    const QPoint pixel = Px(50, 30);
    Canvas().ZoomWindow(-40, -30, 280, 210);
    double x = 0, y = 0;
    Canvas().GetRealValuesFromCursor(float(pixel.x()), float(pixel.y()), x, y);
    x = std::nearbyint(x), y = std::nearbyint(y);  // on the grid of 1 mm
    ASSERT_GT(std::hypot(x - 50, y - 30), 10);
    if (moved) {
      QTest::mouseMove(Area(), pixel + QPoint(1, 1));
      QTest::mouseMove(Area(), pixel);
    }
    ClickInPlace();
    Key(Qt::Key_Escape);
    const std::vector<PlacedShape> drawn = Drawing();
    const std::vector<PlacedShape> want{{entLine, {20, 20, x, y}}};
    EXPECT_TRUE(drawn == want) << "stored:" << DescribeShapes(drawn) << "\nfor:" << DescribeShapes(want);
  }
}

// A command started from the keyboard under a pointer standing still: its first click there
// takes that point.
TEST_F(ClicksInPlace, ACommandStartedByTheKeyboardTakesTheClickWhereThePointerStands) {
  Button("Line");
  Click(10, 10);
  Click(20, 10);
  Key(Qt::Key_Escape);
  MoveTo(30, 40);
  Key(Qt::Key_Return);  // the last command again
  ASSERT_EQ(modDrawing::cmdLine, engine.lngCommand);
  ClickInPlace();
  Click(60, 40);
  Key(Qt::Key_Escape);
  const std::vector<PlacedShape> drawn = Drawing();
  const std::vector<PlacedShape> want{{entLine, {10, 10, 20, 10}}, {entLine, {30, 40, 60, 40}}};
  EXPECT_TRUE(drawn == want) << "stored:" << DescribeShapes(drawn) << "\nfor:" << DescribeShapes(want);
}


// Every way a step can begin, by commands of each way a step gives its point: a preview drawn
// for the step (Line, Move, Rotate), a rubber band with no preview (Linear and Angular
// Dimension), the command's own snaps with no preview (Scale's base point). The pointer rests
// 3 px left of the end (70, 50) of line A, the step begins, and the click comes where the
// pointer stands, or after a move away and back: the end is taken either way.
struct StepCommand {
  const char* name;
  int32_t command;
  std::function<void()> start;  // from its toolbar
  const char* menuItem;
  Qt::Key menuKey, itemKey;  // the menu's and the item's letters
  size_t resting;            // the point the pointer rests by
  std::vector<std::pair<double, double>> points;
  std::vector<PlacedShape> drawing;
};

enum class Begins {
  kStart,    // the way starts the command
  kRestart,  // the command started and ended, then the way starts it again
  kBetween,  // the way comes between the command's points
};

struct StepWay {
  const char* name;
  Begins begins;
  std::function<void()> before;  // before the command starts
  std::function<void(const StepCommand&)> act;
};

class ClicksInPlaceAfterAWay : public ClicksInPlace {
 protected:
  void SetUp() override {
    ClicksInPlace::SetUp();
    QApplication::setActiveWindow(&W());  // the wheel and the menu bar's keys go to the active window
  }
  static constexpr double kEndX = 70, kEndY = 50;  // the middle of the view
  // Where the pointer stands on the drawing area (a drag does not move the test's cursor).
  inline static QPoint at;
  static void RestAt(QPoint p) {
    QTest::mouseMove(Area(), p + QPoint(1, 1));
    QTest::mouseMove(Area(), p);
    at = p;
  }
  static void ClickWhereItStands() { QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, at); }
  // A menu item as a click gives it, or as the keyboard does: Alt and the menu's letter, then
  // the item's letter.
  static void MenuItem(const char* name) { W().Menu(name)->trigger(); }
  static void MenuKeys(Qt::Key menu, Qt::Key item) {
    QTest::keyClick(Area(), menu, Qt::AltModifier);
    QWidget* popup = QApplication::activePopupWidget();
    ASSERT_NE(nullptr, popup);
    QTest::keyClick(popup, item);
    ASSERT_EQ(nullptr, QApplication::activePopupWidget());
    // The window and the canvas active again, as the window system leaves them after a menu
    // (the offscreen platform activates the closed menu late).
    QApplication::processEvents();
    QApplication::setActiveWindow(&W());
    Area()->setFocus();
  }
  // A wheel notch where the pointer stands, as it reaches the main window.
  static void Wheel(int delta) {
    const QPointF pos(at);
    QWheelEvent e(pos, Area()->mapToGlobal(pos), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QApplication::sendEvent(&W(), &e);
  }
  // A pan by the middle button from where the pointer stands: the drawing goes along with the
  // pointer, the end stays 3 px right of it.
  static void Pan() {
    const QPoint from = at, to = from + QPoint(40, 30);
    QTest::mousePress(Area(), Qt::MiddleButton, Qt::NoModifier, from);
    QTest::mouseMove(Area(), from + QPoint(20, 15));
    QTest::mouseMove(Area(), to);
    QTest::mouseRelease(Area(), Qt::MiddleButton, Qt::NoModifier, to);
    at = to;
  }

  static std::vector<StepWay> Ways() {
    const auto none = [] {};
    return {
        {"menu", Begins::kStart, none, [](const StepCommand& c) { MenuItem(c.menuItem); }},
        {"toolbar", Begins::kStart, none, [](const StepCommand& c) { c.start(); }},
        {"keys", Begins::kStart, none, [](const StepCommand& c) { MenuKeys(c.menuKey, c.itemKey); }},
        {"Enter", Begins::kRestart, none, [](const StepCommand&) { Key(Qt::Key_Return); }},
        {"right button", Begins::kRestart, none,
         [](const StepCommand&) { QTest::mouseClick(Area(), Qt::RightButton, Qt::NoModifier, at); }},
        {"Zoom In by the menu", Begins::kBetween, none, [](const StepCommand&) { MenuItem("mnuZoomIn"); }},
        {"Zoom Out by the toolbar", Begins::kBetween, none,
         [](const StepCommand&) { W().ClickButton(W().tlbMain, "Zoom Out"); }},
        {"Zoom In by the keys", Begins::kBetween, none, [](const StepCommand&) { MenuKeys(Qt::Key_V, Qt::Key_I); }},
        {"a wheel notch out", Begins::kBetween, none, [](const StepCommand&) { Wheel(-120); }},
        {"a pan", Begins::kBetween, none, [](const StepCommand&) { Pan(); }},
        {"Zoom Previous", Begins::kBetween, [] { Canvas().ZoomInX2(); },
         [](const StepCommand&) { MenuItem("mnuZoomPrevious"); }},
        {"Zoom Next", Begins::kBetween, [] { Canvas().ZoomInX2(), Canvas().ZoomPrevious(); },
         [](const StepCommand&) { MenuItem("mnuZoomNext"); }},
        {"Zoom Extents", Begins::kBetween, none, [](const StepCommand&) { MenuItem("mnuFullScreen"); }},
        {"Refresh", Begins::kBetween, none, [](const StepCommand&) { MenuItem("mnuRepaint"); }},
    };
  }

  // The command run with its resting point given after the way, in place or after a move.
  static void Run(const StepWay& way, const StepCommand& c, bool inPlace) {
    NewDrawingHere();
    Canvas().ClearSelection();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    const EntityRef a = Add(entLine, {40, 50, kEndX, kEndY});
    Add(entLine, {100, 20, 100, 80});
    const bool modify = modDrawing::NeedsSelection(c.command);
    if (modify) Select({a});
    way.before();
    const QPoint rest = Px(kEndX, kEndY) - QPoint(3, 0);
    if (way.begins == Begins::kBetween) {
      c.start();
      for (size_t i = 0; i < c.resting; ++i) Click(c.points[i].first, c.points[i].second);
      RestAt(rest);
      const QPoint origin = Px(0, 0);  // the end stays in the middle of a zoom
      way.act(c);
      if (std::string(way.name) != "Refresh") {
        ASSERT_NE(origin, Px(0, 0)) << "the view did not change";
      }
    } else {
      if (way.begins == Begins::kRestart) {
        c.start();
        Key(Qt::Key_Escape);
        if (modify) Canvas().ClearSelection(), Select({a});
      }
      RestAt(rest);
      way.act(c);
    }
    ASSERT_EQ(c.command, engine.lngCommand);
    const QPoint off = Px(kEndX, kEndY) - at;
    ASSERT_TRUE(off.manhattanLength() >= 1 && off.manhattanLength() <= 7) << off.x() << ", " << off.y();
    if (!inPlace) RestAt(at);
    ClickWhereItStands();
    for (size_t i = c.resting + 1; i < c.points.size(); ++i) Click(c.points[i].first, c.points[i].second);
    Key(Qt::Key_Escape);
  }
};

TEST_F(ClicksInPlaceAfterAWay, EveryWayAStepBeginsKeepsTheSnapOfAClickInPlace) {
  const auto line = [](Points p) { return PlacedShape{entLine, std::move(p)}; };
  const PlacedShape a = line({40, 50, 70, 50}), b = line({100, 20, 100, 80});
  const auto draw = [](const char* button) { return [button] { Button(button); }; };
  const auto modify = [](const char* button) { return [button] { Modify(button); }; };
  using modDrawing::cmdAngularDimension, modDrawing::cmdLine, modDrawing::cmdLinearDimension, modDrawing::cmdMove,
      modDrawing::cmdRotate, modDrawing::cmdScale;
  const StepCommand commands[] = {
      {"Line, first point", cmdLine, draw("Line"), "mnuLine", Qt::Key_D, Qt::Key_L, 0, {{70, 50}, {55, 65}},
       {a, b, line({70, 50, 55, 65})}},
      {"Line, second point", cmdLine, draw("Line"), "mnuLine", Qt::Key_D, Qt::Key_L, 1, {{55, 65}, {70, 50}},
       {a, b, line({55, 65, 70, 50})}},
      {"Linear dimension, first point", cmdLinearDimension, draw("Linear Dimension"), "mnuDimension", Qt::Key_D,
       Qt::Key_D, 0, {{70, 50}, {40, 50}, {55, 65}}, {a, b, {entLinearDim, {70, 50, 40, 50, 55, 65}}}},
      {"Linear dimension, second point", cmdLinearDimension, draw("Linear Dimension"), "mnuDimension", Qt::Key_D,
       Qt::Key_D, 1, {{40, 50}, {70, 50}, {55, 65}}, {a, b, {entLinearDim, {40, 50, 70, 50, 55, 65}}}},
      {"Angular dimension, first line's end", cmdAngularDimension, draw("Angular Dimension"), "mnuAngularDim",
       Qt::Key_D, Qt::Key_N, 0, {{70, 50}, {40, 50}, {40, 75}, {60, 65}},
       {a, b, {entAngularDim, {40, 50, 70, 50, 40, 75, 60, 65}}}},
      {"Scale, base point", cmdScale, modify("Scale"), "mnuScale", Qt::Key_M, Qt::Key_E, 0,
       {{70, 50}, {40, 50}, {55, 50}}, {line({55, 50, 70, 50}), b}},
      {"Scale, reference point", cmdScale, modify("Scale"), "mnuScale", Qt::Key_M, Qt::Key_E, 1,
       {{40, 50}, {70, 50}, {55, 50}}, {line({40, 50, 55, 50}), b}},
      {"Move, base point", cmdMove, modify("Move"), "mnuMove", Qt::Key_M, Qt::Key_O, 0, {{70, 50}, {75, 60}},
       {line({45, 60, 75, 60}), b}},
      {"Rotate, reference point", cmdRotate, modify("Rotate"), "mnuRotate", Qt::Key_M, Qt::Key_R, 1,
       {{40, 50}, {70, 50}, {40, 75}}, {line({40, 50, 40, 80}), b}},
  };
  for (const StepWay& way : Ways())
    for (const StepCommand& c : commands) {
      if (way.begins != Begins::kBetween && c.resting != 0) continue;
      for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(std::string(c.name) + " after " + way.name + (inPlace ? ", in place" : ", moved"));
        Run(way, c, inPlace);
        const std::vector<PlacedShape> drawn = Drawing();
        EXPECT_TRUE(drawn == c.drawing) << "stored:" << DescribeShapes(drawn) << "\nfor:" << DescribeShapes(c.drawing);
      }
    }
}

// The pointer rests where no snap is (no grid to snap to), a zoom out about the middle (the end
// of line A) brings the top end of line B within reach: the click in place takes that end, as
// a click after a move does.
TEST_F(ClicksInPlaceAfterAWay, AZoomThatBringsASnapUnderThePointerGivesItToAClickInPlace) {
  for (const bool inPlace : {true, false}) {
    SCOPED_TRACE(inPlace ? "in place" : "moved");
    NewDrawingHere();
    Canvas().SnapToGrid(false);
    Add(entLine, {40, 50, kEndX, kEndY});
    Add(entLine, {100, 20, 100, 80});
    Button("Linear Dimension");
    const QPoint middle = Px(kEndX, kEndY);
    RestAt(middle + (Px(100, 80) - middle) / 2 + QPoint(3, 0));  // by the top end's pixel after the zoom
    ASSERT_FALSE(Access::Marks(Canvas()).objShownSnap);
    MenuItem("mnuZoomOut");
    const QPoint off = Px(100, 80) - at;
    ASSERT_TRUE(off.manhattanLength() >= 1 && off.manhattanLength() <= 7) << off.x() << ", " << off.y();
    if (!inPlace) RestAt(at);
    ClickWhereItStands();
    Click(kEndX, kEndY);
    Click(40, 50);
    Key(Qt::Key_Escape);
    const std::vector<PlacedShape> drawn = Drawing();
    const std::vector<PlacedShape> want{
        {entLine, {40, 50, 70, 50}}, {entLine, {100, 20, 100, 80}}, {entLinearDim, {100, 80, 70, 50, 40, 50}}};
    EXPECT_TRUE(drawn == want) << "stored:" << DescribeShapes(drawn) << "\nfor:" << DescribeShapes(want);
  }
}

}  // namespace
}  // namespace modifytest
