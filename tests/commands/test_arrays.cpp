// The rectangular and polar arrays driven by clicks on the main window's canvas: where the
// copies go, that the selection stays, and that all copies make one undo step.
#include <QCheckBox>

#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

// Drives the array commands as a user does, through the bar's values and canvas clicks, then
// checks the drawing, the undo steps and the selection. Each test adds entities, selects them and
// calls Rect or Polar, which set up the bar before starting the command and clicking its points.
// Copies are appended behind the originals, so After(n), with n the number of originals, yields
// just the copies in creation order. The drawing, the undo list and the changed flag are shared
// state, so tests that run several cases reset the drawing and selection for each.
class Arrays : public ModifyWindow {
 protected:
  void SetUp() override {
    ModifyWindow::SetUp();
    // Cleared here so that a test finding it true knows the array command set it.
    modDrawing::blnDrawingChanged = false;
  }
  // The entities after the first n, in drawing order.
  static std::vector<EntityRef> After(long n) {
    std::vector<EntityRef> out;
    // The collection counts from 1, so the first entity after n is n + 1 and Count() itself is a
    // valid index.
    for (long i = n + 1; i <= Doc().colDrgEntitys.Count(); ++i) out.push_back(Doc().colDrgEntitys.Item(i));
    return out;
  }
  // The spacing is the second point minus the base: base (60, 60) and point (50, 55) give columns
  // 10 to the left and rows 5 down.
  static void Rect(int32_t nx, int32_t ny, double rotation, double bx, double by, double x, double y) {
    W().ctlRArray->NoX(nx);
    W().ctlRArray->NoY(ny);
    W().ctlRArray->Rotation(rotation);
    modDrawing::StartCommand(modDrawing::cmdRectangularArray);
    Click(bx, by);
    Click(x, y);
  }
  static void Polar(int32_t n, bool turn, double cx, double cy, double fx, double fy, double x, double y) {
    W().ctlPArray->No(n);
    W().ctlPArray->chkRotateItems->setChecked(turn);
    modDrawing::StartCommand(modDrawing::cmdPolarArray);
    Click(cx, cy);
    Click(fx, fy);
    // Centre and reference are taken, so the next click gives the angle. A failed assertion here
    // leaves only this helper; the calling test runs on.
    ASSERT_EQ(2, engine.intCommandStep);
    Click(x, y);
  }
};

