#pragma once
// An elliptic arc made ready to be crossed with many others: its extents, and the chords of
// its whole polygon filed by their extent. Crossed with another, it gives what the routines of
// ellipseIntersections.h that take the points give, without cutting either polygon anew.
#include <cstdint>
#include <vector>

#include "kernel/Point.h"
#include "kernel/chordIndex.h"
#include "kernel/clsSegment.h"

namespace modCalcs {

struct EllipseChords {
  Point c, s, e, a, b;                            // centre, start, end, axis and minor-axis points
  double minX = 0, maxX = 0, minY = 0, maxY = 0;  // the extents of the arc
  std::vector<clsSegment> chords;                 // the whole polygon
  ChordIndex index;
  double size = 0;  // how large the chords' coordinates run
};

// Makes the arc's chords; false, quietly, when a point is not finite or an error was met (the
// routines that take the points then report it).
bool MakeEllipseChords(const Point& c, const Point& s, const Point& e, const Point& a, const Point& b,
                       EllipseChords& out);

// QelIntSnapEllipseEllipse of the two arcs made ready.
bool QelIntSnapEllipseEllipse(const EllipseChords& first, const EllipseChords& second, Point& o1, bool& f1,
                              Point& o2, bool& f2, Point& o3, bool& f3, Point& o4, bool& f4);

// How many chord pairs this thread has crossed in the chord searches so far: how much work a
// search took, for the tests of where the snap stops.
uint64_t ChordPairsCrossed();

}  // namespace modCalcs
