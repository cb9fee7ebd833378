// The menu bar: every item with its caption, shortcut and handler. Each handler traps its
// errors; items whose work belongs to parts that are not built yet are disabled.
#include <QAction>
#include <QFileInfo>
#include <QMenu>
#include <QMenuBar>
#include <cctype>
#include <functional>

#include "output/modClipBoard.h"
#include "platform/ui/clipboard.h"
#include "app/frmAbout.h"
#include "app/frmOptions.h"
#include "app/frmMain.h"
#include "commands/modDrawingCommands.h"
#include "engine/events/editEvents.h"
#include "commands/modMenuCommands.h"
#include "canvas/ctlDrawing.h"
#include "engine/commandStart.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "engine/modStringTable.h"
#include "model/settingsEdit.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace {

// Builds the menu bar and handles a click on a recent file. CreateMenus works from top to bottom
// with one current menu, to which its local helpers append, so the order of the calls is the order
// on screen. The Draw and Modify menus come from two tables whose ids go to
// modDrawing::StartCommand. Each item's handler runs inside a trap that carries the item's name,
// and the named actions are stored in menuItems_, where Menu finds them later.
struct CommandItem {
  const char* name;
  const char* caption;
  int32_t id;
  // Left out in most rows; true draws a line above the item.
  bool separatorBefore = false;
};

// Rows stand in screen order, not in id order: Polyline (3022) comes between Line (3003) and
// Rectangle (3004).
constexpr CommandItem kDrawItems[] = {
    {"mnuArc", "&Arc", 3001},
    {"mnuCircle", "&Circle", 3002},
    {"mnuLine", "&Line", 3003},
    {"mnuPolyline", "&Polyline", 3022},
    {"mnuRectangle", "Rectan&gle", 3004},
    {"mnuPolygon", "Pol&ygon", 3021},
    {"mnuEllipse", "&Ellipse", 3005},
    {"mnuAreaFill", "Area &Fill", 3006, true},
    {"mnuHatch", "&Hatch", 3007},
    {"mnuImage", "Insert &Image", 3008, true},
    {"mnuSymbol", "Insert &Symbol", 3009},
    {"mnuText", "&Text", 3014, true},
    {"mnuDimension", "Linear &Dimension", 3015, true},
    {"mnuDiameterDimension", "D&iameter Dimension", 3020},
    {"mnuRadialDim", "&Radial Dimension", 3016},
    {"mnuAngularDim", "A&ngular Dimension", 3017},
    {"mnuArrow", "Leader Arro&w", 3018, true},
    {"mnuDArrow", "D&ouble Ended Arrow", 3019},
};

// The menu does not decide the id's range: Offset, Fillet and Chamfer have ids from 3010 to 3013
// beside the 2000s of the other rows.
constexpr CommandItem kModifyItems[] = {
    {"mnuMove", "M&ove", 2007},
    {"mnuCopyIt", "&Copy", 2001},
    {"mnuMirror", "&Mirror", 2004},
    {"mnuArray", "Rectangular Arra&y", 2008},
    {"mnuPolarArray", "&Polar Array", 2009},
    {"mnuRotate", "&Rotate", 2002, true},
    {"mnuScale", "Scal&e", 2003},
    {"mnuStretch", "S&tretch", 2005},
    {"mnuExtend", "Trim/E&xtend", 2010},
    {"mnuOffset", "Off&set", 3013, true},
    {"mnuFillet", "Fi&llet", 3010},
    {"mnuChamfer", "C&hamfer", 3011},
};

}  // namespace

// Gives null for an unknown name, so a caller with a name that may be missing must test the
// result. The lookup uses find because operator[] would add an empty entry and cannot be used in a
// const method.
QAction* frmMain::Menu(const std::string& name) const {
  const auto it = menuItems_.find(name);
  return it == menuItems_.end() ? nullptr : it->second;
}

// The top-level menus have a map of their own; a name such as mnuFile is found here and not
// through Menu.
QMenu* frmMain::MenuBarMenu(const std::string& name) const {
  const auto it = menus_.find(name);
  return it == menus_.end() ? nullptr : it->second;
}