TEST_F(Arrays, RectangularGridOfCopies) {
  const struct {
    const char* name;
    int32_t nx, ny;
    double x, y;  // the second point; the base is (60, 60)
    // Offsets from the originals, column by column with the rows innermost. A direction without
    // spacing adds no copies: 3 by 4 with y spacing 0 gives two copies, not eleven.
    std::vector<Points> copies;
  } cases[] = {
      {"to the right: one row", 3, 4, 70, 60, {{10, 0}, {20, 0}}},
      {"down and left", 2, 2, 50, 55, {{0, -5}, {-10, 0}, {-10, -5}}},
      {"no spacing", 3, 3, 60, 60, {}},
      {"one by one", 1, 1, 70, 70, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    modMain::objJobData->colDrgEntitys = EntityCollection{};
    Canvas().ClearSelection();
    const EntityRef line = Add(entLine, {10, 10, 20, 15});
    const EntityRef text = Add(entText, {10, 30});
    Select({line, text});
    // The undo list is not emptied between cases, so the test compares against its length before
    // the command.
    const long undoSteps = Doc().colUndoEntitys.Count();
    modDrawing::blnDrawingChanged = false;
    Rect(c.nx, c.ny, 0, 60, 60, c.x, c.y);
    const std::vector<EntityRef> made = After(2);
    // Fatal, because the loop below indexes made in pairs: a line copy, then its text copy, for
    // each offset.
    ASSERT_EQ(2 * c.copies.size(), made.size());
    std::vector<int32_t> ids;
    for (size_t k = 0; k < c.copies.size(); ++k) {
      const double dx = c.copies[k][0], dy = c.copies[k][1];
      ExpectPoints(*made[2 * k], {10 + dx, 10 + dy, 20 + dx, 15 + dy}, "line copy");
      ExpectPoints(*made[2 * k + 1], {10 + dx, 30 + dy}, "text copy");
      ids.push_back(made[2 * k]->lngDrawnID);
      ids.push_back(made[2 * k + 1]->lngDrawnID);
    }
    EXPECT_EQ(undoSteps + 1, Doc().colUndoEntitys.Count()) << "one undo step, even without copies";
    EXPECT_EQ(Records(undoAdded, ids), TopStep());
    // The originals stay selected; the copies do not join them.
    EXPECT_EQ((std::vector<int32_t>{line->lngDrawnID, text->lngDrawnID}), Selected());
    EXPECT_TRUE(modDrawing::blnDrawingChanged);
  }
}

TEST_F(Arrays, RectangularWithRotationRunsAlongTheTurnedAxes) {
  const EntityRef line = Add(entLine, {10, 10, 20, 10});
  Select({line});
  // A second point along the direction 45 degrees: one row of columns along it.
  Rect(3, 5, 45, 60, 60, 67, 67);
  const std::vector<EntityRef> made = After(1);
  ASSERT_EQ(2u, made.size());
  // From (60, 60) to (67, 67) lies wholly on the turned x axis, so the five rows collapse and the
  // columns step by (7, 7). The copies themselves stay horizontal.
  ExpectPoints(*made[0], {17, 17, 27, 17});
  ExpectPoints(*made[1], {24, 24, 34, 24});
}

TEST_F(Arrays, RectangularGridBeyondTheBarsBoundMakesNoCopies) {
  const EntityRef line = Add(entLine, {10, 10, 20, 10});
  Select({line});
  Rect(200, 100, 0, 60, 60, 70, 70);  // 20,000 items
  EXPECT_EQ(1, Doc().colDrgEntitys.Count());
}

TEST_F(Arrays, PolarTurnsTheCopiesAboutTheCentre) {
  const struct {
    const char* name;
    double x, y;          // the angle point; centre (60, 60), reference (80, 60)
    double angles[3];     // where the copies of a text at the reference go, degrees
  } cases[] = {
      {"left side: counter-clockwise", 60, 80, {90, 180, 270}},
      {"right side: clockwise", 60, 40, {270, 540, 810}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    modMain::objJobData->colDrgEntitys = EntityCollection{};
    Canvas().ClearSelection();
    const EntityRef text = Add(entText, {80, 60});
    Select({text});
    Polar(4, true, 60, 60, 80, 60, c.x, c.y);
    const std::vector<EntityRef> made = After(1);
    ASSERT_EQ(3u, made.size());
    for (size_t k = 0; k < 3; ++k) {
      // The step is the counter-clockwise angle from reference to angle point: 90 for (60, 80),
      // 270 for (60, 40). The sums are not reduced below 360, so the stored rotation of the second
      // clockwise copy is 540.
      const double a = c.angles[k] * M_PI / 180;
      ExpectPoints(*made[k], {60 + 20 * std::cos(a), 60 + 20 * std::sin(a)});
      EXPECT_NEAR(c.angles[k], made[k]->dblRotation, 1e-9);
    }
    EXPECT_EQ(Records(undoAdded, {made[0]->lngDrawnID, made[1]->lngDrawnID, made[2]->lngDrawnID}), TopStep());
    EXPECT_EQ(0, engine.lngCommand);
    EXPECT_TRUE(modDrawing::blnDrawingChanged);
  }
}

TEST_F(Arrays, PolarWithoutTurningMovesTheCopiesAlongTheCircle) {
  const EntityRef arc = Add(entArc, {80, 60, 85, 60, 80, 65});
  const EntityRef rect = Add(entRectangle, {78, 58, 82, 62});
  Select({arc, rect});
  Polar(3, false, 60, 60, 80, 60, 60, 80);
  const std::vector<EntityRef> made = After(2);
  ASSERT_EQ(4u, made.size());
  // The step is again the clicked 90 degrees, not 360 / 3. The arc's centre goes from (80, 60) to
  // (60, 80), and its other points shift by the same (-20, 20).
  ExpectPoints(*made[0], {60, 80, 65, 80, 60, 85}, "an arc keeps its angles");
  // The rectangle is carried by its middle, (80, 60) to (60, 80); turning its corner (78, 58)
  // instead would put that corner at (62, 78).
  ExpectPoints(*made[1], {58, 78, 62, 82});
  ExpectPoints(*made[2], {40, 60, 45, 60, 40, 65});
  ExpectPoints(*made[3], {38, 58, 42, 62});
}

TEST_F(Arrays, PolarWithOneItemMakesNoCopyButAnUndoStep) {
  const EntityRef line = Add(entLine, {80, 60, 90, 60});
  Select({line});
  Polar(1, true, 60, 60, 80, 70, 60, 80);
  EXPECT_EQ(1, Doc().colDrgEntitys.Count());
  EXPECT_EQ(1, Doc().colUndoEntitys.Count());
  // The step exists but records no entity, as there was no copy to add.
  EXPECT_TRUE(TopStep().empty());
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
}

}  // namespace
}  // namespace modifytest
