#pragma once
// TextBox: an entry box with an optional caption before it (the prefix) and after it (the
// suffix). It holds plain text or a number of a chosen type and accuracy, and shows the
// number in its fixed form when assigned and when it loses the focus. TextBoxM is the same
// with a multi-line box and no KeyPress event.
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "bars/barSupport.h"
#include "platform/forms.h"

class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace bars {
class EntryEdit;
}

class TextBoxEvents {
 public:
  virtual ~TextBoxEvents() = default;
  virtual void Click() {}
  virtual void Change() {}
  // The character typed; the box uses what the host leaves in it (0 swallows the key).
  virtual void KeyPress(int16_t& /*KeyAscii*/) {}
};

// What TextBox and TextBoxM share: everything but the kind of inner box.
class TextBoxBase : public QWidget {
 public:
  ~TextBoxBase() override;

  void SetEvents(TextBoxEvents* events) { events_ = events; }
  void SetPropertyListener(bars::PropertyChangedListener* host) { host_ = host; }

  std::string Text() const;
  void Text(const std::string& value);
  int32_t VarType() const { return state_.varType; }
  void VarType(int32_t value);
  int16_t Accuracy() const { return state_.accuracy; }
  void Accuracy(int16_t value);
  bool BlankIfEmpty() const { return state_.blankIfEmpty; }
  void BlankIfEmpty(bool value);

  bool Enabled() const;
  void Enabled(bool value);
  bool Locked() const;
  void Locked(bool value);
  int32_t MaxLength() const;
  void MaxLength(int32_t value);
  int32_t SelStart() const;
  void SelStart(int32_t value);
  int32_t SelLength() const;
  void SelLength(int32_t value);
  QFont Font() const;
  void Font(const QFont& value);
  QColor ForeColor() const;
  void ForeColor(const QColor& value);
  QColor BackColor() const;
  void BackColor(const QColor& value);

  std::string Prefix() const;
  void Prefix(const std::string& value);
  int16_t PrefixAlign() const;
  void PrefixAlign(int16_t value);  // 0 left, 1 right, 2 centre
  QFont PrefixFont() const;
  void PrefixFont(const QFont& value);
  QColor PrefixForeColor() const;
  void PrefixForeColor(const QColor& value);
  QColor PrefixBackColor() const;
  void PrefixBackColor(const QColor& value);
  std::string Suffix() const;
  void Suffix(const std::string& value);
  QFont SuffixFont() const;
  void SuffixFont(const QFont& value);
  QColor SuffixForeColor() const;
  void SuffixForeColor(const QColor& value);
  QColor SuffixBackColor() const;
  void SuffixBackColor(const QColor& value);

  int32_t PrefixTxtJust() const { return state_.prefixTxtJust; }
  void PrefixTxtJust(int32_t value);
  int32_t SuffixTxtJust() const { return state_.suffixTxtJust; }
  void SuffixTxtJust(int32_t value);
  int32_t PrefixWidth() const { return state_.prefixWidth; }
  void PrefixWidth(int32_t value);
  int32_t SuffixWidth() const { return state_.suffixWidth; }
  void SuffixWidth(int32_t value);

  QLabel* PrefixObject() const { return lblPrefix; }
  QLabel* SuffixObject() const { return lblSuffix; }

  void Hilight();

  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag) const;

 protected:
  TextBoxBase(QWidget* parent, bool multiLine);
  QWidget* Inner() const;
  void resizeEvent(QResizeEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  struct State {
    int16_t accuracy = -1;
    int32_t varType = 0;
    int32_t prefixWidth = 0;  // twips
    int32_t suffixWidth = 0;  // twips
    bool blankIfEmpty = false;
    int32_t prefixTxtJust = 1;
    int32_t suffixTxtJust = 1;
  };

  std::string Formatted(const std::string& raw) const;
  void Reformat();
  void Layout();
  void Changed(const char* key);
  QFont ContainerFont() const;

  std::unique_ptr<bars::EntryEdit> txtBox;
  bool multiLine_;
  QLabel* lblPrefix;
  QLabel* lblSuffix;
  State state_;
  bool layingOut_ = false;
  bool replacing_ = false;  // a key the host replaced is on its way to the box
  TextBoxEvents* events_ = nullptr;
  bars::PropertyChangedListener* host_ = nullptr;
};

class TextBox : public TextBoxBase {
 public:
  explicit TextBox(QWidget* parent = nullptr) : TextBoxBase(parent, false) {}
  QLineEdit* TxtObject() const;
};

class TextBoxM : public TextBoxBase {
 public:
  explicit TextBoxM(QWidget* parent = nullptr) : TextBoxBase(parent, true) {}
  QPlainTextEdit* TxtObject() const;
};
