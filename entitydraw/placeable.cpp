#include "entitydraw/placeable.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "canvas/arcChords.h"
#include "canvas/canvasMapping.h"
#include "canvas/ctlDrawing.h"
#include "dims/dimensionPoints.h"
#include "entitydraw/clsDrgEntity_draw.h"
#include "entitydraw/drawnTextBox.h"
#include "model/entityTypes.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace placeable {
namespace {

bool Finite(const clsDrgEntity& e) {
  for (const double v : {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y, e.dblP4X, e.dblP4Y, e.dblP5X,
                         e.dblP5Y, e.dblHeight, e.dblRotation, e.dblWidthFactor, e.dblDimOff, e.dblDimExt,
                         e.dblDimTermLen, e.dblDimTextOff})
    if (!std::isfinite(v)) return false;
  return true;
}

void Add(canvas::Extents& box, const Point& p) { box.Add(p[0], p[1]); }

// The points a dimension is drawn through, by the dimension builder's own rules (feet, arrow
// and arc ends), besides its defining points; a radial dimension's end taken onto its circle
// as its drawing takes it.
void AddDimensionPoints(const clsDrgEntity& e, canvas::Extents& box) {
  const Point p1{e.dblP1X, e.dblP1Y, 0}, p2{e.dblP2X, e.dblP2Y, 0}, p3{e.dblP3X, e.dblP3Y, 0},
      p4{e.dblP4X, e.dblP4Y, 0};
  Point a, b;
  switch (e.intEntityType) {
    case entLinearDim:
      modDims::LinearDimFeet(p1, p2, p3, e.dblRotation, a, b);
      break;
    case entLeaderArrow:
    case entDoubleArrow: return;
    case entRadialDim: {
      bool beside = false;
      a = modDims::RadialDimArrowPoint(p1, p2, entityDraw::EndOnCircle(e), p4, beside);
      b = a;
      break;
    }
    case entDiameterDim: modDims::DiameterDimCirclePoints(p1, p2, p3, a, b); break;
    case entAngularDim: modDims::AngularDimArcEnds(p1, p2, p3, p4, a, b); break;
    default: return;
  }
  Add(box, a);
  Add(box, b);
}

// The arcs a dimension draws, each by its box as the canvas works it out: an angular
// dimension's arc (a reflex one reaches far past every point the dimension is built on) and a
// radial dimension's extension arc. Values too large to work an arc out with overflow.
void AddDimensionArcs(const clsDrgEntity& e, canvas::Extents& box) {
  if (e.intEntityType != entAngularDim && e.intEntityType != entRadialDim) return;
  const Point c{e.dblP1X, e.dblP1Y, 0}, p2{e.dblP2X, e.dblP2Y, 0}, p3{e.dblP3X, e.dblP3Y, 0},
      p4{e.dblP4X, e.dblP4Y, 0};
  if (!canvas::WellInRange({c[0], c[1], p2[0], p2[1], p3[0], p3[1], p4[0], p4[1], e.dblDimOff, e.dblDimExt}))
    platform::Raise(platform::ErrNo::Overflow);
  Point start, end;
  if (e.intEntityType == entAngularDim) {
    modDims::AngularDimArcEnds(c, p2, p3, p4, start, end);
  } else {
    const Point onCircle = entityDraw::EndOnCircle(e);
    bool beside = false;
    const Point arrow = modDims::RadialDimArrowPoint(c, p2, onCircle, p4, beside);
    if (!beside || !modDims::RadialDimExtensionArc(c, p2, onCircle, arrow, e.dblDimOff, e.dblDimExt, start, end))
      return;
  }
  const canvas::ArcHead arc = canvas::WorkOutArcHead(c[0], c[1], start[0], start[1], end[0], end[1], true);
  box.Add(arc.left, arc.bottom);
  box.Add(arc.right, arc.top);
}

// check of a copy of e with change made to it; what change raises goes on.
template <class Check>
bool OnChangedCopy(const clsDrgEntity& e, const Change& change, Check&& check) {
  clsDrgEntity copy = clsDrgEntity::Scratch();
  copy.CopyFrom(e);
  change(copy);
  return check(copy);
}

// The box an entity was drawn in: its extents, with the arcs of a dimension they leave out
// (a dimension's extents hold the points it is built on and its text).
canvas::Extents KeptBox(const clsDrgEntity& e) {
  canvas::Extents box{e.dblLeftExtent, e.dblRightExtent, e.dblBottomExtent, e.dblTopExtent};
  try {
    AddDimensionArcs(e, box);
  } catch (const platform::Error& err) {
    if (err.Number() != platform::ErrNo::Overflow) throw;
    box.right = std::numeric_limits<double>::infinity();  // no place in any list
  }
  return box;
}

// How far a dimension's lines, terminators and text reach beyond the points it is drawn
// through: its offsets and terminator length, and its text at its height, as many letters
// long as its prefix, text and suffix and a measured value's digits; an arrow's terminator.
double DimensionMargin(const clsDrgEntity& e) {
  if (e.intEntityType == entLeaderArrow || e.intEntityType == entDoubleArrow) return std::abs(e.dblDimTermLen);
  constexpr double kValueLetters = 16;
  const double letters = double(e.strPrefix.size() + e.strText.size() + e.strSuffix.size()) + kValueLetters;
  const double text = std::abs(e.dblHeight) * (letters + 2) * std::max(1.0, std::abs(e.dblWidthFactor));
  return std::abs(e.dblDimOff) + std::abs(e.dblDimExt) + std::abs(e.dblDimTermLen) + std::abs(e.dblDimTextOff) + text;
}

// The box the entity is drawn in, about its points: a curve's whole circle about P1 (its
// farthest defining point), a text's glyph outlines, every line, as the canvas lays them out,
// a dimension's points and arcs grown by its margin.
canvas::Extents DrawnBox(ctlDrawing& canvas, const clsDrgEntity& e, const double (&x)[5],
                         const double (&y)[5], int n) {
  canvas::Extents box;
  box.Start(x[0], y[0]);
  for (int i = 1; i < n; ++i) box.Add(x[i], y[i]);
  switch (e.intEntityType) {
    case entArc:
    case entCircle:
    case entEllipse: {
      double r = 0;
      for (int i = 1; i < n; ++i) r = std::max(r, std::hypot(x[i] - x[0], y[i] - y[0]));
      box.Add(x[0] - r, y[0] - r);
      box.Add(x[0] + r, y[0] + r);
      return box;
    }
    case entText: {
      const auto text = entityDraw::DrawnTextBox(canvas, e);
      if (!text) return box;
      box.Add(text->left, text->bottom);
      box.Add(text->right, text->top);
      return box;
    }
    case entLinearDim:
    case entRadialDim:
    case entAngularDim:
    case entDiameterDim:
    case entLeaderArrow:
    case entDoubleArrow: {
      AddDimensionPoints(e, box);
      AddDimensionArcs(e, box);
      const double m = DimensionMargin(e);
      return canvas::Extents{box.left - m, box.right + m, box.bottom - m, box.top + m};
    }
    default: return box;
  }
}

}  // namespace

