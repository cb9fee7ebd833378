/*
 * Places the text box and buttons for editing a single preset; refusing an empty text is left to
 * TextEntryDialog.
 */
#include "dialogs/frmPresetText.h"

#include <QPlainTextEdit>

#include "bars/barSupport.h"

frmPresetText::frmPresetText(QWidget* parent) : TextEntryDialog(parent, "frmPresetText", 7455, 2385) {
  setWindowTitle(QStringLiteral("Preset Text"));
  bars::PlaceTwips(txtUserText, 120, 120, 7215, 1575);
  PlaceButtons(4800, 6120, 1815, 1215, 375);
  TabOrder({txtUserText});
}
