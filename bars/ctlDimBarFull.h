#pragma once
// ctlDimBarFull: the style of a dimension: text font and height, gap, rounding of the measured
// value, terminator length, extension-line offset and extension, prefix, suffix and the two
// leaders. Every property reads or writes one child control; every accepted edit raises Change.
#include <string>

#include "bars/StyleBar.h"
#include "platform/forms.h"

class QCheckBox;
class QComboBox;
class QLineEdit;
class QToolButton;

using ctlDimBarFullEvents = StyleBarEvents;

class ctlDimBarFull : public StyleBar {
 public:
  explicit ctlDimBarFull(QWidget* parent = nullptr);

  std::string TextFont() const;
  void TextFont(const std::string& New_TextFont);
  double TextHeight() const;  // millimetres
  void TextHeight(double New_TextHeight);
  std::string DimPrefix() const;
  void DimPrefix(const std::string& New_DimPrefix);
  std::string DimSuffix() const;
  void DimSuffix(const std::string& New_DimSuffix);
  bool DimLeader1() const;
  void DimLeader1(bool New_DimLeader1);
  bool DimLeader2() const;
  void DimLeader2(bool New_DimLeader2);
  double DimOffset() const;
  void DimOffset(double New_DimOffset);
  double DimTermLen() const;
  void DimTermLen(double New_DimTermLen);
  double DimLineOff() const;
  void DimLineOff(double New_DimLineOff);
  double DimLineExt() const;
  void DimLineExt(double New_DimLineExt);
  bool UseDimRounding() const;
  void UseDimRounding(bool New_UseDimRounding);
  double DimRoundingLin() const;  // rounding units: mm, or 25 to the inch
  void DimRoundingLin(double New_DimRoundingLin);
  double DimRoundingAng() const;  // degrees
  void DimRoundingAng(double New_DimRoundingAng);

  void SetupLinearRounding();
  void SetupForLinear();
  void SetupForAngular();

  void InitProperties();
  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

  // The child controls, by their names.
  struct Controls {
    QComboBox* cboFonts;
    QLineEdit* txtHeight;
    QLineEdit* txtOffset;
    QCheckBox* chkUseRound;
    QComboBox* cmbPrecLin;
    QComboBox* cmbPrecAng;
    QLineEdit* txtTermLen;
    QLineEdit* txtLineOff;
    QLineEdit* txtLineExt;
    QLineEdit* txtPrefix;
    QLineEdit* txtSuffix;
    QToolButton* chkLeader1;
    QToolButton* chkLeader2;
  };
  const Controls& Children() const { return c_; }

 private:
  void Build();
  void Wire();
  void ApplyRoundingState();

  Controls c_{};
};
