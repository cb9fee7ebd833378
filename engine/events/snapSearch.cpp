#include "engine/events/snapSearch.h"

#include <algorithm>
#include <array>
#include <bit>
#include <chrono>
#include <cmath>
#include <exception>
#include <memory>
#include <optional>
#include <utility>
#include <unordered_map>
#include <vector>

#include "kernel/ellipseChords.h"
#include "kernel/kernelTraps.h"
#include "kernel/modCalcs.h"
#include "model/entityTypes.h"

namespace snapSearch {
namespace {

using namespace modCalcs;

// The points one calculation offers, in its order.
struct Points {
  std::array<Point, 4> at{};
  int count = 0;
  void Add(const Point& p) { at[static_cast<size_t>(count++)] = p; }
  void AddIf(bool valid, const Point& p) {
    if (valid) Add(p);
  }
};

Point P1(const clsDrgEntity& e) { return {e.dblP1X, e.dblP1Y, 0}; }
Point P2(const clsDrgEntity& e) { return {e.dblP2X, e.dblP2Y, 0}; }
Point P3(const clsDrgEntity& e) { return {e.dblP3X, e.dblP3Y, 0}; }
Point P4(const clsDrgEntity& e) { return {e.dblP4X, e.dblP4Y, 0}; }
Point P5(const clsDrgEntity& e) { return {e.dblP5X, e.dblP5Y, 0}; }

// Start and end less than 0.00005 apart: the arc or elliptic arc is whole.
bool IsWhole(const clsDrgEntity& e) {
  return IsNearlyEqual(Distance(e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y), 0, FullCircleTolerance);
}

// Side n (1 to 4) of an axis-parallel rectangle: left, right, bottom, top with P1 lower left.
void Side(const clsDrgEntity& r, int n, Point& a, Point& b) {
  switch (n) {
    case 1: a = {r.dblP1X, r.dblP1Y, 0}, b = {r.dblP1X, r.dblP2Y, 0}; break;
    case 2: a = {r.dblP2X, r.dblP1Y, 0}, b = {r.dblP2X, r.dblP2Y, 0}; break;
    case 3: a = {r.dblP1X, r.dblP1Y, 0}, b = {r.dblP2X, r.dblP1Y, 0}; break;
    default: a = {r.dblP1X, r.dblP2Y, 0}, b = {r.dblP2X, r.dblP2Y, 0}; break;
  }
}

struct Figure {
  enum Kind { Line, Circle, Arc, Ellipse } kind;
  Point p1, p2, p3{}, p4{}, p5{};
  const EllipseChords* ready = nullptr;  // an ellipse's chords, made once for its pairs
};

// Lines, circles, arcs, rectangles and ellipses cross; other types have no crossings.
bool IsCurve(int32_t type) { return type >= entArc && type <= entEllipse; }

// Runs one calculation with the kernel's own message boxes held back; true when it ran
// without an error (only then are its points offered).
template <class Calc>
bool Worked(Calc&& calc, Points& points) {
  try {
    NestedTraps quiet;
    calc(points);
    return !quiet.Failed();
  } catch (const std::exception&) {
    return false;
  }
}

// The crossings one pair of curves offers, a group per calculation in its order (a rectangle's
// sides one each).
struct PairCrossings {
  std::array<Points, 4> groups{};
  int count = 0;
};

PairCrossings CrossingsOf(const clsDrgEntity& first, const Figure& firstFigure, const clsDrgEntity& second,
                          const Figure& secondFigure);

class BestCandidate {
 public:
  BestCandidate(double x, double y) : cursor_{x, y, 0} { bestDistance_ = DistanceTo(answer_.point); }

  template <class Calc>
  void Offer(int32_t type, const char* caption, Calc&& calc) {
    Points points;
    if (!Worked(calc, points)) return;
    for (int i = 0; i < points.count; ++i) Consider(points.at[static_cast<size_t>(i)], type, caption);
  }

