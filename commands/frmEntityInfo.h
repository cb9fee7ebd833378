#pragma once
// "Entity Information": a read-only text under "Details" that the entity information
// command writes, and "Close". Enter and Esc do nothing; only "Close" or the close box end it.
#include <QDialog>
#include <string>

class QGroupBox;
class QPlainTextEdit;
class QPushButton;

class frmEntityInfo : public QDialog {
 public:
  explicit frmEntityInfo(QWidget* parent = nullptr);

  QGroupBox* fraDetails;
  QPlainTextEdit* txtData;
  QPushButton* cmdClose;

  // The text with CR LF line breaks.
  std::string Data() const;
  void Data(const std::string& text);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
};
