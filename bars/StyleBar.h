#pragma once
// What the text and dimension bars share: the Change event, the stored-setting notice, and
// their captioned boxes, font list and toggles.
#include <QWidget>
#include <initializer_list>
#include <utility>

#include "bars/barSupport.h"

class QComboBox;
class QLineEdit;
class QToolButton;

class StyleBarEvents {
 public:
  virtual ~StyleBarEvents() = default;
  // An accepted edit: a choice, a toggle, Enter or a checked leave of a box.
  virtual void Change() = 0;
};

class StyleBar : public QWidget {
 public:
  void SetEvents(StyleBarEvents* events) { events_ = events; }
  void SetPropertyListener(bars::PropertyChangedListener* host) { host_ = host; }

 protected:
  StyleBar(QWidget* parent, const char* name, long widthTwips);

  void RaiseChange();  // an error in the host's handler is shown, not passed on
  // Names the child controls for their error messages.
  static void Name(std::initializer_list<std::pair<QWidget*, const char*>> controls);
  void Changed(const char* key);

  // The installed faces in a drop-down list without free typing.
  QComboBox* FontList(QWidget* frame, long width);
  // A length box (bars/lengthBoxes.h): Enter and a checked leave raise Change; text that is
  // no length is refused, and a zero length with zeroMessage when one is given; leaving
  // writes a typed length back in the display unit.
  void WireLengthBox(QLineEdit* box, const char* zeroMessage);

 private:
  StyleBarEvents* events_ = nullptr;
  bars::PropertyChangedListener* host_ = nullptr;
};
