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

// A length below this counts as none: a curve of no size is not previewed or made.
bool NoLength(double v) { return v < 0.0000005; }

Point Plus(const Point& p, const Point& v) { return {p[0] + v[0], p[1] + v[1], 0}; }

void SetPoint(double& x, double& y, const Point& p) { x = p[0], y = p[1]; }

// The curve the copy gives at signed distance d, and the two ends of its annotation.
struct OffsetCurve {
  bool drawable = true;
  Point onPicked{0, 0, 0};
  Point onCopy{0, 0, 0};
};

// Each shape: Distance() from the point c, Side() (-1 when a typed distance goes inwards),
// Sized() (there is an offset to find), Apply() to an entity and Draw() at distance d.
struct LineOffset {
  Point p1, p2, c, foot;
  bool Sized() const { return true; }
  double Side() const { return 1; }
  double Distance() const { return QelDist(c, foot); }
  // The shift of the line: d towards c's side (the left when c lies on the line).
  Point Shift(double d) const {
    const double dir = QelAngle(p1, p2);
    const double phi = modCalcs::QelPntSideLine(p1, p2, c) == -1 ? dir - 90 * DegToRad() : dir + 90 * DegToRad();
    const Point q = QelPolar(p1, phi, d);
    return {q[0] - p1[0], q[1] - p1[1], 0};
  }
  bool Apply(clsDrgEntity& e, double d) const {
    const Point v = Shift(d);
    SetPoint(e.dblP1X, e.dblP1Y, Plus(p1, v));
    SetPoint(e.dblP2X, e.dblP2Y, Plus(p2, v));
    return true;
  }
  OffsetCurve Draw(double d) const {
    const Point v = Shift(d);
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
  bool Sized() const { return !NoLength(a) && !NoLength(b); }
  // The major semi-axis of the ellipse of the same centre, axes and ratio through c.
  double Through() const {
    const double theta = QelAngle(p1, p4);
    const Point m = QelPolar(p1, theta + 90 * DegToRad(), 1.0);
    const double x = QelDist(c, Foot(p1, m, c));
    const double y = QelDist(c, Foot(p1, p4, c)) * a / b;
    return std::sqrt(x * x + y * y);
  }
  // c inside the picked ellipse: the offset goes inwards.
  double Side() const { return Through() < a ? -1 : 1; }
  // The major-axis change to the similar ellipse through c, negative when that one is smaller.
  double Distance() const { return Side() * QelDist(p4, QelPolar(p1, QelAngle(p1, p4), Through())); }
  // The axis points at signed distance d; false when no ellipse is left.
  bool Axes(double d, Point& major, Point& minor) const {
    if (NoLength(a + d)) return false;
    major = QelPolar(p4, QelAngle(p1, p4), d);
    minor = QelPolar(p5, QelAngle(p1, p5), d * b / a);
    return true;
  }
  bool Apply(clsDrgEntity& e, double d) const {
    Point major, minor;
    if (!Axes(d, major, minor)) return false;
    SetPoint(e.dblP4X, e.dblP4Y, major);
    SetPoint(e.dblP5X, e.dblP5Y, minor);
    return true;
  }
  OffsetCurve Draw(double d) const {
    Point major, minor;
    if (!Axes(d, major, minor)) return {false};
    PreviewCanvas().DrawDynamicEllipse(p1[0], p1[1], p2[0], p2[1], p3[0], p3[1], major[0], major[1], minor[0],
                                       minor[1]);
    return {true, p4, major};
  }
};

// An arc or circle with radius r; c is outside when r < e, its distance from the centre.
struct CircleOffset {
  Point p1, p2, p3, c;
  bool circle = false;
  bool Sized() const { return true; }
  double Side() const { return 1; }
  double R() const { return QelDist(p1, p2); }
  double E() const { return QelDist(p1, c); }
  double Distance() const { return R() < E() ? E() - R() : R() - E(); }
  double Radius(double d) const { return R() < E() ? R() + d : R() - d; }
  // The new start: the new radius along the old start's direction.
  Point Start(double radius) const { return QelPolar(p1, QelAngle(p1, p2), radius); }
  bool Apply(clsDrgEntity& e, double d) const {
    const double radius = Radius(d);
    if (NoLength(radius)) return false;
    SetPoint(e.dblP2X, e.dblP2Y, Start(radius));
    return true;
  }
  OffsetCurve Draw(double d) const {
    const double radius = Radius(d);
    if (NoLength(radius)) return {false};
    const Point s = Start(radius);
    const Point& e = circle ? s : p3;  // a circle has no end of its own: the full circle
    PreviewCanvas().DrawDynamicArc(p1[0], p1[1], s[0], s[1], e[0], e[1]);
    const double toC = QelAngle(p1, c);
    return {true, QelPolar(p1, toC, R()), QelPolar(p1, toC, radius)};
  }
};

Point P(double x, double y) { return {x, y, 0}; }

// Calls f with the shape of the picked entity e and the point c.
template <class F>
auto WithShape(const clsDrgEntity& e, const Point& c, F&& f) {
  const Point p1 = P(e.dblP1X, e.dblP1Y);
  const Point p2 = P(e.dblP2X, e.dblP2Y);
  switch (e.intEntityType) {
    case modDrawing::cmdLine:
      return f(LineOffset{p1, p2, c, Foot(p1, p2, c)});
    case modDrawing::cmdEllipse: {
      EllipseOffset el{p1, p2, P(e.dblP3X, e.dblP3Y), P(e.dblP4X, e.dblP4Y), P(e.dblP5X, e.dblP5Y), c};
      el.a = QelDist(p1, el.p4);
      el.b = QelDist(el.p5, Foot(p1, el.p4, el.p5));
      return f(el);
    }
    default:
      return f(CircleOffset{p1, p2, P(e.dblP3X, e.dblP3Y), c, e.intEntityType == modDrawing::cmdCircle});
  }
}

// The distance from the point, or in typed mode the typed one, taken towards the point's
// side (inwards for a point inside an ellipse, as for a point inside a circle).
template <class Offset>
double TypedDistance(const Offset& shape) {
  if (!shape.Sized()) return 0;  // no similar ellipse to find
  const double d = shape.Distance();
  if (!DistanceTyped()) return d;
  return shape.Side() * OfferDistance(shape.Side() * d);
}

// Step 1 (distance from the point), the typed step, the copy, and the annotation.
template <class Offset>
void Preview(const Offset& shape) {
  engine.dblOffsetDist = TypedDistance(shape);
  if (!shape.Sized()) return;
  const OffsetCurve curve = shape.Draw(engine.dblOffsetDist);
  if (!curve.drawable || !DistanceTyped()) return;
  ctlDistanceBar& bar = DistanceBar();
  if (modCalcs::IsNearlyEqual(bar.FirstValue(), 0, 0.00001)) return;
  // A copy out of the canvas's reach has no annotation it could draw; the command refuses it.
  if (!PreviewCanvas().Drawable(curve.onCopy[0], curve.onCopy[1])) return;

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

double OffsetDistance(const clsDrgEntity& e, const Point& c) {
  return WithShape(e, c, [](const auto& shape) { return TypedDistance(shape); });
}

bool ApplyOffset(clsDrgEntity& e, const Point& c, double d) {
  return WithShape(e, c, [&](const auto& shape) { return shape.Sized() && shape.Apply(e, d); });
}

void DynamicOffset(double& dblXPos, double& dblYPos) {
  const clsDrgEntity& e = Required(engine.objNewEntity);
  WithShape(e, P(dblXPos, dblYPos), [](const auto& shape) { Preview(shape); });
}

}  // namespace modDynamics
