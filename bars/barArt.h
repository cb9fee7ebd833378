#pragma once
// The small pictures of the bars, drawn at run time.
#include <QIcon>
#include <QPixmap>

namespace bars {

// A picture button's face: its text centred on a w x h pixel picture.
QPixmap TextPicture(const char* text, int w, int h, bool bold = false);
// A lock toggle: an open padlock when up, a closed one when down.
QIcon LockIcon();

}  // namespace bars
