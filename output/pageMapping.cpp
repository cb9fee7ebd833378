/*
 * Turns drawing extents and surface sizes into a scale and an offset per axis, then applies them
 * to points. Calc fills the Mapping that PageX, PageY and their double forms read; y is subtracted
 * from its offset because world y points up and page y down. The arc functions use no Mapping and
 * pass a bounded length to the canvas chord counting.
 */
#include "output/pageMapping.h"

#include <cmath>
#include <limits>

#include "canvas/canvasCurves.h"
#include "platform/Error.h"
#include "platform/NumberText.h"

namespace printPage {
namespace {

// Reads the scales in m, so they must be set first. With W 1000, minX 10, maxX 110 and scale 2,
// offsetX is 400 - 20 = 380 and the drawing spans 400 to 600.
void Centre(const Inputs& in, double W, double H, Mapping& m) {
  const double w = in.maxX - in.minX, h = in.maxY - in.minY;
  m.offsetX = float((W - w * m.scaleX) / 2 - double(m.scaleX) * in.minX);
  m.offsetY = float(H - ((H - h * m.scaleY) / 2 - double(m.scaleY) * in.minY));
}

int32_t ToLong(double v) {
  // NaN compares false with both bounds, so only the finite test keeps it from the cast.
  if (!std::isfinite(v) || v > std::numeric_limits<int32_t>::max() + 0.5 ||
      v < std::numeric_limits<int32_t>::min() - 0.5)
    platform::Raise(platform::ErrNo::Overflow);
  return int32_t(std::nearbyint(v));
}

}  // namespace

double UsableScale(double drgScale) { return std::isfinite(drgScale) && drgScale > 0 ? drgScale : 1; }

void Calc(const Inputs& in, Mapping& m) {
  const double scale = UsableScale(in.drgScale);
  if (in.fitToPage) {
    if (in.minX == 0 && in.minY == 0 && in.maxX == 0 && in.maxY == 0) return;
    const double W = in.surfaceWidth, H = in.surfaceHeight;
    // Extents of 200 by 100 on a surface of 1000 by 800 give ratios 5 and 8; the smaller one keeps
    // both sides within the surface.
    const double w = in.maxX - in.minX, h = in.maxY - in.minY;
    // A side of no length does not limit the scale.
    if (w > 0 && h > 0)
      m.scaleX = float(std::min(W / w, H / h));
    else if (w > 0)
      m.scaleX = float(W / w);
    else if (h > 0)
      m.scaleX = float(H / h);
    else if (m.scaleX == 0)
      m.scaleX = float(kTwipsPerMm / scale);
    m.scaleY = m.scaleX;
    Centre(in, W, H, m);
    return;
  }
  if (in.onPrinter) {
    m.scaleX = float(kTwipsPerMm / scale);
    m.scaleY = float(kTwipsPerMm / scale);
    if (in.centre) {
      Centre(in, in.printerWidth, in.printerHeight, m);
    } else {
      m.offsetX = float(in.printerLeft);
      // World y = 0 falls on the bottom edge of the printable area.
      m.offsetY = float(in.printerTop + in.printerHeight);
    }
    return;
  }
  // Preview units per printer unit: a surface 3000 wide for a printer width of 12000 draws at a
  // quarter of the printed scale.
  const double r = in.printerWidth > 0 ? in.surfaceWidth / in.printerWidth : 0;
  m.scaleX = float(kTwipsPerMm * r / scale);
  m.scaleY = float(kTwipsPerMm * r / scale);
  if (in.centre) {
    Centre(in, in.surfaceWidth, in.surfaceHeight, m);
  } else {
    m.offsetX = 0;
    m.offsetY = float(in.surfaceHeight - 90);
  }
}

int32_t PageX(const Mapping& m, double x) { return ToLong(double(m.scaleX) * x + m.offsetX); }
int32_t PageY(const Mapping& m, double y) { return ToLong(m.offsetY - double(m.scaleY) * y); }
double PageXd(const Mapping& m, double x) { return std::nearbyint(double(m.scaleX) * x + m.offsetX); }
double PageYd(const Mapping& m, double y) { return std::nearbyint(m.offsetY - double(m.scaleY) * y); }

// The canvas's chord rule at a drawing scale of 1:0.01 is viewRes chords a millimetre.
constexpr double kChordScale = 0.01;

namespace {

// An arc of very many chords a millimetre takes the most there may be (at most 90 for every
// two radians, 360 for a full turn) however long it is: its count is not rounded out of range.
double WithinChordReach(double viewRes, double length) {
  constexpr double kBeyondMost = 1e9;
  // At viewRes 1000 a length of 1e7 asks for 1e10 chords and is cut to 1e6. The division is
  // reached only when viewRes is not 0.
  const double asked = viewRes * length;
  return std::fabs(asked) > kBeyondMost ? std::copysign(kBeyondMost, asked) / viewRes : length;
}

}  // namespace

double ArcSteps(double viewRes, double length, double sweep, int32_t& n) {
  return canvas::ChordIncrement(viewRes, kChordScale, WithinChordReach(viewRes, length), sweep, n);
}

canvas::CurvePieces CountArcPieces(double viewRes, int16_t style, double period, double patternLength,
                                   double sweep, double length) {
  return canvas::CountCurvePieces(viewRes, kChordScale, style, period, patternLength, sweep,
                                  WithinChordReach(viewRes, length));
}

int32_t PenTwips(double mm) { return std::max<int32_t>(numtext::ToInt32(mm * kTwipsPerMm), 1); }

}  // namespace printPage
