// The sheet settings dialog of the canvas.
#include <memory>

#include "canvas/ctlDrawing.h"
#include "canvas/frmPageSetup.h"
#include "platform/ui/trap.h"

void ctlDrawing::PageSetup(const bool& blnShowOrientation) {
  platform::TrapVoid("ctlDrawing", "PageSetup", [&] {
    // Made afresh each time and released on every way out.
    std::unique_ptr<frmPageSetup> dlg;
    if (blnShowOrientation)
      dlg = std::make_unique<frmPageSetupO>(window());
    else
      dlg = std::make_unique<frmPageSetup>(window());
    dlg->Fill({s_.lngOrientation, s_.lngSheetSize, s_.dblDrgScale});
    dlg->exec();
    if (!dlg->blnOkCancel) return;
    // Everything is read before anything is stored, so a failure changes nothing.
    const pagesetup::PageSettings chosen = dlg->Chosen();
    // Stored directly, so the sheet is worked out once.
    if (blnShowOrientation) s_.lngOrientation = chosen.Orientation;
    s_.lngSheetSize = chosen.SheetSize;
    s_.dblDrgScale = chosen.DrgScale;
    SetSheetSize();
    if (events_) events_->Recalc();
    ZoomFullSheet();
    ClearViews();
  });
}