bool Entity(ctlDrawing& canvas, const clsDrgEntity& e) {
  if (!Finite(e)) return false;
  const double x[5] = {e.dblP1X, e.dblP2X, e.dblP3X, e.dblP4X, e.dblP5X};
  const double y[5] = {e.dblP1Y, e.dblP2Y, e.dblP3Y, e.dblP4Y, e.dblP5Y};
  const int n = DefiningPoints(e.intEntityType);
  for (int i = 0; i < n; ++i)
    if (!canvas.Drawable(x[i], y[i])) return false;
  canvas::Extents box;
  try {
    box = DrawnBox(canvas, e, x, y, std::max(n, 1));
  } catch (const platform::Error& err) {
    if (err.Number() != platform::ErrNo::Overflow) throw;
    return false;  // its drawing's own sums overflow
  }
  return std::isfinite(box.left) && std::isfinite(box.right) && std::isfinite(box.bottom) && std::isfinite(box.top) &&
         canvas.Drawable(box);
}

bool Changed(ctlDrawing& canvas, const clsDrgEntity& e, const Change& change) {
  try {
    return OnChangedCopy(e, change, [&](const clsDrgEntity& copy) { return Entity(canvas, copy); });
  } catch (const platform::Error& err) {
    if (err.Number() != platform::ErrNo::Overflow) throw;
    return false;  // the change's own sums overflow
  }
}

bool SheetKeeps(const ctlDrawing& canvas, const EntityCollection& entities, double listScale) {
  auto fits = [listScale](double v) { return canvas::ListValueFits(v, listScale); };
  for (const EntityRef& e : entities) {
    const canvas::Extents box = KeptBox(*e);
    if (canvas.Drawable(box) &&
        !(fits(box.left) && fits(box.right) && fits(box.bottom) && fits(box.top)))
      return false;
  }
  return true;
}

void Refuse(std::string_view procedure, std::string_view object, int number) {
  dialogs::Beep();
  platform::ShowTrap(object, procedure, platform::Error(number));
}

bool NoAxis(const Point& centre, const Point& axis, const Point* minor) {
  // Plain sums, trapping nothing: a point beyond the range of numbers is the placing check's.
  const double ax = axis[0] - centre[0], ay = axis[1] - centre[1];
  const double a = std::hypot(ax, ay);
  double length = a;
  double scale = std::max({std::fabs(centre[0]), std::fabs(centre[1]), std::fabs(axis[0]), std::fabs(axis[1]), a});
  if (minor != nullptr) {
    const double vx = (*minor)[0] - centre[0], vy = (*minor)[1] - centre[1];
    length = a > 0 ? std::fabs(ax * vy - ay * vx) / a : std::hypot(vx, vy);  // from the axis line
    scale = std::max({scale, std::fabs((*minor)[0]), std::fabs((*minor)[1])});
  }
  // The coordinates' rounding, as a drawn point is settled: a length within it is none.
  constexpr double kRounding = 256 * std::numeric_limits<double>::epsilon();
  return length <= kRounding * scale;
}

namespace {

bool EllipseNoAxis(const clsDrgEntity& e) {
  const Point c{e.dblP1X, e.dblP1Y, 0}, a{e.dblP4X, e.dblP4Y, 0}, b{e.dblP5X, e.dblP5Y, 0};
  return NoAxis(c, a, nullptr) || NoAxis(c, a, &b);
}

}  // namespace

bool Flattens(const clsDrgEntity& e, const Change& change) {
  if (e.intEntityType != entEllipse || EllipseNoAxis(e)) return false;
  try {
    return OnChangedCopy(e, change, EllipseNoAxis);
  } catch (const platform::Error&) {
    return false;  // told by the placing check
  }
}

}  // namespace placeable
