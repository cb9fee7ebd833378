// frmMain: the print items of the File menu and the print buttons of the main toolbar.
// Print, Print Preview and Print Options reach the print control through the print
// window, which each of them unloads again when done, also after an error.
#include <exception>
#include <utility>

#include "app/frmMain.h"
#include "app/modMain.h"
#include "canvas/ctlDrawing.h"
#include "model/clsJobData.h"
#include "model/settingsEdit.h"
#include "output/frmPreview.h"
#include "output/modCmnDlg.h"
#include "platform/Error.h"
#include "platform/ui/busyCursor.h"
#include "platform/ui/trap.h"

// The trap of the print handlers: error 32755 (a dialog's Cancel) shows nothing; the print
// window is unloaded whatever happened when unload is set.
void frmMain::PrintItem(const char* handler, bool unload, const std::function<void()>& body) {
  try {
    body();
  } catch (const std::exception& e) {
    if (platform::NumberOf(e) != platform::ErrNo::Cancel) platform::ShowTrap("frmMain", handler, e);
  }
  if (unload) UnloadPrintWindow();
}

frmPreview& frmMain::PrintWindow() {
  if (printWindow_ == nullptr) printWindow_ = new frmPreview(this, *picDrawing, modMain::objJobData.get());
  return *printWindow_;
}

void frmMain::UnloadPrintWindow() {
  if (printWindow_ == nullptr) return;
  frmPreview* w = std::exchange(printWindow_, nullptr);
  w->hide();
  w->Unload();
  delete w;
}

void frmMain::PrintNow() { PrintWindow().ctlPrint_()->SendPrint(false); }

void frmMain::mnuPrint_Click() {
  PrintItem("mnuPrint_Click", true, [this] {
    Escape();
    picDrawing->ClearSelection();
    modCmnDlg::InitCommonDialogs(this);
    if (!modCmnDlg::ShowPrintDialog(0)) return;
    platform::PaintPendingNow();
    PrintNow();
  });
}

// The print options reach the document when the print window is unloaded: options
// confirmed in the window mark the drawing changed then.
void frmMain::mnuPreview_Click() {
  settingsEdit::Run(modMain::objJobData.get(), [this] {
    PrintItem("mnuPreview_Click", true, [this] {
      Escape();
      picDrawing->ClearSelection();
      PrintWindow().exec();
    });
  });
}

void frmMain::mnuPrintOptions_Click() {
  settingsEdit::Run(modMain::objJobData.get(), [this] {
    PrintItem("mnuPrintOptions_Click", true, [this] {
      Escape();
      picDrawing->ClearSelection();
      PrintWindow().ctlPrint_()->SetupOptions();
    });
  });
}

void frmMain::mnuPSetup_Click() {
  PrintItem("mnuPSetup_Click", false, [this] {
    Escape();
    picDrawing->ClearSelection();
    modCmnDlg::InitCommonDialogs(this);
    modCmnDlg::ShowPrintDialog(0);
  });
}
