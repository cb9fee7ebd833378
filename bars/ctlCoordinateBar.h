#pragma once
// ctlCoordinateBar: a point typed instead of picked: Snap, X-Y offsets or distance and angle
// from the command's base point, each typed value lockable.
#include "bars/EntryBar.h"

class QLabel;

class ctlCoordinateBar : public EntryBar {
 public:
  explicit ctlCoordinateBar(QWidget* parent = nullptr);

  // Millimetres (X-Y: both; Distance/Angle: the distance), degrees for the angle; 0 in Snap.
  double FirstValue() const { return Value(0); }
  double SecondValue() const { return Value(1); }
  bool FirstValueLock() const { return Lock(0); }
  void FirstValueLock(bool New_FirstValueLock) { Lock(0, New_FirstValueLock); }
  bool SecondValueLock() const { return Lock(1); }
  void SecondValueLock(bool New_SecondValueLock) { Lock(1, New_SecondValueLock); }

  void SetValuesUsingXY(double dblXVal, double dblYVal) { SetTyped(kEntryXY, {dblXVal, dblYVal}); }
  void SetValuesUsingAngle(double dblDist, double dblAngle) { SetTyped(kEntryTyped, {dblDist, dblAngle}); }
  std::string GetFirstValueDimText() const { return DimText(0); }
  std::string GetSecondValueDimText() const { return DimText(1); }

  QLabel* Picture(int i) const { return i == 0 ? pic1 : pic2; }

 protected:
  int32_t ModeFor(int32_t value) const override;
  int32_t F8Mode() const override { return UnitEntry() == kEntryXY ? kEntryTyped : kEntryXY; }
  long WidthFor(int32_t mode) const override { return mode == kEntrySnap ? 1215 : 4815; }
  ValueKind KindOf(int box) const override;
  void ShowPictures() override;
  void InitialValues() override { SetValuesUsingXY(0, 0); }

 private:
  QLabel* pic1;
  QLabel* pic2;
};
