// The three toolbars: buttons keyed by their text (key, tag and tooltip in one), drawn
// pictures, and the handlers that tell the buttons apart by their tag.
#include <QAction>
#include <QLayout>
#include <QToolBar>
#include <utility>

#include "app/frmMain.h"
#include "commands/modDrawingCommands.h"
#include "commands/modMenuCommands.h"
#include "app/toolbarArt.h"
#include "canvas/ctlDrawing.h"
#include "engine/commandStart.h"
#include "engine/commandSteps.h"
#include "platform/forms.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace {

// A bar stands for a separator.
const char* const kMainButtons[] = {"New",  "Open",    "Save",      "|",       "Print",         "Print Preview",
                                    "|",    "Undo",    "Redo",      "|",       "Grid",          "|",
                                    "Zoom In", "Zoom Out", "Zoom Previous", "Zoom Next", "Zoom Window", "Zoom Full Page",
                                    "Zoom Extents", "|", "Refresh", "|", "Help"};
// The order here is the order on the bar. Each text but the separator also needs a row in kDrawIds
// with the same spelling, or IdOf finds no command for the button and a click starts nothing.
const char* const kDrawButtons[] = {"Arc",
                                    "Circle",
                                    "Ellipse",
                                    "Line",
                                    "Rectangle",
                                    "|",
                                    "Text",
                                    "|",
                                    "Linear Dimension",
                                    "Diameter Dimension",
                                    "Radial Dimension",
                                    "Angular Dimension",
                                    "|",
                                    "Leader Arrow",
                                    "Double Ended Arrow"};
// The order of the rows in kModifyIds differs from this one, which does no harm because the lookup
// goes by text and not by position.
const char* const kModifyButtons[] = {"Move",   "Copy",  "Mirror",  "Rectangular Array", "Polar Array",
                                      "|",      "Rotate", "Scale",  "Stretch",           "Extend",
                                      "|",      "Offset", "Fillet", "Chamfer"};

// Ties a button's text to the command number that commandSteps::Has is asked about and
// modDrawing::StartCommand is given.
struct TagId {
  const char* tag;
  int32_t id;
};
constexpr TagId kDrawIds[] = {{"Arc", 3001},
                              {"Circle", 3002},
                              {"Ellipse", 3005},
                              {"Line", 3003},
                              {"Rectangle", 3004},
                              {"Text", 3014},
                              {"Linear Dimension", 3015},
                              {"Radial Dimension", 3016},
                              {"Diameter Dimension", 3020},
                              {"Angular Dimension", 3017},
                              {"Leader Arrow", 3018},
                              {"Double Ended Arrow", 3019}};
// Fillet, Chamfer and Offset have numbers in the range of the draw commands, so the number alone
// does not tell which bar a command belongs to.
constexpr TagId kModifyIds[] = {{"Copy", 2001},    {"Move", 2007},     {"Rotate", 2002},
                                {"Fillet", 3010},  {"Chamfer", 3011},  {"Mirror", 2004},
                                {"Rectangular Array", 2008}, {"Polar Array", 2009}, {"Offset", 3013},
                                {"Scale", 2003},   {"Stretch", 2005},  {"Extend", 2010}};

// Takes the table by reference so that its length N is deduced. The comparison is exact, case and
// blanks included: "Polar Array" in kModifyIds gives 2009, "polar array" gives 0. No row may use 0
// as its number, since the click handlers read it as "no command".
template <size_t N>
int32_t IdOf(const TagId (&table)[N], const std::string& tag) {
  for (const TagId& t : table)
    if (tag == t.tag) return t.id;
  return 0;
}

// Buttons of 345 × 330 twips side by side: the top row's buttons then end before the entry
// bars that share the row from 6600 twips on.
void PackButtons(QToolBar* bar) {
  bar->layout()->setSpacing(0);
  bar->layout()->setContentsMargins(0, 0, 0, 0);
  // Works on the actions already on the bar, so it has to run after the bar is filled. Separators
  // keep their own width.
  for (QAction* a : bar->actions())
    if (QWidget* button = bar->widgetForAction(a); button != nullptr && !a->isSeparator())
      button->setFixedSize(forms::TwipsToPixels(345), forms::TwipsToPixels(330));
}

// Undo and Redo start disabled: the undo log enables them.
bool MainButtonWorks(const std::string& tag) {
  return tag != "Undo" && tag != "Redo";
}

}  // namespace

// Finds a button by the text CreateToolbars stored as the action's data, and gives null for an
// unknown key. Separators carry no data and read as empty text, so they match no button's name.
QAction* frmMain::Button(QToolBar* bar, const std::string& key) const {
  for (QAction* a : bar->actions())
    if (a->data().toString().toStdString() == key) return a;
  return nullptr;
}

void frmMain::ClickButton(QToolBar* bar, const std::string& key) {
  // Triggering the action takes the same path as a click: a checkable button changes its state
  // first, then the connected handler runs with the button's tag.
  if (QAction* a = Button(bar, key)) a->trigger();
}