  // Each point in its turn, as if each group were worked just before it is offered.
  void Offer(const PairCrossings& crossings) {
    for (int g = 0; g < crossings.count; ++g) {
      const Points& points = crossings.groups[static_cast<size_t>(g)];
      for (int i = 0; i < points.count; ++i) Consider(points.at[static_cast<size_t>(i)], kIntersection, "Int");
    }
  }

  void PerpendicularAndTangent(const Point& base, const clsDrgEntity& e);

  const Answer& Result() const { return answer_; }
  // The distance of the best candidate so far (of the start point before any).
  double Distance() const { return bestDistance_; }

 private:
  double DistanceTo(const Point& q) const { return std::hypot(q[0] - cursor_[0], q[1] - cursor_[1]); }

  void Consider(const Point& q, int32_t type, const char* caption) {
    const double d = DistanceTo(q);
    // A point that could not be computed is no candidate.
    if (!std::isfinite(d) || !(bestDistance_ > d)) return;
    bestDistance_ = d;
    answer_.point = {q[0], q[1], 0};
    answer_.blnFound = true;
    answer_.intSnapType = type;
    answer_.strCaption = caption;
  }

  void Circle(const Point& base, const clsDrgEntity& e, bool wholeCircle);
  void Ellipse(const Point& base, const clsDrgEntity& e, bool wholeEllipse);

