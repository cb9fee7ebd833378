#pragma once
// The canvas's coordinate arithmetic, free of any widget: world (mm, y up) to list units
// (32-bit, y up) to pixels (y down), the fit of the list window and of the zoom window
// into the drawing area, and the sheet sizes.
#include <cstddef>
#include <cstdint>
#include <optional>

namespace canvas {

// a / b as the original's arithmetic: x / 0 raises error 11, 0 / 0 error 6.
double Divide(double a, double b);
// hi - lo of two Longs, error 6 when it does not fit a Long.
std::int32_t LongSpan(std::int32_t hi, std::int32_t lo);

// A Double to a Long: nearest, halves to even; error 6 when it does not fit (or is NaN).
std::int32_t RoundLong(double v);

// World coordinate or length to list units: v * scale + 0.5, rounded to a Long.
// A result that does not fit gives 0.
std::int32_t ListValue(double v, double scale);
// True when ListValue(v, scale) fits a Long, so that it is v's own list value.
bool ListValueFits(double v, double scale);
// ListValue(offset + v[i], scale) into out[i] for n values; false when one did not fit.
bool ListValues(const double* v, std::size_t n, double offset, double scale, std::int32_t* out);

// Paper size in millimetres of sheet code 0 (A0) to 6 (A6); orientation 2 is landscape,
// any other portrait. Nothing for a code outside 0..6.
struct PaperSize {
  double width = 0;
  double height = 0;
};
std::optional<PaperSize> SheetPaper(std::int32_t code, std::int32_t orientation);
// The list units the sheet's longer side spans at a drawing scale.
double SheetListSpan(std::int32_t displayUnits, double scale);
// List units per drawing unit of sheet code (0..6) at the orientation and scale; nothing
// for a sheet that has none.
std::optional<double> SheetListScale(std::int32_t displayUnits, std::int32_t code, std::int32_t orientation,
                                     double scale);

// The list window: list units of the zoom window's edges.
struct ListWindow {
  std::int32_t left = 0;
  std::int32_t right = 0;
  std::int32_t top = 0;
  std::int32_t bottom = 0;
};

// List x of pixel column 0, list y of pixel row 0 and list units per pixel.
struct ListOrigin {
  std::int32_t orgX = 0;
  std::int32_t orgY = 0;
  std::int32_t div = 1;
};

// Fits a list window into w x h pixels, centred along the axis with room to spare.
// Nothing when w or h is 0 or the window spans more than 2147483647 units; error 6 when
// an integer step overflows.
std::optional<ListOrigin> FitListWindow(const ListWindow& list, std::int32_t w, std::int32_t h);

// The zoom window: the world rectangle asked for.
struct ZoomRect {
  double left = 0;
  double bottom = 0;
  double right = 0;
  double top = 0;
};

// The visible world rectangle and its scale.
struct DisplayRect {
  double pixelsPerUnit = 0;
  double width = 0;
  double height = 0;
  double left = 0;
  double right = 0;
  double bottom = 0;
  double top = 0;
};

// Fits the zoom window into sw x sh pixels (the limiting axis decides), centred.
// Error 11 when neither axis gives a scale.
DisplayRect FitZoomWindow(const ZoomRect& zoom, double sw, double sh);

// The zoom window as the list can hold it: its list values and span, and the list origin
// (the left and top edges of the area it fills in sw x sh pixels) fit a Long with room to
// spare. A window too large is shrunk to its own shape: about its middle when it lies within
// the range, else towards its edge within the range (or the origin when neither is). One past
// the range is moved in. Either is then rounded inward to whole world units, no side shorter
// than one. A side of no length is made one unit long. A window that holds comes back as it
// was.
ZoomRect HeldZoomWindow(const ZoomRect& asked, double listScale, double sw, double sh);

// Pixel <-> world under a display rectangle in an area sh pixels high.
void WorldToPixel(const DisplayRect& view, double sh, double x, double y, float& px, float& py);
void PixelToWorld(const DisplayRect& view, double sw, double sh, float px, float py, double& x, double& y);

}  // namespace canvas
