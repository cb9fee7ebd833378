#pragma once
// The frame of the dialogs around a multi-line text (frmEnterText, frmEditText, frmPresetText):
// "OK" refuses an empty text (the focus goes back to the text, with a beep), the whole text
// is selected whenever the dialog becomes the active window, and neither button is the
// default, so Enter breaks the line. PresetsTextDialog adds the folding presets panel.
#include <string>

#include "dialogs/OkCancelDialog.h"

class QGroupBox;
class QPlainTextEdit;
class PresetButtons;
class PresetListView;

class TextEntryDialog : public OkCancelDialog {
 public:
  QPlainTextEdit* txtUserText;

  // The text with CR LF line breaks.
  std::string UserText() const;
  void UserText(const std::string& text);

 protected:
  TextEntryDialog(QWidget* parent, const char* name, int widthTwips, int heightTwips);
  void accept() override;
  void changeEvent(QEvent* event) override;
};

class PresetsTextDialog : public TextEntryDialog {
 public:
  // "Presets  >>" folded, "Presets  <<" open; a check box drawn as a toggle button.
  QPushButton* chkPresets;
  QGroupBox* fraPreset;
  PresetListView* lstPresets;
  QPushButton* cmdAdd;
  QPushButton* cmdEdit;
  QPushButton* cmdDelete;

 protected:
  // marginTwips: what the window keeps below the toggle (folded) or the panel (open).
  PresetsTextDialog(QWidget* parent, const char* name, int widthTwips, int heightTwips, int marginTwips);
  // The toggle at the left of the button row with OK and Cancel at its right, the panel
  // below the cut of the folded window; then lays out by the toggle.
  void PlacePresets(int rowTop, int frameHeight);
  // Tab order: controls, the toggle, OK, Cancel, then the panel.
  void PresetsTabOrder(std::initializer_list<QWidget*> controls);

 private:
  void LayoutPresets();

  int margin_;
  long toggleBottom_ = 0, frameBottom_ = 0;  // twips
};
