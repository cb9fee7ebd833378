#include "previews/offsetPreview.h"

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
using modCalcs::QelAngle;
using modCalcs::QelDist;
using modCalcs::QelPolar;
using modDrawing::engine;

// A length below this counts as none: a curve of no size is not previewed.
bool NoLength(double v) { return v < 0.0000005; }

Point Plus(const Point& p, const Point& v) { return {p[0] + v[0], p[1] + v[1], 0}; }

// The curve the copy gives at signed distance d, and the two ends of its annotation.
struct OffsetCurve {
  bool drawable = true;
  Point onPicked{0, 0, 0};
  Point onCopy{0, 0, 0};
};

struct LineOffset {
  Point p1, p2, c, foot;
  double Distance() const { return QelDist(c, foot); }
  OffsetCurve Draw(double d) const {
    const double dir = QelAngle(p1, p2);
    const double phi = modCalcs::QelPntSideLine(p1, p2, c) == -1 ? dir - 90 * DegToRad() : dir + 90 * DegToRad();
    const Point q = QelPolar(p1, phi, d);
    const Point v{q[0] - p1[0], q[1] - p1[1], 0};
    const Point a = Plus(p1, v);
    const Point b = Plus(p2, v);
    PreviewCanvas().DrawDynamicLine(a[0], a[1], b[0], b[1]);
    return {true, foot, Plus(foot, v)};
  }
};

// An ellipse scaled about its centre: its major semi-axis a, minor semi-axis b.
struct EllipseOffset {
  Point p1, p2, p3, p4, p5, c;
  double a = 0;
  double b = 0;
  bool Flat() const { return NoLength(a) || NoLength(b); }
  // The major-axis change to the similar ellipse through c, negative when that one is smaller.
  double Distance() const {
    const double theta = QelAngle(p1, p4);
    const Point m = QelPolar(p1, theta + 90 * DegToRad(), 1.0);
    const double x = QelDist(c, Foot(p1, m, c));
    const double y = QelDist(c, Foot(p1, p4, c)) * a / b;
    const double r = std::sqrt(x * x + y * y);
    const double d = QelDist(p4, QelPolar(p1, theta, r));
    // Both ellipses share centre, axes and ratio: the one through c is inside when r < a.
    return r < a ? -d : d;
  }
  OffsetCurve Draw(double d) const {
    if (NoLength(a + d)) return {false};
    const Point major = QelPolar(p4, QelAngle(p1, p4), d);
    const Point minor = QelPolar(p5, QelAngle(p1, p5), d * b / a);
    PreviewCanvas().DrawDynamicEllipse(p1[0], p1[1], p2[0], p2[1], p3[0], p3[1], major[0], major[1], minor[0],
                                       minor[1]);
    return {true, p4, major};
  }
};

// An arc or circle with radius r; c is outside when r < e, its distance from the centre.
struct CircleOffset {
  Point p1, p2, p3, c;
  bool circle = false;
  double R() const { return QelDist(p1, p2); }
  double E() const { return QelDist(p1, c); }
  double Distance() const { return R() < E() ? E() - R() : R() - E(); }
  OffsetCurve Draw(double d) const {
    const double r = R();
    const double radius = r < E() ? r + d : r - d;
    if (NoLength(radius)) return {false};
    const Point s = QelPolar(p1, QelAngle(p1, p2), radius);
    const Point& e = circle ? s : p3;  // a circle has no end of its own: the full circle
    PreviewCanvas().DrawDynamicArc(p1[0], p1[1], s[0], s[1], e[0], e[1]);
    const double toC = QelAngle(p1, c);
    return {true, QelPolar(p1, toC, r), QelPolar(p1, toC, radius)};
  }
};

Point P(double x, double y) { return {x, y, 0}; }

// Step 1 (distance from the point), the typed step, the copy, and the annotation.
template <class Offset>
void Preview(const Offset& shape) {
  engine.dblOffsetDist = shape.Distance();
  if (DistanceTyped()) engine.dblOffsetDist = OfferDistance(engine.dblOffsetDist);
  const OffsetCurve curve = shape.Draw(engine.dblOffsetDist);
  if (!curve.drawable || !DistanceTyped()) return;
  ctlDistanceBar& bar = DistanceBar();
  if (modCalcs::IsNearlyEqual(bar.FirstValue(), 0, 0.00001)) return;

  clsDrgEntity dim;  // temporary: takes an id, never joins the document
  AnnotationStyle(dim, modDrawing::cmdLinearDimension, ViewWidth());
  dim.dblDimRound = 0.01;
  dim.dblP1X = curve.onPicked[0], dim.dblP1Y = curve.onPicked[1];
  dim.dblP2X = dim.dblP3X = curve.onCopy[0];
  dim.dblP2Y = dim.dblP3Y = curve.onCopy[1];
  dim.dblRotation = -1;
  dim.strText = bar.GetFirstValueDimText();
  dim.DrawMeDynamic(PreviewCanvas(), 0, 0, 1);
}

}  // namespace

void DynamicOffset(double& dblXPos, double& dblYPos) {
  const clsDrgEntity& e = Required(engine.objNewEntity);
  const Point c{dblXPos, dblYPos, 0};
  const Point p1 = P(e.dblP1X, e.dblP1Y);
  const Point p2 = P(e.dblP2X, e.dblP2Y);
  switch (e.intEntityType) {
    case modDrawing::cmdLine:
      Preview(LineOffset{p1, p2, c, Foot(p1, p2, c)});
      return;
    case modDrawing::cmdEllipse: {
      EllipseOffset el{p1, p2, P(e.dblP3X, e.dblP3Y), P(e.dblP4X, e.dblP4Y), P(e.dblP5X, e.dblP5Y), c};
      el.a = QelDist(p1, el.p4);
      el.b = QelDist(el.p5, Foot(p1, el.p4, el.p5));
      if (el.Flat()) {  // no similar ellipse to find: nothing to preview
        engine.dblOffsetDist = 0;
        return;
      }
      Preview(el);
      return;
    }
    default:
      Preview(CircleOffset{p1, p2, P(e.dblP3X, e.dblP3Y), c, e.intEntityType == modDrawing::cmdCircle});
      return;
  }
}

}  // namespace modDynamics
