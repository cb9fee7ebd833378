#pragma once
// "Units Settings": the linear display unit, the linear and angular display precisions and
// the cursor increments. The dialog changes no setting itself: the caller fills it (in
// the order of Fill), shows it modally and, when blnOkCancel is True, reads it back.
#include "dialogs/OkCancelDialog.h"
#include "commands/unitChoice.h"

class QComboBox;
class QGroupBox;
class QLabel;
class TextBox;

class frmUnits : public OkCancelDialog {
 public:
  explicit frmUnits(QWidget* parent = nullptr);

  QGroupBox* fraLinear;
  QComboBox* cmbLinearUnits;
  QComboBox* cmbPrecLin;
  TextBox* txtLinCursorRound;
  QGroupBox* fraAngular;
  QComboBox* cmbPrecAng;
  TextBox* txtAngCursorRound;

  // The caller's steps: the unit (which rebuilds the precision list), both precisions,
  // then the increments formatted in that unit and precision.
  void Fill(const unitchoice::UnitSettings& settings);
  // What the dialog shows: the three list indexes and the increments, the linear one read
  // in the chosen unit (display units) and the angular one in degrees.
  unitchoice::UnitSettings Chosen() const;

 private:
  void cmbLinearUnits_Click();
  // The linear increment in the chosen unit, read by parse (the warning or the raising reader).
  double LinearIncrement(const std::string& text, double (*parse)(std::string_view, bool)) const;
};
