// The document commands through the main window: new, open, save, save as, the question
// about unsaved changes, the recent-file list and drawings that fail to load.
#include <QCheckBox>
#include <tuple>

#include "app/mainWindowSettings.h"
#include "bars/ctlColourCombo.h"
#include "canvas/ctlDrawing.h"
#include "commands/modDrawingCommands.h"
#include "mainFixture.h"
#include "model/recentFiles.h"
#include "platform/ui/dialogs.h"

namespace maintest {
namespace {

// Drives the document commands by triggering menu items and checks four places that must agree
// afterwards: the global job data, the changed flag, the window caption and the files on disk. A
// command runs to its end inside trigger(), so the answers to its message boxes and file dialogs
// are queued beforehand. Dialogs and messages add up until ClearMessages(), which is why tests
// with several phases call it in between. The extents test at the end needs no window and passes
// hand-made entities straight to modDrawing.
class Files : public MainWindowTest {
 protected:
  // Opens path through File > Open.
  void Open(const std::string& path) {
    testsupport::QueueFileAnswers({path});
    frmMain::instance().Menu("mnuOpen")->trigger();
  }
  // Sets the flag by hand without editing an entity, so the tests depend on the flag alone and the
  // entity counts stay as they were.
  static void Change() { modDrawing::blnDrawingChanged = true; }
  // Saves the drawing as name through File > Save As; the saved Orientation element.
  std::string SavedOrientation(const std::string& name) {
    testsupport::QueueFileAnswers({Path(name)});
    frmMain::instance().Menu("mnuSaveAs")->trigger();
    const std::string text = ReadFile(Path(name));
    const std::string tag = "<Orientation>";
    const size_t from = text.find(tag);
    const size_t to = text.find("</Orientation>");
    if (from == std::string::npos || to == std::string::npos || to < from) return "<none>";
    // With the opening tag at 0 and 13 characters long, "<Orientation>2</Orientation>" has its
    // closing tag at 14, so one character is taken from 13: "2".
    return text.substr(from + tag.size(), to - from - tag.size());
  }
};

TEST_F(Files, CaptionWithAndWithoutAFile) {
  const std::string path = SavedDrawing("plan.klv");
  // Drops the drawing that was just saved, so the name and the entity found after Open can only
  // come from the file.
  modDrawing::NewDrawing();
  EXPECT_EQ("Kelvaro", Caption());
  Open(path);
  EXPECT_EQ("Kelvaro - [plan.klv]", Caption());
  EXPECT_EQ(path, modMain::objJobData->Filename());
  EXPECT_EQ(1, modMain::objJobData->colDrgEntitys.Count());
  ASSERT_EQ(1u, testsupport::FileDialogs().size());
  const dialogs::FileDialog& d = testsupport::FileDialogs()[0];
  EXPECT_FALSE(d.save);
  EXPECT_EQ(4100, d.flags);
  EXPECT_EQ("Kelvaro Drawing (*.klv)|*.klv", d.filter);
  frmMain::instance().Menu("mnuNew")->trigger();
  EXPECT_EQ("Kelvaro", Caption());
  EXPECT_EQ(0, modMain::objJobData->colDrgEntitys.Count());
}

TEST_F(Files, SaveWritesNamedDrawingsAndAsksForAName) {
  frmMain& w = Window();
  // Untitled: Save As with an empty name; Cancel changes nothing.
  Change();
  // An empty optional is the Cancel of a file dialog; a path is its OK.
  testsupport::QueueFileAnswers({std::nullopt});
  w.Menu("mnuSave")->trigger();
  ASSERT_EQ(1u, testsupport::FileDialogs().size());
  EXPECT_TRUE(testsupport::FileDialogs()[0].save);
  EXPECT_EQ(6, testsupport::FileDialogs()[0].flags);
  EXPECT_EQ("", testsupport::FileDialogs()[0].fileName);
  // The flag must outlive a cancelled save, or a later New would drop the changes without asking.
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  EXPECT_EQ("Kelvaro", Caption());
  EXPECT_TRUE(Prompts().empty());

  const std::string path = Path("new.klv");
  testsupport::QueueFileAnswers({path});
  // The cancelled attempt left the drawing untitled, so Save asks again; this time the chosen path
  // becomes the document's name.
  w.Menu("mnuSave")->trigger();
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  EXPECT_TRUE(std::filesystem::exists(path));
  EXPECT_EQ("Kelvaro - [new.klv]", Caption());

  // Named: no dialog.
  testsupport::ClearMessages();
  Change();
  w.Menu("mnuSave")->trigger();
  EXPECT_TRUE(testsupport::FileDialogs().empty());
  EXPECT_FALSE(modDrawing::blnDrawingChanged);

  // Save As is preset with the full path.
  testsupport::QueueFileAnswers({std::nullopt});
  w.Menu("mnuSaveAs")->trigger();
  ASSERT_EQ(1u, testsupport::FileDialogs().size());
  EXPECT_EQ(path, testsupport::FileDialogs()[0].fileName);
  EXPECT_EQ(path, modMain::objJobData->Filename());
}

TEST_F(Files, UnsavedChangesQuestionWithEachAnswer) {
  const std::string path = SavedDrawing("kept.klv");
  frmMain& w = frmMain::instance();
  const std::string before = ReadFile(path);

  // Cancel: nothing changes.
  Change();
  testsupport::QueueAnswers({dialogs::Cancel});
  w.Menu("mnuNew")->trigger();
  ASSERT_EQ(1u, testsupport::Messages().size());
  // The question names the full path, while the caption shows the file name only.
  EXPECT_EQ("Save Changes to " + path + "?", testsupport::Messages()[0].prompt);
  EXPECT_EQ(dialogs::YesNoCancel | dialogs::Exclamation, testsupport::Messages()[0].style);
  EXPECT_EQ(path, modMain::objJobData->Filename());
  EXPECT_TRUE(modDrawing::blnDrawingChanged);

  // No: discarded without writing.
  testsupport::ClearMessages();
  testsupport::QueueAnswers({dialogs::No});
  w.Menu("mnuNew")->trigger();
  EXPECT_EQ("", modMain::objJobData->Filename());
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  // The file is compared with its text from before the change, which would also show a write that
  // left the name alone.
  EXPECT_EQ(before, ReadFile(path));

  // Yes on an untitled drawing: Save As; cancelling it stops the New.
  testsupport::ClearMessages();
  Change();
  // The two answers go to different queues: Yes to the question, then the file answer to the Save
  // As dialog that Yes leads to.
  testsupport::QueueAnswers({dialogs::Yes});
  testsupport::QueueFileAnswers({std::nullopt});
  w.Menu("mnuNew")->trigger();
  EXPECT_EQ("Save Changes to Untitled?", testsupport::Messages().at(0).prompt);
  // Nothing was saved, so the drawing still counts as changed and the next New asks again.
  EXPECT_TRUE(modDrawing::blnDrawingChanged);

  // Yes with a name: saved, then the new drawing.
  testsupport::ClearMessages();
  const std::string other = Path("other.klv");
  testsupport::QueueAnswers({dialogs::Yes});
  testsupport::QueueFileAnswers({other});
  w.Menu("mnuNew")->trigger();
  EXPECT_TRUE(std::filesystem::exists(other));
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  // The caption has no file name: New went on after the save, and other.klv is no longer the
  // current document.
  EXPECT_EQ("Kelvaro", Caption());
}

TEST_F(Files, ClosingAsksAndCancelKeepsTheWindowAndWritesNothing) {
  frmMain& w = Window();
  // The window has to be visible first, or isVisible() could not tell a refused close from a
  // completed one.
  w.show();
  Change();
  testsupport::QueueAnswers({dialogs::Cancel});
  EXPECT_FALSE(w.close());
  EXPECT_TRUE(w.isVisible());
  EXPECT_NE(nullptr, modMain::objJobData.get());
  // A cancelled close must not have stored the window settings either, so the value is still
  // absent.
  EXPECT_EQ("<missing>", Registry(mainWindowSettings::SettingsKey(), "BackColour"));
  testsupport::QueueAnswers({dialogs::No});
  EXPECT_TRUE(w.close());
  // The document is released only once the close goes through; after Cancel it was still there.
  EXPECT_EQ(nullptr, modMain::objJobData.get());
}

TEST_F(Files, OpenAfterNoThenCancelKeepsTheChangedDrawing) {
  const std::string path = SavedDrawing("a.klv");
  Change();
  testsupport::QueueAnswers({dialogs::No});
  testsupport::QueueFileAnswers({std::nullopt});
  frmMain::instance().Menu("mnuOpen")->trigger();
  EXPECT_EQ(path, modMain::objJobData->Filename());
  EXPECT_EQ(1, modMain::objJobData->colDrgEntitys.Count());
  // Answering No does not clear the flag by itself. The drawing is replaced only after a file is
  // chosen, so cancelling the dialog leaves the changes in place and still marked.
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  EXPECT_EQ(1u, Prompts().size());  // the question only
}

TEST_F(Files, DrawingThatFailsToLoadLeavesAnEmptyUntitledDocument) {
  // Three ways to fail: no file at all, well-formed XML with a foreign root element, and text that
  // is not XML.
  struct Case {
    const char* name;
    const char* content;  // nullptr: no such file
  } cases[] = {{"missing.klv", nullptr}, {"other.klv", "<Other/>"}, {"garbage.klv", "not xml at all"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path(c.name);
    if (c.content != nullptr) WriteFile(path, c.content);
    // Loads a good drawing in each round, so the empty document found later is the result of the
    // failed load and not left over from the round before.
    SavedDrawing("previous.klv");
    testsupport::ClearMessages();
    Open(path);
    EXPECT_EQ(1u, Prompts().size());
    EXPECT_EQ("", modMain::objJobData->Filename());
    EXPECT_EQ(0, modMain::objJobData->colDrgEntitys.Count());
    EXPECT_EQ("Kelvaro", Caption());
    EXPECT_FALSE(modDrawing::blnDrawingChanged);
    // Save never writes over the file that failed.
    testsupport::QueueFileAnswers({std::nullopt});
    // The document is untitled after the failure, so Save asks for a name, and the queued Cancel
    // ends it there.
    modDrawing::SaveDrawing();
    if (c.content != nullptr) { EXPECT_EQ(c.content, ReadFile(path)); }
    // The missing file must stay missing: neither the failed Open nor the cancelled Save may
    // create it.
    EXPECT_EQ(c.content != nullptr, std::filesystem::exists(path));
  }
}

TEST_F(Files, RecentFileListKeepsFourNewestFirst) {
  std::vector<std::string> paths;
  // Five files for four places, so the one opened first has to drop out.
  for (const char* n : {"1.klv", "2.klv", "3.klv", "4.klv", "5.klv"}) paths.push_back(SavedDrawing(n));
  frmMain& w = frmMain::instance();
  for (const std::string& p : paths) Open(p);
  for (int n = 1; n <= 4; ++n) {
    // Item 1 is paths[4], 5.klv, and item 4 is paths[1], 2.klv; 1.klv has no item.
    const std::string expected = paths[static_cast<size_t>(5 - n)];
    EXPECT_TRUE(w.mnuLast(n)->isVisible());
    EXPECT_EQ("&" + std::to_string(n) + " " + expected, w.mnuLast(n)->text().toStdString());
    // The text carries the access key and the number; the bare path is kept in the item's data.
    EXPECT_EQ(expected, w.mnuLast(n)->data().toString().toStdString());
  }
  EXPECT_TRUE(w.mnuSeppFiles()->isVisible());
  // Choosing an older one moves it to the top and opens it at the full sheet.
  w.mnuLast(3)->trigger();
  EXPECT_EQ(paths[2], modMain::objJobData->Filename());
  EXPECT_EQ(paths[2], w.mnuLast(1)->data().toString().toStdString());
  EXPECT_EQ(paths[4], w.mnuLast(2)->data().toString().toStdString());
}

TEST_F(Files, RecentFileDeletedFromDiskIsReportedAndKept) {
  const std::string gone = SavedDrawing("gone.klv");
  const std::string open = SavedDrawing("open.klv");
  frmMain& w = frmMain::instance();
  Open(gone);
  Open(open);
  std::filesystem::remove(gone);
  testsupport::ClearMessages();
  // gone.klv was opened before open.klv and therefore stands second.
  w.mnuLast(2)->trigger();
  ASSERT_EQ(1u, testsupport::Messages().size());
  EXPECT_EQ("File " + gone + " Does Not Exist", testsupport::Messages()[0].prompt);
  EXPECT_EQ(dialogs::OkOnly | dialogs::Exclamation, testsupport::Messages()[0].style);
  // The current drawing must survive a choice that cannot be opened.
  EXPECT_EQ(open, modMain::objJobData->Filename());
  EXPECT_EQ(gone, w.mnuLast(2)->data().toString().toStdString());
}

TEST_F(Files, TheDrawingsSettingsAreThoseTheControlsShow) {
  frmMain& w = Window();
  EXPECT_FALSE(w.picDrawing->ShowGrid());
  EXPECT_EQ(7, w.cmbColour->ListIndex());
  EXPECT_TRUE(w.chkTrim1->isChecked());
  w.ClickButton(w.tlbMain, "Grid");
  w.cmbColour->ListIndex(3);
  w.chkTrim1->setChecked(false);
  const std::string path = Path("settings.klv");
  testsupport::QueueFileAnswers({path});
  w.Menu("mnuSaveAs")->trigger();
  // New puts the controls back to their defaults, so the values seen after Open must have been
  // read from the file.
  w.Menu("mnuNew")->trigger();
  EXPECT_FALSE(w.picDrawing->ShowGrid());
  EXPECT_EQ(7, w.cmbColour->ListIndex());
  EXPECT_TRUE(w.chkTrim1->isChecked());
  EXPECT_FALSE(w.GridButtonPressed());
  Open(path);
  EXPECT_TRUE(w.picDrawing->ShowGrid());
  EXPECT_TRUE(w.picDrawing->SnapToGrid());
  EXPECT_TRUE(w.GridButtonPressed());
  EXPECT_EQ(3, w.cmbColour->ListIndex());
  EXPECT_FALSE(w.chkTrim1->isChecked());
  // The settings were saved before New, so neither New nor Open finds unsaved changes to ask
  // about.
  EXPECT_TRUE(Prompts().empty());
}

// The sheet as the canvas holds it: orientation, then width and height in millimetres.
std::tuple<int32_t, double, double> Sheet(ctlDrawing& canvas) {
  const canvas::ViewState& v = Access::View(canvas);
  return {canvas.Orientation(), v.dblSheetWidth, v.dblSheetHeight};
}

TEST_F(Files, ANewDrawingKeepsTheSheetsOrientation) {
  // Start-up: an A4 sheet in landscape, saved so.
  modMain::Main("");
  frmMain& w = frmMain::instance();
  EXPECT_EQ(4, w.picDrawing->SheetSize());
  EXPECT_EQ(std::make_tuple(2, 297.0, 210.0), Sheet(*w.picDrawing));
  EXPECT_EQ("2", SavedOrientation("landscape.klv"));

  // An A3 portrait drawing, then New: A4 again, still portrait, and saved so.
  const std::string portrait = Path("portrait.klv");
  WriteFile(portrait,
            "<Kelvaro Version=\"1.0\"><Drawing><SheetSize>A3</SheetSize><Orientation>1</Orientation>"
            "<SheetScale>2</SheetScale></Drawing><Entities/></Kelvaro>");
  Open(portrait);
  EXPECT_EQ(3, w.picDrawing->SheetSize());
  // The sheet is held multiplied by its scale: A3 at scale 2 is 594 by 840.
  EXPECT_EQ(std::make_tuple(1, 297.0 * 2, 420.0 * 2), Sheet(*w.picDrawing));
  w.Menu("mnuNew")->trigger();
  EXPECT_EQ(4, w.picDrawing->SheetSize());
  // New resets size and scale; the orientation alone is carried over from the drawing before.
  EXPECT_EQ(1.0, w.picDrawing->DrgScale());
  EXPECT_EQ(std::make_tuple(1, 210.0, 297.0), Sheet(*w.picDrawing));
  EXPECT_EQ("1", SavedOrientation("again.klv"));

  // Opening the landscape drawing turns the sheet back.
  Open(Path("landscape.klv"));
  EXPECT_EQ(std::make_tuple(2, 297.0, 210.0), Sheet(*w.picDrawing));
  EXPECT_TRUE(Prompts().empty());
}

TEST(DrawingExtents, ZeroWidthEntitiesKeepTheirExtentInAnyOrder) {
  auto entity = [](double l, double r, double b, double t) {
    auto e = std::make_shared<clsDrgEntity>();
    e->dblLeftExtent = l;
    e->dblRightExtent = r;
    e->dblBottomExtent = b;
    e->dblTopExtent = t;
    return e;
  };
  // With no entities the extents are zero rather than left at some starting value of the search.
  EntityCollection none;
  const auto empty = modDrawing::DrawingExtents(none);
  EXPECT_EQ(0, empty.left);
  EXPECT_EQ(0, empty.top);

  // A vertical line has equal left and right extents. That is a real extent at 5 and must not be
  // taken for an unset one.
  EntityCollection vertical;
  vertical.Add(entity(5, 5, 1, 9));
  const auto one = modDrawing::DrawingExtents(vertical);
  EXPECT_EQ(5, one.left);
  EXPECT_EQ(5, one.right);
  EXPECT_EQ(1, one.bottom);
  EXPECT_EQ(9, one.top);

  // The same two entities in both orders, one without width and one without height. Either way the
  // result is 5 to 20 across and 1 to 9 up, so neither may be skipped or overwritten when it comes
  // first.
  EntityCollection a, b;
  a.Add(entity(5, 5, 1, 9));
  a.Add(entity(10, 20, 3, 3));
  b.Add(entity(10, 20, 3, 3));
  b.Add(entity(5, 5, 1, 9));
  for (const EntityCollection* c : {&a, &b}) {
    const auto x = modDrawing::DrawingExtents(*c);
    EXPECT_EQ(5, x.left);
    EXPECT_EQ(20, x.right);
    EXPECT_EQ(1, x.bottom);
    EXPECT_EQ(9, x.top);
  }
}

}  // namespace
}  // namespace maintest
