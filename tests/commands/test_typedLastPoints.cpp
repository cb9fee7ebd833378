// Typed values locked on the coordinate bar (or the factor bar) and the last click made away
// from the typed point, through the real main window: every command stores the point its
// preview showed, the typed one, to within 1e-9 mm. The expected points are built from the
// base point the command took, so that only the typed step is measured.
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <cmath>
#include <functional>

#include "bars/ctlDistanceBar.h"
#include "kernel/planeGeometry.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

constexpr double kTypedTolerance = 1e-9;

// What a row stored and what the typed values ask for, coordinate by coordinate.
struct StoredAndTyped {
  Points stored;
  Points typed;
};

struct TypedLastPointRow {
  const char* name;
  std::function<StoredAndTyped()> run;
};

class TypedLastPoints : public ModifyWindow {
 protected:
  static void Modify(const std::string& key) { W().ClickButton(W().tlbModify, key); }
  // The box's text replaced as the keyboard types it: the box locks.
  static void TypeInto(QLineEdit* box, const char* text) {
    box->setFocus(Qt::MouseFocusReason);
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, text);
  }
  // The coordinate bar in the mode with both values typed and locked.
  static void Typed(int32_t mode, const char* first, const char* second) {
    ctlCoordinateBar& bar = *W().ctlCoordinateBar;
    ASSERT_FALSE(bar.isHidden());
    bar.UnitEntry(mode);
    TypeInto(bar.Box(0), first);
    TypeInto(bar.Box(1), second);
    ASSERT_TRUE(bar.FirstValueLock());
    ASSERT_TRUE(bar.SecondValueLock());
  }
  // A box of a bar typed over and Enter pressed in it.
  static void TypeAndEnter(QLineEdit* box, const char* text) {
    TypeInto(box, text);
    QTest::keyClick(box, Qt::Key_Return);
  }
  static EntityRef SelectedLine() {
    const EntityRef line = Add(entLine, {10, 10, 60, 10});
    Select({line});
    return line;
  }
  static Point Base() { return {engine.dblBasePointX, engine.dblBasePointY, 0}; }
  // (x, y) turned about the centre by degrees.
  static Points Turned(const Point& centre, double degrees, const Points& xy) {
    const double a = degrees * modCalcs::DegToRad();
    Points out;
    for (size_t i = 0; i + 1 < xy.size(); i += 2) {
      const double dx = xy[i] - centre[0], dy = xy[i + 1] - centre[1];
      out.push_back(centre[0] + dx * std::cos(a) - dy * std::sin(a));
      out.push_back(centre[1] + dx * std::sin(a) + dy * std::cos(a));
    }
    return out;
  }
  static Points Shifted(const Points& xy, double dx, double dy) {
    Points out = xy;
    for (size_t i = 0; i + 1 < out.size(); i += 2) out[i] += dx, out[i + 1] += dy;
    return out;
  }
  static Points Line(const clsDrgEntity& e) { return {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y}; }
  // The entities made after the first n of the document.
  static std::vector<EntityRef> MadeAfter(size_t n) {
    std::vector<EntityRef> all = Entities();
    return std::vector<EntityRef>(all.begin() + static_cast<long>(std::min(n, all.size())), all.end());
  }

  // Arc or Ellipse: the centre clicked at (70, 50), its second point typed 20 @ 0, its last
  // typed as given; each click away from the typed point. The entity stored.
  static const clsDrgEntity& DrawnWithTypedPoints(const std::string& command, const char* distance,
                                                  const char* angle) {
    Button(command);
    Click(70, 50);
    Typed(kEntryTyped, "20", "0");
    Click(100, 35);
    Typed(kEntryTyped, distance, angle);
    Click(120, 20);
    return *LastEntity();
  }
  // The selected line (10, 10)-(60, 10) turned about its first end from its second by a typed
  // 50 @ 30, the click at (40, 60). The line and the centre taken.
  static EntityRef RotatedByTyped30(Point& centre) {
    const EntityRef line = SelectedLine();
    Modify("Rotate");
    Click(10, 10);  // centre
    Click(60, 10);  // reference
    centre = Base();
    Typed(kEntryTyped, "50", "30");
    Click(40, 60);
    return line;
  }

  static std::vector<TypedLastPointRow> Rows() {
    return {
        {"Ellipse: minor axis typed 10 @ 90",
         [] {
           const clsDrgEntity& e = DrawnWithTypedPoints("Ellipse", "10", "90");
           const double cx = e.dblP1X, cy = e.dblP1Y;
           return StoredAndTyped{{e.dblP4X, e.dblP4Y, e.dblP5X, e.dblP5Y}, {cx + 20, cy, cx, cy + 10}};
         }},
        {"Arc: end typed 20 @ 90",
         [] {
           const clsDrgEntity& e = DrawnWithTypedPoints("Arc", "20", "90");
           const double cx = e.dblP1X, cy = e.dblP1Y;
           return StoredAndTyped{{e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y}, {cx + 20, cy, cx, cy + 20}};
         }},
        {"Rotate by a typed 30",
         [] {
           Point centre{0, 0, 0};
           const EntityRef line = RotatedByTyped30(centre);
           return StoredAndTyped{Line(*line), Turned(centre, 30, {10, 10, 60, 10})};
         }},
        {"Rectangular array turned 30, spacing typed 30 x 20",
         [] {
           const EntityRef line = SelectedLine();
           const Points before = Line(*line);
           Modify("Rectangular Array");
           TypeAndEnter(W().ctlRArray->txtNoX, "2");
           TypeAndEnter(W().ctlRArray->txtNoY, "2");
           TypeAndEnter(W().ctlRArray->txtRotation, "30");
           const size_t n = Entities().size();
           Click(10, 10);  // reference
           Typed(kEntryXY, "30", "20");
           Click(100, 80);
           const double a = 30 * modCalcs::DegToRad(), b = 120 * modCalcs::DegToRad();
           StoredAndTyped out;
           // Columns outside, rows inside: (0, 1), (1, 0), (1, 1).
           for (auto [i, j] : {std::pair{0, 1}, std::pair{1, 0}, std::pair{1, 1}}) {
             const Points want = Shifted(before, i * 30 * std::cos(a) + j * 20 * std::cos(b),
                                         i * 30 * std::sin(a) + j * 20 * std::sin(b));
             out.typed.insert(out.typed.end(), want.begin(), want.end());
           }
           for (const EntityRef& copy : MadeAfter(n)) {
             const Points got = Line(*copy);
             out.stored.insert(out.stored.end(), got.begin(), got.end());
           }
           return out;
         }},
        {"Polar array, item angle typed 50 @ 90",
         [] {
           const EntityRef line = SelectedLine();
           const Points before = Line(*line);
           Modify("Polar Array");
           TypeAndEnter(W().ctlPArray->txtNo, "2");
           W().ctlPArray->chkRotateItems->setChecked(true);
           const size_t n = Entities().size();
           Click(10, 30);  // centre
           Click(60, 30);  // reference
           const Point centre = engine.varCmdPoint1;
           Typed(kEntryTyped, "50", "90");
           Click(100, 80);
           const std::vector<EntityRef> made = MadeAfter(n);
           return StoredAndTyped{made.size() == 1 ? Line(*made[0]) : Points{}, Turned(centre, 90, before)};
         }},
        {"Move by a typed 25, 15",
         [] {
           const EntityRef line = SelectedLine();
           const Points before = Line(*line);
           Modify("Move");
           Click(30, 40);
           Typed(kEntryXY, "25", "15");
           Click(100, 80);
           return StoredAndTyped{Line(*line), Shifted(before, 25, 15)};
         }},
        {"Copy by a typed 25, 15",
         [] {
           const EntityRef line = SelectedLine();
           const Points before = Line(*line);
           Modify("Copy");
           const size_t n = Entities().size();
           Click(30, 40);
           Typed(kEntryXY, "25", "15");
           Click(100, 80);
           const std::vector<EntityRef> made = MadeAfter(n);
           return StoredAndTyped{made.size() == 1 ? Line(*made[0]) : Points{}, Shifted(before, 25, 15)};
         }},
        {"Mirror about a typed 0, 50",
         [] {
           SelectedLine();
           Modify("Mirror");
           const size_t n = Entities().size();
           Click(35, 30);
           const double x = Base()[0];
           Typed(kEntryXY, "0", "50");
           Click(100, 80);
           const std::vector<EntityRef> made = MadeAfter(n);
           return StoredAndTyped{made.size() == 1 ? Line(*made[0]) : Points{}, {2 * x - 10, 10, 2 * x - 60, 10}};
         }},
        {"Stretch by a typed 10, 5",
         [] {
           const EntityRef line = SelectedLine();
           Modify("Stretch");
           Click(55, 5);
           Click(65, 15);  // the box around the end (60, 10)
           Click(40, 40);
           Typed(kEntryXY, "10", "5");
           Click(100, 80);
           return StoredAndTyped{Line(*line), {10, 10, 70, 15}};
         }},
        {"Scale by a typed factor 2",
         [] {
           const EntityRef line = SelectedLine();
           const Points before = Line(*line);
           Modify("Scale");
           Click(10, 10);  // base
           Click(60, 10);  // reference
           const Point base = Base();
           ctlFactorBar& bar = *W().ctlFactorBar;
           bar.UnitEntry(kEntryTyped);
           TypeInto(bar.Box(0), "2");
           Click(100, 80);
           Points want;
           for (size_t i = 0; i < before.size(); ++i) want.push_back(base[i % 2] + 2 * (before[i] - base[i % 2]));
           return StoredAndTyped{Line(*line), want};
         }},
        {"Grip dragged by a typed 10, 5",
         [] {
           const EntityRef line = SelectedLine();
           Click(60, 10);  // the end grip
           Typed(kEntryXY, "10", "5");
           Click(100, 80);
           return StoredAndTyped{Line(*line), {10, 10, 70, 15}};
         }},
    };
  }
};