  Point cursor_;
  Answer answer_;
  double bestDistance_ = 0;
};

// Feet N1 (the base point's side) and N2, then the tangent points T1 and T2; on an arc only
// those strictly inside its sweep.
void BestCandidate::Circle(const Point& base, const clsDrgEntity& e, bool wholeCircle) {
  const Point c = P1(e), s = P2(e), end = P3(e);
  auto onArc = [&](const Point& p) { return wholeCircle || QelPointInSeg(s, c, end, p); };
  Offer(kPerpendicular, "Perp", [&](Points& out) {
    Point n1, n2;
    if (!QelIntLineArc(base, c, c, QelDist(c, s), n1, n2)) return;
    out.AddIf(onArc(n1), n1);
    out.AddIf(onArc(n2), n2);
  });
  Offer(kTangent, "Tan", [&](Points& out) {
    const double r = QelDist(c, s);
    const double d = QelDist(base, c);
    if (!(r > 0 && r < d)) return;
    const double a = ArcSin(r / d);
    const double length = r / std::tan(a);
    const double phi = QelAngle(base, c);
    const Point t1 = QelPolar(base, phi + a, length), t2 = QelPolar(base, phi - a, length);
    out.AddIf(onArc(t1), t1);
    out.AddIf(onArc(t2), t2);
  });
}

void BestCandidate::Ellipse(const Point& base, const clsDrgEntity& e, bool wholeEllipse) {
  const Point c = P1(e), s = P2(e), end = P3(e), a = P4(e), b = P5(e);
  auto onArc = [&](const Point& p) { return wholeEllipse || QelPointInSeg(s, c, end, p); };
  Offer(kPerpendicular, "Perp", [&](Points& out) {
    Point foot;
    if (PerpPointEllipse(c, a, b, base, foot)) out.AddIf(onArc(foot), foot);
  });
  Offer(kTangent, "Tan", [&](Points& out) {
    Point t1, t2;
    if (!QelPointEllipseTangent(c, a, b, base, t1, t2)) return;
    out.AddIf(onArc(t1), t1);
    out.AddIf(onArc(t2), t2);
  });
}

void BestCandidate::PerpendicularAndTangent(const Point& base, const clsDrgEntity& e) {
  switch (e.intEntityType) {
    case entLine:
    case entLeaderArrow:
    case entDoubleArrow:
      // The foot on the whole line, also beyond the segment's ends.
      Offer(kPerpendicular, "Perp", [&](Points& out) {
        Point foot;
        if (QelPerp(P1(e), P2(e), base, foot)) out.Add(foot);
      });
      break;
    case entCircle: Circle(base, e, true); break;
    case entArc: Circle(base, e, IsWhole(e)); break;
    case entEllipse: Ellipse(base, e, IsWhole(e)); break;
    default: break;
  }
}

// A curve as the crossing routines take it: a line (or a side of a rectangle) P1-P2, a
// circle (centre, rim point), an arc (centre, start, end) or an ellipse (centre, start, end,
// axis point, minor-axis point).
Figure FigureOf(const clsDrgEntity& e) {
  switch (e.intEntityType) {
    case entLine: return {Figure::Line, P1(e), P2(e)};
    case entCircle: return {Figure::Circle, P1(e), P2(e)};
    case entArc: return {Figure::Arc, P1(e), P2(e), P3(e)};
    default: return {Figure::Ellipse, P1(e), P2(e), P3(e), P4(e), P5(e)};
  }
}

// The crossings of two figures, the first as listed first, by the cells of the pair table.
void Cross(const Figure& a, const Figure& b, Points& out) {
  using K = Figure::Kind;
  Point o[4];
  bool f[4] = {false, false, false, false};
  int n = 2;
  auto is = [&](K x, K y) { return a.kind == x && b.kind == y; };
  // The figure of kind k of the two (the first when both are).
  auto of = [&](K k) -> const Figure& { return a.kind == k ? a : b; };
  auto pair = [&](K x, K y) { return is(x, y) || is(y, x); };
  if (is(K::Line, K::Line)) {
    double x = 0, y = 0;
    if (QelIntLL(a.p1[0], a.p1[1], a.p2[0], a.p2[1], b.p1[0], b.p1[1], b.p2[0], b.p2[1], x, y) == IntLLOnBoth)
      out.Add({x, y, 0});
    return;
  }
  if (is(K::Circle, K::Circle)) {
    if (QelIntSnapCircleCircle(a.p1, a.p2, b.p1, b.p2, o[0], o[1])) out.Add(o[0]), out.Add(o[1]);
    return;
  }
  if (pair(K::Line, K::Circle)) {
    const Figure &l = of(K::Line), &c = of(K::Circle);
    QelIntSnapLineCircle(l.p1, l.p2, c.p1, c.p2, o[0], f[0], o[1], f[1]);
  } else if (pair(K::Line, K::Arc)) {
    const Figure &l = of(K::Line), &c = of(K::Arc);
    QelIntSnapLineArc(l.p1, l.p2, c.p1, c.p2, c.p3, o[0], f[0], o[1], f[1]);
  } else if (pair(K::Line, K::Ellipse)) {
    const Figure &l = of(K::Line), &e = of(K::Ellipse);
    QelIntSnapLineEllipse(l.p1, l.p2, e.p1, e.p2, e.p3, e.p4, e.p5, o[0], f[0], o[1], f[1]);
  } else if (pair(K::Circle, K::Arc)) {
    const Figure &c = of(K::Circle), &r = of(K::Arc);
    QelIntSnapCircleArc(c.p1, c.p2, r.p1, r.p2, r.p3, o[0], f[0], o[1], f[1]);
  } else if (is(K::Arc, K::Arc)) {
    QelIntSnapArcArc(b.p1, b.p2, b.p3, a.p1, a.p2, a.p3, o[0], f[0], o[1], f[1]);
  } else if (pair(K::Arc, K::Ellipse)) {
    const Figure &r = of(K::Arc), &e = of(K::Ellipse);
    QelIntSnapArcEllipse(r.p1, r.p2, r.p3, e.p1, e.p2, e.p3, e.p4, e.p5, o[0], f[0], o[1], f[1], o[2], f[2], o[3],
                         f[3]);
    n = 4;
  } else if (is(K::Ellipse, K::Ellipse)) {
    if (a.ready && b.ready)
      QelIntSnapEllipseEllipse(*b.ready, *a.ready, o[0], f[0], o[1], f[1], o[2], f[2], o[3], f[3]);
    else
      QelIntSnapEllipseEllipse(b.p1, b.p2, b.p3, b.p4, b.p5, a.p1, a.p2, a.p3, a.p4, a.p5, o[0], f[0], o[1], f[1],
                               o[2], f[2], o[3], f[3]);
    n = 4;
  }
  // A circle and an ellipse yield nothing; every flag stays down.
  for (int i = 0; i < n; ++i) out.AddIf(f[i], o[i]);
}

// Two curves (entities whose type IsCurve) with their figures.
PairCrossings CrossingsOf(const clsDrgEntity& first, const Figure& firstFigure, const clsDrgEntity& second,
                          const Figure& secondFigure) {
  PairCrossings out;
  auto group = [&](auto&& calc) {
    Points& points = out.groups[static_cast<size_t>(out.count)];
    if (Worked(calc, points)) ++out.count;
    else points = Points{};
  };
  const bool rect1 = first.intEntityType == entRectangle, rect2 = second.intEntityType == entRectangle;
  if (!rect1 && !rect2) {
    group([&](Points& points) { Cross(firstFigure, secondFigure, points); });
    return out;
  }
  // A rectangle crosses a line, circle or arc side by side; listed first, it crosses them as
  // when listed after them.
  const clsDrgEntity& rect = rect2 ? second : first;
  const clsDrgEntity& other = rect2 ? first : second;
  if (other.intEntityType == entRectangle || other.intEntityType == entEllipse) return out;
  const Figure& figure = rect2 ? firstFigure : secondFigure;
  for (int n = 1; n <= 4; ++n)
    group([&](Points& points) {
      Figure side{Figure::Line, {}, {}};
      Side(rect, n, side.p1, side.p2);
      Cross(figure, side, points);
    });
  return out;
}

// A box that holds every point of a curve; an entity of another type, or one whose points
// are not finite, gets a box that meets everything (its cells decide).
struct Box {
  double left = -HUGE_VAL, right = HUGE_VAL, bottom = -HUGE_VAL, top = HUGE_VAL;
  bool Meets(const Box& o) const {
    // Rounding in the crossing routines may put a point a hair outside.
    constexpr double kSlack = 1e-6;
    return left <= o.right + kSlack && o.left <= right + kSlack && bottom <= o.top + kSlack && o.bottom <= top + kSlack;
  }
};

// The distance from p to the segment a-b.
double DistanceToSegment(const Point& p, const Point& a, const Point& b) {
  const double dx = b[0] - a[0], dy = b[1] - a[1];
  const double length2 = dx * dx + dy * dy;
  double t = length2 > 0 ? ((p[0] - a[0]) * dx + (p[1] - a[1]) * dy) / length2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  return std::hypot(p[0] - (a[0] + t * dx), p[1] - (a[1] + t * dy));
}

Box Around(double cx, double cy, double r) { return {cx - r, cx + r, cy - r, cy + r}; }

Box BoxOf(const clsDrgEntity& e) {
  Box box;
  switch (e.intEntityType) {
    case entLine:
    case entRectangle:
      box = {std::min(e.dblP1X, e.dblP2X), std::max(e.dblP1X, e.dblP2X), std::min(e.dblP1Y, e.dblP2Y),
             std::max(e.dblP1Y, e.dblP2Y)};
      break;
    case entArc:
    case entCircle: box = Around(e.dblP1X, e.dblP1Y, std::hypot(e.dblP2X - e.dblP1X, e.dblP2Y - e.dblP1Y)); break;
    case entEllipse:
      box = Around(e.dblP1X, e.dblP1Y,
                   std::max(std::hypot(e.dblP4X - e.dblP1X, e.dblP4Y - e.dblP1Y),
                            std::hypot(e.dblP5X - e.dblP1X, e.dblP5Y - e.dblP1Y)));
      break;
    default: return Box{};
  }
  if (!(std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.bottom) && std::isfinite(box.top)))
    return Box{};
  return box;
}

// How large the numbers of a line's or rectangle's ends run.
double SizeOfEnds(const clsDrgEntity& e) {
  return std::max({std::abs(e.dblP1X), std::abs(e.dblP1Y), std::abs(e.dblP2X), std::abs(e.dblP2Y)});
}

// The distance from (x, y) to the circle of an arc or circle; size: how large its numbers run.
double ToCircle(const clsDrgEntity& e, double x, double y, double& size) {
  const double r = std::hypot(e.dblP2X - e.dblP1X, e.dblP2Y - e.dblP1Y);
  size = std::max(std::abs(e.dblP1X), std::abs(e.dblP1Y)) + r;
  return std::abs(std::hypot(x - e.dblP1X, y - e.dblP1Y) - r);
}

// A distance less a margin for the rounding of the routines that work the points out, by
// how large the numbers run; at least 0, and 0 when it is no number.
double LessMargin(double d, double size, double x, double y) {
  d -= 1e-6 + 1e-7 * (size + std::abs(x) + std::abs(y));
  return std::isfinite(d) ? std::max(d, 0.0) : 0.0;
}

// How near to the cursor any crossing of the curve can lie, less the margin: a line's
// crossings lie on its segment, a circle's and an arc's on their circle, a rectangle's on its
// sides, an ellipse's within its box. A curve whose figure is not finite gets 0 (it is
// always worked).
double NearestPossible(const clsDrgEntity& e, const Box& box, double x, double y) {
  const Point cursor{x, y, 0};
  double d = 0, size = 0;
  switch (e.intEntityType) {
    case entLine:
      d = DistanceToSegment(cursor, P1(e), P2(e));
      size = SizeOfEnds(e);
      break;
    case entArc:
    case entCircle: d = ToCircle(e, x, y, size); break;
    case entRectangle: {
      d = HUGE_VAL;
      for (int n = 1; n <= 4; ++n) {
        Point a, b;
        Side(e, n, a, b);
        d = std::min(d, DistanceToSegment(cursor, a, b));
      }
      size = SizeOfEnds(e);
      break;
    }
    default: {
      const double dx = std::max({box.left - x, 0.0, x - box.right});
      const double dy = std::max({box.bottom - y, 0.0, y - box.top});
      d = std::hypot(dx, dy);
      size = std::max({std::abs(box.left), std::abs(box.right), std::abs(box.bottom), std::abs(box.top)});
      break;
    }
  }
  return LessMargin(d, size, x, y);
}

// How near to the cursor a perpendicular foot or tangent point of the entity, seen from
// base, can lie, less the margin: a line's feet lie on its whole line, a circle's and an
// arc's points on their circle, an ellipse's within the circle of its longer axis. 0 when
// that cannot be told (the entity is always worked).
double NearestFromBase(const clsDrgEntity& e, const Point& base, double x, double y) {
  double d = 0, size = 0;
  switch (e.intEntityType) {
    case entLine:
    case entLeaderArrow:
    case entDoubleArrow: {
      const double dx = e.dblP2X - e.dblP1X, dy = e.dblP2Y - e.dblP1Y;
      const double length = std::hypot(dx, dy);
      if (!(length > 0)) return 0;
      d = std::abs(dx * (y - e.dblP1Y) - dy * (x - e.dblP1X)) / length;
      size = SizeOfEnds(e);
      break;
    }
    case entArc:
    case entCircle: d = ToCircle(e, x, y, size); break;
    case entEllipse: {
      const double r = std::max(std::hypot(e.dblP4X - e.dblP1X, e.dblP4Y - e.dblP1Y),
                                std::hypot(e.dblP5X - e.dblP1X, e.dblP5Y - e.dblP1Y));
      d = std::hypot(x - e.dblP1X, y - e.dblP1Y) - r;
      size = std::max(std::abs(e.dblP1X), std::abs(e.dblP1Y)) + r;
      break;
    }
    default: return 0;
  }
  return LessMargin(d, size + std::max(std::abs(base[0]), std::abs(base[1])), x, y);
}

// The entity's type and points are read a few entities ahead of their use: the entities of a
// dense part of a big drawing lie far apart in memory.
void ReadAhead(const std::vector<const clsDrgEntity*>& listed, size_t i) {
  constexpr size_t kAhead = 8;
  if (i + kAhead >= listed.size()) return;
  const clsDrgEntity* e = listed[i + kAhead];
  __builtin_prefetch(&e->dblP1X);
  __builtin_prefetch(&e->dblP5Y);
  __builtin_prefetch(&e->intEntityType);
}

// A curve's type and points bit for bit: curves of one shape (copies in place) have the same
// crossings with others of one shape.
struct Shape {
  int32_t type = 0;
  std::array<uint64_t, 10> bits{};
  explicit Shape(const clsDrgEntity& e) : type(e.intEntityType) {
    const double v[10] = {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X,
                          e.dblP3Y, e.dblP4X, e.dblP4Y, e.dblP5X, e.dblP5Y};
    for (size_t i = 0; i < bits.size(); ++i) bits[i] = std::bit_cast<uint64_t>(v[i]);
  }
  bool operator==(const Shape&) const = default;
  size_t Hash(size_t h = 1469598103934665603u) const {
    h = (h ^ static_cast<uint32_t>(type)) * 1099511628211u;
    for (uint64_t b : bits) h = (h ^ b ^ (b >> 29)) * 1099511628211u;
    return h;
  }
};

struct ShapeHash {
  size_t operator()(const Shape& s) const { return s.Hash(); }
  size_t operator()(const std::pair<Shape, Shape>& p) const { return p.second.Hash(p.first.Hash()); }
};

}  // namespace

