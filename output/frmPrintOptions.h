#pragma once
// frmPrintOptions: the print options dialog. The print control fills it, shows it and
// reads it: actual scale or scale to fit, the scale text ("1:50", "2:1") and centring.
#include "dialogs/OkCancelDialog.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QRadioButton;

class frmPrintOptions : public OkCancelDialog {
 public:
  explicit frmPrintOptions(QWidget* parent = nullptr);

  // 0 "Actual Scale", 1 "Scale To Fit".
  QRadioButton* optFit(int index) const { return index == 0 ? optActual_ : optFitPage_; }
  QComboBox* cmbScale;
  QCheckBox* chkCentrePrint;

 private:
  // Fitting always centres: the scale and the centre box are off while it is chosen.
  void optFit_Click();
  QRadioButton* optActual_;
  QRadioButton* optFitPage_;
};
