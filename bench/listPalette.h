#pragma once
// The 20-colour palette the display-list benchmarks select before a redraw, made once.
#include "platform/gdi.h"

namespace benchsupport {

inline gdi::HPALETTE ListPalette() {
  static const gdi::HPALETTE pal = [] {
    gdi::LOGPALETTE lp;
    lp.palNumEntries = 20;
    for (int i = 0; i < 20; ++i) lp.palPalEntry[i] = {gdi::BYTE(i * 12), gdi::BYTE(255 - i * 12), 64, 0};
    return gdi::CreatePalette(&lp);
  }();
  return pal;
}

}  // namespace benchsupport