Answer Search(double x, double y, const modMisc::EntityIdCollection& ids, const EntityCollection& entities,
              const Point* base, Pairs pairs, std::chrono::steady_clock::duration budget) {
  // The listed entities, looked up once; an id the drawing does not hold is passed over.
  std::vector<int32_t> wanted;
  wanted.reserve(static_cast<size_t>(ids.Count()));
  for (const int32_t id : ids)
    if (id > 0) wanted.push_back(id);
  std::vector<const clsDrgEntity*> listed;
  listed.reserve(wanted.size());
  entities.LookupEach(
      wanted.size(), [&](size_t i) { return EntityKey(wanted[i]); },
      [&](size_t, const EntityRef* e) {
        if (e) listed.push_back(e->get());
      });
  BestCandidate search(x, y);
  // An entity whose feet and tangent points all lie farther than the best candidate so far
  // is passed over: none of them could win.
  if (base != nullptr && ids.Count() >= 1)
    for (size_t i = 0; i < listed.size(); ++i) {
      ReadAhead(listed, i);
      const clsDrgEntity& e = *listed[i];
      if (pairs == Pairs::Nearest && !(NearestFromBase(e, *base, x, y) < search.Distance())) continue;
      search.PerpendicularAndTangent(*base, e);
    }
  if (ids.Count() < 2) return search.Result();
  // Only curves cross, so the pairs are made of the curves alone, in their order, each with
  // its box taken once. Two curves cross only where their boxes meet: the pairs
  // whose boxes are apart are passed over without a calculation.
  struct Curve {
    const clsDrgEntity* entity;
    Box box;
    double nearest;  // no crossing of it lies nearer to the cursor
  };
  std::vector<Curve> curves;
  curves.reserve(listed.size());
  for (size_t i = 0; i < listed.size(); ++i) {
    ReadAhead(listed, i);
    const clsDrgEntity* e = listed[i];
    if (IsCurve(e->intEntityType)) {
      const Box box = BoxOf(*e);
      curves.push_back({e, box, pairs == Pairs::Every ? 0.0 : NearestPossible(*e, box, x, y)});
    }
  }
  // An ellipse crossed with ellipses has its chords made once for all its pairs and all its
  // copies; one whose making fails is crossed from its points, which report the failure.
  std::unordered_map<Shape, std::unique_ptr<EllipseChords>, ShapeHash> chords;
  auto figure = [&](const clsDrgEntity& e, bool withChords) {
    Figure f = FigureOf(e);
    if (!withChords) return f;
    auto [at, added] = chords.try_emplace(Shape(e));
    if (added) {
      auto made = std::make_unique<EllipseChords>();
      if (MakeEllipseChords(P1(e), P2(e), P3(e), P4(e), P5(e), *made)) at->second = std::move(made);
    }
    f.ready = at->second.get();
    return f;
  };
  // The crossings of a pair with an ellipse (worked by chords) are kept for the second pass
  // and for the pairs of the same shapes.
  std::unordered_map<std::pair<Shape, Shape>, PairCrossings, ShapeHash> kept;
  long worked = 0;
  auto cross = [&](BestCandidate& into, size_t i, size_t j) {  // i listed before j
    const Curve &a = curves[i], &b = curves[j];
    if (a.entity == b.entity || !a.box.Meets(b.box)) return;
    ++worked;
    const bool ellipse1 = a.entity->intEntityType == entEllipse, ellipse2 = b.entity->intEntityType == entEllipse;
    if (!ellipse1 && !ellipse2) {
      into.Offer(CrossingsOf(*a.entity, FigureOf(*a.entity), *b.entity, FigureOf(*b.entity)));
      return;
    }
    auto [found, added] = kept.try_emplace({Shape(*a.entity), Shape(*b.entity)});
    if (added) {
      const bool ellipses = ellipse1 && ellipse2;
      found->second = CrossingsOf(*a.entity, figure(*a.entity, ellipses), *b.entity, figure(*b.entity, ellipses));
    }
    into.Offer(found->second);
  };
  // A search that runs past its time stops with the best candidate of the pairs worked: those
  // of the curves nearest possible first. The clock is read every few pairs.
  const auto deadline = std::chrono::steady_clock::now() + budget;
  long checked = 0;
  auto outOfTime = [&] {
    if (pairs != Pairs::Nearest || worked - checked < 16) return false;
    checked = worked;
    return std::chrono::steady_clock::now() > deadline;
  };
  // The answer is the first offered of the nearest candidates. First the nearest distance
  // is found, working the curves nearest possible first and stopping where none can come
  // nearer; then the pairs in the list order whose curves can come that near give the
  // answer, as working every pair in the list order would.
  double within = HUGE_VAL;
  std::optional<BestCandidate> probe;
  if (pairs == Pairs::Nearest) {
    std::vector<size_t> order(curves.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return curves[a].nearest < curves[b].nearest; });
    probe = search;
    for (size_t k = 1; k < order.size() && !(curves[order[k]].nearest > probe->Distance()); ++k)
      for (size_t i = 0; i < k; ++i) {
        cross(*probe, std::min(order[i], order[k]), std::max(order[i], order[k]));
        if (outOfTime()) return probe->Result();
      }
    if (!(probe->Distance() < search.Distance())) return search.Result();  // no crossing comes nearer
    within = probe->Distance();
  }
  std::vector<size_t> near;
  for (size_t i = 0; i < curves.size(); ++i)
    if (!(curves[i].nearest > within)) near.push_back(i);
  for (size_t i = 0; i < near.size(); ++i)
    for (size_t j = i + 1; j < near.size(); ++j) {
      cross(search, near[i], near[j]);
      if (outOfTime()) return probe->Result();
    }
  return search.Result();
}

bool SeesFromBase(int32_t lngCommand, int32_t intCommandStep) {
  return intCommandStep >= 1 && lngCommand >= 3001 && lngCommand <= 3005;
}

}  // namespace snapSearch
