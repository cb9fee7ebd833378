#pragma once
// The entry-bar protocol the coordinate, distance and factor bars share: Snap mode or a typed
// mode chosen by picture buttons, one or two value boxes each with a lock toggle, typing locks
// a value, the previews offer values to the unlocked boxes, F7 and F8 switch the mode and Esc
// is passed on. The bar computes nothing: it holds the texts and reads them on request.
#include <QWidget>
#include <cstdint>
#include <string>
#include <vector>

#include "bars/barSupport.h"
#include "platform/forms.h"

class QButtonGroup;
class QFrame;
class QKeyEvent;
class QLineEdit;
class QToolButton;

// UnitEntryMode
enum UnitEntryMode : int32_t { kEntrySnap = 0, kEntryXY = 1, kEntryTyped = 2 };

class EntryBarEvents {
 public:
  virtual ~EntryBarEvents() = default;
  // After every selection of a mode, also when it did not change.
  virtual void SetupSnaps() {}
  // Esc typed in the bar or any of its controls.
  virtual void EscapePressed() {}
};

class EntryBar : public QWidget {
 public:
  ~EntryBar() override;
  void SetEvents(EntryBarEvents* events) { events_ = events; }
  void SetPropertyListener(bars::PropertyChangedListener* host) { host_ = host; }

  int32_t UnitEntry() const;
  void UnitEntry(int32_t New_UnitEntry);
  void UnlockValues();

  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

  QToolButton* ModeButton(int32_t mode) const;
  QLineEdit* Box(int i) const;
  QToolButton* LockToggle(int i) const;
  // In a typed mode, the message for a locked box whose text is no number (or cannot be
  // shown at the display precision): a point must not be taken from it. Empty otherwise.
  std::string Refusal() const;

 protected:
  // What a box holds in the current mode.
  enum class ValueKind { Length, Angle, Number };

  EntryBar(QWidget* parent, const char* name, int32_t defaultEntry);
  QFrame* AddFrame(long left, long width);
  void AddMode(int32_t mode, QFrame* frame, long left, const char* tooltip);
  void AddBox(QFrame* frame, long txtLeft, long txtTop, long chkLeft);
  // Starts a new instance: locks up, Snap down, then the bar's initial values.
  void Start();

  virtual int32_t ModeFor(int32_t value) const = 0;  // the mode a written value selects
  virtual int32_t F8Mode() const = 0;
  virtual long WidthFor(int32_t mode) const = 0;
  virtual ValueKind KindOf(int box) const = 0;
  virtual void ShowPictures() {}
  virtual void InitialValues() = 0;

  bool Lock(int i) const;
  void Lock(int i, bool down);
  // The box's value read quietly (0 in Snap mode or when unreadable) and its text.
  double Value(int i) const;
  std::string DimText(int i) const;
  // Selects mode and writes the values into the unlocked boxes without locking them.
  void SetTyped(int32_t mode, const std::vector<double>& values);

  void resizeEvent(QResizeEvent*) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct Mode {
    int32_t value;
    QToolButton* button;
  };
  struct ValueBox {
    QLineEdit* txt;
    QToolButton* chk;
  };
  // Flags that tell the bar's own writes apart from user input.
  struct Guards {
    bool blnIgnoreChange = false;
    bool blnSelfLock = false;
  };

  void ModeSelected();
  void Typed(int i);
  void LockToggled(int i);
  void Leave(int i);
  void EnterPressed(int i);
  bool ReadBox(int i, double& value) const;
  // A value rounded to the box's display precision; an overflow raises.
  double Round(int i, double value) const;
  // The box's value as it is; false when its text is no number or too large to round.
  bool Readable(int i, double& value) const;
  std::string Formatted(int i, double value) const;
  void Layout();
  void Raise(void (EntryBarEvents::*event)());
  void WatchKeys(QWidget* w);
  bool Key(QObject* watched, QKeyEvent* key);

  QButtonGroup* group_;
  std::vector<Mode> modes_;
  std::vector<ValueBox> boxes_;
  Guards guards_;
  int32_t defaultEntry_;
  bool layingOut_ = false;
  EntryBarEvents* events_ = nullptr;
  bars::PropertyChangedListener* host_ = nullptr;
};
