// Arcs and ellipses put their end points onto their curves when they draw; a point already
// there stays bit for bit, so that saving what was opened gives the same file and undo
// gives back exactly the values that were.
#include <cmath>
#include <cstring>

#include "commands/modMenuCommands.h"
#include "kernel/planeGeometry.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

using modCalcs::DegToRad;

class StableArcPoints : public ModifyWindow {
 protected:
  // Arcs and ellipses at many angles, sizes and places, their ends (and the ellipses'
  // minor-axis points) a little off their curves as typed points may be.
  static std::vector<EntityRef> AddCurves() {
    std::vector<EntityRef> out;
    for (int i = 0; i < 36; ++i) {
      const double cx = 20 + i * 3.7, cy = 15 - i * 1.3 + (i % 5) * 12345.678 / 1000;
      const double r = 5 + i * 0.77;
      const double a = i * 10.3 * DegToRad(), b = a + (40 + i * 7) * DegToRad();
      out.push_back(Add(entArc, {cx, cy, cx + r * std::cos(a), cy + r * std::sin(a), cx + 1.01 * r * std::cos(b),
                                 cy + 1.01 * r * std::sin(b)}));
      const double rot = i * 13.1 * DegToRad(), major = 8 + i * 0.9, minor = 3 + i * 0.31;
      const double s = a * 0.7, e = b * 1.3;
      const double minorAt = rot + (90.2 + (i % 3)) * DegToRad();
      const Points ellipse{cx,
                           cy,
                           cx + 0.9 * major * std::cos(s),
                           cy + 0.9 * major * std::sin(s),
                           cx + minor * std::cos(e),
                           cy + minor * std::sin(e),
                           cx + major * std::cos(rot),
                           cy + major * std::sin(rot),
                           cx + minor * std::cos(minorAt),
                           cy + minor * std::sin(minorAt)};
      out.push_back(Add(entEllipse, ellipse));
    }
    // A full ellipse: start and end together.
    out.push_back(Add(entEllipse, {70, 40, 70, 33, 70, 33, 80, 41, 69, 46}));
    return out;
  }
  std::string SaveAs(const std::string& name) {
    Doc().Filename(Path(name));
    modDrawing::SaveDrawing();
    return ReadFile(Path(name));
  }
};

TEST_F(StableArcPoints, SavingAnOpenedDrawingGivesTheSameBytes) {
  AddCurves();
  const std::string first = SaveAs("a.klv");
  ASSERT_FALSE(first.empty());
  modDrawing::OpenNamedDrawing(Path("a.klv"), false);
  ASSERT_EQ(73, Doc().colDrgEntitys.Count());
  const std::string second = SaveAs("b.klv");
  modDrawing::OpenNamedDrawing(Path("b.klv"), false);
  const std::string third = SaveAs("c.klv");
  EXPECT_TRUE(second == third);
  // What was drawn before the first save was already on its curves.
  EXPECT_TRUE(first == second);
  EXPECT_TRUE(testsupport::Messages().empty());
}

TEST_F(StableArcPoints, UndoOfEveryStepGivesBackTheExactValues) {
  Select(AddCurves());
  const std::vector<Points> before = AllPoints();
  modDrawing::StartCommand(modDrawing::cmdMove);
  Click(5, 60);
  Click(25, 70);
  modDrawing::StartCommand(modDrawing::cmdRotate);
  Click(60, 60);
  Click(70, 60);
  W().ctlCoordinateBar->UnitEntry(kEntrySnap);
  Click(63, 71);
  modDrawing::StartCommand(modDrawing::cmdMirror);
  Click(60, 60);
  Click(71, 93);
  ASSERT_EQ(3, Doc().colUndoEntitys.Count());
  const std::vector<Points> after = AllPoints();
  for (int i = 0; i < 3; ++i) modMenuCommands::Undo();
  EXPECT_TRUE(SameBits(before, AllPoints()));
  for (int i = 0; i < 3; ++i) modMenuCommands::Redo();
  EXPECT_TRUE(SameBits(after, AllPoints()));
}

}  // namespace
}  // namespace modifytest
