/*
 * Hands an address to the platform's URL opener on request, and paints the link picture over a
 * square whose side is converted from twips.
 */
#include "app/LinkJump.h"

#include <QPainter>

#include "app/productArt.h"
#include "platform/forms.h"
#include "platform/ui/dialogs.h"

LinkJump::LinkJump(QWidget* parent) : QWidget(parent) {
  int side = forms::TwipsToPixels(SizeTwips);
  setFixedSize(side, side);
}

void LinkJump::JumpToLink(const std::string& strAddress) { dialogs::OpenURL(strAddress); }

void LinkJump::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  productart::PaintLinkPicture(painter, rect());
}
