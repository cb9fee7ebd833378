#pragma once
// ctlRArray and ctlPArray: the counts of the rectangular and polar arrays (and the frame angle,
// and whether the copies turn). No events: the commands read the bars when they need them.
#include <QWidget>
#include <cstdint>
#include <optional>
#include <string>

#include "bars/barSupport.h"
#include "platform/forms.h"

class QCheckBox;
class QLineEdit;

namespace bars {

// The most items one array may hold in all (the selection counting as one), so that a typed
// count cannot make the program copy without end.
constexpr int32_t kMaxArrayItems = 10000;

// A count box's whole number: the whole text is a number ("." as the decimal point), rounded
// to the nearest whole number with a half to the even neighbour; nothing when it is no number
// or beyond the 32-bit range.
std::optional<int32_t> ReadCount(const std::string& text);

}  // namespace bars

class ctlRArray : public QWidget {
 public:
  explicit ctlRArray(QWidget* parent = nullptr);
  void SetPropertyListener(bars::PropertyChangedListener* host) { host_ = host; }

  // A box that holds no valid count (not yet refused because it was not left) reads 1.
  int32_t NoX() const;
  void NoX(int32_t value);
  int32_t NoY() const;
  void NoY(int32_t value);
  double Rotation() const;  // degrees
  void Rotation(double value);

  void InitProperties();
  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

  QLineEdit* txtNoX;
  QLineEdit* txtNoY;
  QLineEdit* txtRotation;

 private:
  bool Valid(const QLineEdit* box) const;
  bars::PropertyChangedListener* host_ = nullptr;
};

class ctlPArray : public QWidget {
 public:
  explicit ctlPArray(QWidget* parent = nullptr);
  void SetPropertyListener(bars::PropertyChangedListener* host) { host_ = host; }

  int32_t No() const;  // 1 while the box holds no valid count
  void No(int32_t value);
  bool RotateItems() const;
  void RotateItems(bool value);

  void InitProperties();
  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

  QLineEdit* txtNo;
  QCheckBox* chkRotateItems;

 private:
  bars::PropertyChangedListener* host_ = nullptr;
};
