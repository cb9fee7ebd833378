#pragma once
// ctlStyleCombo and ctlTerminatorCombo: drop-down pickers of a fixed list of pictures, the
// five line styles (LineStyle 0 to 4) and the three dimension terminators (DimTermType 0
// to 2), counted from 0. Nothing is kept in the property bag.
#include <QImage>
#include <vector>

#include "bars/PickerBase.h"

using ctlStyleComboEvents = PickerEvents;
using ctlTerminatorComboEvents = PickerEvents;

class PicturePicker : public PickerBase {
 public:
  // Picture k (counted from 1) shows item k - 1.
  const QImage& Picture(int k) const { return imgStyle.at(static_cast<size_t>(k - 1)); }

 protected:
  PicturePicker(QWidget* parent, const char* name, std::vector<QImage> pictures);
  int Rows() const override { return static_cast<int>(imgStyle.size()); }
  int16_t IndexOfRow(int row) const override { return static_cast<int16_t>(row - 1); }
  bool Valid(int16_t index) const override { return index >= 0 && index < Rows(); }
  void PaintRow(QPainter& p, int row, const QRect& rect) const override;
  void ShowSwatch() override;

 private:
  std::vector<QImage> imgStyle;
};

class ctlStyleCombo : public PicturePicker {
 public:
  explicit ctlStyleCombo(QWidget* parent = nullptr);
};

class ctlTerminatorCombo : public PicturePicker {
 public:
  explicit ctlTerminatorCombo(QWidget* parent = nullptr);
};

namespace bars {
// The 150 x 15 line samples and the 73 x 15 terminator pictures.
std::vector<QImage> LineStylePictures();
std::vector<QImage> TerminatorPictures();
}  // namespace bars
