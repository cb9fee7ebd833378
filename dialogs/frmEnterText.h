#pragma once
// "Enter Text": the text of a new text entity with its style, and the folding presets panel.
// The caller fills it (text, numbers through ShowNumber, options, check boxes, SelectFont),
// shows it modally and, when blnOkCancel is True, reads it back (numbers through NumberOf).
#include <array>
#include <map>

#include "dialogs/TextEntryDialog.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class TextBox;

class frmEnterText : public PresetsTextDialog {
 public:
  explicit frmEnterText(QWidget* parent = nullptr);

  QGroupBox* fraJustification;
  std::array<QRadioButton*, 3> optHorz;  // "Left", "Centre", "Right"
  std::array<QRadioButton*, 3> optVert;  // "Bottom", "Centered", "Top" (shown top down)
  QCheckBox* chkItalic;
  QCheckBox* chkBold;
  TextBox* txtHeight;
  TextBox* txtWidthFactor;
  TextBox* txtRotation;
  QComboBox* cboFonts;

  // The index of the first ticked option of a group, or -1.
  static int Ticked(const std::array<QRadioButton*, 3>& group);
  // Chooses the entry equal to face (case counts); false, and the choice kept, when none is.
  bool SelectFont(const std::string& face);

  // Shows a number in a number box. NumberOf gives back the very number shown while the text
  // is unchanged, else reads the text strictly (error 13 when it is no number).
  void ShowNumber(TextBox* box, double value);
  double NumberOf(const TextBox* box) const;

 private:
  void AddLines();

  struct Shown {
    std::string text;
    double value;
  };
  std::map<const TextBox*, Shown> shown_;
};
