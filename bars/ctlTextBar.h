#pragma once
// ctlTextBar: the style of a text entity: font, height, rotation, width factor, horizontal and
// vertical justification, bold and italic. Every property reads or writes one child control;
// every accepted edit raises Change.
#include <cstdint>
#include <string>

#include "bars/StyleBar.h"
#include "platform/forms.h"

class QComboBox;
class QLineEdit;
class QToolButton;

using ctlTextBarEvents = StyleBarEvents;

class ctlTextBar : public StyleBar {
 public:
  explicit ctlTextBar(QWidget* parent = nullptr);

  std::string TextFont() const;
  void TextFont(const std::string& value);
  double TextHeight() const;  // millimetres
  void TextHeight(double value);
  double TextRotation() const;  // degrees
  void TextRotation(double value);
  // The width box's leading number, "." as the decimal point in every locale.
  double TextWidthFactor() const;
  void TextWidthFactor(double value);
  int16_t TextHorJust() const;
  void TextHorJust(int16_t value);
  int16_t TextVerJust() const;
  void TextVerJust(int16_t value);
  bool TextBold() const;
  void TextBold(bool value);
  bool TextItalic() const;
  void TextItalic(bool value);

  void InitProperties();
  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

  struct Controls {
    QComboBox* cboFonts;
    QLineEdit* txtHeight;
    QLineEdit* txtRotation;
    QLineEdit* txtWidthFactor;
    QComboBox* cmbHorJust;
    QComboBox* cmbVerJust;
    QToolButton* chkBold;
    QToolButton* chkItalic;
  };
  const Controls& Children() const { return c_; }

 private:
  void Build();
  void Wire();

  Controls c_{};
};
