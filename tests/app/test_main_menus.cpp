// The Edit and Settings menus of the main window: Page Setup, Units, Grid Settings, Delete
// and Select All; the items that clear the selection first; Esc from the entry bars and
// the pickers closing when they lose the focus.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

#include "app/frmAbout.h"
#include "commands/frmEntityInfo.h"
#include "commands/frmGridSetup.h"
#include "app/frmOptions.h"
#include "commands/frmUnits.h"
#include "commands/modMenuCommands.h"
#include "engine/engineState.h"
#include "engine/events/editEvents.h"
#include "bars/TextBox.h"
#include "bars/ctlColourCombo.h"
#include "bars/ctlCoordinateBar.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "canvas/frmPageSetup.h"
#include "kernel/modMisc.h"
#include "mainFixture.h"
#include "modalDriver.h"

namespace maintest {
namespace {

using testsupport::WhenModal;

// Runs the Edit and Settings commands and checks what they leave in the canvas, the entry bars,
// the job data and the unit globals. A menu item that opens a modal dialog does not return until
// the dialog closes, so WhenModal() is given the code that fills in and closes it before Trigger()
// is called. Commands whose menu item is disabled are called directly through their handlers. The
// units and precisions are globals that outlive a test, so the fixture saves them at the start and
// puts them back at the end.
class MenuCommands : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    unit_ = modMisc::DrawingUnit;
    linear_ = modMisc::MinLinearPrecision;
    angular_ = modMisc::MinAngularPrecision;
    roundLin_ = modMisc::CursorRoundingLin;
    roundAng_ = modMisc::CursorRoundingAng;
  }
  void TearDown() override {
    // Ends the command a test may have left running, so that neither the base class's clean-up nor
    // the next test meets it.
    modDrawing::engine.lngCommand = 0;
    modMisc::DrawingUnit = unit_;
    modMisc::MinLinearPrecision = linear_;
    modMisc::MinAngularPrecision = angular_;
    modMisc::CursorRoundingLin = roundLin_;
    modMisc::CursorRoundingAng = roundAng_;
    MainWindowTest::TearDown();
  }
  static std::vector<int32_t> Selection() {
    std::vector<int32_t> ids;
    // GetSelection() may return a null pointer; that counts as an empty selection here.
    if (const EntityIds selection = frmMain::instance().picDrawing->GetSelection())
      for (int32_t id : *selection) ids.push_back(id);
    return ids;
  }
  // Gives the ids in the order of the document, so comparisons with it check the order as well as
  // the contents.
  static std::vector<int32_t> DocumentIds() {
    std::vector<int32_t> ids;
    for (const EntityRef& e : modMain::objJobData->colDrgEntitys) ids.push_back(e->lngDrawnID);
    return ids;
  }
  static void Trigger(const char* item) { frmMain::instance().Menu(item)->trigger(); }

  int32_t unit_;
  int16_t linear_, angular_;
  double roundLin_, roundAng_;
};

TEST_F(MenuCommands, ItemsWhoseWorkExistsAreEnabled) {
  frmMain& w = Window();
  for (const char* name : {"mnuSheetSize", "mnuUnits", "mnuGridSetup", "mnuDisplay", "mnuSelectAll", "mnuPrint",
                           "mnuPreview", "mnuPrintOptions", "mnuPSetup"})
    EXPECT_TRUE(w.Menu(name)->isEnabled()) << name;
  // They follow the selection: nothing is selected.
  for (const char* name : {"mnuDelete", "mnuEntityInfo"}) EXPECT_FALSE(w.Menu(name)->isEnabled()) << name;
  // Their parts are not built: the clipboard, undo and redo.
  for (const char* name : {"mnuUndo", "mnuRedo", "mnuCut", "mnuCopy", "mnuPaste"})
    EXPECT_FALSE(w.Menu(name)->isEnabled()) << name;
}

