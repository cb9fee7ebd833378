#pragma once
// modCalcs: crossings of lines, circles and circular arcs. The primitives work on unbounded
// figures; the snap routines keep only the crossings on the drawn segments and arc sweeps.
// An arc runs counter-clockwise from its start to its end around its centre; an arc whose
// start and end nearly coincide is the full circle.
//
// Every routine traps its errors and shows at most one message per call, its own: the traps
// of the routines it calls are held. An input that is not finite gives the routine's failure
// result quietly.
#include <cstdint>

#include "kernel/Point.h"

namespace modCalcs {

// Crossing of the lines p1-p2 and p3-p4; false with o = p1 when parallel.
bool QelIntLineLine(const Point& p1, const Point& p2, const Point& p3, const Point& p4, Point& o);
// Crossings of the line l1-l2 with the circle (c, r); o1 first along l1 -> l2.
bool QelIntLineArc(const Point& l1, const Point& l2, const Point& c, double r, Point& o1,
                   Point& o2);
// Crossings of two circles; o1 left of the direction c1 -> c2. False: o1 = o2 = c1.
bool QelIntArcArc(const Point& c1, double r1, const Point& c2, double r2, Point& o1, Point& o2);

// Result codes of QelIntLL.
inline constexpr int32_t IntLLOnBoth = 1;     // crossing inside both segments
inline constexpr int32_t IntLLOutside = 2;    // crossing outside a segment
inline constexpr int32_t IntLLCollinear = 3;  // collinear or degenerate
inline constexpr int32_t IntLLParallel = 4;   // parallel, distinct
int32_t QelIntLL(double x1, double y1, double x2, double y2, double x3, double y3, double x4,
                 double y4, double& x, double& y);

bool QelIntSnapCircleCircle(const Point& c1, const Point& rim1, const Point& c2,
                            const Point& rim2, Point& o1, Point& o2);
bool QelIntSnapLineCircle(const Point& l1, const Point& l2, const Point& c, const Point& rim,
                          Point& o1, bool& f1, Point& o2, bool& f2);
bool QelIntSnapLineArc(const Point& l1, const Point& l2, const Point& c, const Point& s,
                       const Point& e, Point& o1, bool& f1, Point& o2, bool& f2);
bool QelIntSnapCircleArc(const Point& c1, const Point& rim, const Point& c2, const Point& s,
                         const Point& e, Point& o1, bool& f1, Point& o2, bool& f2);
bool QelIntSnapArcArc(const Point& c1, const Point& s1, const Point& e1, const Point& c2,
                      const Point& s2, const Point& e2, Point& o1, bool& f1, Point& o2,
                      bool& f2);

}  // namespace modCalcs
