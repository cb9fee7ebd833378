// The main window: start-up, placement and display settings in the registry, layout,
// menus and toolbars, the prompt table.
#include <QCheckBox>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QToolBar>

#include "app/frmSplash.h"
#include "app/mainWindowSettings.h"
#include "bars/ctlColourCombo.h"
#include "bars/ctlDimBarFull.h"
#include <QGroupBox>
#include "bars/ctlPromptArea.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "commands/registerCommands.h"
#include "engine/modStringTable.h"
#include "mainFixture.h"
#include "platform/forms.h"
#include "previews/registerPreviews.h"
#include "platform/ui/clipboard.h"
#include "tests/support/screenPaints.h"

namespace maintest {
namespace {

namespace mws = mainWindowSettings;
using forms::TwipsToPixels;

// Runs the real main window from start to close and checks what it shows, what it stores in the
// registry and which messages it gives. Tests that need stored values write them first, then
// Window() or modMain::Main makes the window, which reads them as it loads; closing writes them
// back. Positions and sizes are stored in twips, 15 to a pixel, while Qt reports pixels, so many
// checks convert between the two. Messages and file dialogs are recorded instead of shown, and
// file dialogs take their answers from a queue filled beforehand.
class StartUp : public MainWindowTest {};

TEST_F(StartUp, EmptyRegistryGivesDesignSizeCentredAndWritesSettingsAtClose) {
  modMain::Main("");
  frmMain& w = frmMain::instance();
  EXPECT_TRUE(w.isVisible());
  // 11880 twips are 792 pixels and 8190 twips are 546.
  EXPECT_EQ(TwipsToPixels(11880), w.width());
  EXPECT_EQ(TwipsToPixels(8190), w.height());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  // Centres are whole pixels and the frame's size may be odd, so a small rounding difference is
  // allowed.
  EXPECT_NEAR(screen.center().x(), w.frameGeometry().center().x(), 2);
  EXPECT_NEAR(screen.center().y(), w.frameGeometry().center().y(), 2);
  EXPECT_EQ("Kelvaro", Caption());
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  // Design settings of the canvas.
  EXPECT_EQ(0, w.picDrawing->DrawingAreaBackColor());
  EXPECT_EQ(0, w.picDrawing->GridType());
  EXPECT_TRUE(w.picDrawing->DisplaySheetBorder());
  EXPECT_TRUE(w.picDrawing->ShowSnapCaption());
  EXPECT_EQ(100, w.picDrawing->MaxNoGrips());
  // Nothing of the window is in the registry before it closes.
  EXPECT_EQ("<missing>", Registry(mws::WindowKey(), "Top"));

  // Read before the close, as the registry must hold the place the window had while it was open. A
  // window at y = 100 is stored as 1500.
  const QPoint place = w.pos();
  EXPECT_TRUE(w.close());
  EXPECT_EQ(std::to_string(place.y() * 15), Registry(mws::WindowKey(), "Top"));
  EXPECT_EQ(std::to_string(place.x() * 15), Registry(mws::WindowKey(), "Left"));
  EXPECT_EQ("11880", Registry(mws::WindowKey(), "Width"));
  EXPECT_EQ("8190", Registry(mws::WindowKey(), "Height"));
  // 0 is the normal window state; a maximised window stores 2.
  EXPECT_EQ("0", Registry(mws::WindowKey(), "Window"));
  EXPECT_EQ("0", Registry(mws::SettingsKey(), "BackColour"));
  // True is stored as -1, not 1, so that is the text to expect for a switch that is on.
  EXPECT_EQ("-1", Registry(mws::SettingsKey(), "ShowSnapCaption"));
  EXPECT_EQ("-1", Registry(mws::SettingsKey(), "DisplaySheetBorder"));
  EXPECT_EQ("100", Registry(mws::SettingsKey(), "MaxNoHandles"));
  EXPECT_EQ("0", Registry(mws::SettingsKey(), "GridType"));
  // The close also releases the drawing, so code that runs after it must not use objJobData.
  EXPECT_EQ(nullptr, modMain::objJobData.get());
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(StartUp, RegistersTheFileTypeWithThisProgram) {
  modMain::Main("");
  // An empty value name asks for the key's default value, which is where all of these file type
  // entries are kept.
  auto value = [](const std::string& key) {
    std::string v;
    registry::QueryValue(registry::HKEY_CLASSES_ROOT, key, "", v);
    return v;
  };
  EXPECT_EQ("Kelvaro Drawing", value("KLVDef"));
  EXPECT_EQ("", value("KLVDef\\Shell"));
  EXPECT_EQ("\"" + modMain::ProgramPath() + "\" %1", value("KLVDef\\Shell\\Open\\command"));
  EXPECT_EQ(modMain::ProgramPath() + ",0", value("KLVDef\\DefaultIcon"));
  EXPECT_EQ("KLVDef", value(".klv"));
  EXPECT_TRUE(std::filesystem::exists(modMain::ProgramPath()));

  // Every later start finds it all there and rewrites nothing; a hive without it is
  // rewritten once.
  unsigned long writes = registry::HiveFileWrites();
  // Called directly, since only the registration is measured here and a whole start could write
  // other things.
  modMain::RegisterFileType();
  EXPECT_EQ(writes, registry::HiveFileWrites());
  ASSERT_EQ(registry::Success, registry::DeleteTree(registry::HKEY_CLASSES_ROOT, "KLVDef"));
  // The count is taken again after the deletion, so that a write made by DeleteTree itself is not
  // charged to RegisterFileType.
  writes = registry::HiveFileWrites();
  modMain::RegisterFileType();
  // One write for the whole set of keys, not one for each key that was missing.
  EXPECT_EQ(writes + 1, registry::HiveFileWrites());
  EXPECT_EQ("\"" + modMain::ProgramPath() + "\" %1", value("KLVDef\\Shell\\Open\\command"));
}

TEST_F(StartUp, CommandLineIsJoinedAndOpenedWhenItEndsInKlv) {
  // The arguments are joined with a single blank, which restores a path that was split at its
  // blank.
  EXPECT_EQ("my drawing.klv", modMain::CommandLine({"my", "drawing.klv"}));
  EXPECT_EQ("", modMain::CommandLine({}));
  struct Case {
    const char* line;
    bool drawing;
  } cases[] = {{"a.klv", true}, {"A.KLV", true}, {"x.Klv", true}, {".klv", true},
               {"a.klv ", false}, {"\"a.klv\"", false}, {"a.klvx", false}, {"klv", false}, {"", false}};
  // Only the last four characters decide, in either letter case. A trailing blank or a closing
  // quote therefore makes the line no drawing, and "klv" fails for want of the dot, while ".klv"
  // alone is enough.
  for (const Case& c : cases) EXPECT_EQ(c.drawing, modMain::NamesDrawing(c.line)) << c.line;

  const std::string path = SavedDrawing("with blank.klv");
  Fresh();
  // The path arrives as two arguments, as an unquoted name with a blank does, and must come out
  // equal to path again.
  modMain::Main(modMain::CommandLine({Path("with"), "blank.klv"}));
  // The streamed text is evaluated only when the check fails, so at(0) is not reached while the
  // list is empty.
  EXPECT_TRUE(Prompts().empty()) << Prompts().at(0);
  EXPECT_EQ(path, modMain::objJobData->Filename());
  EXPECT_EQ(1, modMain::objJobData->colDrgEntitys.Count());
  EXPECT_EQ("Kelvaro - [with blank.klv]", Caption());
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
}

TEST_F(StartUp, CommandLineFileThatFailsToLoadLeavesAnUntitledDrawing) {
  const std::string path = Path("broken.klv");
  WriteFile(path, "<NotADrawing/>");
  // The message about the file is not hidden under the splash window.
  bool splashShown = false;
  // Setting a null hook hands back the fixture's recorder, so that the hook below can wrap it.
  auto recorder = dialogs::SetMessageHook(nullptr);
  dialogs::SetMessageHook([&](const dialogs::Message& m) {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (w->inherits("QWidget") && w->isVisible() && dynamic_cast<frmSplash*>(w) != nullptr) splashShown = true;
    // Passed on to the recorder, or Prompts() would stay empty and the message would get no answer
    // from it.
    return recorder(m);
  });
  modMain::Main(path);
  // The recorder goes back before splashShown and recorder, which the hook holds by reference, go
  // out of scope.
  dialogs::SetMessageHook(recorder);
  EXPECT_FALSE(splashShown);
  ASSERT_TRUE(frmMain::exists());
  EXPECT_EQ(std::vector<std::string>{"Incompatible File Type"}, Prompts());
  EXPECT_EQ("", modMain::objJobData->Filename());
  EXPECT_EQ("Kelvaro", Caption());
  // A later Save asks for a name instead of writing over the file.
  testsupport::QueueFileAnswers({std::nullopt});
  // The queued nullopt cancels the file dialog, so the save must end without touching any file.
  modDrawing::SaveDrawing();
  ASSERT_EQ(1u, testsupport::FileDialogs().size());
  EXPECT_TRUE(testsupport::FileDialogs()[0].save);
  EXPECT_EQ("<NotADrawing/>", ReadFile(path));
}

// A drawing named on the command line opens over the new drawing the window was shown with:
// the window follows the open once, at its end. The canvas goes on the screen once more, with
// what it then holds (the drawing, or the empty canvas where the file failed), not at each
// step of the open; Paste follows the clipboard as it is then (here changed while the failure
// is told).
TEST_F(StartUp, CommandLineOpenPutsTheCanvasOnTheScreenOnceAtItsEnd) {
  struct Case {
    std::string path;
    int entities;
    std::vector<std::string> prompts;
  };
  const std::string broken = Path("broken.klv");
  WriteFile(broken, "<NotADrawing/>");
  // One drawing that opens and one that fails, because both ways out of the open must end in the
  // same single refresh.
  const Case cases[] = {{SavedDrawing("line.klv"), 1, {}}, {broken, 0, {"Incompatible File Type"}}};
  auto recorder = dialogs::SetMessageHook(nullptr);
  // Runs only when a message is shown, so only the broken file puts text on the clipboard, and
  // does so in the middle of the open.
  dialogs::SetMessageHook([&](const dialogs::Message& m) {
    clipboard::Content text;
    text.SetText("pasted");
    clipboard::Set(std::move(text));
    return recorder(m);
  });
  for (const Case& c : cases) {
    Fresh();
    testsupport::ClearMessages();
    // Emptied for each case; text left from another one would enable Paste without the open having
    // looked at the clipboard.
    clipboard::Clear();
    // Made before Main so that the paint at the window's first showing is counted too.
    testsupport::PaintCounter paints("canvas::DrawingArea");
    modMain::Main(c.path);
    ctlDrawing& canvas = *frmMain::instance().picDrawing;
    // A case with a prompt is the one whose hook filled the clipboard, so Paste must be enabled
    // exactly there.
    EXPECT_EQ(!c.prompts.empty(), frmMain::instance().MenuItemEnabled("mnuPaste")) << c.path;
    EXPECT_EQ(2, paints.Count()) << c.path << ": as the window was shown, then at the open's end";
    auto* area = canvas.findChild<canvas::DrawingArea*>();
    ASSERT_NE(area, nullptr);
    // The count alone would accept a last paint with old content; this compares the pixels on the
    // screen with the canvas's own buffer.
    EXPECT_TRUE(testsupport::OnScreen(*area) == Access::Buffer(canvas)) << c.path;
    EXPECT_EQ(c.entities, modMain::objJobData->colDrgEntitys.Count()) << c.path;
    EXPECT_EQ(c.prompts, Prompts()) << c.path;
  }
  dialogs::SetMessageHook(recorder);
  clipboard::Clear();
}

class Settings : public MainWindowTest {};

// Each value is judged by itself: a bad Top does not stop Left, Width or Height from being used.
TEST_F(Settings, StoredValuesAreReadAndBadOnesCountAsMissing) {
  SetRegistry(mws::WindowKey(), "Top", "abc");  // not a number: centred
  SetRegistry(mws::WindowKey(), "Left", "30");
  SetRegistry(mws::WindowKey(), "Width", "9000.4");
  SetRegistry(mws::WindowKey(), "Height", "6000");
  SetRegistry(mws::SettingsKey(), "BackColour", "1");
  SetRegistry(mws::SettingsKey(), "ShowSnapCaption", "False");
  SetRegistry(mws::SettingsKey(), "DisplaySheetBorder", "0");
  SetRegistry(mws::SettingsKey(), "MaxNoHandles", "40000");  // beyond 16 bits: default kept
  SetRegistry(mws::SettingsKey(), "GridType", "1");
  frmMain& w = Window();
  EXPECT_TRUE(Prompts().empty());
  // 30 / 15 = 2 pixels; the width 9000.4 is rounded to 9000 twips, which gives 600 pixels, and the
  // height 6000 gives 400.
  EXPECT_EQ(2, w.x());
  EXPECT_EQ(600, w.width());
  EXPECT_EQ(400, w.height());
  EXPECT_EQ(1, w.picDrawing->DrawingAreaBackColor());
  EXPECT_FALSE(w.picDrawing->ShowSnapCaption());
  EXPECT_FALSE(w.picDrawing->DisplaySheetBorder());
  EXPECT_EQ(100, w.picDrawing->MaxNoGrips());
  // GridType is read as a truth value, so the stored 1 becomes -1 and is written back as -1 at the
  // close. BackColour is a plain number and stays 1.
  EXPECT_EQ(-1, w.picDrawing->GridType());
  // The load went on to the colour pickers.
  EXPECT_EQ(6, w.ctlTextColour->ListIndex());
  EXPECT_EQ(7, w.cmbColour->ListIndex());
  w.close();
  EXPECT_EQ("-1", Registry(mws::SettingsKey(), "GridType"));
  EXPECT_EQ("1", Registry(mws::SettingsKey(), "BackColour"));
}

TEST_F(Settings, ConversionsOfStoredTexts) {
  // Halves go to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Blanks around the number are
  // ignored.
  EXPECT_EQ(2, mws::WholeNumber("2.5"));
  EXPECT_EQ(4, mws::WholeNumber(" 3.5 "));
  // The whole text must be a number; the leading 12 is not taken on its own.
  EXPECT_FALSE(mws::WholeNumber("12abc"));
  // 32767 is the largest signed 16-bit number, so this is the first one refused.
  EXPECT_FALSE(mws::WholeNumber16("32768"));
  // Words and numbers are both understood, and a number other than 0 is true, 7 as well as -1.
  // Other words, such as "yes", are not accepted.
  EXPECT_EQ(true, mws::Truth("True"));
  EXPECT_EQ(true, mws::Truth("-1"));
  EXPECT_EQ(true, mws::Truth("7"));
  EXPECT_EQ(false, mws::Truth("false"));
  EXPECT_EQ(false, mws::Truth("0"));
  EXPECT_FALSE(mws::Truth("yes"));
}

// Only the placement is held back: the size stored earlier survives and no position is added,
// while the display settings are still written.
TEST_F(Settings, ClosingMaximisedWritesOnlyTheState) {
  SetRegistry(mws::WindowKey(), "Width", "9000");
  frmMain& w = Window();
  w.show();
  w.setWindowState(Qt::WindowMaximized);
  w.close();
  EXPECT_EQ("2", Registry(mws::WindowKey(), "Window"));
  EXPECT_EQ("9000", Registry(mws::WindowKey(), "Width"));
  EXPECT_EQ("<missing>", Registry(mws::WindowKey(), "Top"));
  EXPECT_EQ("0", Registry(mws::SettingsKey(), "BackColour"));
}

class Layout : public MainWindowTest {};

TEST_F(Layout, CanvasAndPromptAreaFillTheClientArea) {
  frmMain& w = Window();
  w.show();
  // The first pass checks the size the window opens with, the second the size set at the end of
  // the first, so the controls must follow a resize.
  for (int step = 0; step < 2; ++step) {
    SCOPED_TRACE(step);
    const long W = w.WidthTwips();
    const long H = w.HeightTwips();
    const long clientHeight = forms::PixelsToTwips(w.centralWidget()->height());
    // HeightTwips() is 900 more than the client area's height, which is why the heights below take
    // 900 off again.
    EXPECT_EQ(clientHeight + 900, H);
    const QRect canvas = w.picDrawing->geometry();
    EXPECT_EQ(TwipsToPixels(355), canvas.x());
    EXPECT_EQ(TwipsToPixels(930), canvas.y());
    EXPECT_EQ(TwipsToPixels(W - 850), canvas.width());
    EXPECT_EQ(TwipsToPixels(H - 900 - 930 - 885), canvas.height());
    // The prompt area begins where the canvas ends. With H = 8190 the canvas is 8190 - 900 - 930 -
    // 885 = 5475 twips high; from 930 down it reaches 6405, which is also 8190 - 885 - 900.
    EXPECT_EQ(TwipsToPixels(H - 885 - 900), w.ctlPromptArea->y());
    EXPECT_EQ(TwipsToPixels(360), w.ctlPromptArea->x());
    EXPECT_EQ(canvas.width(), w.ctlPromptArea->width());
    EXPECT_EQ(TwipsToPixels(W - 1920), w.ctlTextBar->width());
    w.resize(TwipsToPixels(15000), TwipsToPixels(10000));
  }
}

TEST_F(Layout, TooSmallWindowBecomesLeastSize) {
  frmMain& w = Window();
  w.show();
  w.resize(TwipsToPixels(3000), TwipsToPixels(3000));
  // 3000 twips ask for 200 pixels; the window goes back up to 4000 twips, which whole-number
  // division makes 266 pixels.
  EXPECT_EQ(4000 / 15, w.width());
  EXPECT_EQ(4000 / 15, w.height());
}

// The window as start-up makes it: after the previews and the commands entered their rows.
class Menus : public MainWindowTest {
 protected:
  // The rows are entered here because each test makes its window afterwards, and the enabled state
  // of its items and buttons depends on them.
  void SetUp() override {
    MainWindowTest::SetUp();
    previews::Register();
    commands::Register();
  }
};

TEST_F(Menus, ItemsCarryTheirCaptionsShortcutsAndState) {
  frmMain& w = Window();
  // Names and captions do not always agree: mnuFullScreen is Zoom Extents, and the menu mnuWindow
  // is titled View. Look items up by name and do not infer the caption from it.
  struct Item {
    const char* name;
    const char* caption;
    const char* shortcut;
    bool enabled;
  } items[] = {
      {"mnuNew", "&New", "Ctrl+N", true},         {"mnuOpen", "&Open", "Ctrl+O", true},
      {"mnuSave", "&Save", "Ctrl+S", true},       {"mnuSaveAs", "Save &As", "", true},
      {"mnuExit", "E&xit", "Ctrl+Q", true},       {"mnuUndo", "&Undo", "Ctrl+Z", false},
      {"mnuLine", "&Line", "", true},             {"mnuExtend", "Trim/E&xtend", "", true},
      {"mnuZoomWindow", "Zoom &Window", "Ctrl+W", true}, {"mnuFullScreen", "Zoom E&xtents", "", true},
      {"mnuHelp", "&Help", "F1", true},           {"mnuAbout", "&About Kelvaro", "", true},
  };
  for (const Item& i : items) {
    QAction* a = w.Menu(i.name);
    ASSERT_NE(nullptr, a) << i.name;
    EXPECT_EQ(i.caption, a->text().toStdString()) << i.name;
    EXPECT_EQ(i.shortcut, a->shortcut().toString().toStdString()) << i.name;
    EXPECT_EQ(i.enabled, a->isEnabled()) << i.name;
  }
  const char* menus[] = {"mnuFile", "mnuEdit", "mnuDraw", "mnuModify", "mnuWindow", "mnuSettings", "mnuHelpMenu"};
  for (const char* m : menus) EXPECT_NE(nullptr, w.MenuBarMenu(m)) << m;
  EXPECT_EQ("&View", w.MenuBarMenu("mnuWindow")->title().toStdString());
  // These entries are numbered from 1 and exist even when there is nothing to show in them, so
  // they are hidden rather than absent.
  for (int n = 1; n <= 4; ++n) EXPECT_FALSE(w.mnuLast(n)->isVisible());
}

TEST_F(Menus, HelpAndImportSaySoInsteadOfFailingSilently) {
  frmMain& w = Window();
  w.Menu("mnuHelp")->trigger();
  w.Menu("mnuIndex")->trigger();
  w.ClickButton(w.tlbMain, "Help");
  // Three ways to ask for help, two menu items and a button, must each give exactly one message.
  EXPECT_EQ(std::vector<std::string>(3, modDrawing::kNoHelpText), Prompts());
  testsupport::ClearMessages();
  // The file is never created: the refusal comes after the choice in the dialog and does not
  // depend on the file's content.
  testsupport::QueueFileAnswers({Path("x.dxf")});
  w.Menu("mnuImport")->trigger();
  EXPECT_EQ(std::vector<std::string>{modDrawing::kImportNotSupported}, Prompts());
  ASSERT_EQ(1u, testsupport::FileDialogs().size());
  EXPECT_EQ("DWG Drawing (*.dwg)|*.dwg|DXF File (*.dxf)|*.dxf", testsupport::FileDialogs()[0].filter);
  // Cancel says nothing.
  testsupport::ClearMessages();
  // No answer is queued this time, which the dialog takes as Cancel.
  w.Menu("mnuImport")->trigger();
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(Menus, ToolbarsHoldTheirButtonsAndGridSwitchesGridAndSnap) {
  frmMain& w = Window();
  EXPECT_NE(nullptr, w.Button(w.tlbMain, "Zoom Extents"));
  EXPECT_NE(nullptr, w.Button(w.tlbDraw, "Double Ended Arrow"));
  EXPECT_NE(nullptr, w.Button(w.tlbModify, "Chamfer"));
  EXPECT_TRUE(w.Button(w.tlbDraw, "Line")->isEnabled());
  EXPECT_FALSE(w.Button(w.tlbMain, "Undo")->isEnabled());  // nothing to undo in a new drawing
  EXPECT_TRUE(w.Button(w.tlbModify, "Extend")->isEnabled());  // its completion is entered
  EXPECT_FALSE(w.GridButtonPressed());
  // One click switches grid and snap together, and the next click must take both back, so neither
  // can be left on alone.
  w.ClickButton(w.tlbMain, "Grid");
  EXPECT_TRUE(w.picDrawing->ShowGrid());
  EXPECT_TRUE(w.picDrawing->SnapToGrid());
  w.ClickButton(w.tlbMain, "Grid");
  EXPECT_FALSE(w.picDrawing->ShowGrid());
  EXPECT_FALSE(w.picDrawing->SnapToGrid());
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(Menus, PromptTableIsLoadedAndANewDrawingShowsTheFirstPrompt) {
  frmMain& w = Window();
  // The blank at the end belongs to the text, both in the table and in the prompt area.
  EXPECT_EQ("Select Command or Item(s) to Modify ", modStringTable::strStringTable[0]);
  EXPECT_EQ("File", modStringTable::strStringTable[27]);
  EXPECT_EQ("Does Not Exist", modStringTable::strStringTable[28]);
  const bars::PromptLines& lines = w.ctlPromptArea->Lines();
  // Used lines sit at the bottom of the area, so the first one's index is the total less the
  // number in use. With four lines and one in use it would be 3, the last.
  const int first = bars::PromptLines::kLines - lines.NoLines();
  EXPECT_EQ("Select Command or Item(s) to Modify ", lines.Line(first));
  // The remaining lines must be blank, which shows that the new drawing gave its prompt once and
  // nothing else.
  for (int i = 0; i < bars::PromptLines::kLines; ++i)
    if (i != first) { EXPECT_EQ("", lines.Line(i)) << i; }
  EXPECT_FALSE(w.ctlDimBar->isVisible());
  EXPECT_FALSE(w.fraTrim->isVisible());
}

}  // namespace
}  // namespace maintest