TEST_F(MenuCommands, PageSetupClearsTheSelectionAndTakesTheSheetWithItsOrientation) {
  frmMain& w = Window();
  const std::vector<int32_t> ids = AddLines(1);
  w.picDrawing->AddToSelection(ids[0]);
  // Without a selection to begin with, the check that it was cleared would prove nothing.
  ASSERT_EQ(ids, Selection());
  // Starts as false, so the test also fails if the dialog never appears.
  bool sawOrientation = false;
  WhenModal<frmPageSetup>([&](frmPageSetup& dlg) {
    sawOrientation = dlg.HasOrientation();
    dlg.cmbSize->setCurrentIndex(3);  // A3
    dlg.optPortrait->setChecked(true);
    // The scale is typed as a ratio and arrives at the canvas as the number after the colon, 50.
    dlg.cmbScale->setEditText("1:50");
    dlg.cmdOK->click();
  });
  Trigger("mnuSheetSize");
  EXPECT_TRUE(sawOrientation);
  // Cleared with the sheet taken (a sheet refused keeps it).
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(3, w.picDrawing->SheetSize());
  EXPECT_EQ(1, w.picDrawing->Orientation());
  EXPECT_DOUBLE_EQ(50, w.picDrawing->DrgScale());
  EXPECT_TRUE(Prompts().empty());

  // Cancel changes nothing on the sheet.
  WhenModal<frmPageSetup>([](frmPageSetup& dlg) {
    // Picks another size before cancelling, so a dialog that applied its fields at once would be
    // caught.
    dlg.cmbSize->setCurrentIndex(0);
    dlg.cmdCancel->click();
  });
  Trigger("mnuSheetSize");
  EXPECT_EQ(3, w.picDrawing->SheetSize());
  EXPECT_DOUBLE_EQ(50, w.picDrawing->DrgScale());
}

TEST_F(MenuCommands, GridSettingsShowTheCanvasAndOkSetsGridButtonDisplayAndSnapTogether) {
  frmMain& w = Window();
  ctlDrawing& c = *w.picDrawing;
  // A type the dialog does not keep: it is shown as Dots, and OK writes back 1, as checked below.
  c.GridType(5);
  c.GridSpaceX(20);
  c.ShowGrid(true);
  c.SnapToGrid(true);
  w.GridButtonPressed(true);
  const std::vector<int32_t> ids = AddLines(1);
  c.AddToSelection(ids[0]);

  WhenModal<frmGridSetup>([](frmGridSetup& dlg) {
    EXPECT_EQ(QStringLiteral("Dots"), dlg.cmbGridType->currentText());
    EXPECT_TRUE(dlg.chkGridVisible->isChecked());
    EXPECT_EQ("20.00", dlg.txtGridXSpace->Text());
    dlg.chkGridVisible->setChecked(false);
    // Only the snap spacing is edited. The grid spacing goes through its text, "20.00", and must
    // come back as 20.
    dlg.txtSnapXSpace->Text("2.5");
    dlg.cmdOK->click();
  });
  Trigger("mnuGridSetup");
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(1, c.GridType());
  EXPECT_DOUBLE_EQ(2.5, c.SnapSpaceX());
  EXPECT_DOUBLE_EQ(20, c.GridSpaceX());
  // The one tick box governs three states, the toolbar button, the visible grid and the snap, and
  // clearing it must switch off all of them.
  EXPECT_FALSE(w.GridButtonPressed());
  EXPECT_FALSE(c.ShowGrid());
  EXPECT_FALSE(c.SnapToGrid());

  // Ticked with snap off: both follow the button.
  WhenModal<frmGridSetup>([](frmGridSetup& dlg) {
    dlg.chkGridVisible->setChecked(true);
    // The list index is the grid type, so index 0 gives type 0.
    dlg.cmbGridType->setCurrentIndex(0);
    dlg.cmdOK->click();
  });
  Trigger("mnuGridSetup");
  EXPECT_EQ(0, c.GridType());
  EXPECT_TRUE(w.GridButtonPressed());
  EXPECT_TRUE(c.ShowGrid());
  EXPECT_TRUE(c.SnapToGrid());

  // Cancel leaves the canvas and the button alone.
  WhenModal<frmGridSetup>([](frmGridSetup& dlg) {
    dlg.chkGridVisible->setChecked(false);
    dlg.txtGridXSpace->Text("99");
    dlg.cmdCancel->click();
  });
  Trigger("mnuGridSetup");
  EXPECT_DOUBLE_EQ(20, c.GridSpaceX());
  EXPECT_TRUE(w.GridButtonPressed());
  EXPECT_TRUE(c.ShowGrid());
}

