// What the document shows in the main window: the caption, the recent-file menu, the undo
// state and the settings of the open drawing in the canvas, the pickers and the bars.
#include <QAction>
#include <QCheckBox>
#include <QToolBar>

#include "app/frmMain.h"
#include "bars/ctlColourCombo.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlDistanceBar.h"
#include "bars/ctlStyleCombo.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "model/documentControls.h"

// Carries a drawing's settings from the document to the window's widgets and back. PushSheet and
// PushControls write a ControlSettings into the canvas, the pickers and the bars, and
// ReadBackSettings collects the same fields from them, so a field added in one direction needs its
// line in the other. The remaining methods set the title, the recent-file items and the undo
// state. TakeDocumentValues replays through all these setters what documentControls holds, the
// sheet before the other controls.
void frmMain::ShowCaption(const std::string& caption) { setWindowTitle(QString::fromStdString(caption)); }

void frmMain::ShowRecentFiles(const recentFiles::Menu& menu) {
  // The menu items are numbered from 1 and the array from 0, so n = 1 shows items[0] and n = 4
  // shows items[3].
  for (int n = 1; n <= 4; ++n) {
    const recentFiles::MenuItem& item = menu.items[static_cast<size_t>(n - 1)];
    QAction* a = mnuLast(n);
    a->setText(QString::fromStdString(item.caption));
    // The tag is what mnuLast_Click reads back as the path to open; the caption is only for
    // display.
    a->setData(QString::fromStdString(item.tag));
    a->setVisible(item.visible);
  }
  mnuSeppFiles()->setVisible(menu.separatorVisible);
}

void frmMain::EnableUndo(bool enabled) {
  // The menu item and the toolbar button are separate objects and must change together. Disabling
  // the item also stops its Ctrl+Z shortcut.
  mnuUndo()->setEnabled(enabled);
  Button(tlbMain, "Undo")->setEnabled(enabled);
}

void frmMain::EnableRedo(bool enabled) {
  mnuRedo()->setEnabled(enabled);
  Button(tlbMain, "Redo")->setEnabled(enabled);
}

void frmMain::PushSheet(const ControlSettings& s, documentControls::Push scope) {
  picDrawing->SheetSize(s.SheetSize);
  // A new drawing keeps the sheet's orientation.
  if (scope == documentControls::Push::Everything) picDrawing->Orientation(s.Orientation);
  picDrawing->DrgScale(s.DrgScale);
}

void frmMain::PushControls(const ControlSettings& s, documentControls::Push scope) {
  picDrawing->SnapToGrid(s.SnapToGrid);
  // Must come before the Grid button's step, which reads the value back from the canvas and not
  // from s.
  picDrawing->ShowGrid(s.ShowGrid);
  // A loaded drawing's Grid button shows its grid; the New command sets it for a new one.
  if (scope == documentControls::Push::Everything) GridButtonPressed(picDrawing->ShowGrid());
  picDrawing->GridSpaceX(s.GridSpaceX);
  picDrawing->GridSpaceY(s.GridSpaceY);
  picDrawing->SnapSpaceX(s.SnapSpaceX);
  picDrawing->SnapSpaceY(s.SnapSpaceY);
  // The colour is kept as a position in the picker's list, not as a colour value.
  // FillColourPickers builds that list from the canvas's pens, so their order decides what a
  // stored position means.
  cmbColour->ListIndex(s.Colour);
  cmbStyle->ListIndex(s.Style);
  ctlTextBar->TextFont(s.TextFont);
  ctlTextBar->TextHeight(s.TextHeight);
  ctlTextBar->TextRotation(s.TextRotation);
  ctlTextBar->TextWidthFactor(s.TextWidthFactor);
  ctlTextBar->TextHorJust(s.TextHorJust);
  ctlTextBar->TextVerJust(s.TextVerJust);
  ctlTextBar->TextBold(s.TextBold);
  ctlTextBar->TextItalic(s.TextItalic);
  ctlTextColour->ListIndex(s.TextColour);
  ctlTerminatorCombo->ListIndex(s.TerminatorCombo);
  ctlDimBar->TextFont(s.DimTextFont);
  ctlDimBar->TextHeight(s.DimTextHeight);
  ctlDimBar->DimOffset(s.DimOffset);
  ctlDimBar->DimRoundingLin(s.DimRoundingLin);
  ctlDimBar->DimLineOff(s.DimLineOff);
  ctlDimBar->DimLineExt(s.DimLineExt);
  ctlDimBar->DimTermLen(s.DimTermLen);
  ctlDimBar->UseDimRounding(s.UseDimRounding);
  ctlDimBar->DimRoundingAng(s.DimRoundingAng);
  ctlDimBar->SetupLinearRounding();
  ctlDimBar->DimPrefix(s.DimPrefix);
  ctlDimBar->DimSuffix(s.DimSuffix);
  ctlDimBar->DimLeader1(s.DimLeader1);
  ctlDimBar->DimLeader2(s.DimLeader2);
  // Only 1 ticks the box. Any other number clears it and is read back as 0, so a stored 2 does not
  // survive the round trip.
  chkTrim1->setChecked(s.Trim1stLine == 1);
  chkTrim2->setChecked(s.Trim2ndLine == 1);
  ctlDistanceBar->UnitEntry(s.UnitEntry);
  ctlDistanceBar->UnlockValues();
  ctlFactorBar->UnitEntry(s.FUnitEntry);
  ctlFactorBar->UnlockValues();
}

