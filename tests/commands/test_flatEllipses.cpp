// An ellipse with an axis of no length has no curve. The Ellipse command refuses the point that
// would make one (one box, one beep, nothing added, the step waits). One read from a file is
// kept as it is: drawn, copied, cut and printed as the canvas draws it (nothing, and no box),
// its points the same through save and open and through Undo and Redo.
#include <QCursor>
#include <QTest>
#include <QWindow>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "commands/modMenuCommands.h"
#include "output/frmPreview.h"
#include "output/modClipBoard.h"
#include "output/modCmnDlg.h"
#include "platform/ui/printing.h"
#include "tests/commands/transformFixture.h"

namespace modifytest {
namespace {

class FlatEllipses : public ModifyWindow {
 protected:
  static QWindow* Handle() { return Area()->window()->windowHandle(); }
  // A click where the pointer stands, as the window system sends it: no move before it.
  static void ClickHere() {
    QTest::mouseClick(Handle(), Qt::LeftButton, Qt::NoModifier, Handle()->mapFromGlobal(QCursor::pos()));
  }
  static void DoubleClickHere() {
    QTest::mouseDClick(Handle(), Qt::LeftButton, Qt::NoModifier, Handle()->mapFromGlobal(QCursor::pos()));
  }
  static void StartEllipse() { Button("Ellipse"); }
  static std::vector<std::string> Shown() {
    std::vector<std::string> out;
    for (const dialogs::Message& m : testsupport::Messages()) out.push_back(m.prompt);
    return out;
  }
};

// How the point that would leave no axis is given, after the points before it.
struct NoAxisRow {
  const char* name;
  std::function<void()> refused;  // the command started, its points up to the refused one
  int step;                       // the step that waits
  int refusals;                   // points refused (each with its box and beep)
  double axisX = 70, axisY = 60;  // the axis point given before or after the refusal
};

TEST_F(FlatEllipses, TheEllipseCommandRefusesAPointThatLeavesAnAxisOfNoLength) {
  const NoAxisRow rows[] = {
      {"the minor point on the major axis", [] { StartEllipse(), Click(40, 60), Click(70, 60), Click(55, 60); }, 2, 1},
      {"the minor point beyond the axis point, on its line",
       [] { StartEllipse(), Click(40, 60), Click(70, 60), Click(85, 60); }, 2, 1},
      {"the minor point on a sloping axis", [] { StartEllipse(), Click(40, 60), Click(72, 76), Click(50, 65); }, 2, 1,
       72, 76},
      {"a double click at the axis point",
       [] { StartEllipse(), Click(40, 60), MoveTo(70, 60), DoubleClickHere(); }, 2, 1},
      {"the axis point on the centre", [] { StartEllipse(), Click(40, 60), ClickHere(); }, 1, 1},
      {"three clicks in one place", [] { StartEllipse(), Click(40, 60), ClickHere(), ClickHere(); }, 1, 2},
      {"the minor point typed onto the axis",
       [] {
         StartEllipse(), Click(40, 60), Click(70, 60);
         ctlCoordinateBar& bar = *W().ctlCoordinateBar;
         bar.UnitEntry(kEntryXY);
         TypeAndEnter(bar.Box(0), "15.0000");
         TypeAndEnter(bar.Box(1), "0");
         Click(90, 90);
       },
       2, 1},
  };
  const std::string box = "modDrawingModify:PlaceEllipse: Division by zero";
  for (const NoAxisRow& row : rows) {
    SCOPED_TRACE(row.name);
    NewDrawingHere();
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    const int undo = Doc().colUndoEntitys.Count();
    testsupport::ClearMessages();
    row.refused();
    EXPECT_EQ(std::vector<std::string>(size_t(row.refusals), box), Shown());
    EXPECT_EQ(row.refusals, testsupport::BeepCount());
    EXPECT_TRUE(Entities().empty()) << "nothing added";
    EXPECT_EQ(undo, Doc().colUndoEntitys.Count());
    EXPECT_EQ(modDrawing::cmdEllipse, engine.lngCommand) << "the command waits";
    EXPECT_EQ(row.step, engine.intCommandStep) << "at the same step";
    // The points that follow complete it as if the refused one had not been given.
    W().ctlCoordinateBar->UnitEntry(kEntrySnap);
    testsupport::ClearMessages();
    if (row.step == 1) Click(row.axisX, row.axisY);
    Click(40, 80);
    EXPECT_TRUE(Shown().empty());
    EXPECT_EQ(0, testsupport::BeepCount());
    const std::vector<EntityRef> all = Entities();
    ASSERT_EQ(1u, all.size());
    // The minor point square to the axis at its distance from the axis line; start and end opposite.
    const double ux = (row.axisX - 40) / std::hypot(row.axisX - 40, row.axisY - 60),
                 uy = (row.axisY - 60) / std::hypot(row.axisX - 40, row.axisY - 60);
    const double b = std::abs(ux * 20 - uy * 0);  // (0, 20) from the centre, across the axis
    ExpectPoints(*all[0], {40, 60, 40 + b * uy, 60 - b * ux, 40 + b * uy, 60 - b * ux, row.axisX, row.axisY,
                           40 - b * uy, 60 + b * ux});
    Key(Qt::Key_Escape);
  }
}

// A grip drag or a stretch that would leave an ellipse with an axis of no length is refused as
// the Ellipse command refuses its point: one box, one beep, the ellipse as it was, no undo step.
TEST_F(FlatEllipses, GripsAndStretchRefuseToLeaveAnEllipseWithAnAxisOfNoLength) {
  const struct {
    const char* name;
    std::function<void()> change;
    const char* procedure;
  } rows[] = {
      {"the minor-axis grip onto the axis", [] { Click(40, 70), Click(55, 60); }, "MoveGrips"},
      {"the axis grip onto the centre", [] { Click(70, 60), Click(40, 60); }, "MoveGrips"},
      {"the axis point stretched onto the centre",
       [] {
         W().ClickButton(W().tlbModify, "Stretch");
         Click(65, 55), Click(75, 65), Click(70, 60), Click(40, 60);
       },
       "StretchSelection"},
  };
  const Points ellipse{40, 60, 40, 50, 40, 50, 70, 60, 40, 70};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    NewDrawingHere();
    Canvas().ClearSelection();
    Select({Add(entEllipse, ellipse)});
    testsupport::ClearMessages();
    row.change();
    EXPECT_EQ(std::vector<std::string>{std::string("modDrawingModify:") + row.procedure + ": Division by zero"},
              Shown());
    EXPECT_EQ(1, testsupport::BeepCount());
    EXPECT_TRUE(SameBits({ellipse}, AllPoints()));
    EXPECT_EQ(0, Doc().colUndoEntitys.Count());
    Key(Qt::Key_Escape);
  }
}

// Flat ellipses as a file holds them, and a line: the minor point on the axis, with the start
// and end on the axis point; an arc whose minor point is on a sloping axis; the axis point on
// the centre; everything in one place.
const std::vector<Points> kFlatInFile{
    {40, 60, 70, 60, 70, 60, 70, 60, 55, 60},
    {20.5, 30.25, 30, 31, 10, 29, 40.5, 40.25, 30.5, 35.25},
    {80, 20, 85, 20, 85, 20, 80, 20, 80, 30},
    {100, 50, 100, 50, 100, 50, 100, 50, 100, 50},
    {0, 0, 10, 5, 0, 0, 0, 0, 0, 0},
};

std::string FlatFile() {
  std::string entities;
  const char* names[] = {"Point1_x", "Point1_y", "Point2_x", "Point2_y", "Point3_x",
                         "Point3_y", "Point4_x", "Point4_y", "Point5_x", "Point5_y"};
  for (const Points& p : kFlatInFile) {
    const bool line = &p == &kFlatInFile.back();
    entities += std::string("<Entity EntityType=\"") + (line ? "3003" : "3005") + "\" Colour=\"7\" LineStyle=\"0\"";
    for (size_t i = 0; i < (line ? 4u : 10u); ++i) {
      std::ostringstream v;
      v << p[i];
      entities += std::string(" ") + names[i] + "=\"" + v.str() + "\"";
    }
    entities += "/>";
  }
  return "<Kelvaro Version=\"1.0\"><Drawing><SheetSize>A4</SheetSize><Orientation>1</Orientation>"
         "<SheetScale>1</SheetScale></Drawing><Entities>" +
         entities + "</Entities></Kelvaro>";
}

// The points of kFlatInFile shifted, each entity's own points only (the line's first two).
std::vector<Points> Shifted(double dx, double dy) {
  std::vector<Points> out = kFlatInFile;
  for (Points& p : out) {
    const size_t n = &p == &out.back() ? 4 : 10;
    for (size_t i = 0; i < n; i += 2) p[i] += dx, p[i + 1] += dy;
  }
  return out;
}

TEST_F(FlatEllipses, OnesFromAFileAreKeptCopiedCutAndPrintedWithoutABox) {
  WriteFile(Path("flat.klv"), FlatFile());
  modDrawing::OpenNamedDrawing(Path("flat.klv"), false);
  View();  // clicks on whole millimetres
  EXPECT_TRUE(SameBits(kFlatInFile, AllPoints())) << "opened as the file holds them";
  EXPECT_TRUE(Shown().empty());
  const std::vector<int32_t> ids = Ids();
  const auto idsOf = [](const std::vector<EntityRef>& v) {
    std::vector<Points> out;
    for (const EntityRef& e : v) out.push_back(PointsOf(*e));
    return out;
  };

  // Copy and Cut put them on the clipboard as they are, without a box; Cut takes them away.
  modMenuCommands::SelectAll();
  W().Menu("mnuCopy")->trigger();
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(SameBits(kFlatInFile, idsOf(modClipBoard::ReadEntities())));
  EXPECT_EQ(ids, Ids());
  W().Menu("mnuCut")->trigger();
  EXPECT_TRUE(Shown().empty());
  EXPECT_TRUE(Entities().empty()) << "cut, as the copy was whole";
  EXPECT_TRUE(SameBits(kFlatInFile, idsOf(modClipBoard::ReadEntities())));
  modMenuCommands::Undo();
  EXPECT_TRUE(SameBits(kFlatInFile, AllPoints()));
  // Pasted from the clipboard, the first one's centre at the click: placed without a box.
  W().Menu("mnuPaste")->trigger();
  Click(50, 75);
  EXPECT_TRUE(Shown().empty());
  std::vector<Points> pasted = kFlatInFile;
  for (Points p : kFlatInFile) {  // the paste moves all five points of each
    for (size_t i = 0; i < p.size(); i += 2) p[i] += 10, p[i + 1] += 15;
    pasted.push_back(p);
  }
  EXPECT_TRUE(SameBits(pasted, AllPoints()));
  modMenuCommands::Undo();
  EXPECT_TRUE(SameBits(kFlatInFile, AllPoints()));

  // Printed to the PDF file and previewed without a box.
  modCmnDlg::ResetStoredSettings();
  printing::ThePrinter().SelectPrinter(printing::kPdfPrinter);
  const printing::PrinterDialogHook kept =
      printing::SetPrinterDialogHook([](const printing::PrinterChoice& start) { return start; });
  testsupport::QueueFileAnswers({Path("flat.pdf")});
  W().Menu("mnuPrint")->trigger();
  EXPECT_TRUE(std::filesystem::exists(Path("flat.pdf")));
  testsupport::WhenModal<frmPreview>([](frmPreview& p) { p.ctlPrint_()->ButtonClick("Close"); });
  W().ClickButton(W().tlbMain, "Print Preview");
  printing::SetPrinterDialogHook(kept);
  EXPECT_TRUE(Shown().empty());

  // Moved, then every step undone and done again: the points of each step exactly.
  Canvas().ClearSelection();
  modMenuCommands::SelectAll();
  modDrawing::StartCommand(modDrawing::cmdMove);
  Click(5, 60);
  Click(25, 70);
  ASSERT_TRUE(SameBits(Shifted(20, 10), AllPoints()));
  while (Doc().colUndoEntitys.Count() > 0) modMenuCommands::Undo();
  EXPECT_TRUE(SameBits(kFlatInFile, AllPoints()));
  while (Doc().colRedoEntitys.Count() > 0) modMenuCommands::Redo();
  EXPECT_TRUE(SameBits(Shifted(20, 10), AllPoints()));

  // Saved and opened again as they were.
  Doc().Filename(Path("again.klv"));
  modDrawing::SaveDrawing();
  modDrawing::OpenNamedDrawing(Path("again.klv"), false);
  EXPECT_TRUE(SameBits(Shifted(20, 10), AllPoints()));
  EXPECT_TRUE(Shown().empty());
}

}  // namespace
}  // namespace modifytest
