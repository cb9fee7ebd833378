#pragma once
// The text box inside a labelled entry box: a single-line or a multi-line edit behind one
// face, with the text box's selection (start and length) and length limit.
#include <QString>
#include <functional>
#include <memory>

class QWidget;

namespace bars {

class EntryEdit {
 public:
  virtual ~EntryEdit() = default;
  virtual QWidget* Widget() const = 0;
  // Where the mouse presses and releases arrive.
  virtual QWidget* ClickTarget() const { return Widget(); }
  virtual QString Text() const = 0;
  virtual void SetText(const QString& text) = 0;
  virtual int SelStart() const = 0;
  virtual int SelLength() const = 0;
  virtual void Select(int start, int length) = 0;
  virtual bool ReadOnly() const = 0;
  virtual void SetReadOnly(bool on) = 0;
  virtual int MaxLength() const = 0;  // 0: no limit
  virtual void SetMaxLength(int length) = 0;
};

// changed runs after every change of the text, by typing or by the program.
std::unique_ptr<EntryEdit> MakeLineEdit(QWidget* parent, std::function<void()> changed);
std::unique_ptr<EntryEdit> MakeMultiLineEdit(QWidget* parent, std::function<void()> changed);

}  // namespace bars
