#pragma once
// ctlColourCombo: a drop-down list of colours, numbered from 1; colour k is the canvas's
// pen k. The host fills the list; the index is not kept in the property bag.
#include <cstdint>
#include <vector>

#include "bars/PickerBase.h"
#include "platform/gdi.h"

using ctlColourComboEvents = PickerEvents;

class ctlColourCombo : public PickerBase {
 public:
  // The canvas has fifteen drawing pens: no colour beyond them is ever chosen.
  static constexpr int kMaxColours = 15;

  explicit ctlColourCombo(QWidget* parent = nullptr);

  void Clear() { colours_.clear(); }
  void AddItem(gdi::COLORREF ColourValue) { colours_.push_back(ColourValue); }
  int16_t ListCount() const { return static_cast<int16_t>(colours_.size()); }
  gdi::COLORREF Item(int16_t index) const { return colours_.at(static_cast<size_t>(index - 1)); }

 protected:
  int Rows() const override { return ListCount(); }
  int16_t IndexOfRow(int row) const override { return static_cast<int16_t>(row); }
  bool Valid(int16_t index) const override;
  void PaintRow(QPainter& p, int row, const QRect& rect) const override;
  void ShowSwatch() override;

 private:
  std::vector<gdi::COLORREF> colours_;
};
