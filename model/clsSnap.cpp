/*
 * Draws a snap marker and, on request, its caption straight onto a GDI device context. DrawMe
 * saves the surface's state, switches to pixel mapping and XOR drawing, then has Marker choose the
 * shape and Caption place the text. Positions stay in double until Pixel rounds them, so offsets
 * such as 1.35 * s keep their fraction until the end. Caption goes through the outline arrays of
 * modText, which each conversion refills.
 */
#include "model/clsSnap.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "kernel/modCalcs.h"
#include "kernel/modText.h"
#include "platform/Error.h"
#include "platform/NumberText.h"

namespace {

using gdi::HDC;
using gdi::POINT;

POINT Pixel(double x, double y) { return {numtext::ToInt32(x), numtext::ToInt32(y)}; }

void Polyline(HDC dc, std::initializer_list<POINT> pts) { gdi::Polyline(dc, pts.begin(), int(pts.size())); }

void Line(HDC dc, double x1, double y1, double x2, double y2) {
  Polyline(dc, {Pixel(x1, y1), Pixel(x2, y2)});
}

// The platform's circle: a closed outline through whole pixels on it, about two vertices
// per pixel of circumference, repeats dropped.
void Circle(HDC dc, double x, double y, double r) {
  // The vertex count grows with the radius, with 16 as the floor: r = 10 gives ceil(125.66) = 126
  // steps.
  const int n = std::max(16, int(std::ceil(4 * modCalcs::Pi() * std::abs(r))));
  std::vector<POINT> pts;
  pts.reserve(size_t(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = i * 2 * modCalcs::Pi() / n;
    const POINT p = Pixel(x + r * std::cos(a), y + r * std::sin(a));
    if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
  }
  // With a radius near zero all vertices can round to one pixel; the point is doubled because a
  // polyline needs two.
  if (pts.size() == 1) pts.push_back(pts.front());
  gdi::Polyline(dc, pts.data(), int(pts.size()));
}

void Marker(HDC dc, int32_t type, double x, double y, double s) {
  switch (type) {
    case snapEnd:
      // Polyline does not close a figure, so the first corner is repeated at the end.
      Polyline(dc, {Pixel(x - s, y - s), Pixel(x + s, y - s), Pixel(x + s, y + s), Pixel(x - s, y + s),
                    Pixel(x - s, y - s)});
      break;
    case snapCentre:
      Circle(dc, x, y, 1.25 * s);
      break;
    case snapIntersection:
      Line(dc, x - s, y - s, x + s, y + s);
      Line(dc, x - s, y + s, x + s, y - s);
      break;
    case snapQuadrant:
      Polyline(dc, {Pixel(x - 1.35 * s, y), Pixel(x, y + 1.35 * s), Pixel(x + 1.35 * s, y), Pixel(x, y - 1.35 * s),
                    Pixel(x - 1.35 * s, y)});
      break;
    case snapMiddle:
      // Pixel y grows downwards, so the apex at y - 1.5 * s is on top. At (100, 100) with s = 8
      // the corners are (88, 106), (100, 88) and (112, 106).
      Polyline(dc, {Pixel(x - 1.5 * s, y + 0.75 * s), Pixel(x, y - 1.5 * s), Pixel(x + 1.5 * s, y + 0.75 * s),
                    Pixel(x - 1.5 * s, y + 0.75 * s)});
      break;
    case snapPerpendicular:
      Line(dc, x, y - s, x, y + s);
      Line(dc, x - s, y + s, x + s, y + s);
      break;
    case snapTangent:
      Circle(dc, x, y, 1.25 * s);
      Line(dc, x - 1.25 * s, y + 1.5 * s, x + 1.25 * s, y + 1.5 * s);
      break;
    default:
      break;  // no marker
  }
}

// The caption's glyph contours, drawn with the pen in force and no fill.
void Caption(HDC dc, double x, double y, int16_t s, const std::string& caption) {
  fonts::TextContext text;
  // The letter A is converted first only to measure its height; its scale must be taken before the
  // caption's outlines replace it in modText.
  modText::TextToOutlines("Arial", 100, 200, 0, 100, &text, "A");
  double top = 0;
  for (double v : modText::dblOutlineY) top = modCalcs::MinDouble(top, v);
  const std::optional<double> f = CaptionScale(s, std::abs(top));
  if (!f) return;

  modText::TextToOutlines("Arial", 100, 200, 0, 100, &text, caption);
  const std::vector<int32_t> counts(modText::lngOutlineCounts.begin(), modText::lngOutlineCounts.end());
  std::vector<POINT> pts;
  pts.reserve(modText::dblOutlineX.size());
  // Contours start 2 * s right of and above the snap point. With s = 10 and scale 0.5, outline
  // point (20, -40) lands at (x + 30, y - 40).
  for (size_t i = 0; i < modText::dblOutlineX.size(); ++i)
    pts.push_back(Pixel(x + 2.0 * s + *f * modText::dblOutlineX[i], y - 2.0 * s + *f * modText::dblOutlineY[i]));
  if (counts.empty()) return;
  gdi::PolyPolygon(dc, pts.data(), counts.data(), int(counts.size()));
}

// The device's mapping mode, raster operation, pen and brush, taken on entry and put back
// on every way out; pens made here are freed.
class SurfaceSettings {
 public:
  explicit SurfaceSettings(HDC dc) : dc_(dc), mapMode_(gdi::GetMapMode(dc)), rop_(gdi::GetROP2(dc)) {}
  ~SurfaceSettings() {
    gdi::SetMapMode(dc_, mapMode_);
    gdi::SetROP2(dc_, rop_);
    // The original pen goes back before made_ is deleted, since GDI must not delete a pen still
    // selected.
    if (brush_.replaced) gdi::SelectObject(dc_, brush_.Original(gdi::WHITE_BRUSH));
    if (pen_.replaced) gdi::SelectObject(dc_, pen_.Original(gdi::BLACK_PEN));
    gdi::DeleteObject(made_);
  }
  SurfaceSettings(const SurfaceSettings&) = delete;
  SurfaceSettings& operator=(const SurfaceSettings&) = delete;

  void UsePen(gdi::COLORREF colour, int width) {
    gdi::HPEN pen = gdi::CreatePen(gdi::PS_SOLID, width, colour);
    pen_.Keep(gdi::SelectObject(dc_, pen));
    gdi::DeleteObject(made_);
    made_ = pen;
  }
  void UseNullBrush() { brush_.Keep(gdi::SelectObject(dc_, gdi::GetStockObject(gdi::NULL_BRUSH))); }

 private:
  struct Slot {
    bool replaced = false;
    gdi::HGDIOBJ original = nullptr;
    void Keep(gdi::HGDIOBJ old) {
      // Only the first swap is remembered; later ones return a pen made here, which UsePen
      // deletes.
      if (!std::exchange(replaced, true)) original = old;
    }
    // An object deleted while it was selected went when it was swapped out: a stock one
    // takes its place.
    gdi::HGDIOBJ Original(int stock) const { return original != nullptr ? original : gdi::GetStockObject(stock); }
  };

  HDC dc_;
  int mapMode_;
  int rop_;
  Slot pen_, brush_;
  gdi::HPEN made_ = nullptr;
};

}  // namespace

// Scales the measured letter to 3.5 * s pixels: s = 10 and height 70 give 0.5. A zero height
// yields no scale, and Caption then draws nothing.
std::optional<double> CaptionScale(int16_t s, double letterHeight) {
  if (letterHeight == 0) return std::nullopt;
  return 3.5 * s / letterHeight;
}

void clsSnap::DrawMe(gdi::HDC picDrawing, float sglX, float sglY, bool blnShowCaption) {
  if (picDrawing == nullptr) platform::Raise(platform::ErrNo::ObjectNotSet);
  const double x = sglX, y = sglY, s = intSize;
  const auto colour = static_cast<gdi::COLORREF>(lngColour);

  SurfaceSettings saved(picDrawing);
  gdi::SetMapMode(picDrawing, gdi::MM_TEXT);
  saved.UsePen(colour, intWidth);
  // With XOR, drawing the same marker again at the same place restores the pixels beneath.
  gdi::SetROP2(picDrawing, gdi::R2_XORPEN);

  Marker(picDrawing, intType, x, y, s);

  if (!strCaption.empty() && blnShowCaption) {
    saved.UsePen(colour, 1);
    // PolyPolygon fills with the selected brush, so the null brush leaves just the outlines.
    saved.UseNullBrush();
    Caption(picDrawing, x, y, intSize, strCaption);
  }
}