void frmMain::CreateToolbars() {
  // Shared builder for the three button bars. The list comes in as an array reference, so the loop
  // knows its length; handler is a member function that receives the tag, and enabled is asked
  // once for each button.
  auto toolbar = [this](const char* name, Qt::Orientation orientation, const auto& buttons, auto handler,
                        auto enabled) {
    auto* bar = new QToolBar(client_);
    bar->setObjectName(name);
    bar->setOrientation(orientation);
    bar->setMovable(false);
    bar->setFloatable(false);
    bar->setIconSize(QSize(16, 16));
    for (const char* text : buttons) {
      const std::string tag = text;
      if (tag == "|") {
        bar->addSeparator();
        continue;
      }
      QAction* a = bar->addAction(toolbarart::Picture(tag), QString::fromStdString(tag));
      a->setData(QString::fromStdString(tag));
      a->setToolTip(QString::fromStdString(tag));
      // Decided once, while the bar is made. A command whose steps became known only later would
      // not get its button enabled here.
      a->setEnabled(enabled(tag));
      // The tag is captured by value because the loop's string is gone by the time of a click.
      connect(a, &QAction::triggered, this, [this, handler, tag] { (this->*handler)(tag); });
    }
    return bar;
  };
  tlbMain = toolbar("tlbMain", Qt::Horizontal, kMainButtons, &frmMain::tlbMain_ButtonClick, MainButtonWorks);
  // The button must exist by now, as the result of Button is used unchecked; "Grid" in
  // kMainButtons guarantees it. Being checkable, it flips its own state on a click before the
  // handler reads it.
  Button(tlbMain, "Grid")->setCheckable(true);
  PackButtons(tlbMain);
  // This bar gets no buttons here: it only provides the band under the property row.
  tlbProperties = new QToolBar(client_);
  tlbProperties->setObjectName("tlbProperties");
  tlbProperties->setMovable(false);
  tlbDraw = toolbar("tlbDraw", Qt::Vertical, kDrawButtons, &frmMain::tlbDraw_ButtonClick,
                    [](const std::string& tag) { return commandSteps::Has(IdOf(kDrawIds, tag)); });
  tlbModify = toolbar("tlbModify", Qt::Vertical, kModifyButtons, &frmMain::tlbModify_ButtonClick,
                      [](const std::string& tag) { return commandSteps::Has(IdOf(kModifyIds, tag)); });
  // The entry bars and the trim frame lie on the band of tlbMain, the property row on the
  // band of tlbProperties: both bands go under the controls placed on them.
  tlbMain->lower();
  tlbProperties->lower();
}

// Picks the action by comparing the tag with the button texts, so a text changed in kMainButtons
// must be changed here too; a tag without a branch does nothing. New, Open, Save and Print call
// Escape first, while the zooms, Grid and Refresh leave it out.
void frmMain::tlbMain_ButtonClick(const std::string& tag) {
  platform::TrapVoid("frmMain", "tlbMain_ButtonClick", [&] {
    if (tag == "New") {
      Escape();
      modDrawing::NewDrawing();
    } else if (tag == "Open") {
      Escape();
      modDrawing::OpenDrawing();
    } else if (tag == "Save") {
      Escape();
      modDrawing::SaveDrawing();
    } else if (tag == "Grid") {
      // The state read is the one after the click: from unpressed, the first click gives true and
      // turns on both the snap and the visible grid. One flag sets both, so this button keeps them
      // together.
      const bool pressed = GridButtonPressed();
      picDrawing->SnapToGrid(pressed);
      picDrawing->ShowGrid(pressed);
    } else if (tag == "Zoom In") {
      picDrawing->ZoomInX2();
    } else if (tag == "Zoom Out") {
      picDrawing->ZoomOutX2();
    } else if (tag == "Zoom Previous") {
      picDrawing->ZoomPrevious();
    } else if (tag == "Zoom Next") {
      picDrawing->ZoomNext();
    } else if (tag == "Zoom Window") {
      picDrawing->StartZoomWindow();
    } else if (tag == "Zoom Full Page") {
      picDrawing->ZoomFullSheet();
    } else if (tag == "Zoom Extents") {
      picDrawing->ZoomExtents();
    } else if (tag == "Refresh") {
      picDrawing->Repaint();
    } else if (tag == "Help") {
      dialogs::MsgBox(modDrawing::kNoHelpText, dialogs::OkOnly | dialogs::Information);
    } else if (tag == "Print") {
      // Unlike mnuPrint_Click, this prints at once without showing the print dialog.
      Escape();
      PrintNow();
    } else if (tag == "Print Preview") {
      mnuPreview_Click();
    } else if (tag == "Undo") {
      modMenuCommands::Undo();
    } else if (tag == "Redo") {
      modMenuCommands::Redo();
    }
  });
  // Stands outside the trapped body so that the print window PrintNow made is unloaded after the
  // trap is done. After the other buttons there is normally no such window, and the call returns
  // at once.
  UnloadPrintWindow();
}

void frmMain::tlbDraw_ButtonClick(const std::string& tag) {
  platform::TrapVoid("frmMain", "tlbDraw_ButtonClick", [&] {
    // The number is declared and tested in one step: 0 from IdOf skips the start.
    if (const int32_t id = IdOf(kDrawIds, tag)) modDrawing::StartCommand(id);
  });
}

void frmMain::tlbModify_ButtonClick(const std::string& tag) {
  platform::TrapVoid("frmMain", "tlbModify_ButtonClick", [&] {
    if (const int32_t id = IdOf(kModifyIds, tag)) modDrawing::StartCommand(id);
  });
}

// setChecked does not emit triggered, so tlbMain_ButtonClick does not run: this changes the look
// of the button and leaves the canvas as it is.
void frmMain::GridButtonPressed(bool pressed) {
  if (QAction* a = Button(tlbMain, "Grid")) a->setChecked(pressed);
}

// Also false when the bar has no Grid action.
bool frmMain::GridButtonPressed() const {
  const QAction* a = Button(tlbMain, "Grid");
  return a != nullptr && a->isChecked();
}
