#pragma once
// The frame of one GDI drawing member of an output target: a solid pen (and brush) made
// and selected, and a mapping mode set when one is given; all put back and the made objects
// deleted when it ends, also on an error, so the device is left as the member found it.
#include "platform/gdi.h"

class GdiFrame {
 public:
  GdiFrame(gdi::HDC dc, gdi::COLORREF colour, int width, bool withBrush, int mapMode = 0) : dc_(dc) {
    if (mapMode != 0) oldMode_ = gdi::SetMapMode(dc_, mapMode);
    pen_ = gdi::CreatePen(gdi::PS_SOLID, width, colour);
    oldPen_ = gdi::SelectObject(dc_, pen_);
    if (withBrush) {
      brush_ = gdi::CreateSolidBrush(colour);
      oldBrush_ = gdi::SelectObject(dc_, brush_);
    }
  }
  ~GdiFrame() {
    if (brush_ != nullptr) {
      gdi::SelectObject(dc_, oldBrush_);
      gdi::DeleteObject(brush_);
    }
    gdi::SelectObject(dc_, oldPen_);
    gdi::DeleteObject(pen_);
    if (oldMode_ != 0) gdi::SetMapMode(dc_, oldMode_);
  }
  GdiFrame(const GdiFrame&) = delete;
  GdiFrame& operator=(const GdiFrame&) = delete;

 private:
  gdi::HDC dc_;
  int oldMode_ = 0;
  gdi::HPEN pen_ = nullptr;
  gdi::HBRUSH brush_ = nullptr;
  gdi::HGDIOBJ oldPen_ = nullptr, oldBrush_ = nullptr;
};
