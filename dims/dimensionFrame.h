#pragma once
// What the four dimension builders share: the strokes in each draw mode, the caption rule
// and text style, and the vector arithmetic of the terminators.
#include <cstdint>
#include <functional>
#include <string>

#include "draw/DimensionCodes.h"
#include "draw/DrawingTarget.h"
#include "kernel/Point.h"

namespace modDims {

// Unit vector of a direction in radians, and p + a·u + b·n.
Point UnitVector(double angle);
Point Offset(const Point& p, const Point& u, double a, const Point& n = {}, double b = 0);
Point Negated(const Point& u);

// A caption's rotation in degrees along a line of the given direction (radians), turned by
// half a turn where it would read upside down: the result lies in (-90, 90] or (270, 360).
double ReadableRotation(double direction);

// The two base corners of a closed arrowhead with its tip at e lying along u (n on the
// first corner's side): e + T·u + (T/4)·n, then that corner - (T/2)·n.
void ArrowHeadCorners(const Point& e, const Point& u, const Point& n, double t, Point& first,
                      Point& second);
// The ends of an oblique tick at e: e + (T/2)·u + (T/2)·n and e - (T/2)·u - (T/2)·n.
void TickEnds(const Point& e, const Point& u, const Point& n, double t, Point& first,
              Point& second);

// The caption's parts and style, and the builder's extents that DrawText writes in final mode.
struct DimCaption {
  int16_t intDimTextCol;
  const std::string& strDimFont;
  double dblDimTextHgt;
  const std::string& strPrefix;
  const std::string& strOverride;
  const std::string& strSuffix;
  double& dblLeftExtent;
  double& dblRightExtent;
  double& dblBottomExtent;
  double& dblTopExtent;
};

// Issues a dimension's strokes on its target by draw mode: final mode through
// DrawLineNoExtents, DrawArcNoExtents and DrawText; the dynamic modes through the
// rubber-band forms; any other mode issues nothing.
class DimStrokes {
 public:
  DimStrokes(DrawingTarget& target, DimDrawMode mode, int32_t lngEntID, int16_t intDimLineCol,
             int16_t intLayer)
      : target_(target), mode_(mode), lngEntID_(lngEntID), intDimLineCol_(intDimLineCol),
        intLayer_(intLayer) {}

  void Line(const Point& from, const Point& to);
  // Counter-clockwise about centre from start to end; start = end is the full circle.
  void Arc(const Point& centre, const Point& start, const Point& end);

  // A terminator: nothing when its length is not positive or it is switched off.
  void ArrowHead(const Point& tip, const Point& first, const Point& second, double t, bool on = true);
  void Tick(const Point& first, const Point& second, double t, bool on = true);
  void Dot(const Point& centre, const Point& start, double t, bool on = true);

  // The caption: prefix, the override when it has a character (else valueText()), suffix;
  // drawn unless it is blank or the text height is not positive.
  void Caption(const DimCaption& caption, const Point& at, double dblRotation, int16_t intJustX,
               int16_t intJustY, const std::function<std::string()>& valueText);

 private:
  bool Draws() const;
  DynamicDrawingTarget& Dynamic();

  DrawingTarget& target_;
  DimDrawMode mode_;
  int32_t lngEntID_;
  int16_t intDimLineCol_;
  int16_t intLayer_;
};

}  // namespace modDims
