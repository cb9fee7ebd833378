#include "previews/trimPreview.h"

#include <cmath>

#include "bars/ctlDistanceBar.h"
#include "canvas/ctlDrawing.h"
#include "engine/engineState.h"
#include "kernel/planeGeometry.h"
#include "model/clsDrgEntity.h"
#include "previews/previewSupport.h"

namespace modDynamics {
namespace {

using modCalcs::DegToRad;
using modCalcs::Pi;
using modCalcs::QelAngle;
using modCalcs::QelDist;
using modCalcs::QelPolar;
using modDrawing::engine;

constexpr double kTwoPi = 2 * Pi();

// Below this a length counts as none (the ends of a full circle, a radius, a sweep).
bool NoLength(double v) { return modCalcs::IsNearlyEqual(v, 0, 0.000001); }

// The annotation is shown only for a typed change that is not zero.
bool ShowsAnnotation() {
  return DistanceTyped() && !modCalcs::IsNearlyEqual(DistanceBar().FirstValue(), 0, 0.00001);
}

// An annotation dimension of the given type showing the typed text.
void PrepareAnnotation(clsDrgEntity& dim, int32_t type) {
  AnnotationStyle(dim, type, ViewWidth());
  dim.dblDimRound = 0.01;
  dim.strText = DistanceBar().GetFirstValueDimText();
}

void SetPoint(double& x, double& y, const Point& p) { x = p[0], y = p[1]; }

// The line's new end for c, and the annotation of a typed change.
TrimmedEnd LineEnd(const Point& c, bool annotate) {
  const Point& m = engine.varCmdPoint1;
  const Point& s = engine.varCmdPoint2;
  Point f = Foot(m, s, c);
  double len = QelDist(m, f);
  if (!modCalcs::IsNearlyEqual(QelAngle(s, m), QelAngle(m, f), 0.000001)) len = -len;
  if (DistanceTyped()) {
    len = OfferDistance(len);
    f = QelPolar(m, QelAngle(s, m), len);
    if (annotate && ShowsAnnotation()) {
      const double w = ViewWidth();
      const Point h = QelPolar(m, QelAngle(m, f), QelDist(m, f) * 0.5);
      clsDrgEntity dim;  // temporary: takes an id, never joins the document
      PrepareAnnotation(dim, modDrawing::cmdLinearDimension);
      SetPoint(dim.dblP1X, dim.dblP1Y, m);
      SetPoint(dim.dblP2X, dim.dblP2Y, f);
      SetPoint(dim.dblP3X, dim.dblP3Y, QelPolar(h, QelAngle(m, s) + 90 * DegToRad(), w / 15));
      dim.dblRotation = -1;
      dim.DrawMeDynamic(PreviewCanvas(), 0, 0, 1);
    }
  }
  // The end on the staying one leaves no line. Measured quietly: an end too far to measure
  // is left to the command's own check.
  return {f, len, !NoLength(std::hypot(f[0] - s[0], f[1] - s[1]))};
}

// The counter-clockwise turn from direction u to direction v about c, in (0, 2π].
double Turn(const Point& c, const Point& u, const Point& v) {
  double d = QelAngle(c, v) - QelAngle(c, u);
  if (d <= 0) d += kTwoPi;
  return d;
}

// The arc's new moving end for c, and the annotation of a typed change.
TrimmedEnd ArcEnd(const clsDrgEntity& e, const Point& c, bool annotate) {
  const Point k = engine.varArcCentre;
  const Point p1{e.dblP1X, e.dblP1Y, 0};
  const Point p2{e.dblP2X, e.dblP2Y, 0};
  const Point p3{e.dblP3X, e.dblP3Y, 0};
  const double r = modCalcs::Distance(p1[0], p1[1], p2[0], p2[1]);
  const bool full = NoLength(QelDist(engine.varCmdPoint1, engine.varCmdPoint2));
  const bool endMoves = full || engine.intTrimEnd == 2;
  const Point& moving = endMoves && !full ? p3 : p2;  // the old end, where the change starts
  if (NoLength(r)) return {moving, 0, false};  // an arc of no radius: nothing to move
  Point x = QelPolar(k, QelAngle(k, c), r);

  // The changed part's signed length, and the sweep the arc had.
  const bool inside = !full && modCalcs::QelPointInSeg(p2, k, p3, x);
  double len = 0;
  if (full)
    len = -(kTwoPi - Turn(k, p2, x)) * r;
  else if (endMoves)
    len = inside ? -Turn(k, x, p3) * r : Turn(k, p3, x) * r;
  else
    len = inside ? -Turn(k, p2, x) * r : Turn(k, x, p2) * r;
  const double sweep = full ? kTwoPi : Turn(k, p2, p3);

  if (DistanceTyped()) {
    len = OfferDistance(len);
    const double turn = endMoves ? len / r : -len / r;
    x = QelPolar(k, QelAngle(k, moving) + turn, r);
  }
  // A trim that leaves no sweep (or cuts past the other end) leaves no arc.
  if (sweep + len / r < 0.000001) return {x, len, false};

  if (annotate && ShowsAnnotation()) {
    // The arms span counter-clockwise the part added (len > 0) or removed (len < 0).
    const bool trims = len < 0;
    const bool fromX = full || (endMoves ? trims : !trims);
    clsDrgEntity dim;  // temporary: takes an id, never joins the document
    PrepareAnnotation(dim, modDrawing::cmdAngularDimension);
    SetPoint(dim.dblP1X, dim.dblP1Y, p1);
    SetPoint(dim.dblP2X, dim.dblP2Y, fromX ? x : moving);
    SetPoint(dim.dblP3X, dim.dblP3Y, fromX ? moving : x);
    SetPoint(dim.dblP4X, dim.dblP4Y, QelPolar(p1, QelAngle(p1, x), r + ViewWidth() / 15));
    dim.DrawMeDynamic(PreviewCanvas(), 0, 0, 1);
  }
  return {x, len, true};
}

TrimmedEnd EndFor(const clsDrgEntity& e, const Point& c, bool annotate) {
  return e.intEntityType == modDrawing::cmdLine ? LineEnd(c, annotate) : ArcEnd(e, c, annotate);
}

}  // namespace

TrimmedEnd TrimEnd(const clsDrgEntity& e, const Point& c) { return EndFor(e, c, false); }

void DynamicTrimExtend(double& dblXPos, double& dblYPos) {
  const clsDrgEntity& e = Required(engine.objTrimEntity);
  const TrimmedEnd t = EndFor(e, {dblXPos, dblYPos, 0}, true);
  const Point& f = t.end;
  if (e.intEntityType == modDrawing::cmdLine) {
    const Point& s = engine.varCmdPoint2;
    PreviewCanvas().DrawDynamicLine(s[0], s[1], f[0], f[1]);
    return;
  }
  if (!t.leavesCurve) return;
  if (engine.intTrimEnd == 2 || NoLength(QelDist(engine.varCmdPoint1, engine.varCmdPoint2)))
    PreviewCanvas().DrawDynamicArc(e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, f[0], f[1]);
  else
    PreviewCanvas().DrawDynamicArc(e.dblP1X, e.dblP1Y, f[0], f[1], e.dblP3X, e.dblP3Y);
}

}  // namespace modDynamics
