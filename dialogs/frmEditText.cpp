/*
 * Sets out the text box, button row and presets panel in twips; the behaviour comes from
 * PresetsTextDialog.
 */
#include "dialogs/frmEditText.h"

#include <QPlainTextEdit>

#include "bars/barSupport.h"

frmEditText::frmEditText(QWidget* parent) : PresetsTextDialog(parent, "frmEditText", 7455, 4800, 500) {
  setWindowTitle(QStringLiteral("Edit Text"));
  bars::PlaceTwips(txtUserText, 120, 120, 7215, 1695);
  PlacePresets(1920, 1490);
  PresetsTabOrder({txtUserText});
}
