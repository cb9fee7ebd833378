#pragma once
// ctlDistanceBar and ctlFactorBar: the one-value twins of the coordinate bar, Snap or one
// typed value (a distance in the display unit, or a plain factor), lockable.
#include "bars/EntryBar.h"

class SingleEntryBar : public EntryBar {
 public:
  double FirstValue() const { return Value(0); }
  bool FirstValueLock() const { return Lock(0); }
  void FirstValueLock(bool New_FirstValueLock) { Lock(0, New_FirstValueLock); }
  void SetValues(double dblDist) { SetTyped(kEntryTyped, {dblDist}); }
  std::string GetFirstValueDimText() const { return DimText(0); }

 protected:
  SingleEntryBar(QWidget* parent, const char* name, const char* typedTooltip, long boxTop);
  int32_t ModeFor(int32_t value) const override { return value == kEntryTyped ? kEntryTyped : kEntrySnap; }
  int32_t F8Mode() const override { return kEntryTyped; }
  long WidthFor(int32_t mode) const override { return mode == kEntrySnap ? 840 : 2245; }
  void InitialValues() override { SetValues(0); }
};

class ctlDistanceBar : public SingleEntryBar {
 public:
  explicit ctlDistanceBar(QWidget* parent = nullptr);

 protected:
  ValueKind KindOf(int) const override { return ValueKind::Length; }
};

class ctlFactorBar : public SingleEntryBar {
 public:
  explicit ctlFactorBar(QWidget* parent = nullptr);

 protected:
  ValueKind KindOf(int) const override { return ValueKind::Number; }
};
