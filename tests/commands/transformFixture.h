#pragma once
// The commands' main window (commandsFixture.h) with entities of every kind placed and
// selected for the modify commands, the coordinate bar in snap entry, and a click that always
// moves the pointer first (the canvas snaps a point to the grid on a mouse move).
#include <QTest>
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "engine/commandStart.h"
#include "model/entityTypes.h"
#include "tests/commands/commandsFixture.h"

namespace modifytest {

using modDrawing::engine;

// An entity's points P1 .. P5 as x, y pairs.
using Points = std::vector<double>;

class ModifyWindow : public commandstest::CommandsWindow {
 protected:
  void SetUp() override {
    CommandsWindow::SetUp();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    testsupport::ClearMessages();
  }

  // The pointer moves there, also when it is already there.
  static void MoveTo(double x, double y) {
    QTest::mouseMove(Area(), Px(x, y) + QPoint(1, 1));
    QTest::mouseMove(Area(), Px(x, y));
  }
  static void Click(double x, double y) {
    MoveTo(x, y);
    QTest::mouseClick(Area(), Qt::LeftButton, Qt::NoModifier, Px(x, y));
  }

  // An entity of the type with the points (x, y pairs from P1), in the document and drawn.
  static EntityRef Add(int32_t type, const Points& p) {
    auto e = std::make_shared<clsDrgEntity>();
    e->intEntityType = type;
    double* xy[] = {&e->dblP1X, &e->dblP1Y, &e->dblP2X, &e->dblP2Y, &e->dblP3X,
                    &e->dblP3Y, &e->dblP4X, &e->dblP4Y, &e->dblP5X, &e->dblP5Y};
    for (size_t i = 0; i < p.size() && i < 10; ++i) *xy[i] = p[i];
    if (type == entText) e->strText = "Kelvaro";
    Doc().colDrgEntitys.Add(e, e->Key());
    e->DrawMeDrawing(Canvas(), 0, 0, 1, false, false);
    Canvas().DrawEntity(e->lngDrawnID);
    return e;
  }
  static void Select(const std::vector<EntityRef>& entities) {
    auto ids = std::make_shared<modMisc::EntityIdCollection>();
    for (const EntityRef& e : entities) ids->Add(e->lngDrawnID);
    Canvas().AddGroupToSelection(ids);
  }
  // The canvas selection's ids, ascending.
  static std::vector<int32_t> Selected() {
    std::vector<int32_t> out;
    if (const auto ids = Canvas().GetSelection())
      for (int32_t id : *ids) out.push_back(id);
    std::sort(out.begin(), out.end());
    return out;
  }
  static std::string LastPrompt() {
    const std::vector<std::string> last = LastPrompts(1);
    return last.empty() ? "" : last.back();
  }
  static Points PointsOf(const clsDrgEntity& e) {
    return {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y, e.dblP4X, e.dblP4Y, e.dblP5X, e.dblP5Y};
  }
  // The points of every entity of the drawing, in the document's order.
  static std::vector<Points> AllPoints() {
    std::vector<Points> out;
    for (const EntityRef& e : Doc().colDrgEntitys) out.push_back(PointsOf(*e));
    return out;
  }
  // Bit for bit, not merely equal within a tolerance.
  static bool SameBits(const std::vector<Points>& a, const std::vector<Points>& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (a[i].size() != b[i].size() || std::memcmp(a[i].data(), b[i].data(), a[i].size() * sizeof(double)) != 0)
        return false;
    return true;
  }
  // The first points.size() coordinates, within the pixel rounding of a grid snap.
  static void ExpectPoints(const clsDrgEntity& e, const Points& expected, const std::string& what = "") {
    const Points got = PointsOf(e);
    for (size_t i = 0; i < expected.size() && i < 10; ++i)
      EXPECT_NEAR(expected[i], got[i], 1e-4) << what << " coordinate " << i;
  }
  static std::vector<std::pair<int32_t, int32_t>> Records(int32_t status, const std::vector<int32_t>& ids) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t id : ids) out.emplace_back(status, id);
    return out;
  }
};

}  // namespace modifytest
