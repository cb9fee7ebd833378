#pragma once
// LinkJump: a small control that opens web pages in the user's browser. It keeps no
// settings and stays 495 x 495 twips whatever size it is given.
#include <QWidget>
#include <string>

class LinkJump : public QWidget {
 public:
  static constexpr int SizeTwips = 495;

  explicit LinkJump(QWidget* parent = nullptr);

  // Opens the address in the browser; a failure reaches the caller.
  void JumpToLink(const std::string& strAddress);

 protected:
  void paintEvent(QPaintEvent* event) override;
};
