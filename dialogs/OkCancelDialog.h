#pragma once
// The settings dialogs' common frame: a fixed dialog border without minimise and maximise
// buttons, "OK" (default, Enter) and "Cancel" (Esc), and blnOkCancel, which is False until
// OK closes the dialog. OK first checks every entry box that has a check (most must hold a
// value above zero); moving the focus from such a box to another control checks it too. A
// refused value gets an "Input Error" box and keeps the focus in its box. Cancel and the
// close box check nothing.
#include <QDialog>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class QPushButton;
class TextBox;

class OkCancelDialog : public QDialog {
 public:
  bool blnOkCancel = false;

  QPushButton* cmdOK;
  QPushButton* cmdCancel;

 protected:
  // name: the form's name in error messages; size and button places in twips.
  OkCancelDialog(QWidget* parent, const char* name, int widthTwips, int heightTwips);
  void PlaceButtons(int okLeft, int cancelLeft, int top, int width, int height);
  // Tab order: the given controls, then OK and Cancel.
  void TabOrder(std::initializer_list<QWidget*> controls);

  using Reader = std::function<double(const std::string&)>;
  using Reformat = std::function<std::string(const std::string&)>;
  // box must read above zero through read (which may raise: refused); reformat, when given,
  // rewrites the text on leaving.
  void AddPositiveEntry(TextBox* box, Reader read, std::string message, Reformat reformat = {});
  // Any entry control with its own check (which may raise: refused) and leave step.
  using Accept = std::function<bool()>;
  void AddCheckedEntry(QWidget* box, Accept accept, std::string message, std::function<void()> leave = {});

  const char* FormName() const { return name_; }

 private:
  struct CheckedEntry {
    QWidget* box;
    Accept accept;
    std::string message;
  };
  bool Check(const CheckedEntry& entry) const;
  void cmdOK_Click();

  const char* name_;
  std::vector<CheckedEntry> entries_;
};
