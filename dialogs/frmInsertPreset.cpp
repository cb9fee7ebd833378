/*
 * Lets OK through only when the first selected preset decodes to some text. The list and its
 * buttons keep themselves in step, so the dialog just places them and reads the selection.
 */
#include "dialogs/frmInsertPreset.h"

#include <QGroupBox>
#include <QPushButton>

#include "dialogs/presetList.h"
#include "bars/barSupport.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

frmInsertPreset::frmInsertPreset(QWidget* parent) : OkCancelDialog(parent, "frmInsertPreset", 7455, 4800) {
  setWindowTitle(QStringLiteral("Insert Text"));
  fraInsert = new QGroupBox(QStringLiteral("Insert Text"), this);
  bars::PlaceTwips(fraInsert, 120, 120, 5895, 4560);
  lstPresets = new PresetListView(fraInsert);
  bars::PlaceTwips(lstPresets, 120, 240, 5655, 4200);
  // Parented to the dialog, not to the frame, because the buttons stand to the right of it.
  auto* buttons = new PresetButtons(this, lstPresets, 6135, 225, 1215, "frmInsertPreset");
  cmdAdd = buttons->cmdAdd;
  cmdEdit = buttons->cmdEdit;
  cmdDelete = buttons->cmdDelete;
  PlaceButtons(6135, 6135, 3870, 1215, 375);
  // PlaceButtons gives both one top, so Cancel is moved afterwards: OK ends at 4245 and Cancel
  // starts 60 lower.
  bars::PlaceTwips(cmdCancel, 6135, 4305, 1215, 375);  // under OK
  TabOrder({lstPresets, cmdAdd, cmdEdit, cmdDelete});
}

std::string frmInsertPreset::SelectedText() const {
  const QTreeWidgetItem* item = lstPresets->FirstSelected();
  return item ? PresetListView::Decoded(item) : std::string();
}

void frmInsertPreset::accept() {
  platform::TrapVoid(FormName(), "cmdOK_Click", [this] {
    if (SelectedText().empty()) {
      // Takes back the true that cmdOK_Click set before calling here.
      blnOkCancel = false;
      dialogs::Beep();
      return;
    }
    blnOkCancel = true;
    QDialog::accept();
  });
}
