#include "kernel/ellipseIntersections.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "kernel/ellipseChords.h"
#include "kernel/ellipseParameters.h"
#include "kernel/intersections.h"
#include "kernel/kernelTraps.h"
#include "kernel/planeGeometry.h"
#include "kernel/snapSupport.h"
#include "kernel/solvers.h"

namespace modCalcs {

namespace {

bool NearlyZero(double v) { return IsNearlyEqual(v, 0.0, AxisTolerance); }

// The whole ellipse gets 25 chords per unit of perimeter, at least 36 and at most 360.
constexpr double kChordsPerUnit = 25.0;
constexpr double kMinChords = 36.0;
constexpr double kMaxChords = 360.0;

// A line whose two points lie this close across the frame's axis is taken as parallel to
// the frame's y axis.
constexpr double kAcrossAxisTolerance = 1e-5;

int ChordCount(double a, double b, double sweep) {
  double h = ((a - b) / (a + b)) * ((a - b) / (a + b));
  double length = (1.0 + 3.0 * h / (10.0 + std::sqrt(4.0 - 3.0 * h))) * (a + b) * (sweep / 2.0);
  double n = std::nearbyint(length * kChordsPerUnit);
  if (!(n >= kMinChords)) n = kMinChords;  // also catches a NaN length
  if (n > kMaxChords) n = kMaxChords;
  return static_cast<int>(n);
}

// Up to four crossings go to the outputs in order; the count goes on past four.
class Crossings {
 public:
  Crossings(Point& o1, Point& o2, Point& o3, Point& o4) : out_{&o1, &o2, &o3, &o4} {}
  void Add(const Point& p) {
    if (count_ < 4) *out_[count_] = p;
    ++count_;
  }
  int32_t Count() const { return count_; }
  bool Full() const { return count_ >= 4; }

