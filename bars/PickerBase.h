#pragma once
// The drop-down picker the colour, line-style and terminator pickers share: a swatch with an
// arrow button; a press on either opens the list below the swatch by growing the control,
// a release on a row picks it. The pickers paint their own rows and swatch.
#include <QImage>
#include <QWidget>
#include <cstdint>

class QToolButton;

class PickerEvents {
 public:
  virtual ~PickerEvents() = default;
  // After every assignment of ListIndex (also of the same value) and every pick; the
  // picker's UserChoice tells the two apart.
  virtual void Click() = 0;
};

class PickerBase : public QWidget {
 public:
  static constexpr long kClosedHeight = 315;
  static constexpr long kRowHeight = 250;

  void SetEvents(PickerEvents* events) { events_ = events; }

  int16_t ListIndex() const { return listIndex_; }
  // Stores the index, shows it in the swatch and raises Click; an index outside the items
  // is ignored.
  void ListIndex(int16_t index);
  void CloseUp();
  // True while the Click being raised comes from the user's pick in the list, false while
  // it comes from an assignment of ListIndex by code.
  bool UserChoice() const { return userChoice_; }

  // The control's height in twips (open: the swatch and all rows).
  long Height() const;
  bool IsOpen() const { return Height() != kClosedHeight; }
  QWidget* Swatch() const { return picColour; }
  QToolButton* ArrowButton() const { return cmdSelect; }

 protected:
  PickerBase(QWidget* parent, const char* name, int16_t firstIndex);

  virtual int Rows() const = 0;
  // Index of list row k (counted from 1) and the index's row.
  virtual int16_t IndexOfRow(int row) const = 0;
  virtual bool Valid(int16_t index) const = 0;
  virtual void PaintRow(class QPainter& p, int row, const QRect& rect) const = 0;
  // Puts the current index into the swatch when the index has an item.
  virtual void ShowSwatch() = 0;

  void SwatchColour(const QColor& c);
  void SwatchPicture(const QImage& picture);

  void resizeEvent(QResizeEvent*) override;
  void paintEvent(QPaintEvent*) override;
  void mouseReleaseEvent(QMouseEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void SetHeight(long twips);
  void Pick(long xTwips, long yTwips, long xLow, long xHigh);
  void RaiseClick(bool byUser);

  QWidget* picColour;
  QToolButton* cmdSelect;
  int16_t listIndex_;
  long heightTwips_ = kClosedHeight;
  PickerEvents* events_ = nullptr;
  bool userChoice_ = false;
  friend class PickerSwatch;
};