void frmMain::CreateMenus() {
  // Null until the first menu() call, so no item or separator may be added before one.
  QMenu* current = nullptr;
  auto menu = [&](const char* name, const char* caption) {
    current = menuBar()->addMenu(QString::fromUtf8(caption));
    current->setObjectName(name);
    menus_[name] = current;
  };
  // One item; its handler runs under the main window's trap for that item.
  auto item = [&](const char* name, const char* caption, QKeySequence shortcut, std::function<void()> handler,
                  bool enabled = true) {
    QAction* a = current->addAction(QString::fromUtf8(caption));
    a->setObjectName(name);
    a->setShortcut(shortcut);
    a->setEnabled(enabled);
    // Trailing digits are cut off: mnuLast3 becomes mnuLast_Click, while mnuNew becomes
    // mnuNew_Click. The result only labels a trapped error and does not choose which handler runs.
    std::string handlerName = name;  // the recent-file items share one handler
    while (!handlerName.empty() && std::isdigit(static_cast<unsigned char>(handlerName.back()))) handlerName.pop_back();
    handlerName += "_Click";
    // The name and the handler are captured by value because the connection outlives this call.
    // With the window as context object, the connection ends when the window is destroyed.
    connect(a, &QAction::triggered, this,
            [handlerName, handler] { platform::TrapVoid("frmMain", handlerName, handler); });
    // Names must be unique: a second item with the same name would replace the first in the map,
    // though both would stay in the menu.
    menuItems_[name] = a;
    return a;
  };
  auto separator = [&] { current->addSeparator(); };
  // Wraps a step so that Escape runs before it. Both run inside the item's trap, so if Escape
  // throws, the step is skipped.
  auto esc = [this](std::function<void()> then) {
    return [this, then] {
      Escape();
      then();
    };
  };

  menu("mnuFile", "&File");
  item("mnuNew", "&New", QKeySequence("Ctrl+N"), esc([] { modDrawing::NewDrawing(); }));
  item("mnuOpen", "&Open", QKeySequence("Ctrl+O"), esc([this] {
         picDrawing->ClearSelection();
         modDrawing::OpenDrawing();
       }));
  item("mnuSave", "&Save", QKeySequence("Ctrl+S"), esc([] { modDrawing::SaveDrawing(); }));
  item("mnuSaveAs", "Save &As", {}, esc([] { modDrawing::SaveAsDrawing(); }));
  separator();
  item("mnuImport", "&Import", {}, [] { modDrawing::ImportDrawing(); });
  separator();
  item("mnuPrint", "&Print", QKeySequence("Ctrl+P"), [this] { mnuPrint_Click(); });
  item("mnuPreview", "Print Pre&view", {}, [this] { mnuPreview_Click(); });
  item("mnuPrintOptions", "P&rint Options", {}, [this] { mnuPrintOptions_Click(); });
  item("mnuPSetup", "Print Set&up", {}, [this] { mnuPSetup_Click(); });
  separator();
  for (int n = 1; n <= 4; ++n) {
    // This string lives for one pass of the loop only, which is enough because item copies the
    // name wherever it keeps it.
    const std::string name = "mnuLast" + std::to_string(n);
    // Starts hidden and without text; ShowRecentFiles later gives it its caption, path and
    // visibility.
    item(name.c_str(), "", {}, [this, n] { mnuLast_Click(n); })->setVisible(false);
  }
  // Added directly and not through separator(), because the action itself is needed:
  // ShowRecentFiles shows or hides this line together with the recent files.
  QAction* sep = current->addSeparator();
  sep->setObjectName("mnuSeppFiles");
  sep->setVisible(false);
  menuItems_["mnuSeppFiles"] = sep;
  // Goes through close() and so through closeEvent, where Form_Unload can still keep the window
  // open if SaveIfChanged returns false.
  item("mnuExit", "E&xit", QKeySequence("Ctrl+Q"), esc([this] { close(); }));

  menu("mnuEdit", "&Edit");
  // Enabled and disabled by the undo log.
  item("mnuUndo", "&Undo", QKeySequence("Ctrl+Z"), [] { modMenuCommands::Undo(); }, false);
  item("mnuRedo", "&Redo", QKeySequence("Ctrl+Y"), [] { modMenuCommands::Redo(); }, false);
  separator();
  // As the Delete key does, with the canvas's selection.
  auto deleteSelection = [this] {
    // Fetched at the click, not while the menu is built, so Cut and Delete act on what is selected
    // at that moment.
    EntityIds selection = picDrawing->GetSelection();
    modMainEvents::picDrawing_DeletePressed(selection);
  };
  // Cut, Copy, Delete and Entity Info follow the selection (nothing is selected at the
  // start), Paste the clipboard. A copy that failed cuts nothing.
  item("mnuCut", "Cu&t", QKeySequence("Ctrl+X"), [deleteSelection] {
    if (modMenuCommands::CopyToClipboard()) deleteSelection();
  }, false);
  item("mnuCopy", "&Copy", QKeySequence("Ctrl+C"), [] { modMenuCommands::CopyToClipboard(); }, false);
  // The last argument gives only the starting state, worked out once while the menu is built:
  // enabled if the clipboard holds entities or any text.
  item("mnuPaste", "&Paste", QKeySequence("Ctrl+V"), [] { modMenuCommands::PasteFromClipboard(); },
       modClipBoard::EntityCount() > 0 || !clipboard::Text().empty());
  separator();
  item("mnuDelete", "&Delete", {}, deleteSelection, false);
  item("mnuSelectAll", "&Select All", QKeySequence("Ctrl+A"), [] { modMenuCommands::SelectAll(); });

  // The table is taken by reference to the array, which keeps its length for the loop; one helper
  // thus serves both the 18 Draw rows and the 12 Modify rows.
  auto commands = [&](const char* name, const char* caption, const auto& table) {
    menu(name, caption);
    for (const CommandItem& c : table) {
      if (c.separatorBefore) separator();
      // Copied so that the handler holds the number itself and no reference to the loop's row.
      const int32_t id = c.id;
      // A command for which commandSteps has no steps stays visible but disabled. This is settled
      // once, when the menu is built.
      item(c.name, c.caption, {}, [id] { modDrawing::StartCommand(id); }, commandSteps::Has(id));
    }
  };
  commands("mnuDraw", "&Draw", kDrawItems);
  commands("mnuModify", "&Modify", kModifyItems);

  menu("mnuWindow", "&View");
  item("mnuEntityInfo", "&Entity Info", QKeySequence("Ctrl+I"), [] { modMenuCommands::ShowEntityInfo(); }, false);
  separator();
  item("mnuZoomIn", "Zoom &In", {}, [this] { picDrawing->ZoomInX2(); });
  item("mnuZoomOut", "Zoom &Out", {}, [this] { picDrawing->ZoomOutX2(); });
  item("mnuZoomPrevious", "Zoom &Previous", {}, [this] { picDrawing->ZoomPrevious(); });
  item("mnuZoomNext", "Zoom &Next", {}, [this] { picDrawing->ZoomNext(); });
  item("mnuZoomWindow", "Zoom &Window", QKeySequence("Ctrl+W"), [this] { picDrawing->StartZoomWindow(); });
  item("mnuFullPage", "Zoom &Full Page", {}, [this] { picDrawing->ZoomFullSheet(); });
  item("mnuFullScreen", "Zoom E&xtents", {}, [this] { picDrawing->ZoomExtents(); });
  separator();
  item("mnuRepaint", "&Refresh", {}, [this] { picDrawing->Repaint(); });

  menu("mnuSettings", "&Settings");
  item("mnuSheetSize", "&Page Setup", {}, [this] {
    // Set inside the step that settingsEdit::Run is given and read after Run returns. If that step
    // does not run, it stays false and the redraw below still takes place.
    bool refused = false;
    settingsEdit::Run(modDrawing::objJobData.get(), [&] { refused = !picDrawing->PageSetup(true); });
    // A sheet refused changes nothing the user sees: view, selection and picture stay.
    if (refused) return;
    picDrawing->ClearSelection();
    modDrawing::RedrawAll();
    picDrawing->ZoomFullSheet();
  });
  separator();
  item("mnuUnits", "&Units", {}, [] { modMenuCommands::UnitsSetup(); });
  item("mnuGridSetup", "&Grid Settings", {}, [] { modMenuCommands::GridSetup(); });
  item("mnuDisplay", "&Display Settings", {}, esc([this] {
         picDrawing->ClearSelection();
         // The dialog works on the canvas by reference and gets the redraw as a callback. It lives
         // on the stack, which works because exec returns only once the dialog has closed.
         frmOptions options(*picDrawing, [] { modDrawing::RedrawAll(); }, this);
         options.exec();
       }));

  menu("mnuHelpMenu", "&Help");
  // There is no help file: the Help items say so.
  auto help = [] { dialogs::MsgBox(modDrawing::kNoHelpText, dialogs::OkOnly | dialogs::Information); };
  item("mnuHelp", "&Help", QKeySequence(Qt::Key_F1), help);
  item("mnuIndex", "Help &Index", {}, [this, help] {
    HelpContextID(0);
    help();
  });
  separator();
  item("mnuAbout", "&About Kelvaro", {}, [this] {
    // Here the selection is cleared before Escape, the reverse of the order esc would give.
    picDrawing->ClearSelection();
    Escape();
    frmAbout about(this);
    about.exec();
  });
}

// Expects an index from 1 to 4, matching the items CreateMenus makes.
void frmMain::mnuLast_Click(int index) {
  Escape();
  const std::string path = mnuLast(index)->data().toString().toStdString();
  const QFileInfo info(QString::fromStdString(path));
  // The file is checked before SaveIfChanged, so an entry that cannot be opened raises no question
  // about the current drawing. A folder or a hidden file is refused with the same message as a
  // missing one; on Unix that includes a name starting with a dot.
  if (path.empty() || !info.exists() || !info.isFile() || info.isHidden()) {
    dialogs::MsgBox(modStringTable::strStringTable[27] + " " + path + " " + modStringTable::strStringTable[28],
                    dialogs::OkOnly | dialogs::Exclamation);
    return;
  }
  // False leaves the current drawing open and the chosen file unopened.
  if (!modDrawing::SaveIfChanged()) return;
  modDrawing::OpenNamedDrawing(path, true);
}