 private:
  std::array<Point*, 4> out_;
  int32_t count_ = 0;
};

}  // namespace

bool IntLineEllipse(const Point& c, const Point& a, const Point& b, const Point& l1,
                    const Point& l2, Point& o1, Point& o2) {
  o1 = Point{};
  o2 = Point{};
  if (!AllFinite({&c, &a, &b, &l1, &l2})) return false;
  NestedTraps nested;  // the first error beneath passes to the caller
  double ra, rb;
  EllipseSemiAxes(c, a, b, ra, rb);
  nested.RaiseFirst();
  // A flat ellipse has no inside to cross (and would divide by a zero semi-axis below).
  if (NearlyZero(ra) || NearlyZero(rb)) return false;

  double phi = a[0] == c[0] ? Pi() / 2.0 : std::atan((a[1] - c[1]) / (a[0] - c[0]));
  const double cs = std::cos(phi), sn = std::sin(phi);
  auto local = [&](const Point& p) -> std::pair<double, double> {
    double dx = p[0] - c[0], dy = p[1] - c[1];
    return {dx * cs + dy * sn, dy * cs - dx * sn};
  };
  auto world = [&](double x, double y) -> Point {
    return {c[0] + x * cs - y * sn, c[1] + x * sn + y * cs, 0.0};
  };

  auto [x1, y1] = local(l1);
  auto [x2, y2] = local(l2);
  Point p1, p2;
  if (IsNearlyEqual(x1, x2, kAcrossAxisTolerance)) {
    // Line across the frame's x axis: x' = x1.
    double d = ra * ra - x1 * x1;
    double s;
    if (NearlyZero(d))
      s = 0.0;
    else if (d < 0)
      return false;
    else
      s = std::sqrt(d);
    p1 = world(x1, rb / ra * s);
    p2 = world(x1, -rb / ra * s);
  } else {
    double m = (y2 - y1) / (x2 - x1);
    double k = y1 - m * x1;
    double r1 = 0, r2 = 0;
    if (!SolveQuadratic(ra * ra * m * m + rb * rb, 2.0 * ra * ra * m * k,
                        ra * ra * (k * k - rb * rb), r1, r2))
      return false;
    p1 = world(r1, k + m * r1);
    p2 = world(r2, k + m * r2);
  }

  // Along an x or y line, the crossing met first from l1 comes first.
  double lineAngle = ArcTanSafe(l2[1] - l1[1], l2[0] - l1[0]);
  double crossAngle = ArcTanSafe(p2[1] - p1[1], p2[0] - p1[0]);
  if (!IsNearlyEqual(lineAngle, crossAngle, AxisTolerance)) std::swap(p1, p2);
  o1 = p1;
  o2 = p2;
  return true;
}

std::vector<clsSegment> EllipseToSegments(double cx, double cy, double ax, double ay, double bx,
                                          double by, double minX, double maxX, double minY,
                                          double maxY) {
  std::vector<clsSegment> chords;
  if (!AllFinite({}, {cx, cy, ax, ay, bx, by})) return chords;  // quietly: nothing to cut
  try {
    NestedTraps nested;  // one message for the first error beneath
    double a, b;
    EllipseSemiAxes(Point{cx, cy, 0.0}, Point{ax, ay, 0.0}, Point{bx, by, 0.0}, a, b);
    nested.RaiseFirst();
    if (a <= 0 || b <= 0) return chords;  // flat: no polygon

    double theta = AngleXY(cx, cy, ax, ay);
    nested.RaiseFirst();
    double t0 = 0.0;  // the polygon starts at the axis point
    if (b > a) {
      std::swap(a, b);
      theta += Pi() / 2.0;
      t0 = -Pi() / 2.0;
    }
    const double sweep = 2.0 * Pi();
    const int n = ChordCount(a, b, sweep);
    const double ct = std::cos(theta), st = std::sin(theta);
    auto vertex = [&](int k) -> std::pair<double, double> {
      double t = t0 + k * sweep / n;
      double x = a * std::cos(t), y = b * std::sin(t);
      return {cx + x * ct - y * st, cy + x * st + y * ct};
    };
    auto inWindow = [&](std::pair<double, double> v) {
      return minX <= v.first && v.first <= maxX && minY <= v.second && v.second <= maxY;
    };

    chords.reserve(n);
    auto prev = vertex(0);
    for (int k = 1; k <= n; ++k) {
      auto cur = vertex(k);
      if (inWindow(prev) || inWindow(cur))
        chords.push_back({prev.first, prev.second, cur.first, cur.second});
      prev = cur;
    }
  } catch (const std::exception& e) {
    ShowTrap("ctlDrawing", "DrawDynamicEllipse", e);
  }
  return chords;
}

int32_t IntArcEllipseBySegments(const Point& c, const Point& a, const Point& b, const Point& k,
                                double r, Point& o1, Point& o2, Point& o3, Point& o4) {
  if (!AllFinite({&c, &a, &b, &k}, {r})) return 0;
  Crossings found(o1, o2, o3, o4);
  NestedTraps nested;  // the first error beneath ends the search and passes to the caller
  auto chords =
      EllipseToSegments(c[0], c[1], a[0], a[1], b[0], b[1], k[0] - r, k[0] + r, k[1] - r, k[1] + r);
  nested.RaiseFirst();
  const Point rim{k[0] + r, k[1], 0.0};  // start = end: the full circle
  for (const clsSegment& ch : chords) {
    Point q1{}, q2{};
    bool f1 = false, f2 = false;
    bool crossed = QelIntSnapLineArc(Point{ch.dblXS, ch.dblYS, 0.0}, Point{ch.dblXE, ch.dblYE, 0.0}, k,
                                     rim, rim, q1, f1, q2, f2);
    nested.RaiseFirst();
    if (!crossed) continue;
    if (f1) found.Add(q1);
    if (f2) found.Add(q2);
  }
  return found.Count();
}

namespace {

// The arc's extents, then its whole polygon with its index. Errors pass to the caller's guard.
void Extents(EllipseChords& f) { EllipseParameters(f.c, f.a, f.b, f.s, f.e, f.minX, f.maxX, f.minY, f.maxY); }

void Polygon(EllipseChords& f) {
  f.chords = EllipseToSegments(f.c[0], f.c[1], f.a[0], f.a[1], f.b[0], f.b[1], -HUGE_VAL, HUGE_VAL, -HUGE_VAL,
                               HUGE_VAL);
  f.index = ChordIndex(f.chords);
  f.size = 0;
  for (const clsSegment& ch : f.chords)
    for (double v : {ch.dblXS, ch.dblYS, ch.dblXE, ch.dblYE})
      if (std::isfinite(v)) f.size = std::max(f.size, std::abs(v));
}

bool EndIn(const clsSegment& ch, const EllipseChords& window) {
  auto in = [&](double x, double y) {
    return window.minX <= x && x <= window.maxX && window.minY <= y && y <= window.maxY;
  };
  return in(ch.dblXS, ch.dblYS) || in(ch.dblXE, ch.dblYE);
}

// Each chord lies wholly on one side of the other's line, clearly beyond rounding: the two
// cannot be found crossing. (The margin is far above the rounding of any crossing routine,
// whose answer at a hair from a chord's end is its own to give.)
bool Apart(const clsSegment& p, const clsSegment& q) {
  auto beside = [](double ax, double ay, double bx, double by, double px, double py, double qx, double qy) {
    const double dx = bx - ax, dy = by - ay;
    const double ux = px - ax, uy = py - ay, vx = qx - ax, vy = qy - ay;
    const double sp = dx * uy - dy * ux, sq = dx * vy - dy * vx;
    const double margin = 1e-12 * (std::abs(dx) + std::abs(dy)) *
                          (std::abs(ux) + std::abs(uy) + std::abs(vx) + std::abs(vy) + std::abs(qx - px) +
                           std::abs(qy - py));
    return (sp > margin && sq > margin) || (sp < -margin && sq < -margin);
  };
  return beside(q.dblXS, q.dblYS, q.dblXE, q.dblYE, p.dblXS, p.dblYS, p.dblXE, p.dblYE) ||
         beside(p.dblXS, p.dblYS, p.dblXE, p.dblYE, q.dblXS, q.dblYS, q.dblXE, q.dblYE);
}

thread_local uint64_t chordPairsCrossed = 0;

// The chords of the first that have an end in the second's extents, in order, each against
// the chords of the second that have an end in the first's extents, in order: as every pair
// in that order, but only the pairs whose boxes meet are worked. Stops once the crossings
// found are full when only four are wanted.
void CrossChords(const EllipseChords& first, const EllipseChords& second, bool onlyFour, Crossings& found,
                 const NestedTraps& nested) {
  // Rounding may put a crossing of two chords a hair outside their boxes.
  const double slack = 1e-9 * (1.0 + std::max(first.size, second.size));
  for (const clsSegment& p : first.chords) {
    if (!EndIn(p, second)) continue;
    const bool more = second.index.Each(
        std::min(p.dblXS, p.dblXE) - slack, std::max(p.dblXS, p.dblXE) + slack, std::min(p.dblYS, p.dblYE) - slack,
        std::max(p.dblYS, p.dblYE) + slack, [&](size_t j) {
          const clsSegment& q = second.chords[j];
          if (!EndIn(q, first) || Apart(p, q)) return true;
          ++chordPairsCrossed;
          double x = 0, y = 0;
          int32_t code = QelIntLL(p.dblXS, p.dblYS, p.dblXE, p.dblYE, q.dblXS, q.dblYS, q.dblXE, q.dblYE, x, y);
          nested.RaiseFirst();
          if (code == IntLLOnBoth) found.Add(Point{x, y, 0.0});
          return !(onlyFour && found.Full());
        });
    if (!more) return;
  }
}

// Both arcs made from their points; the errors come in the order of the chord search.
void MakeBoth(const Point& c1, const Point& s1, const Point& e1, const Point& a1, const Point& b1, const Point& c2,
              const Point& s2, const Point& e2, const Point& a2, const Point& b2, EllipseChords& first,
              EllipseChords& second) {
  first.c = c1, first.s = s1, first.e = e1, first.a = a1, first.b = b1;
  second.c = c2, second.s = s2, second.e = e2, second.a = a2, second.b = b2;
  Extents(second);
  Extents(first);
  Polygon(first);
  Polygon(second);
}

// The first four crossings of the two arcs' chords, each flagged when it lies on both arcs.
void FlagEllipseEllipse(const EllipseChords& first, const EllipseChords& second, Point& o1, bool& f1, Point& o2,
                        bool& f2, Point& o3, bool& f3, Point& o4, bool& f4, bool& result, const NestedTraps& held) {
  Crossings found(o1, o2, o3, o4);
  CrossChords(first, second, true, found, held);
  FlagCandidates(found.Count(), {{&o1, &f1}, {&o2, &f2}, {&o3, &f3}, {&o4, &f4}}, result, held,
                 [&](const Point& o) { return OnArc(second.c, second.s, second.e, o) && OnArc(first.c, first.s, first.e, o); });
}

}  // namespace

int32_t IntEllipseEllipseBySegments(const Point& c1, const Point& s1, const Point& e1,
                                    const Point& a1, const Point& b1, const Point& c2,
                                    const Point& s2, const Point& e2, const Point& a2,
                                    const Point& b2, Point& o1, Point& o2, Point& o3, Point& o4) {
  if (!AllFinite({&c1, &s1, &e1, &a1, &b1, &c2, &s2, &e2, &a2, &b2})) return 0;
  NestedTraps nested;  // the first error beneath ends the search and passes to the caller
  EllipseChords first, second;
  MakeBoth(c1, s1, e1, a1, b1, c2, s2, e2, a2, b2, first, second);
  nested.RaiseFirst();
  Crossings found(o1, o2, o3, o4);
  CrossChords(first, second, false, found, nested);
  return found.Count();
}

uint64_t ChordPairsCrossed() { return chordPairsCrossed; }

bool MakeEllipseChords(const Point& c, const Point& s, const Point& e, const Point& a, const Point& b,
                       EllipseChords& out) {
  if (!AllFinite({&c, &s, &e, &a, &b})) return false;
  try {
    NestedTraps nested;
    out.c = c, out.s = s, out.e = e, out.a = a, out.b = b;
    Extents(out);
    Polygon(out);
    return !nested.Failed();
  } catch (const std::exception&) {
    return false;
  }
}

bool QelIntSnapLineEllipse(const Point& l1, const Point& l2, const Point& c, const Point& s,
                           const Point& e, const Point& a, const Point& b, Point& o1, bool& f1,
                           Point& o2, bool& f2) {
  f1 = f2 = false;
  return SnapTrap("QelIntSnapLineEllipse", {&l1, &l2, &c, &s, &e, &a, &b}, [&](bool& result, const NestedTraps& held) {
    if (!IntLineEllipse(c, a, b, l1, l2, o1, o2)) return;
    FlagCandidates(2, {{&o1, &f1}, {&o2, &f2}}, result, held, [&](const Point& o) {
      return OnArc(c, s, e, o) && QelPerpPntOnLine(l1, l2, o);
    });
  });
}

bool QelIntSnapArcEllipse(const Point& k, const Point& sk, const Point& ek, const Point& c,
                          const Point& s, const Point& e, const Point& a, const Point& b, Point& o1,
                          bool& f1, Point& o2, bool& f2, Point& o3, bool& f3, Point& o4, bool& f4) {
  f1 = f2 = f3 = f4 = false;
  return SnapTrap("QelIntSnapArcEllipse", {&k, &sk, &ek, &c, &s, &e, &a, &b}, [&](bool& result, const NestedTraps& held) {
    const double r = QelDist(k, sk);
    held.RaiseFirst();
    int32_t n = IntArcEllipseBySegments(c, a, b, k, r, o1, o2, o3, o4);
    FlagCandidates(n, {{&o1, &f1}, {&o2, &f2}, {&o3, &f3}, {&o4, &f4}}, result, held,
                   [&](const Point& o) { return OnArc(c, s, e, o) && OnArc(k, sk, ek, o); });
  });
}

bool QelIntSnapEllipseEllipse(const Point& c1, const Point& s1, const Point& e1, const Point& a1,
                              const Point& b1, const Point& c2, const Point& s2, const Point& e2,
                              const Point& a2, const Point& b2, Point& o1, bool& f1, Point& o2,
                              bool& f2, Point& o3, bool& f3, Point& o4, bool& f4) {
  f1 = f2 = f3 = f4 = false;
  return SnapTrap("QelIntSnapEllipseEllipse", {&c1, &s1, &e1, &a1, &b1, &c2, &s2, &e2, &a2, &b2},
                  [&](bool& result, const NestedTraps& held) {
                    EllipseChords first, second;
                    MakeBoth(c1, s1, e1, a1, b1, c2, s2, e2, a2, b2, first, second);
                    held.RaiseFirst();
                    FlagEllipseEllipse(first, second, o1, f1, o2, f2, o3, f3, o4, f4, result, held);
                  });
}

bool QelIntSnapEllipseEllipse(const EllipseChords& first, const EllipseChords& second, Point& o1, bool& f1,
                              Point& o2, bool& f2, Point& o3, bool& f3, Point& o4, bool& f4) {
  f1 = f2 = f3 = f4 = false;
  return SnapTrap("QelIntSnapEllipseEllipse",
                  {&first.c, &first.s, &first.e, &first.a, &first.b, &second.c, &second.s, &second.e, &second.a,
                   &second.b},
                  [&](bool& result, const NestedTraps& held) {
                    FlagEllipseEllipse(first, second, o1, f1, o2, f2, o3, f3, o4, f4, result, held);
                  });
}

}  // namespace modCalcs
