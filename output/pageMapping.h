#pragma once
// The print control's page mapping, free of any widget: world millimetres (x right, y up)
// to page twips from the top-left corner of the printable area (y down), the scales in
// twips per millimetre, and the number of chords of an arc.
#include <cstdint>

#include "canvas/canvasCurves.h"

namespace printPage {

// Twips in one millimetre.
inline constexpr double kTwipsPerMm = 1440.0 / 25.4;

struct Mapping {
  float scaleX = 0, scaleY = 0;    // twips per world millimetre
  float offsetX = 0, offsetY = 0;  // page place of world x = 0 and y = 0
};

// What one computation reads.
struct Inputs {
  double drgScale = 1;               // 1:n
  bool fitToPage = true, centre = true;
  bool onPrinter = false;            // the surface is the printer, else the preview page
  double minX = 0, minY = 0, maxX = 0, maxY = 0;  // drawing extents
  double surfaceWidth = 0, surfaceHeight = 0;     // the surface's scale width and height
  double printerWidth = 0, printerHeight = 0;     // the printer's printable area
  double printerLeft = 0, printerTop = 0;
};

// A usable drawing scale: 0, below 0 or not a number is taken as 1.
double UsableScale(double drgScale);

// Computes the mapping into m. In fit mode before any extents were given (all four 0) m
// is left as it was; extents of no width (or no height) fit by the other side alone, and
// a single point keeps the scale and is centred.
void Calc(const Inputs& in, Mapping& m);

// World to page, rounded half to even; error 6 outside the Long range.
int32_t PageX(const Mapping& m, double x);
int32_t PageY(const Mapping& m, double y);
// The same in doubles, unbounded (not finite where the mapping or the point is not).
double PageXd(const Mapping& m, double x);
double PageYd(const Mapping& m, double y);

// The number of chords n of an arc of length L and sweep S (radians) at viewRes chords a
// millimetre, held to 9 k .. 90 k with k = round(S) \ 2 + 1; returns the step S / n.
double ArcSteps(double viewRes, double length, double sweep, int32_t& n);

// The dash pieces of a curve of line style `style` (period laid over patternLength) and
// their chords by ArcSteps, counted before the curve is cut (canvas::CountCurvePieces).
canvas::CurvePieces CountArcPieces(double viewRes, int16_t style, double period, double patternLength,
                                   double sweep, double length);

// The pen width in twips of a width in millimetres: at least 1.
int32_t PenTwips(double mm);

}  // namespace printPage
