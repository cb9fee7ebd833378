#pragma once
// The pick-driven modify commands through the real main window: entities placed in the
// drawing, the Modify toolbar starting a command, clicks picking and giving points.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QGroupBox>
#include <QLineEdit>
#include <array>

#include "bars/ctlDistanceBar.h"
#include "commands/frmUnits.h"
#include "tests/commands/commandsFixture.h"

namespace commandstest {

class ModifyWindow : public CommandsWindow {
 protected:
  // An entity of this type and points (P1x, P1y, P2x, ...) in the drawing and on the canvas,
  // outside any undo step.
  static EntityRef Put(int32_t type, std::vector<double> points, int16_t colour = 2) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = type;
    e->intColour = colour;
    double* p[] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y, &e->dblP3X,
                   &e->dblP3Y, &e->dblP4X, &e->dblP4Y, &e->dblP5X, &e->dblP5Y};
    for (size_t i = 0; i < points.size() && i < 10; ++i) *p[i] = points[i];
    Doc().colDrgEntitys.Add(e, e->Key());
    e->DrawMeDrawing(Canvas(), 0.0, 0.0, 1.0, false, false);
    Canvas().DrawEntity(e->lngDrawnID);
    return e;
  }
  static std::vector<double> Pts(const clsDrgEntity& e, int n = 3) {
    const double all[] = {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X,
                          e.dblP3Y, e.dblP4X, e.dblP4Y, e.dblP5X, e.dblP5Y};
    return std::vector<double>(all, all + 2 * n);
  }
  static void Modify(const std::string& key) { W().ClickButton(W().tlbModify, key); }
  // Settings > Units: the unit chosen, each precision left as the dialog proposes it (-1) or
  // chosen by its list index, OK.
  static void ChooseUnits(int32_t unit, int linear, int angular = -1) {
    testsupport::WhenModal<frmUnits>([&](frmUnits& d) {
      d.cmbLinearUnits->setCurrentIndex(unit);
      if (linear >= 0) d.cmbPrecLin->setCurrentIndex(linear);
      if (angular >= 0) d.cmbPrecAng->setCurrentIndex(angular);
      d.cmdOK->click();
    });
    W().Menu("mnuUnits")->trigger();
  }
  static ctlDistanceBar& Distance() { return *W().ctlDistanceBar; }
  // The distance bar typed and locked with this text (typed in its box).
  static void Typed(const char* text) {
    Distance().UnitEntry(kEntryTyped);
    Distance().Box(0)->clear();
    QTest::keyClicks(Distance().Box(0), text);
    ASSERT_TRUE(Distance().FirstValueLock());
  }
  // The distance bar in Snap mode (null) or typed and locked with this text.
  static void Mode(const char* typed) {
    if (typed)
      Typed(typed);
    else
      Distance().UnitEntry(kEntrySnap);
  }
  // The top undo step's records (old states), in order.
  static std::vector<EntityRef> TopRecords() {
    std::vector<EntityRef> out;
    auto& stack = Doc().colUndoEntitys;
    if (stack.Count() == 0) return out;
    for (const EntityRef& r : stack.Item(stack.Count())) out.push_back(r);
    return out;
  }
};

// Points equal within rounding.
inline ::testing::AssertionResult Near(const std::vector<double>& got, const std::vector<double>& want,
                                       double tol = 1e-6) {
  if (got.size() != want.size()) return ::testing::AssertionFailure() << "sizes differ";
  for (size_t i = 0; i < got.size(); ++i)
    if (std::abs(got[i] - want[i]) > tol)
      return ::testing::AssertionFailure() << "value " << i << ": " << got[i] << " for " << want[i];
  return ::testing::AssertionSuccess();
}

}  // namespace commandstest
