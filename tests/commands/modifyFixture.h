#pragma once
// The real main window offscreen with the previews and the modify commands entered; its
// canvas driven by mouse and key events at drawing coordinates (a snap step of 1 mm, so a
// click lands on whole millimetres), and entities of every kind placed and selected.
#include <QTest>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "app/frmMain.h"
#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlPromptArea.h"
#include "canvas/ctlDrawing.h"
#include "commands/registerCommands.h"
#include "engine/commandStart.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "model/clsJobData.h"
#include "model/entityTypes.h"
#include "previews/registerPreviews.h"
#include "tests/app/mainFixture.h"

namespace modifytest {

using modDrawing::engine;

// An entity's points P1 .. P5 as x, y pairs.
using Points = std::vector<double>;

class ModifyWindow : public maintest::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    commandSteps::Reset();
    modDrawing::ResetEngineState();
    previews::Register();
    commands::Register();
    Window();
    W().resize(1100, 850);
    W().show();
    QApplication::processEvents();
    Canvas().SnapSpaceX(1);
    Canvas().SnapSpaceY(1);
    Canvas().SnapToGrid(true);
    Canvas().ZoomWindow(-10, -10, 150, 110);
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    testsupport::ClearMessages();
  }
  void TearDown() override {
    MainWindowTest::TearDown();
    commandSteps::Reset();
    modDrawing::ResetEngineState();
  }

  static frmMain& W() { return frmMain::instance(); }
  static ctlDrawing& Canvas() { return *W().picDrawing; }
  static clsJobData& Doc() { return *modMain::objJobData; }
  static QWidget* Area() { return Canvas().Drawing(); }

  static QPoint Px(double x, double y) {
    float px = 0, py = 0;
    Canvas().GetCursorValuesFromReal(x, y, px, py);
    return QPoint(int(std::lround(px)), int(std::lround(py)));
  }
  // The canvas snaps a point to the grid on a mouse move: the pointer always moves, also when
  // it is already there.
  static void MoveTo(double x, double y) {
    QTest::mouseMove(Area(), Px(x, y) + QPoint(1, 1));
    QTest::mouseMove(Area(), Px(x, y));
  }
  // As a user clicks: the pointer goes there first.
  static void Click(double x, double y, Qt::KeyboardModifiers keys = Qt::NoModifier) {
    MoveTo(x, y);
    QTest::mouseClick(Area(), Qt::LeftButton, keys, Px(x, y));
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
  static std::vector<int32_t> Selected() {
    std::vector<int32_t> out;
    if (const auto ids = Canvas().GetSelection())
      for (int32_t id : *ids) out.push_back(id);
    return out;
  }
  // The last prompt line that holds text.
  static std::string LastPrompt() {
    const bars::PromptLines& lines = W().ctlPromptArea->Lines();
    for (int i = bars::PromptLines::kLines - 1; i >= 0; --i)
      if (!lines.Line(i).empty()) return lines.Line(i);
    return "";
  }
  static std::vector<int32_t> Ids() {
    std::vector<int32_t> out;
    for (const EntityRef& e : Doc().colDrgEntitys) out.push_back(e->lngDrawnID);
    return out;
  }
  static EntityRef Entity(int32_t id) { return Doc().colDrgEntitys.Item(EntityKey(id)); }

  static Points PointsOf(const clsDrgEntity& e) {
    return {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y, e.dblP4X, e.dblP4Y, e.dblP5X, e.dblP5Y};
  }
  // The first points.size() coordinates, within the pixel rounding of a grid snap.
  static void ExpectPoints(const clsDrgEntity& e, const Points& expected, const std::string& what = "") {
    const Points got = PointsOf(e);
    for (size_t i = 0; i < expected.size() && i < 10; ++i)
      EXPECT_NEAR(expected[i], got[i], 1e-4) << what << " coordinate " << i;
  }
  // The statuses and ids of the records of the top undo step.
  static std::vector<std::pair<int32_t, int32_t>> TopStep() {
    std::vector<std::pair<int32_t, int32_t>> out;
    auto& stack = Doc().colUndoEntitys;
    if (stack.Count() == 0) return out;
    for (const EntityRef& r : stack.Item(stack.Count())) out.emplace_back(r->intUndoStatus, r->lngDrawnID);
    return out;
  }
  static std::vector<std::pair<int32_t, int32_t>> Records(int32_t status, const std::vector<int32_t>& ids) {
    std::vector<std::pair<int32_t, int32_t>> out;
    for (int32_t id : ids) out.emplace_back(status, id);
    return out;
  }
};

}  // namespace modifytest