TEST_F(TypedLastPoints, EveryCommandStoresTheTypedPointItsPreviewShowed) {
  for (const TypedLastPointRow& row : Rows()) {
    SCOPED_TRACE(row.name);
    NewDrawingHere();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    const StoredAndTyped got = row.run();
    ASSERT_EQ(got.typed.size(), got.stored.size());
    for (size_t i = 0; i < got.typed.size(); ++i)
      EXPECT_NEAR(got.typed[i], got.stored[i], kTypedTolerance) << "coordinate " << i;
    EXPECT_EQ(modDrawing::cmdNone, engine.lngCommand);
    Key(Qt::Key_Escape);
  }
}

// The points as typed where the clicks land on whole millimetres: the ellipse's centre,
// major and minor axis points (70, 50), (90, 50), (70, 60); the arc's centre, start and end
// (70, 50), (90, 50), (70, 70); the turned line (10, 10) to (53.30127, 35).
TEST_F(TypedLastPoints, TheTypedPointsOfADrawing) {
  const auto expect = [](const Points& got, const Points& want) {
    ASSERT_EQ(want.size(), got.size());
    for (size_t i = 0; i < want.size(); ++i) EXPECT_NEAR(want[i], got[i], kTypedTolerance) << "coordinate " << i;
  };
  const clsDrgEntity& ellipse = DrawnWithTypedPoints("Ellipse", "10", "90");
  expect({ellipse.dblP1X, ellipse.dblP1Y, ellipse.dblP4X, ellipse.dblP4Y, ellipse.dblP5X, ellipse.dblP5Y},
         {70, 50, 90, 50, 70, 60});
  expect(PointsOf(DrawnWithTypedPoints("Arc", "20", "90")), {70, 50, 90, 50, 70, 70, 0, 0, 0, 0});
  Point centre{0, 0, 0};
  const EntityRef line = RotatedByTyped30(centre);
  expect(Line(*line), {10, 10, 10 + 25 * std::sqrt(3.0), 35});
}

}  // namespace
}  // namespace modifytest
