/*
 * Carries out four menu actions on the canvas and the document: selecting everything, describing
 * one entity, and the grid and units dialogs. Both dialogs run inside settingsEdit::Run, are
 * filled from the current settings and write back only after OK. For units, SetOf picks the
 * document's seven size fields for a unit; the bars' sizes are stored there before the dialog and
 * loaded from the chosen unit's fields after OK.
 */
#include "commands/modMenuCommands.h"

#include "commands/entityInfoText.h"
#include "commands/frmEntityInfo.h"
#include "commands/frmGridSetup.h"
#include "commands/frmUnits.h"
#include "commands/modDrawingCommands.h"
#include "bars/ctlDimBarFull.h"
#include "bars/ctlTextBar.h"
#include "canvas/ctlDrawing.h"
#include "engine/commandStart.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "kernel/modMisc.h"
#include "model/clsJobData.h"
#include "model/settingsEdit.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"

namespace modMenuCommands {
namespace {

// Units 0 to 2 are metric; any other value, a negative one included, falls to the imperial set.
bool Metric(int32_t unit) { return unit >= 0 && unit <= 2; }

// The seven sizes of one unit family in the document, in the order the bars take them.
struct SizeSet {
  double* TxtTextHeight;
  double* DimTextHeight;
  double* DimOffset;
  double* DimRoundingLin;
  double* DimLineOff;
  double* DimLineExt;
  double* DimTermLen;
};

// The pointers aim at the job's own fields, so writing through the set changes the document, and
// the set must not outlive the job.
SizeSet SetOf(clsJobData& job, int32_t unit) {
  if (Metric(unit))
    return {&job.dblTxtTextHeightM, &job.dblDimTextHeightM, &job.dblDimOffsetM, &job.dblDimRoundingLinM,
            &job.dblDimLineOffM,    &job.dblDimLineExtM,    &job.dblDimTermLenM};
  return {&job.dblTxtTextHeightI, &job.dblDimTextHeightI, &job.dblDimOffsetI, &job.dblDimRoundingLinI,
          &job.dblDimLineOffI,    &job.dblDimLineExtI,    &job.dblDimTermLenI};
}

// The set must belong to the unit the bars show now, or one family's sizes would overwrite the
// other's.
void StoreBarSizes(const mainControls::Controls& w, const SizeSet& set) {
  *set.TxtTextHeight = w.ctlTextBar->TextHeight();
  *set.DimTextHeight = w.ctlDimBar->TextHeight();
  *set.DimOffset = w.ctlDimBar->DimOffset();
  *set.DimRoundingLin = w.ctlDimBar->DimRoundingLin();
  *set.DimLineOff = w.ctlDimBar->DimLineOff();
  *set.DimLineExt = w.ctlDimBar->DimLineExt();
  *set.DimTermLen = w.ctlDimBar->DimTermLen();
}

void LoadBarSizes(const mainControls::Controls& w, const SizeSet& set) {
  w.ctlTextBar->TextHeight(*set.TxtTextHeight);
  w.ctlDimBar->TextHeight(*set.DimTextHeight);
  w.ctlDimBar->DimOffset(*set.DimOffset);
  w.ctlDimBar->DimRoundingLin(*set.DimRoundingLin);
  w.ctlDimBar->DimLineOff(*set.DimLineOff);
  w.ctlDimBar->DimLineExt(*set.DimLineExt);
  w.ctlDimBar->DimTermLen(*set.DimTermLen);
}

}  // namespace

void SelectAll() {
  modDrawing::CancelCommand();
  auto ids = std::make_shared<EntityIdCollection>();
  // Without a document the collection stays empty, so the old selection is cleared and no entity
  // replaces it.
  if (modDrawing::objJobData)
    for (const EntityRef& e : modDrawing::objJobData->colDrgEntitys) ids->Add(e->lngDrawnID);
  ctlDrawing& canvas = *mainControls::Get().picDrawing;
  canvas.ClearSelection();
  canvas.AddGroupToSelection(ids);
}

void ShowEntityInfo() {
  ctlDrawing& canvas = *mainControls::Get().picDrawing;
  const EntityIds ids = canvas.GetSelection();
  canvas.ClearSelection();
  if (!ids || ids->Count() == 0) {
    dialogs::Beep();
    return;
  }
  if (!modDrawing::objJobData) platform::Raise(platform::ErrNo::ObjectNotSet);
  const EntityRef entity = modDrawing::objJobData->colDrgEntitys.Item(EntityKey(ids->Item(1)));
  frmEntityInfo dlg;  // no owner form
  const std::string text = entityinfo::Describe(*entity);
  if (!text.empty()) dlg.Data(text);
  dlg.exec();
}

void GridSetup() {
  const mainControls::Controls& w = mainControls::Get();
  ctlDrawing& canvas = *w.picDrawing;
  canvas.ClearSelection();
  // The job pointer passed here is null when there is no document, whereas UnitsSetup raises an
  // error in that case.
  settingsEdit::Run(modDrawing::objJobData.get(), [&] {
    // Made afresh for every call and gone after it, OK or Cancel.
    frmGridSetup dlg(canvas.window());
    dlg.Fill({canvas.GridType() == 0 ? 0 : 1, canvas.ShowGrid(), canvas.GridSpaceX(), canvas.GridSpaceY(),
              canvas.SnapSpaceX(), canvas.SnapSpaceY()});
    dlg.exec();
    if (!dlg.blnOkCancel) return;
    const GridSettings chosen = dlg.Chosen();
    canvas.GridType(chosen.GridType == 0 ? 0 : 1);
    canvas.GridSpaceX(chosen.GridSpaceX);
    canvas.GridSpaceY(chosen.GridSpaceY);
    canvas.SnapSpaceX(chosen.SnapSpaceX);
    canvas.SnapSpaceY(chosen.SnapSpaceY);
    // Without a main window the choice itself stands for its Grid button.
    bool pressed = chosen.ShowGrid;
    // The button is set and then read back, so its actual state decides: if it stays up after a
    // choice of true, snap and grid display both go off.
    if (w.window) {
      w.window->GridButtonPressed(chosen.ShowGrid);
      pressed = w.window->GridButtonPressed();
    }
    canvas.SnapToGrid(pressed);
    canvas.ShowGrid(pressed);
  });
}

void UnitsSetup() {
  const mainControls::Controls& w = mainControls::Get();
  w.picDrawing->ClearSelection();
  if (!modDrawing::objJobData) platform::Raise(platform::ErrNo::ObjectNotSet);
  clsJobData& job = *modDrawing::objJobData;
  // Done before the dialog, while DrawingUnit still names the old family. Going from unit 1 to 3,
  // the metric fields keep the bars' sizes and LoadBarSizes then fetches the imperial ones; from 1
  // to 2 it reads back what was just stored.
  StoreBarSizes(w, SetOf(job, modMisc::DrawingUnit));
  settingsEdit::Run(&job, [&] {
    frmUnits dlg(w.picDrawing->window());
    dlg.Fill(unitchoice::CurrentUnitSettings());
    dlg.exec();
    if (!dlg.blnOkCancel) return;
    const unitchoice::UnitSettings chosen = dlg.Chosen();
    modMisc::DrawingUnit = chosen.DrawingUnit;
    modMisc::MinLinearPrecision = chosen.MinLinearPrecision;
    modMisc::MinAngularPrecision = chosen.MinAngularPrecision;
    modMisc::CursorRoundingLin = chosen.CursorRoundingLin;
    modMisc::CursorRoundingAng = chosen.CursorRoundingAng;
    // DrawingUnit must already hold the new unit, since it chooses the set to load.
    LoadBarSizes(w, SetOf(job, modMisc::DrawingUnit));
    w.ctlDimBar->SetupLinearRounding();
  });
  // After OK and Cancel alike, so every dimension shows its value in the current unit.
  modDrawing::RedrawAll();
}

}  // namespace modMenuCommands
