/*
 * Draws up to two annotation dimensions with one scratch entity, which is set up once, drawn for
 * the first value, then changed and drawn for the second. DrawEntryDimensions checks the points
 * and the bar's mode, then hands over to the X/Y pair or the distance/angle pair. The captions are
 * the bar's texts, while its numeric values help decide on which side a dimension lies and whether
 * it is drawn. Because the entity is reused, whatever the first dimension changes must be restored
 * or overwritten before the second.
 */
#include "previews/entryDimensions.h"

#include <cmath>

#include "bars/ctlCoordinateBar.h"
#include "canvas/ctlDrawing.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "kernel/planeGeometry.h"
#include "model/clsDrgEntity.h"
#include "model/clsSnap.h"
#include "previews/previewSupport.h"

namespace modDynamics {
namespace {

using modCalcs::DegToRad;
using modDrawing::engine;

// Absorbs rounding in the bar's values and in distances, so that a dimension of practically no
// length is left out.
bool NearlyZero(double v) { return modCalcs::IsNearlyEqual(v, 0, 0.0001); }

// The annotation dimension's settings, all sizes from the view width w.
void Prepare(clsDrgEntity& dim, double w, const Point& b, const Point& c) {
  AnnotationStyle(dim, modDrawing::cmdLinearDimension, w);
  dim.dblDimRound = 0.01;
  dim.dblP1X = b[0], dim.dblP1Y = b[1];
  dim.dblP2X = c[0], dim.dblP2Y = c[1];
}

void SetP3(clsDrgEntity& dim, const Point& p) { dim.dblP3X = p[0], dim.dblP3Y = p[1]; }

void XYDimensions(ctlDrawing& canvas, ctlCoordinateBar& bar, clsDrgEntity& dim, double a, double g, const Point& b,
                  const Point& c) {
  // The rectangle measures its sides from the corner beside the base, unless a snap is the base.
  const bool rectangle = engine.lngCommand == modDrawing::cmdRectangle && !engine.objAcquiredSnap;

  dim.dblRotation = a;
  // The dimension line passes g beyond c, on the side away from the base, so it stays clear of the
  // measured span. With a = 0, g = 10, b = (0, 0) and c = (10, 5), q lies half a unit from c
  // towards b, at about (9.55, 4.78), and P3 ends up 10 above it, at y = 14.78.
  Point q = modCalcs::QelPolar(c, modCalcs::QelAngle(c, b), 0.5);
  SetP3(dim, modCalcs::QelPolar(q, (bar.SecondValue() < 0 ? a - 90 : a + 90) * DegToRad(), g));
  dim.strText = bar.GetFirstValueDimText();
  if (!NearlyZero(bar.FirstValue())) {
    // P1 moves to the cursor's height for this drawing only: for b = (2, 1) and c = (10, 5) the
    // width is measured from (2, 5) to (10, 5). The second dimension starts from P1 again, hence
    // the restore after drawing.
    if (rectangle) dim.dblP1Y = c[1];
    dim.DrawMeDynamic(canvas, 0, 0, 1);
    dim.dblP1X = b[0], dim.dblP1Y = b[1];
  }

  dim.dblRotation = a + 90;
  q = modCalcs::QelPolar(b, modCalcs::QelAngle(b, c), 0.5);
  // The second dimension lies on the side of b facing away from c: with a = 0 and a positive first
  // value, P3 is moved by g to the left.
  SetP3(dim, modCalcs::QelPolar(q, (bar.FirstValue() < 0 ? a : a + 180) * DegToRad(), g));
  dim.strText = bar.GetSecondValueDimText();
  if (!NearlyZero(bar.SecondValue())) {
    if (rectangle) dim.dblP2X = b[0], dim.dblP2Y = c[1];
    dim.DrawMeDynamic(canvas, 0, 0, 1);
    dim.dblP2X = c[0], dim.dblP2Y = c[1];
  }
}

void DistanceAngleDimensions(ctlDrawing& canvas, ctlCoordinateBar& bar, clsDrgEntity& dim, double a, double g,
                             const Point& b, const Point& c) {
  // Coinciding points have no direction from which to offset an aligned dimension.
  if (!NearlyZero(modCalcs::Distance(b[0], b[1], c[0], c[1]))) {
    dim.dblRotation = -1;
    const Point m{(b[0] + c[0]) / 2, (b[1] + c[1]) / 2, 0};
    SetP3(dim, modCalcs::QelPolar(m, modCalcs::QelAngle(b, c) + 90 * DegToRad(), g));
    dim.strText = bar.GetFirstValueDimText();
    const bool rotate = engine.lngCommand == modDrawing::cmdRotate;
    const bool polarTurn = engine.lngCommand == modDrawing::cmdPolarArray && engine.intCommandStep > 1;
    // Rotate, and the polar array after step 1, show only the angle.
    if (!NearlyZero(modCalcs::QelDist(b, c)) && !rotate && !polarTurn) dim.DrawMeDynamic(canvas, 0, 0, 1);
  }

  // From here the same entity serves as the angular dimension, with its vertex P1 at the base; P2,
  // P3, P4 and the text are all overwritten below.
  dim.intEntityType = modDrawing::cmdAngularDimension;
  dim.dblP1X = b[0], dim.dblP1Y = b[1];
  if (engine.blnStretchGrip && !engine.blnMoveGrip) canvas.DrawDynamicLine(b[0], b[1], c[0], c[1]);

  const double angle = bar.SecondValue();
  if (engine.lngCommand == modDrawing::cmdRectangle && engine.objNewEntity) {
    const Point k{engine.objNewEntity->dblP1X, engine.objNewEntity->dblP1Y, 0};
    dim.dblP2X = k[0] + g, dim.dblP2Y = k[1];
    SetP3(dim, modCalcs::QelPolar(k, angle * DegToRad(), 0.5));
  } else {
    // r marks the base axis one unit from b. With a = 0 and c at -30 degrees, the arc has to run
    // from c to r to span 30 degrees; from r to c it would span 330.
    const Point r = modCalcs::QelPolar(b, a * DegToRad(), 1);
    const Point& from = angle < 0 ? c : r;  // the arc runs counter-clockwise from P2 to P3
    const Point& to = angle < 0 ? r : c;
    dim.dblP2X = from[0], dim.dblP2Y = from[1];
    SetP3(dim, to);
  }
  const Point p4 = modCalcs::QelPolar(b, angle * DegToRad() * 0.5, g);
  dim.dblP4X = p4[0], dim.dblP4Y = p4[1];
  dim.strText = bar.GetSecondValueDimText();
  // At 0 and at 360 degrees both arms lie on the same ray, so there is no angle to show between
  // them.
  if (!NearlyZero(angle) && !modCalcs::IsNearlyEqual(angle, 360, 0.0001)) dim.DrawMeDynamic(canvas, 0, 0, 1);
}

}  // namespace

void DrawEntryDimensions(double dblBaseAngle, double dblBaseX, double dblBaseY, double dblXPos, double dblYPos) {
  const mainControls::Controls& controls = mainControls::Get();
  ctlDrawing& canvas = *controls.picDrawing;
  ctlCoordinateBar& bar = *controls.ctlCoordinateBar;
  double w = 0;
  double h = 0;
  canvas.GetViewSize(w, h);
  const Point b{dblBaseX, dblBaseY, 0};
  const Point c{dblXPos, dblYPos, 0};
  // A typed point out of the canvas's reach has no annotation it could draw (its measures
  // would overflow on every mouse move); the command refuses such a point.
  if (!canvas.Drawable(b[0], b[1]) || !canvas.Drawable(c[0], c[1])) return;
  clsDrgEntity dim = clsDrgEntity::Scratch();  // temporary, outside the id sequence
  Prepare(dim, w, b, c);
  // The offset follows the zoom: a view 150 units wide gives 10.
  const double g = w / 15;

  const int32_t mode = bar.UnitEntry();
  if (mode != kEntryXY && mode != kEntryTyped) return;
  // Drawn after the mode test, so the dashed line from the snap to the cursor appears only along
  // with the typed modes.
  if (engine.objAcquiredSnap) canvas.DrawDynamicLineDashed(b[0], b[1], c[0], c[1]);
  if (mode == kEntryXY)
    XYDimensions(canvas, bar, dim, dblBaseAngle, g, b, c);
  else
    DistanceAngleDimensions(canvas, bar, dim, dblBaseAngle, g, b, c);
}

void SnapEntryDimensions(double dblXPos, double dblYPos) {
  if (engine.objAcquiredSnap)
    DrawEntryDimensions(0, engine.objAcquiredSnap->dblX, engine.objAcquiredSnap->dblY, dblXPos, dblYPos);
}

}  // namespace modDynamics
