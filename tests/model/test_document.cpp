// The document: a new drawing's settings, the file name and the recent-file list.
#include <gtest/gtest.h>

#include "documentFixture.h"
#include "kernel/modRegistry.h"
#include "kernel/units.h"
#include "model/clsJobData.h"
#include "model/documentControls.h"
#include "model/recentFiles.h"

using modeltest::DocumentTest;

namespace {

// Checks what constructing a clsJobData resets, and what giving it a file name does to the stored
// recent list, the menu and the window title. The tests read results less from the document than
// from shared state: the globals of modMisc and modDrawing, the values documentControls holds, and
// the registry values File1 to File4. A test therefore sets that state first, then constructs the
// document, because the constructor itself writes to it. Where the order of pushes matters, a
// recording window stands in for the main window.
class Document : public DocumentTest {
 protected:
  // Counts from 1, like the value names. A value that was never stored gives "<absent>" and one
  // stored empty gives "", a difference the tests below rely on.
  static std::string Recent(int i) {
    std::string v;
    if (!modRegistry::GetKeyValue(registry::HKEY_CURRENT_USER, recentFiles::RecentKey(), "File" + std::to_string(i), v))
      return "<absent>";
    return v;
  }
  // values[0] goes to File1. A shorter list leaves the later values as they are: {"A"} writes
  // File1 and does not touch File2 to File4.
  static void SetRecent(const std::vector<std::string>& values) {
    for (size_t i = 0; i < values.size(); ++i)
      modRegistry::SetKeyValue(recentFiles::RecentKey(), "File" + std::to_string(i + 1), values[i],
                               modRegistry::REG_SZ, registry::HKEY_CURRENT_USER);
  }
};

TEST_F(Document, NewDocumentResetsEverythingToANewDrawing) {
  // These four start away from their new-drawing values, so the expectations below hold only if
  // the constructor writes them: DrawingUnit must go from 5 to 0, the next id from 99 to 1.
  modMisc::DrawingUnit = 5;
  modMisc::MinLinearPrecision = 7;
  modMisc::CursorRoundingAng = 15;
  modDrawing::lngNextDrawnID = 99;
  clsJobData doc;
  EXPECT_EQ(modDrawing::lngNextDrawnID, 1);
  EXPECT_EQ(modMisc::DrawingUnit, 0);
  EXPECT_EQ(modMisc::MinLinearPrecision, 2);
  EXPECT_EQ(modMisc::MinAngularPrecision, 1);
  EXPECT_EQ(modMisc::CursorRoundingLin, 1.0);
  EXPECT_EQ(modMisc::CursorRoundingAng, 1.0);
  const ControlSettings& c = documentControls::HeldValues().settings;
  EXPECT_EQ(c.SheetSize, 4);
  EXPECT_EQ(c.DrgScale, 1.0);
  EXPECT_FALSE(c.ShowGrid);
  EXPECT_FALSE(c.SnapToGrid);
  EXPECT_EQ(c.GridSpaceX, 10.0);
  EXPECT_EQ(c.SnapSpaceY, 5.0);
  EXPECT_EQ(c.Colour, 7);
  EXPECT_EQ(c.Style, 0);
  EXPECT_EQ(c.TextFont, "Arial");
  EXPECT_EQ(c.TextHeight, 3.5);
  EXPECT_EQ(c.TextVerJust, 0);
  EXPECT_EQ(c.TextColour, 6);
  EXPECT_EQ(c.TerminatorCombo, 0);
  EXPECT_EQ(c.DimTextHeight, 3.5);
  EXPECT_EQ(c.DimOffset, 2.0);
  EXPECT_EQ(c.DimRoundingLin, 0.01);
  EXPECT_EQ(c.DimLineOff, 3.0);
  EXPECT_EQ(c.DimLineExt, 3.0);
  EXPECT_EQ(c.DimTermLen, 3.0);
  EXPECT_FALSE(c.UseDimRounding);
  EXPECT_EQ(c.DimRoundingAng, 0.1);
  EXPECT_TRUE(c.DimPrefix.empty() && c.DimSuffix.empty());
  EXPECT_TRUE(c.DimLeader1 && c.DimLeader2);
  EXPECT_EQ(c.Trim1stLine, 1);
  EXPECT_EQ(c.Trim2ndLine, 1);
  EXPECT_EQ(c.UnitEntry, 2);
  EXPECT_EQ(c.FUnitEntry, 2);
  EXPECT_EQ(doc.dblPrintScale, 1.0);
  EXPECT_TRUE(doc.blnFitToPage && doc.blnCentrePrint);
  // The document keeps an imperial set of sizes beside the sizes the controls show. Both are
  // reset, to different numbers: the text height is 3.5 in the controls and 3.175 here.
  EXPECT_EQ(doc.dblTxtTextHeightI, 3.175);
  EXPECT_EQ(doc.dblDimOffsetI, 2.38125);
  EXPECT_EQ(doc.dblDimRoundingLinI, 0.0025);
  EXPECT_EQ(doc.colDrgEntitys.Count(), 0);
  EXPECT_EQ(doc.colUndoEntitys.Count(), 0);
  EXPECT_EQ(doc.colRedoEntitys.Count(), 0);
  EXPECT_FALSE(documentControls::HeldValues().undoEnabled);
  EXPECT_FALSE(documentControls::HeldValues().redoEnabled);
  EXPECT_TRUE(doc.Filename().empty());
}

// The name set goes to the front, an entry equal to it in any case is taken out, and only the
// entries ahead of that one move down. With A, B, C, D and "c", C goes, A and B move down one, and
// D stays fourth.
TEST_F(Document, FilenameMovesTheRecentList) {
  struct Case {
    const char* name;
    std::vector<std::string> before;
    std::string set;
    std::vector<std::string> after;
    unsigned long hiveWrites;  // the list is stored in one change
  };
  // The one-name case has to come first: it expects "" in the third and fourth places, but
  // SetRecent({"A"}) would leave there the names a four-name case had stored.
  const std::vector<Case> cases{
      {"short list, first of the test", {"A"}, "b", {"b", "A", "", ""}, 1},
      {"third in other case", {"A", "B", "C", "D"}, "c", {"c", "A", "B", "D"}, 1},
      {"new name", {"A", "B", "C", "D"}, "E", {"E", "A", "B", "C"}, 1},
      {"fourth", {"A", "B", "C", "D"}, "d", {"d", "A", "B", "C"}, 1},
      {"second", {"A", "B", "C", "D"}, "B", {"B", "A", "C", "D"}, 1},
      {"first in any case writes nothing", {"/x/Plan.klv", "B", "C", "D"}, "/X/PLAN.KLV",
       {"/x/Plan.klv", "B", "C", "D"}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetRecent(c.before);
    clsJobData doc;
    // Read after SetRecent and the constructor, so that the difference counts the writes of the
    // Filename call alone.
    const unsigned long writes = registry::HiveFileWrites();
    doc.Filename(c.set);
    EXPECT_EQ(registry::HiveFileWrites() - writes, c.hiveWrites);
    // The document takes the name as given even when the list keeps its older spelling:
    // "/X/PLAN.KLV" here, while File1 stays "/x/Plan.klv".
    EXPECT_EQ(doc.Filename(), c.set);
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(Recent(i), c.after[static_cast<size_t>(i - 1)]);
  }
}

TEST_F(Document, FirstNameCreatesTheListAndTheMenuShowsIt) {
  clsJobData doc;
  doc.Filename("/home/u/plans/house.klv");
  EXPECT_EQ(Recent(1), "/home/u/plans/house.klv");
  // The first name stores the whole list, so the unused places are present and empty, not
  // "<absent>".
  for (int i = 2; i <= 4; ++i) EXPECT_EQ(Recent(i), "");
  const auto& held = documentControls::HeldValues();
  EXPECT_TRUE(held.recentMenu.separatorVisible);
  EXPECT_TRUE(held.recentMenu.items[0].visible);
  // Menu items count from 0 and the stored values from 1, so items[0] shows File1. The caption
  // adds the number with its access-key mark; the tag keeps the bare path.
  EXPECT_EQ(held.recentMenu.items[0].caption, "&1 /home/u/plans/house.klv");
  EXPECT_EQ(held.recentMenu.items[0].tag, "/home/u/plans/house.klv");
  EXPECT_FALSE(held.recentMenu.items[1].visible);
  EXPECT_EQ(held.caption, "Kelvaro - [house.klv]");
  // The title takes what follows the last separator, and a backslash counts as one as well as a
  // slash.
  EXPECT_EQ(recentFiles::Caption("C:\\plans\\house.klv"), "Kelvaro - [house.klv]");
}

TEST_F(Document, EmptyNameLeavesTheRegistryAndShowsThePlainTitle) {
  SetRecent({"A", "", "C"});
  clsJobData doc;
  doc.Filename("");
  EXPECT_EQ(Recent(1), "A");
  // File4 was not stored by SetRecent and must still be missing: an empty name writes nothing, not
  // even empty places.
  EXPECT_EQ(Recent(4), "<absent>");
  const auto& held = documentControls::HeldValues();
  EXPECT_EQ(held.caption, "Kelvaro");
  EXPECT_TRUE(held.recentMenu.items[0].visible);
  EXPECT_FALSE(held.recentMenu.items[1].visible);  // empty value
  EXPECT_TRUE(held.recentMenu.items[2].visible);
  // An empty value hides its own item and the others keep their numbers, so C stays "&3" although
  // the second item is hidden.
  EXPECT_EQ(held.recentMenu.items[2].caption, "&3 C");

  // The document is the one constructed above, so the menu can only have changed because
  // Filename("") reads the list again.
  SetRecent({"", "", "", ""});
  doc.Filename("");
  EXPECT_FALSE(documentControls::HeldValues().recentMenu.separatorVisible);
}

// A main window that notes each push: its scope and the drawing unit at that moment.
class RecordingWindow : public documentControls::Window {
 public:
  struct Call {
    std::string what;
    documentControls::Push scope;
    int32_t unit;
    int32_t orientation;
  };
  std::vector<Call> calls;

  void PushSheet(const ControlSettings& s, documentControls::Push scope) override {
    calls.push_back({"sheet", scope, modMisc::DrawingUnit, s.Orientation});
  }
  void PushControls(const ControlSettings& s, documentControls::Push scope) override {
    calls.push_back({"controls", scope, modMisc::DrawingUnit, s.Orientation});
  }
  // Hands the settings back untouched, so this window never alters what documentControls holds.
  ControlSettings ReadBackSettings(ControlSettings s) const override { return s; }
  void EnableUndo(bool) override {}
  void EnableRedo(bool) override {}
  void ShowRecentFiles(const recentFiles::Menu&) override {}
  void ShowCaption(const std::string&) override {}
};

TEST_F(Document, NewDocumentSetsTheSheetThenUnitsThenTheRestButNotTheOrientation) {
  RecordingWindow window;
  documentControls::SetWindow(&window);
  // A loaded portrait drawing with the grid on: everything goes to the window.
  ControlSettings loaded;
  loaded.Orientation = 1;
  loaded.ShowGrid = loaded.SnapToGrid = true;
  loaded.DrawingUnit = 5;
  // Differs from the 5 in loaded. The first push recorded below sees 5, which shows that
  // PushSettings wrote the unit into the global.
  modMisc::DrawingUnit = 3;
  documentControls::PushSettings(loaded);
  EXPECT_EQ(documentControls::HeldValues().settings.Orientation, 1);
  EXPECT_TRUE(documentControls::HeldValues().gridButtonPressed);
  EXPECT_EQ(documentControls::HeldValues().pushed, documentControls::Push::Everything);

  // Drops the calls made by PushSettings, so that the two counted below are the constructor's.
  window.calls.clear();
  clsJobData doc;
  // The window is a local object known by its address, so it is detached before the first ASSERT,
  // which could leave the function early.
  documentControls::SetWindow(nullptr);
  ASSERT_EQ(window.calls.size(), 2u);
  // The sheet before the unit settings, the rest after them; both as a new drawing's.
  EXPECT_EQ(window.calls[0].what, "sheet");
  EXPECT_EQ(window.calls[0].scope, documentControls::Push::NewDrawing);
  EXPECT_EQ(window.calls[0].unit, 5);
  EXPECT_EQ(window.calls[1].what, "controls");
  EXPECT_EQ(window.calls[1].scope, documentControls::Push::NewDrawing);
  EXPECT_EQ(window.calls[1].unit, 0);
  // The orientation and the Grid button stay as the loaded drawing left them.
  const documentControls::Held& held = documentControls::HeldValues();
  EXPECT_EQ(held.settings.Orientation, 1);
  EXPECT_FALSE(held.settings.ShowGrid);
  EXPECT_TRUE(held.gridButtonPressed);
  // The constructor's narrower NewDrawing push does not replace the Everything noted when the
  // loaded drawing was pushed.
  EXPECT_EQ(held.pushed, documentControls::Push::Everything);
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(Document, ANewDrawingIsSavedWithTheOrientationTheControlsHold) {
  // Both values are tried, so that a fixed default written to the file would fail one of the two
  // turns.
  for (int32_t orientation : {1, 2}) {
    SCOPED_TRACE(orientation);
    ControlSettings before;
    before.Orientation = orientation;
    documentControls::PushSettings(before);
    clsJobData doc;
    doc.Filename(Path("new.klv"));
    ASSERT_TRUE(doc.SaveJob());
    const std::string element = "<Orientation>" + std::to_string(orientation) + "</Orientation>";
    EXPECT_NE(ReadFile(Path("new.klv")).find(element), std::string::npos);
  }
}

}  // namespace
