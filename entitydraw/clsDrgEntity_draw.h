#pragma once
// Shared by the files in which an entity draws itself onto the canvas: the point
// transformation, the frame of one DrawMeDrawing call, the box of a figure drawn in several
// calls, the text values and the branches by entity type.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "canvas/literalCaption.h"
#include "kernel/Point.h"
#include "kernel/planeGeometry.h"
#include "model/clsDrgEntity.h"

class ctlDrawing;

namespace entityDraw {

inline constexpr int16_t kHighlightPen = 17;
inline constexpr int16_t kMovePen = 1, kPointPen = 5;
inline constexpr int32_t kMoveGrip = 6, kPointGrip = 7;
inline constexpr int32_t kSnapEnd = 1, kSnapCen = 2, kSnapQuad = 4, kSnapMid = 5;

// A stored point P reaches the canvas as ((x + xOff) x scale, (y + yOff) x scale); a result
// that is not a finite number raises error 6 (overflow).
struct Transform {
  double xOff = 0, yOff = 0, scale = 1;
  double X(double x) const { return Checked((x + xOff) * scale); }
  double Y(double y) const { return Checked((y + yOff) * scale); }
  Point P(double x, double y) const { return {X(x), Y(y), 0}; }

 private:
  // Every point of a big redraw passes here: the raise is out of line.
  static double Checked(double v) { return std::isfinite(v) ? v : modCalcs::Finite(v); }
};

// What an arc's drawing works out from its stored points alone: where its end goes on its
// circle (EndOnCircle) and which of its quadrant points get a snap (SweptQuadrants).
struct ArcWork {
  Point end;
  std::uint8_t quadrants;
};

// One DrawMeDrawing call on one entity.
struct Frame {
  ctlDrawing& canvas;
  clsDrgEntity& e;
  Transform t;
  bool grips;       // register grips
  int16_t pen;      // the drawing pen (the highlight pen when highlighted)
  int16_t textPen;  // the dimension text pen
  int depth;        // symbols around this entity
  const ArcWork* arc = nullptr;  // an arc's ArcWork, when already worked out

  // A snap at the stored point (x, y); in the entity's group unless entityGroup is false.
  void Snap(int32_t id, double x, double y, int32_t type, canvas::LiteralCaption caption,
            bool entityGroup = true) const;
  // A snap at a point already in canvas coordinates.
  void SnapAt(int32_t id, const Point& p, int32_t type, canvas::LiteralCaption caption) const;
  // A grip at the stored point (x, y): the move grip (type 6, pen 1) or a point grip (7, 5).
  void Grip(int32_t id, double x, double y, bool move) const;
};

// The box of a figure drawn in several calls: each call gets a blank box, and only the
// boxes the canvas wrote are joined; the entity's extents change only when one was.
class Coverage {
 public:
  // Blank extents for one call, to pass to the canvas; Take joins what it wrote.
  double l, r, b, t;
  Coverage() { Blank(); }
  void Take();
  void WriteTo(clsDrgEntity& e) const;

 private:
  void Blank();
  bool any_ = false;
  double left_ = 0, right_ = 0, bottom_ = 0, top_ = 0;
};

// The canvas's text values of a text entity; an empty font becomes "Arial" on the entity.
struct TextValues {
  std::string font;
  double size, width;
  int32_t weight;
  uint8_t italic;
};
TextValues TextValuesOf(clsDrgEntity& e, double scale);

// What a dimension or an arrow hands the canvas, shared by the drawing and the previews.
// p holds P1' to P4'; the member takes them by role (linear and arrows: start p[0], end
// p[1]; the others: centre p[0], start p[1], end p[2]) and dim is the dimension point.
struct DimArgs {
  Point p[4];
  Point dim;
  double angle;
  bool show1, show2;
  double off, ext, termLen, textOff, textHeight;
  std::string font;
  double round;
  int32_t termType;
  std::string prefix, override, suffix;
  bool firstArrow, secondArrow, text;
};
DimArgs DimArgsOf(const clsDrgEntity& e, const Transform& t);

// The lines of a text (split at CR LF), each with its insertion point: line i lies
// i x 1.5 x height x scale from base at right angles below the reading direction.
template <class F>
void ForEachTextLine(const clsDrgEntity& e, const Point& base, double scale, F&& each);
Point TextLinePoint(const clsDrgEntity& e, const Point& base, double scale, int line);

// Draws one entity (the frame and its trap); a symbol's sub-entities come back here with
// depth + 1, refused beyond the depth the drawing file allows. arc: ArcWork of an arc, when
// already worked out.
void DrawEntity(ctlDrawing& canvas, clsDrgEntity& e, const Transform& t, bool suppressGrips, bool highlighted,
                int depth, const ArcWork* arc = nullptr);

// The file of a picture entity: a relative name is read from the drawing's folder.
std::string PicturePathOf(const clsDrgEntity& e);

// The branches of DrawMeDrawing.
void DrawLine(const Frame& f);
void DrawRectangle(const Frame& f);
void DrawCircle(const Frame& f);
void DrawArc(const Frame& f);
void DrawEllipse(const Frame& f);
void DrawImage(const Frame& f);
void DrawSymbol(const Frame& f);
void DrawText(const Frame& f);
void DrawDimension(const Frame& f);

// The distance from P1 to P2: the radius of a circle, an arc or a radial dimension.
double Radius(const clsDrgEntity& e);
// Moves P3 onto the circle through P2 about P1, along its own direction from P1 (an arc's
// and a radial dimension's end), to `known` when given (EndOnCircle(e), worked out before);
// returns the radius.
double EndOntoCircle(clsDrgEntity& e, const Point* known = nullptr);
// Where EndOntoCircle puts P3, without moving it.
Point EndOnCircle(const clsDrgEntity& e);
// Where a drawing step puts a stored point: `computed`, or the stored point itself, bit for
// bit, when it lies there already within the rounding of the step and of the file's number
// text (about a curve of that size round that centre). A drawn point so stays as it is
// through save and open, and through undo.
Point Settled(const Point& stored, const Point& computed, const Point& centre, double size);
// The quadrant points (bit i: east, north, west, south, at r from P1) that the arc about P1
// from P2 to end holds, all four when end is on P2.
std::uint8_t SweptQuadrants(const clsDrgEntity& e, const Point& end, double r);

// The box outline of a rectangle or picture: edges (x[i], y[i]) -> (x[i+1], y[i+1]) in the
// given style, the extents the box of the four; and its corner and side-middle snaps.
void DrawOutline(const Frame& f, const double (&x)[4], const double (&y)[4], int16_t style);
void BoxSnaps(const Frame& f);

// Refuses a symbol nested deeper than the drawing file allows.
void CheckSymbolDepth(int depth);

template <class F>
void ForEachTextLine(const clsDrgEntity& e, const Point& base, double scale, F&& each) {
  const std::string_view text = e.strText;
  size_t from = 0;
  for (int line = 0;; ++line) {
    const size_t at = text.find("\r\n", from);
    const std::string caption(text.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from));
    each(line == 0 ? base : TextLinePoint(e, base, scale, line), caption);
    if (at == std::string_view::npos) break;
    from = at + 2;
  }
}

}  // namespace entityDraw
