#pragma once
// modCmnDlg: the printer dialog. The user chooses a printer and its settings; the choice
// becomes the printer object's printer and settings. The settings of the last confirmed
// dialog are kept until the program ends, so the dialog reopens with them.
#include <cstdint>

#include "platform/ui/printing.h"

class QWidget;

namespace modCmnDlg {

// The window that owns the dialog.
void InitCommonDialogs(QWidget* hWnd);

// Shows the print dialog (every caller passes flags 0). True when the user confirmed and
// the printer object now prints on the chosen printer, selected by its full name, with
// the chosen settings (a setting the printer does not take is left as it was); False on
// Cancel, with the printer object unchanged. A chosen printer that is not installed
// raises error 5 and leaves the printer object unchanged.
bool ShowPrintDialog(int32_t flags);

// The settings the next dialog starts from (empty name before the first dialog).
const printing::PrinterChoice& StoredSettings();
// Forgets them, as at program start (tests).
void ResetStoredSettings();

}  // namespace modCmnDlg
