/*
 * Turns a dimension's geometry into calls on a drawing target and supplies the vector arithmetic
 * for its terminators. A builder computes corner or tick points with the free functions, then
 * hands them to DimStrokes, whose terminator methods all reduce to Line or Arc. Line, Arc and
 * Caption each switch on the stored mode, so one sequence of builder calls serves final and
 * dynamic drawing alike.
 */
#include "dims/dimensionFrame.h"

#include <cmath>

#include "kernel/modCalcs.h"
#include "platform/Error.h"

namespace modDims {

namespace {

constexpr int16_t kSolid = 0;
constexpr int32_t kNormalWeight = 400;
constexpr uint8_t kNotItalic = 0;
// What a late-bound call of a member the target lacks raises.
constexpr int kMemberNotSupported = 438;

// Only spaces count as blank, so a tab makes text visible; an empty string is blank too.
bool IsBlank(const std::string& text) { return text.find_first_not_of(' ') == std::string::npos; }

}  // namespace

Point UnitVector(double angle) { return Point{std::cos(angle), std::sin(angle), 0}; }

Point Offset(const Point& p, const Point& u, double a, const Point& n, double b) {
  return Point{p[0] + a * u[0] + b * n[0], p[1] + a * u[1] + b * n[1], 0};
}

Point Negated(const Point& u) { return Point{-u[0], -u[1], 0}; }

// At most one half turn is removed: 135 becomes -45 and 270 becomes 90, while 90 and 300 stay as
// they are.
double ReadableRotation(double direction) {
  double r = direction * modCalcs::RadToDeg();
  if (r > 90 && r <= 270) r -= 180;
  return r;
}

// With e at the origin, u = (1, 0), n = (0, 1) and t = 4, the corners are (4, 1) and (4, -1).
void ArrowHeadCorners(const Point& e, const Point& u, const Point& n, double t, Point& first,
                      Point& second) {
  first = Offset(e, u, t, n, t / 4);
  second = Offset(first, n, -t / 2);
}

void TickEnds(const Point& e, const Point& u, const Point& n, double t, Point& first,
              Point& second) {
  first = Offset(e, u, t / 2, n, t / 2);
  second = Offset(e, u, -t / 2, n, -t / 2);
}

// Must list the same modes as the switches below; it lets Caption leave before valueText is
// called.
bool DimStrokes::Draws() const {
  return mode_ == DimDrawMode::Final || mode_ == DimDrawMode::Dynamic ||
         mode_ == DimDrawMode::CursorDynamic;
}

// The cast happens per dynamic stroke, so a target without the rubber-band members still works in
// final mode.
DynamicDrawingTarget& DimStrokes::Dynamic() {
  auto* dynamic = dynamic_cast<DynamicDrawingTarget*>(&target_);
  if (dynamic == nullptr)
    platform::Raise(kMemberNotSupported, "Object doesn't support this property or method");
  return *dynamic;
}

void DimStrokes::Line(const Point& from, const Point& to) {
  switch (mode_) {
    case DimDrawMode::Final:
      target_.DrawLineNoExtents(lngEntID_, intDimLineCol_, kSolid, intLayer_, from[0], from[1],
                                to[0], to[1]);
      break;
    case DimDrawMode::Dynamic:
      Dynamic().DrawDynamicLine(from[0], from[1], to[0], to[1]);
      break;
    case DimDrawMode::CursorDynamic:
      Dynamic().DrawCursorDynamicLine(from[0], from[1], to[0], to[1]);
      break;
  }
}

void DimStrokes::Arc(const Point& centre, const Point& start, const Point& end) {
  switch (mode_) {
    case DimDrawMode::Final:
      target_.DrawArcNoExtents(lngEntID_, intDimLineCol_, kSolid, intLayer_, centre[0], centre[1],
                               start[0], start[1], end[0], end[1]);
      break;
    case DimDrawMode::Dynamic:
      Dynamic().DrawDynamicArc(centre[0], centre[1], start[0], start[1], end[0], end[1]);
      break;
    case DimDrawMode::CursorDynamic:
      Dynamic().DrawCursorDynamicArc(centre[0], centre[1], start[0], start[1], end[0], end[1]);
      break;
  }
}

void DimStrokes::ArrowHead(const Point& tip, const Point& first, const Point& second, double t,
                           bool on) {
  // Written as !(t > 0) rather than t <= 0 so that a NaN length also draws nothing.
  if (!on || !(t > 0)) return;
  Line(tip, first);
  Line(first, second);
  Line(second, tip);
}

void DimStrokes::Tick(const Point& first, const Point& second, double t, bool on) {
  if (!on || !(t > 0)) return;
  Line(first, second);
}

// Passing start as both ends asks Arc for a full circle; the radius is the distance from centre to
// start, and t only decides whether to draw.
void DimStrokes::Dot(const Point& centre, const Point& start, double t, bool on) {
  if (!on || !(t > 0)) return;
  Arc(centre, start, start);
}

void DimStrokes::Caption(const DimCaption& c, const Point& at, double dblRotation,
                         int16_t intJustX, int16_t intJustY,
                         const std::function<std::string()>& valueText) {
  if (!Draws() || !(c.dblDimTextHgt > 0)) return;
  std::string text = c.strPrefix;
  // An override replaces just the measured value, and valueText then isn't called. A single space
  // counts as an override, so with empty prefix and suffix the caption is blank and is skipped.
  text += c.strOverride.empty() ? valueText() : c.strOverride;
  text += c.strSuffix;
  if (IsBlank(text)) return;
  const double h = c.dblDimTextHgt;
  switch (mode_) {
    case DimDrawMode::Final:
      // The extents are references to the caller's variables and are handed over in this mode
      // alone.
      target_.DrawText(lngEntID_, c.intDimTextCol, intLayer_, at[0], at[1], c.strDimFont, h,
                       kNormalWeight, kNotItalic, h, dblRotation, intJustX, intJustY, text,
                       c.dblLeftExtent, c.dblRightExtent, c.dblBottomExtent, c.dblTopExtent);
      break;
    case DimDrawMode::Dynamic:
      Dynamic().DrawDynamicText(at[0], at[1], c.strDimFont, h, kNormalWeight, kNotItalic, h,
                                dblRotation, intJustX, intJustY, text);
      break;
    case DimDrawMode::CursorDynamic:
      Dynamic().DrawCursorDynamicText(at[0], at[1], c.strDimFont, h, kNormalWeight, kNotItalic, h,
                                      dblRotation, intJustX, intJustY, text);
      break;
  }
}

}  // namespace modDims
