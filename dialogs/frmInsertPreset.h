#pragma once
// "Insert Text": a list of preset strings to pick one from. The caller fills lstPresets,
// shows it modally and, when blnOkCancel is True, takes SelectedText(); the list as the user
// left it is lstPresets->Items(). OK is accepted only with a selected entry that holds text.
#include <string>

#include "dialogs/OkCancelDialog.h"

class QGroupBox;
class PresetListView;

class frmInsertPreset : public OkCancelDialog {
 public:
  explicit frmInsertPreset(QWidget* parent = nullptr);

  QGroupBox* fraInsert;
  PresetListView* lstPresets;
  QPushButton* cmdAdd;
  QPushButton* cmdEdit;
  QPushButton* cmdDelete;

  // The decoded text of the first selected entry ("" when none is selected).
  std::string SelectedText() const;

 protected:
  void accept() override;
};
