#pragma once
// "Preset Text": the editor of one preset string, opened by the preset lists' "Add" and
// "Edit" buttons. The caller fills txtUserText, shows it modally and, when blnOkCancel is
// True, takes UserText().
#include "dialogs/TextEntryDialog.h"

class frmPresetText : public TextEntryDialog {
 public:
  explicit frmPresetText(QWidget* parent = nullptr);
};
