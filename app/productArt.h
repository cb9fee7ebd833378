#pragma once
// The product's pictures, drawn by the program itself: the logo with the product's name,
// the splash background and the small picture of the link control.
class QPainter;
class QRect;

namespace productart {

void PaintLogo(QPainter& painter, const QRect& area);
// Light grey drafting sheet with the logo across its upper part.
void PaintSplashBackground(QPainter& painter, const QRect& area);
void PaintLinkPicture(QPainter& painter, const QRect& area);

}  // namespace productart
