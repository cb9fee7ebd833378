#pragma once
// Clip windows, region codes, clipped copies of records and the pixel transforms.
#include <cstdint>

#include "displaylist/ScratchList.h"
#include "platform/gdi.h"

namespace vyntra {

// A window in list units; boundaries count as inside.
struct ClipRect {
  std::int32_t xmin = 0;
  std::int32_t ymin = 0;
  std::int32_t xmax = 0;
  std::int32_t ymax = 0;
};

// Clip windows from a device rectangle: one list unit wider than the rectangle on every
// side. Edges are worked out in 64 bits and held to the 32-bit range, which keeps every
// list point on the same side of them.
ClipRect NormalWindow(const gdi::RECT& rc, std::int32_t orgx, std::int32_t orgy, std::int32_t div32);
ClipRect PlotWindow(const gdi::RECT& rc, std::int32_t orgx, std::int32_t orgy, std::int32_t div32);
ClipRect DynamicWindow(const gdi::RECT& rc, std::int32_t orgx, std::int32_t orgy, std::int32_t div32,
                       std::int32_t px, std::int32_t py);

// Region code bits.
constexpr int OC_TOP = 1;     // y > ymax
constexpr int OC_BOTTOM = 2;  // y < ymin
constexpr int OC_RIGHT = 4;   // x > xmax
constexpr int OC_LEFT = 8;    // x < xmin

inline int OutCode(std::int32_t x, std::int32_t y, const ClipRect& rc) {
  return (y > rc.ymax ? OC_TOP : 0) | (y < rc.ymin ? OC_BOTTOM : 0) | (x > rc.xmax ? OC_RIGHT : 0) |
         (x < rc.xmin ? OC_LEFT : 0);
}

// a * b / c with a 128-bit product, rounded to nearest, halves away from zero; c not 0.
std::int64_t MulDiv64(std::int64_t a, std::int64_t b, std::int64_t c);

// Moves the end of (x0, y0)-(x1, y1) whose region code is `code` onto the window edge.
// False when no crossing lies on the window.
bool ClipEnd(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1, int code,
             const ClipRect& rc, std::int32_t& x, std::int32_t& y);

// How a block's bounding box lies against a window.
enum class BoxFit { Outside, Inside, Partly };
BoxFit FitBox(std::int32_t minX, std::int32_t minY, std::int32_t maxX, std::int32_t maxY,
              const ClipRect& rc);

// Copies of one geometry record into the scratch list; each returns the words written
// (0: nothing visible). Entity headers and REC_END are never copied.
std::size_t CopyRecord(const std::uint32_t* rec, ScratchList& out);
std::size_t ClipPairs(const std::uint32_t* rec, const ClipRect& rc, ScratchList& out);
std::size_t ClipPolyline(const std::uint32_t* rec, const ClipRect& rc, ScratchList& out);
// The clipped copy of a record of any type.
std::size_t ClipRecord(const std::uint32_t* rec, const ClipRect& rc, ScratchList& out);

// Pixel transforms.
enum XfKind { XF_NORMAL = 0, XF_DYNAMIC = 1, XF_PLOT = 2 };

struct PixelTransform {
  XfKind kind = XF_NORMAL;
  std::int32_t orgx = 0;
  std::int32_t orgy = 0;
  std::int32_t div32 = 1;  // list units per pixel; callers refuse 0
  std::int32_t px = 0;     // offset of the dynamic redraws
  std::int32_t py = 0;
};

// A pixel transform made ready for many points: x' = (x + ax) / d, y' = (sy * y + ay) / d,
// truncated toward zero and held to the 32-bit range. In doubles, without a divide of
// integers: every term is a whole number below 2^53, so the sums are exact, and a
// correctly rounded quotient of such numbers never crosses a whole number.
class PointMapper {
 public:
  explicit PointMapper(const PixelTransform& xf);
  gdi::POINT operator()(std::int32_t x, std::int32_t y) const {
    return {Hold((x + ax_) / d_), Hold((sy_ * y + ay_) / d_)};
  }

 private:
  static std::int32_t Hold(double v) {
    return static_cast<std::int32_t>(v < -2147483648.0 ? -2147483648.0 : v > 2147483647.0 ? 2147483647.0 : v);
  }
  double ax_ = 0, ay_ = 0, sy_ = -1, d_ = 1;
};

// The device point of one list point (results held to the 32-bit range).
inline gdi::POINT TransformPoint(const PixelTransform& xf, std::int32_t x, std::int32_t y) {
  return PointMapper(xf)(x, y);
}
// Converts every point of every record of the scratch list in place.
void TransformPoints(ScratchList& list, const PixelTransform& xf);

// Rotation by `ang` and scaling by `scal` about (ox, oy) in 16.16 fixed point.
struct RotateScale {
  std::int64_t llScale = 65536;
  std::int64_t llSin = 0;
  std::int64_t llCos = 65536;
  std::int32_t ox = 0;
  std::int32_t oy = 0;

  static RotateScale Make(std::int32_t ox, std::int32_t oy, double scal, double ang);
  void Apply(std::int32_t& x, std::int32_t& y) const;
  // Rotates every point of every record of the scratch list in place.
  void Apply(ScratchList& list) const;
};

}  // namespace vyntra
