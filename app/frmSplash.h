#pragma once
// The splash window shown while the program starts: version, the maker's web address and
// a link to the product's page.
#include <QWidget>

class ClickLabel;
class LinkJump;
class QLabel;

class frmSplash : public QWidget {
 public:
  explicit frmSplash(QWidget* parent = nullptr);

  QLabel* lblVersion;
  ClickLabel* lblWebSite;
  QLabel* lblCustomIntro;
  ClickLabel* lblCustom;
  LinkJump* lnkJump;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Form_Load();
  void lblWebSite_Click();
  void lblCustom_Click();
};
