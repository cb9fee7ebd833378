#pragma once
// modCalcs: crossings of ellipses and elliptic arcs with lines, circles and other ellipses,
// and the chord polygon of an ellipse. An ellipse is its centre c, axis point a and
// minor-axis point b; an elliptic arc adds start s and end e, running counter-clockwise, and
// is the whole ellipse when its start and end nearly coincide. Circles and ellipses are
// crossed through the polygon's chords, so their crossings are approximate.
//
// Inputs that are not finite give each routine's failure result quietly. Otherwise an error
// is reported once per call: by the routine's own trap, or, in a routine without one, by
// passing the first error beneath (which ends a chord loop) to the caller.
#include <cstdint>
#include <vector>

#include "kernel/Point.h"
#include "kernel/clsSegment.h"

namespace modCalcs {

// Crossings of the unbounded line l1-l2 with the ellipse; a line along x or y gets o1 first
// going from l1 to l2. False, with o1 = o2 = origin, when they miss or the ellipse is flat.
bool IntLineEllipse(const Point& c, const Point& a, const Point& b, const Point& l1,
                    const Point& l2, Point& o1, Point& o2);

// Chords of the whole ellipse (36 to 360, starting at the axis point) that have an end in the
// closed window. Traps: "ctlDrawing:DrawDynamicEllipse: ", the chords as far as made.
std::vector<clsSegment> EllipseToSegments(double cx, double cy, double ax, double ay, double bx,
                                          double by, double minX, double maxX, double minY,
                                          double maxY);

// Crossings of the circle (k, r) with the ellipse's chords. Returns how many were found,
// which may exceed four; only the first four are stored. Untouched outputs keep their values.
int32_t IntArcEllipseBySegments(const Point& c, const Point& a, const Point& b, const Point& k,
                                double r, Point& o1, Point& o2, Point& o3, Point& o4);

// Crossings of the chords of two ellipses, each cut to the other arc's extents. Count as above.
int32_t IntEllipseEllipseBySegments(const Point& c1, const Point& s1, const Point& e1,
                                    const Point& a1, const Point& b1, const Point& c2,
                                    const Point& s2, const Point& e2, const Point& a2,
                                    const Point& b2, Point& o1, Point& o2, Point& o3, Point& o4);

// Snaps: each flag says that its point lies on both drawn figures; true when a flag is set.
// They trap as "modCalcs:<name>: " and return what they had set.
bool QelIntSnapLineEllipse(const Point& l1, const Point& l2, const Point& c, const Point& s,
                           const Point& e, const Point& a, const Point& b, Point& o1, bool& f1,
                           Point& o2, bool& f2);
bool QelIntSnapArcEllipse(const Point& k, const Point& sk, const Point& ek, const Point& c,
                          const Point& s, const Point& e, const Point& a, const Point& b, Point& o1,
                          bool& f1, Point& o2, bool& f2, Point& o3, bool& f3, Point& o4, bool& f4);
bool QelIntSnapEllipseEllipse(const Point& c1, const Point& s1, const Point& e1, const Point& a1,
                              const Point& b1, const Point& c2, const Point& s2, const Point& e2,
                              const Point& a2, const Point& b2, Point& o1, bool& f1, Point& o2,
                              bool& f2, Point& o3, bool& f3, Point& o4, bool& f4);

}  // namespace modCalcs