TEST_F(MenuCommands, UnitsSwapTheBarSizesBetweenFamiliesAndKeepTheIncrementInDisplayUnits) {
  frmMain& w = Window();
  // Starts from known units, since the expected sizes below depend on them.
  modMisc::DrawingUnit = 0;
  modMisc::MinLinearPrecision = 2;
  modMisc::CursorRoundingLin = 1;
  w.ctlTextBar->TextHeight(5);
  clsJobData& job = *modMain::objJobData;

  // Millimetres to centimetres, increment untouched: 1 mm becomes 1 cm; same family, same sizes.
  WhenModal<frmUnits>([](frmUnits& dlg) {
    dlg.cmbLinearUnits->setCurrentIndex(1);
    dlg.cmdOK->click();
  });
  Trigger("mnuUnits");
  EXPECT_EQ(1, modMisc::DrawingUnit);
  // The number is kept and not converted, so the step on the sheet becomes ten times as large.
  EXPECT_DOUBLE_EQ(1, modMisc::CursorRoundingLin);
  // The height shown in the bar has been stored in the metric set, from which it comes back at the
  // end of the test.
  EXPECT_DOUBLE_EQ(5, job.dblTxtTextHeightM);
  EXPECT_DOUBLE_EQ(5, w.ctlTextBar->TextHeight());

  // To decimal inches: the metric sizes are kept, the bars show the imperial set.
  WhenModal<frmUnits>([](frmUnits& dlg) {
    dlg.cmbLinearUnits->setCurrentIndex(3);
    dlg.cmdOK->click();
  });
  Trigger("mnuUnits");
  EXPECT_EQ(3, modMisc::DrawingUnit);
  // The sizes stay in millimetres even when inches are shown: 3.175 is 25.4 / 8, and the offset
  // 2.38125 is 25.4 * 3 / 32.
  EXPECT_DOUBLE_EQ(3.175, w.ctlTextBar->TextHeight());
  EXPECT_DOUBLE_EQ(3.175, w.ctlDimBar->TextHeight());
  EXPECT_DOUBLE_EQ(2.38125, w.ctlDimBar->DimOffset());
  // The metric height has its own field, which the change to inches must not overwrite.
  EXPECT_DOUBLE_EQ(5, job.dblTxtTextHeightM);

  // Cancel: the bars' sizes are still stored into the current family's set.
  w.ctlTextBar->TextHeight(7);
  const std::vector<int32_t> ids = AddLines(1);
  w.picDrawing->AddToSelection(ids[0]);
  WhenModal<frmUnits>([](frmUnits& dlg) {
    dlg.cmbLinearUnits->setCurrentIndex(0);
    dlg.cmdCancel->click();
  });
  Trigger("mnuUnits");
  // Units clears the selection even when its dialog is cancelled.
  EXPECT_TRUE(Selection().empty());
  EXPECT_EQ(3, modMisc::DrawingUnit);
  EXPECT_NEAR(7, job.dblTxtTextHeightI, 1e-6);  // the bar keeps the height as inch text
  EXPECT_NEAR(7, w.ctlTextBar->TextHeight(), 1e-6);

  // Back to millimetres: the metric sizes come back.
  WhenModal<frmUnits>([](frmUnits& dlg) {
    dlg.cmbLinearUnits->setCurrentIndex(0);
    dlg.cmdOK->click();
  });
  Trigger("mnuUnits");
  // The height is 5 again and not the 7 entered under inches, so the two sets do not mix.
  EXPECT_DOUBLE_EQ(5, w.ctlTextBar->TextHeight());
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(MenuCommands, DeleteRemovesTheSelectionInOneUndoStep) {
  frmMain& w = Window();
  const std::vector<int32_t> ids = AddLines(4);
  // Brings the canvas extents up to date with all four lines, so the check at the end can show
  // them shrinking.
  modDrawing::ResetExtents();
  // The second and the fourth line are not neighbours, so removing one must not make the other be
  // missed or a wrong one be taken.
  w.picDrawing->AddToSelection(ids[1]);
  w.picDrawing->AddToSelection(ids[3]);
  Trigger("mnuDelete");
  EXPECT_EQ((std::vector<int32_t>{ids[0], ids[2]}), DocumentIds());
  // Positions count from 1, so Item(2) is the second line left. It must also still be found by its
  // own key, which the next check looks up.
  EXPECT_EQ(EntityKey(ids[2]), modMain::objJobData->colDrgEntitys.Item(2)->Key());
  EXPECT_NO_THROW(modMain::objJobData->colDrgEntitys.Item(EntityKey(ids[2])));
  ASSERT_EQ(1, modMain::objJobData->colUndoEntitys.Count());
  const UndoStep& step = modMain::objJobData->colUndoEntitys.Item(1);
  // Both lines are in the same step, in the order they were selected.
  ASSERT_EQ(2, step.Count());
  EXPECT_EQ(ids[1], step.Item(1)->lngDrawnID);
  EXPECT_EQ(ids[3], step.Item(2)->lngDrawnID);
  EXPECT_EQ(2, step.Item(1)->intUndoStatus);
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  EXPECT_TRUE(Selection().empty());
  // The extents shrink to what is left: the last line ended at 35, the last kept one at 25.
  double minX = 0, minY = 0, maxX = 0, maxY = 0;
  w.picDrawing->GetExtents(minX, minY, maxX, maxY);
  EXPECT_DOUBLE_EQ(25, maxX);
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(MenuCommands, DeleteOfNothingBeepsAndOfUnknownIdsChangesNothing) {
  Window();
  const std::vector<int32_t> ids = AddLines(2);
  EXPECT_FALSE(frmMain::instance().Menu("mnuDelete")->isEnabled());
  EntityIds none = std::make_shared<EntityIdCollection>();
  // The menu item is disabled without a selection, so the handler is called directly.
  modMainEvents::picDrawing_DeletePressed(none);
  EXPECT_EQ(1, testsupport::BeepCount());
  EXPECT_EQ(0, modMain::objJobData->colUndoEntitys.Count());

  // Selected ids that name no entity of the drawing: no undo step (Redo is kept), nothing
  // removed.
  modMain::objJobData->colDrgEntitys.Remove(EntityKey(ids[1]));
  // Puts one step into the redo list, so that its survival can be checked below.
  modMain::objJobData->StartNewRedoCollection();
  EntityIds unknown = std::make_shared<EntityIdCollection>();
  unknown->Add(ids[1]);
  modMainEvents::picDrawing_DeletePressed(unknown);
  EXPECT_EQ(std::vector<int32_t>{ids[0]}, DocumentIds());
  EXPECT_EQ(0, modMain::objJobData->colUndoEntitys.Count());
  EXPECT_EQ(1, modMain::objJobData->colRedoEntitys.Count());
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  EXPECT_TRUE(Prompts().empty());

  // An id outside the ids ever given out is reported once the rest has run.
  unknown = std::make_shared<EntityIdCollection>();
  unknown->Add(ids[0]);
  // Lies beyond the next id to be given out. It comes after a good id, so the test shows that the
  // good one is still deleted.
  unknown->Add(modDrawing::lngNextDrawnID + 5);
  modMainEvents::picDrawing_DeletePressed(unknown);
  EXPECT_TRUE(DocumentIds().empty());
  // The error does not undo the work: the deleted line has its undo step and the drawing counts as
  // changed, with a single message.
  EXPECT_EQ(1, modMain::objJobData->colUndoEntitys.Count());
  EXPECT_TRUE(modDrawing::blnDrawingChanged);
  ASSERT_EQ(1u, Prompts().size());
  EXPECT_EQ("modMainEvents:picDrawing_DeletePressed: Subscript out of range", Prompts()[0]);
}

TEST_F(MenuCommands, SelectAllEndsTheCommandAndSelectsEveryEntity) {
  Window();
  const std::vector<int32_t> ids = AddLines(3);
  // A nonzero number means that a command is running; ending it sets 0.
  modDrawing::engine.lngCommand = 3003;
  Trigger("mnuSelectAll");
  EXPECT_EQ(0, modDrawing::engine.lngCommand);
  // The selection must hold the ids in the order the lines were added.
  EXPECT_EQ(ids, Selection());
}

TEST_F(MenuCommands, EntityInfoDescribesTheFirstSelectedEntityAndClearsTheSelection) {
  frmMain& w = Window();
  const std::vector<int32_t> ids = AddLines(2);
  w.picDrawing->AddToSelection(ids[1]);
  std::string text;
  // Starts as true, so the parent check fails if the window never opens.
  bool owned = true;
  WhenModal<frmEntityInfo>([&](frmEntityInfo& dlg) {
    text = dlg.Data();
    owned = dlg.parentWidget() != nullptr;
    // Checked while the window is still open: the selection goes before the window is shown, and
    // the text must have been taken from it by then.
    EXPECT_TRUE(Selection().empty());
    dlg.cmdClose->click();
  });
  Trigger("mnuEntityInfo");
  // Position 0 means that the text begins with these lines. The start at 10.00 identifies the
  // second line, the one selected.
  EXPECT_EQ(0u, text.find("Entity : Line\r\nStart Point : 10.00, 0.00\r\n")) << text;
  EXPECT_FALSE(owned);
  // The command only reads: it neither marks the drawing as changed nor adds an undo step.
  EXPECT_FALSE(modDrawing::blnDrawingChanged);
  EXPECT_EQ(0, modMain::objJobData->colUndoEntitys.Count());

  // Nothing selected: the item is disabled; the command itself beeps and shows no window.
  EXPECT_FALSE(w.Menu("mnuEntityInfo")->isEnabled());
  modMenuCommands::ShowEntityInfo();
  EXPECT_EQ(1, testsupport::BeepCount());
  EXPECT_TRUE(Prompts().empty());
}

// Display Settings, About and Open clear the selection before their dialogs.
TEST_F(MenuCommands, DialogItemsClearTheSelectionFirst) {
  frmMain& w = Window();
  const std::vector<int32_t> ids = AddLines(1);
  // A failed ASSERT in here leaves only the lambda; the test itself goes on.
  auto select = [&] {
    w.picDrawing->AddToSelection(ids[0]);
    ASSERT_FALSE(Selection().empty());
  };
  bool cleared = false;
  select();
  WhenModal<frmOptions>([&](frmOptions& dlg) {
    // Read while the dialog is open, because a check after it closed could not tell whether the
    // clearing came first.
    cleared = Selection().empty();
    dlg.cmdCancel->click();
  });
  Trigger("mnuDisplay");
  EXPECT_TRUE(cleared);

  select();
  // Reset, so the result from the options dialog cannot pass for this one.
  cleared = false;
  WhenModal<frmAbout>([&](frmAbout& dlg) {
    cleared = Selection().empty();
    dlg.reject();
  });
  Trigger("mnuAbout");
  EXPECT_TRUE(cleared);

  select();
  // This dialog is answered from the queue, so there is no moment to look while it is open; only
  // the state afterwards is checked.
  testsupport::QueueFileAnswers({std::nullopt});
  Trigger("mnuOpen");
  EXPECT_EQ(1u, testsupport::FileDialogs().size());
  EXPECT_TRUE(Selection().empty());
  EXPECT_TRUE(Prompts().empty());
}

TEST_F(MenuCommands, EscInAnEntryBarEndsTheCommand) {
  frmMain& w = Window();
  for (QWidget* bar : std::initializer_list<QWidget*>{w.ctlCoordinateBar, w.ctlDistanceBar, w.ctlFactorBar}) {
    // Set again for each bar, since the Esc in the previous one has ended the command.
    modDrawing::engine.lngCommand = 3003;
    bar->setVisible(true);
    // The key goes to the widget that takes the focus for the bar, or to the bar itself if it
    // names none.
    QWidget* target = bar->focusProxy() ? bar->focusProxy() : bar;
    QTest::keyClick(target, Qt::Key_Escape);
    // If that had no effect, the children are tried one after another until the command has ended.
    for (QWidget* child : bar->findChildren<QWidget*>())
      if (modDrawing::engine.lngCommand != 0) QTest::keyClick(child, Qt::Key_Escape);
    EXPECT_EQ(0, modDrawing::engine.lngCommand) << bar->objectName().toStdString();
  }
}

TEST_F(MenuCommands, ColourAndStylePickersCloseWhenTheyLoseTheFocus) {
  frmMain& w = Window();
  w.show();
  // Focus changes reach the widgets only in an active window, and the test relies on them.
  QApplication::setActiveWindow(&w);
  for (PickerBase* picker : {static_cast<PickerBase*>(w.cmbColour), static_cast<PickerBase*>(w.ctlTextColour)}) {
    picker->setVisible(true);
    QTest::mouseClick(picker->ArrowButton(), Qt::LeftButton);
    ASSERT_TRUE(picker->IsOpen());
    // Puts the focus inside the picker first, so that moving it to the canvas is a real loss of
    // focus.
    picker->Swatch()->setFocus();
    w.picDrawing->setFocus();
    // The dimension-text colour picker has no such handler and stays open.
    EXPECT_EQ(picker == w.ctlTextColour, picker->IsOpen()) << picker->objectName().toStdString();
    // One of the two is still open at this point and must not stay so for what follows.
    picker->CloseUp();
  }
}

}  // namespace
}  // namespace maintest
