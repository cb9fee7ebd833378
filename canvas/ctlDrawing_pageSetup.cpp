// The sheet settings dialog of the canvas.
#include <memory>

#include "canvas/canvasMapping.h"
#include "canvas/ctlDrawing.h"
#include "canvas/frmPageSetup.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

bool ctlDrawing::PageSetup(const bool& blnShowOrientation) {
  bool refused = true;  // till the sheet is taken or the dialog cancelled
  platform::TrapVoid("ctlDrawing", "PageSetup", [&] {
    // Made afresh each time and released on every way out.
    std::unique_ptr<frmPageSetup> dlg;
    if (blnShowOrientation)
      dlg = std::make_unique<frmPageSetupO>(window());
    else
      dlg = std::make_unique<frmPageSetup>(window());
    dlg->Fill({s_.lngOrientation, s_.lngSheetSize, s_.dblDrgScale});
    dlg->exec();
    if (!dlg->blnOkCancel) {
      refused = false;
      return;
    }
    // Everything is read before anything is stored, so a failure changes nothing.
    const pagesetup::PageSettings chosen = dlg->Chosen();
    // A sheet whose reach leaves out entities the lists hold now is refused whole, as a
    // modify command that would: the old sheet is kept.
    const std::int32_t orientation = blnShowOrientation ? chosen.Orientation : s_.lngOrientation;
    const auto scale = canvas::SheetListScale(s_.lngDisplayUnits, chosen.SheetSize, orientation, chosen.DrgScale);
    if (scale && sheetKeeps && !sheetKeeps(*scale)) {
      dialogs::Beep();
      platform::Raise(platform::ErrNo::Overflow);
    }
    refused = false;
    // The selection goes with the display the new sheet rebuilds.
    ClearSelection();
    // Stored directly, so the sheet is worked out once.
    if (blnShowOrientation) s_.lngOrientation = chosen.Orientation;
    s_.lngSheetSize = chosen.SheetSize;
    s_.dblDrgScale = chosen.DrgScale;
    SetSheetSize();
    if (events_) events_->Recalc();
    ZoomFullSheet();
    ClearViews();
  });
  return !refused;
}
