#pragma once
// The about box: the product logo, version, a link to the product's page and the
// maker's web address. Modal; OK, Enter, Esc or the close box end it.
#include <QDialog>

class ClickLabel;
class QLabel;
class QPushButton;
class LinkJump;

class frmAbout : public QDialog {
 public:
  explicit frmAbout(QWidget* parent = nullptr);

  QWidget* Picture1;
  QLabel* lblVersion;
  QLabel* lblCustomIntro;
  ClickLabel* lblCustom;
  QLabel* Label3;
  ClickLabel* lblContactWebsite;
  QPushButton* cmdOK;
  ::LinkJump* LinkJump;

 private:
  void Form_Load();
  void lblCustom_Click();
  void lblContactWebsite_Click();
};
