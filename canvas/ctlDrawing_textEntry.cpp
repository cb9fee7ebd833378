// The text dialogs of the canvas and the preset file behind their preset lists.
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <array>

#include "dialogs/frmEditText.h"
#include "dialogs/frmEnterText.h"
#include "dialogs/frmInsertPreset.h"
#include "dialogs/presetList.h"
#include "canvas/ctlDrawing.h"
#include "canvas/presetTextFile.h"
#include "platform/Error.h"
#include "platform/ui/trap.h"

namespace {

// The preset file of one call: read before the dialog shows, the dialog's list put back
// after it closed. An empty name means none: nothing is read or written.
class PresetFile {
 public:
  explicit PresetFile(const std::string& path) : path_(path) {
    if (Named()) loaded_ = presetTextFile::Read(path_);
  }
  bool Named() const { return !path_.empty(); }
  void Fill(PresetListView& list) const { list.AddItems(loaded_.items); }
  // A file that is not a preset file is left as it is.
  void WriteBack(const PresetListView& list) const {
    if (Named() && loaded_.writable) presetTextFile::Write(path_, list.Items());
  }

 private:
  std::string path_;
  presetTextFile::Loaded loaded_;
};

// The dialogs with a preset panel: the panel only with a file, unfolded as it was left last;
// the caller's values in, and on OK out; then the list back to the file and the panel's state
// remembered. An error stops it there, with the result reached so far.
template <class Dialog, class In, class Out>
bool AskWithPresets(ctlDrawing& canvas, const char* member, const std::string& strPresetFile, In fill, Out take) {
  bool result = false;
  platform::TrapVoid("ctlDrawing", member, [&] {
    const PresetFile presets(strPresetFile);
    Dialog dlg(canvas.window());
    dlg.chkPresets->setChecked(presets.Named() && canvas.PresetsOpen());
    dlg.chkPresets->setVisible(presets.Named());
    presets.Fill(*dlg.lstPresets);
    fill(dlg);
    dlg.exec();
    if (dlg.blnOkCancel) {
      take(dlg);
      result = true;
    }
    presets.WriteBack(*dlg.lstPresets);
    canvas.PresetsOpen(dlg.chkPresets->isChecked());
  });
  return result;
}

// The option of a justification; outside 0..2 there is none.
QRadioButton* Option(const std::array<QRadioButton*, 3>& group, std::int16_t index) {
  if (index < 0 || index > 2) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
  return group[static_cast<size_t>(index)];
}

// The ticked option of a group; the value stays when none is ticked.
void TakeTicked(const std::array<QRadioButton*, 3>& group, std::int16_t& value) {
  const int ticked = frmEnterText::Ticked(group);
  if (ticked >= 0) value = static_cast<std::int16_t>(ticked);
}

}  // namespace

bool ctlDrawing::EnterText(std::string& strText, double& dblHeight, double& dblRotation, std::int16_t& intHorJust,
                           std::int16_t& intVerJust, bool& blnBold, bool& blnItalic, double& dblWidthFactor,
                           std::string& strFont, const std::string& strPresetFile) {
  return AskWithPresets<frmEnterText>(
      *this, "EnterText", strPresetFile,
      [&](frmEnterText& dlg) {
        dlg.UserText(strText);
        dlg.ShowNumber(dlg.txtRotation, dblRotation);
        Option(dlg.optHorz, intHorJust)->setChecked(true);
        Option(dlg.optVert, intVerJust)->setChecked(true);
        dlg.ShowNumber(dlg.txtHeight, dblHeight);
        dlg.chkBold->setChecked(blnBold);
        dlg.chkItalic->setChecked(blnItalic);
        dlg.ShowNumber(dlg.txtWidthFactor, dblWidthFactor);
        dlg.SelectFont(strFont);
      },
      // Each value goes to the caller at once: a box that holds no number stops the taking there.
      [&](const frmEnterText& dlg) {
        strText = dlg.UserText();
        dblRotation = dlg.NumberOf(dlg.txtRotation);
        TakeTicked(dlg.optHorz, intHorJust);
        TakeTicked(dlg.optVert, intVerJust);
        dblHeight = dlg.NumberOf(dlg.txtHeight);
        blnBold = dlg.chkBold->isChecked();
        blnItalic = dlg.chkItalic->isChecked();
        dblWidthFactor = dlg.NumberOf(dlg.txtWidthFactor);
        strFont = dlg.cboFonts->currentText().toStdString();
      });
}

bool ctlDrawing::EditText(std::string& strText, const std::string& strPresetFile) {
  return AskWithPresets<frmEditText>(
      *this, "EditText", strPresetFile, [&](frmEditText& dlg) { dlg.UserText(strText); },
      [&](const frmEditText& dlg) { strText = dlg.UserText(); });
}

bool ctlDrawing::InsertPresetText(std::string& strText, const std::string& strPresetFile) {
  bool result = false;
  if (strPresetFile.empty()) return result;
  platform::TrapVoid("ctlDrawing", "InsertPresetText", [&] {
    const PresetFile presets(strPresetFile);
    frmInsertPreset dlg(window());
    presets.Fill(*dlg.lstPresets);
    dlg.exec();
    if (dlg.blnOkCancel) {
      strText = dlg.SelectedText();
      result = true;
    }
    presets.WriteBack(*dlg.lstPresets);
  });
  return result;
}
