// clsDrgEntity drawing onto the canvas: ellipses and elliptic arcs, put into their normal
// form first (minor-axis point square to the axis, start and end on the curve).
#include "canvas/canvasCurves.h"
#include "canvas/ctlDrawing.h"
#include "kernel/modCalcs.h"
#include "entitydraw/clsDrgEntity_draw.h"

namespace entityDraw {

namespace {

using namespace modCalcs;

constexpr double kClosedTolerance = 0.00001;  // start and end this close: a full ellipse

bool Closed(const Point& s, const Point& e) { return IsNearlyEqual(Distance(s[0], s[1], e[0], e[1]), 0, kClosedTolerance); }

// Moves p along its ray from the centre onto the ellipse (c, a, b); a point already on it
// stays as it is.
void OntoCurve(const Point& c, const Point& a, const Point& b, Point& p) {
  Point i1{}, i2{};
  if (!IntLineEllipse(c, a, b, c, p, i1, i2)) return;
  Point onto = p;
  if (IsNearlyEqual(QelAngle(c, p), QelAngle(c, i1), 1.0)) onto = i1;
  if (IsNearlyEqual(QelAngle(c, p), QelAngle(c, i2), 1.0)) onto = i2;
  p = Settled(p, onto, c, QelDist(c, a));
}

// The vertex opposite p about c.
Point Opposite(const Point& c, const Point& p) { return QelPolar(c, QelAngle(p, c), QelDist(p, c)); }

}  // namespace

void DrawEllipse(const Frame& f) {
  clsDrgEntity& e = f.e;
  const Point c{e.dblP1X, e.dblP1Y, 0}, a{e.dblP4X, e.dblP4Y, 0};
  Point s{e.dblP2X, e.dblP2Y, 0}, en{e.dblP3X, e.dblP3Y, 0}, b{e.dblP5X, e.dblP5Y, 0};

  // An ellipse with an axis of no length has no minor axis and no curve to put its points
  // on: they stay as they are stored, and nothing is drawn of it.
  double semiMajor = 0, semiMinor = 0, rot = 0;
  const bool curve = canvas::EllipseAxes(c[0], c[1], a[0], a[1], b[0], b[1], semiMajor, semiMinor, rot);
  if (curve) {
    Point foot{};
    QelPerp(c, a, b, foot);
    const double minor = QelDist(b, foot);
    const double major = QelDist(c, a);
    b = Settled(b, QelPolar(c, QelAngle(c, a) + 90 * DegToRad(), minor), c, major);
    e.dblP5X = b[0], e.dblP5Y = b[1];
    if (Closed(s, en)) {
      const Point low = QelPolar(c, QelAngle(c, a) - 90 * DegToRad(), minor);
      s = Settled(s, low, c, major);
      en = Settled(en, low, c, major);
      e.dblP2X = s[0], e.dblP2Y = s[1], e.dblP3X = en[0], e.dblP3Y = en[1];
    }
    OntoCurve(c, a, b, s);
    e.dblP2X = s[0], e.dblP2Y = s[1];
    OntoCurve(c, a, b, en);
    e.dblP3X = en[0], e.dblP3Y = en[1];
  }

  const Transform& t = f.t;
  f.canvas.DrawEllipse(e.lngDrawnID, f.pen, e.intLineStyle, 0, t.X(c[0]), t.Y(c[1]), t.X(s[0]), t.Y(s[1]),
                       t.X(en[0]), t.Y(en[1]), t.X(a[0]), t.Y(a[1]), t.X(b[0]), t.Y(b[1]), e.dblLeftExtent,
                       e.dblRightExtent, e.dblBottomExtent, e.dblTopExtent);

  f.Snap(1, c[0], c[1], kSnapCen, "Cen", false);
  f.Snap(2, s[0], s[1], kSnapEnd, "End");
  f.Snap(3, en[0], en[1], kSnapEnd, "End");
  const bool full = Closed(s, en);
  const Point quads[4] = {a, b, Opposite(c, a), Opposite(c, b)};
  const SweepTest sweep(s, c, en);
  for (int i = 0; i < 4 && curve; ++i)
    if (full || sweep.Contains(quads[i])) f.Snap(4 + i, quads[i][0], quads[i][1], kSnapQuad, "Quad");
  if (!f.grips) return;
  f.Grip(1, c[0], c[1], true);
  f.Grip(2, s[0], s[1], false);
  f.Grip(3, en[0], en[1], false);
  f.Grip(4, a[0], a[1], false);
  f.Grip(5, b[0], b[1], false);
}

}  // namespace entityDraw
