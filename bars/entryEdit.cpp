/*
 * Puts a QLineEdit and a QPlainTextEdit behind one face, so a caller sets text, selection and
 * limit without knowing which it holds. Each wrapper creates its widget under the given parent,
 * which owns it, and keeps a plain pointer, so the wrapper is usable only while the widget lives.
 * Text changes reach the caller through a textChanged connection that calls changed without a
 * test, so it must not be empty. Qt enforces the limit of the single line; the multi-line wrapper
 * cuts the text itself before it passes a notice on.
 */
#include "bars/entryEdit.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <algorithm>

namespace bars {
namespace {

constexpr int kNoLimit = 32767;  // the line edit's own maximum

class LineEdit : public EntryEdit {
 public:
  LineEdit(QWidget* parent, std::function<void()> changed) : edit_(new QLineEdit(parent)) {
    connection_ = QObject::connect(edit_, &QLineEdit::textChanged, edit_, [changed] { changed(); });
  }
  // The widget can live on under its parent, so the notices are ended here. The handle is used
  // rather than edit_, which also works when the widget went first.
  ~LineEdit() override { QObject::disconnect(connection_); }
  QWidget* Widget() const override { return edit_; }
  QString Text() const override { return edit_->text(); }
  void SetText(const QString& text) override { edit_->setText(text); }
  // selectionStart() is -1 with nothing selected, so the caret position stands in.
  int SelStart() const override { return edit_->hasSelectedText() ? edit_->selectionStart() : edit_->cursorPosition(); }
  int SelLength() const override { return static_cast<int>(edit_->selectedText().size()); }
  void Select(int start, int length) override {
    const int size = static_cast<int>(edit_->text().size());
    // start is held first because size - start bounds the length: in a text of 5, Select(3, 10)
    // selects the 2 characters from 3.
    start = std::clamp(start, 0, size);
    edit_->setSelection(start, std::clamp(length, 0, size - start));
  }
  bool ReadOnly() const override { return edit_->isReadOnly(); }
  void SetReadOnly(bool on) override { edit_->setReadOnly(on); }
  int MaxLength() const override { return edit_->maxLength() >= kNoLimit ? 0 : edit_->maxLength(); }
  // 0, a negative length and anything from 32767 up all set the maximum, which MaxLength reports
  // as 0.
  void SetMaxLength(int length) override { edit_->setMaxLength(length > 0 && length < kNoLimit ? length : kNoLimit); }

 private:
  QLineEdit* edit_;
  QMetaObject::Connection connection_;
};

// The multi-line edit keeps its limit itself: text beyond it is cut off as it arrives.
class MultiLineEdit : public EntryEdit {
 public:
  MultiLineEdit(QWidget* parent, std::function<void()> changed) : edit_(new QPlainTextEdit(parent)) {
    edit_->setTabChangesFocus(true);  // Tab moves on, as in every entry box
    connection_ = QObject::connect(edit_, &QPlainTextEdit::textChanged, edit_, [this, changed] {
      if (maxLength_ > 0 && edit_->toPlainText().size() > maxLength_) {
        QTextCursor cursor = edit_->textCursor();
        // The end is cut wherever the typing was: with limit 5, an X typed after the a of "abcde"
        // gives "aXbcde", then "aXbcd".
        cursor.setPosition(maxLength_);
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        return;  // the cut raises the next notice
      }
      changed();
    });
  }
  ~MultiLineEdit() override { QObject::disconnect(connection_); }
  QWidget* Widget() const override { return edit_; }
  QWidget* ClickTarget() const override { return edit_->viewport(); }
  QString Text() const override { return edit_->toPlainText(); }
  void SetText(const QString& text) override {
    // Even for an equal text setPlainText would reset the caret and the undo history and raise
    // textChanged.
    if (text != edit_->toPlainText()) edit_->setPlainText(text);
  }
  int SelStart() const override { return edit_->textCursor().selectionStart(); }
  int SelLength() const override {
    const QTextCursor c = edit_->textCursor();
    return c.selectionEnd() - c.selectionStart();
  }
  void Select(int start, int length) override {
    const int size = static_cast<int>(edit_->toPlainText().size());
    start = std::clamp(start, 0, size);
    // textCursor() returns a copy, so the selection shows only after setTextCursor.
    QTextCursor c = edit_->textCursor();
    c.setPosition(start);
    c.setPosition(start + std::clamp(length, 0, size - start), QTextCursor::KeepAnchor);
    edit_->setTextCursor(c);
  }
  bool ReadOnly() const override { return edit_->isReadOnly(); }
  void SetReadOnly(bool on) override { edit_->setReadOnly(on); }
  int MaxLength() const override { return maxLength_; }
  void SetMaxLength(int length) override { maxLength_ = std::max(length, 0); }

 private:
  QPlainTextEdit* edit_;
  int maxLength_ = 0;
  QMetaObject::Connection connection_;
};

}  // namespace

std::unique_ptr<EntryEdit> MakeLineEdit(QWidget* parent, std::function<void()> changed) {
  return std::make_unique<LineEdit>(parent, std::move(changed));
}

std::unique_ptr<EntryEdit> MakeMultiLineEdit(QWidget* parent, std::function<void()> changed) {
  return std::make_unique<MultiLineEdit>(parent, std::move(changed));
}

}  // namespace bars
