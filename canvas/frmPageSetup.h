#pragma once
// "Settings": the drawing sheet's paper size and drawing scale, with the paper and
// effective sizes shown in the display unit. frmPageSetupO adds the orientation; apart
// from that row (and the 240 twips it takes) the two are the same dialog.
// The canvas's PageSetup fills one (Fill), shows it modally and, when blnOkCancel is
// True, takes Chosen() back. A scale that is not a positive number is refused on OK.
#include <cstdint>
#include <string>

#include "dialogs/OkCancelDialog.h"

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace pagesetup {

// The sheet as the dialog shows it: Orientation 1 portrait, else landscape; SheetSize the
// paper code 0 (A0) .. 6 (A6), -1 none; DrgScale drawn length / paper length.
struct PageSettings {
  std::int32_t Orientation = 2;
  std::int32_t SheetSize = 4;
  double DrgScale = 1;
};

// "1:50" for 50, "2:1" for 0.5 (numbers in their shortest general form).
std::string ScaleText(double drgScale);
// Second number / first number of "a:b" (later parts are not read). Raises error 13 when
// either is not a number as a whole, error 9 without a second part, and error 380 when
// the scale is not a positive finite number.
double ScaleFromText(const std::string& text);
// The factor of the effective sizes, or nothing when the text is not a usable scale yet.
bool EffectiveFactor(const std::string& text, double& factor);

}  // namespace pagesetup

class frmPageSetup : public OkCancelDialog {
 public:
  explicit frmPageSetup(QWidget* parent = nullptr) : frmPageSetup(parent, "frmPageSetup", false) {}

  QGroupBox* fraSheet;
  QGroupBox* fraSize;
  QLabel* lblShtSize;
  QComboBox* cmbSize;
  QWidget* Frame1 = nullptr;  // the orientation rows, frmPageSetupO only
  QRadioButton* optLandscape = nullptr;
  QRadioButton* optPortrait = nullptr;
  QLabel* Label1;
  QLineEdit* txtXSize;
  QLabel* Label4;
  QLabel* Label2;
  QLineEdit* txtYSize;
  QLabel* Label5;
  QGroupBox* fraScale;
  QLabel* Label3;
  QComboBox* cmbScale;
  QLabel* Label9;
  QLineEdit* txtEXSize;
  QLabel* Label7;
  QLabel* Label8;
  QLineEdit* txtEYSize;
  QLabel* Label6;

  bool HasOrientation() const { return optPortrait != nullptr; }
  // Raises error 380 for a sheet code outside -1..6 (the list cannot show it).
  void Fill(const pagesetup::PageSettings& settings);
  // Orientation is 1 or 2 with the orientation rows, else the value given to Fill.
  // Raises as ScaleFromText does.
  pagesetup::PageSettings Chosen() const;

 protected:
  frmPageSetup(QWidget* parent, const char* name, bool withOrientation);

 private:
  void cmbSize_Click();
  void UpdateEffectiveSize();

  std::int32_t filledOrientation_ = 2;
};

class frmPageSetupO : public frmPageSetup {
 public:
  explicit frmPageSetupO(QWidget* parent = nullptr) : frmPageSetup(parent, "frmPageSetupO", true) {}
};
