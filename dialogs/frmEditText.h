#pragma once
// "Edit Text": the text alone of a text entity, with the folding presets panel. The caller
// hides the toggle when it names no preset file, else ticks it as it likes and fills
// lstPresets; it shows the dialog modally and, when blnOkCancel is True, takes UserText().
#include "dialogs/TextEntryDialog.h"

class frmEditText : public PresetsTextDialog {
 public:
  explicit frmEditText(QWidget* parent = nullptr);
};