// Works on its own copy of s: the caller's object is untouched, and a field that no control shows
// comes back with the value it was passed in with.
ControlSettings frmMain::ReadBackSettings(ControlSettings s) const {
  s.SheetSize = picDrawing->SheetSize();
  s.Orientation = picDrawing->Orientation();
  s.DrgScale = picDrawing->DrgScale();
  s.ShowGrid = picDrawing->ShowGrid();
  s.SnapToGrid = picDrawing->SnapToGrid();
  s.GridSpaceX = picDrawing->GridSpaceX();
  s.GridSpaceY = picDrawing->GridSpaceY();
  s.SnapSpaceX = picDrawing->SnapSpaceX();
  s.SnapSpaceY = picDrawing->SnapSpaceY();
  s.Colour = cmbColour->ListIndex();
  s.Style = cmbStyle->ListIndex();
  s.TextFont = ctlTextBar->TextFont();
  s.TextHeight = ctlTextBar->TextHeight();
  s.TextRotation = ctlTextBar->TextRotation();
  s.TextWidthFactor = ctlTextBar->TextWidthFactor();
  s.TextHorJust = ctlTextBar->TextHorJust();
  s.TextVerJust = ctlTextBar->TextVerJust();
  s.TextBold = ctlTextBar->TextBold();
  s.TextItalic = ctlTextBar->TextItalic();
  s.TextColour = ctlTextColour->ListIndex();
  s.TerminatorCombo = ctlTerminatorCombo->ListIndex();
  s.DimTextFont = ctlDimBar->TextFont();
  s.DimTextHeight = ctlDimBar->TextHeight();
  s.DimOffset = ctlDimBar->DimOffset();
  s.DimRoundingLin = ctlDimBar->DimRoundingLin();
  s.DimLineOff = ctlDimBar->DimLineOff();
  s.DimLineExt = ctlDimBar->DimLineExt();
  s.DimTermLen = ctlDimBar->DimTermLen();
  s.UseDimRounding = ctlDimBar->UseDimRounding();
  s.DimRoundingAng = ctlDimBar->DimRoundingAng();
  s.DimPrefix = ctlDimBar->DimPrefix();
  s.DimSuffix = ctlDimBar->DimSuffix();
  s.DimLeader1 = ctlDimBar->DimLeader1();
  s.DimLeader2 = ctlDimBar->DimLeader2();
  s.Trim1stLine = chkTrim1->isChecked() ? 1 : 0;
  s.Trim2ndLine = chkTrim2->isChecked() ? 1 : 0;
  s.UnitEntry = ctlDistanceBar->UnitEntry();
  s.FUnitEntry = ctlFactorBar->UnitEntry();
  return s;
}

void frmMain::TakeDocumentValues() {
  const documentControls::Held& held = documentControls::HeldValues();
  // Only what a document has pushed: before the first, the controls keep their own values.
  if (held.pushed) {
    // The held scope is applied again along with the values, so after a push for a new drawing the
    // orientation and the Grid button are left alone here too.
    PushSheet(held.settings, *held.pushed);
    PushControls(held.settings, *held.pushed);
  }
  // From here on the values apply even when no document has pushed its settings.
  EnableUndo(held.undoEnabled);
  EnableRedo(held.redoEnabled);
  ShowRecentFiles(held.recentMenu);
  // An empty held caption is not shown as it is; recentFiles::Caption supplies the title instead.
  ShowCaption(held.caption.empty() ? recentFiles::Caption("") : held.caption);
}
