/*
 * Applies the drawing's edits to one entity in place: turn, scale, stretch, shift, mirror and grip
 * drag. For the edits of whole point sets, MovedPoints tells how many leading points take part,
 * and these go through a modDynamics point rule or through Shift. What an entity keeps beside its
 * points, such as a text's height or a dimension's angle, is changed separately. The scale factor
 * is not an argument but is read from the shared engine state, so it must be set before
 * ScaleEntity or ScaleCollapses runs.
 */
#include "commands/entityTransforms.h"

#include <cmath>
#include <utility>

#include "engine/engineState.h"
#include "kernel/planeGeometry.h"
#include "model/entityTypes.h"
#include "platform/Error.h"
#include "previews/pointTransforms.h"
#include "previews/transformRules.h"

namespace modDrawingModify {
namespace {

// Every point of the first n through map(x, y, newX, newY).
template <class Map>
void MapPoints(clsDrgEntity& e, int n, Map&& map) {
  // The map writes to locals, so both old coordinates are read before either is replaced. With n 0
  // the entity stays as it is.
  for (int i = 1; i <= n; ++i) {
    double x = 0, y = 0;
    map(PX(e, i), PY(e, i), x, y);
    PX(e, i) = x;
    PY(e, i) = y;
  }
}

void SwapEnds(clsDrgEntity& e) {
  std::swap(e.dblP2X, e.dblP3X);
  std::swap(e.dblP2Y, e.dblP3Y);
}

// A coordinate plus a shift; a sum beyond the range of a Double is an overflow.
double Shifted(double v, double d) {
  const double s = v + d;
  if (!std::isfinite(s)) platform::Raise(platform::ErrNo::Overflow);
  return s;
}

void Shift(clsDrgEntity& e, int from, int to, double dx, double dy) {
  // An overflow part way leaves the earlier coordinates already shifted; a caller needing all or
  // none must work on a copy.
  for (int i = from; i <= to; ++i) {
    PX(e, i) = Shifted(PX(e, i), dx);
    PY(e, i) = Shifted(PY(e, i), dy);
  }
}

void Set(clsDrgEntity& e, int n, double x, double y) {
  PX(e, n) = x;
  PY(e, n) = y;
}

// The points a grip drag moves whole, by type (P1 .. Pn).
int WholePoints(int32_t type) { return MovedPoints(type, PointSet::Translate); }

}  // namespace

// Returns a reference, so assigning through it changes the entity. Numbers run from 1, and one
// outside 1 to 4 gives P5 without an error.
double& PX(clsDrgEntity& e, int n) {
  switch (n) {
    case 1: return e.dblP1X;
    case 2: return e.dblP2X;
    case 3: return e.dblP3X;
    case 4: return e.dblP4X;
    default: return e.dblP5X;
  }
}

double& PY(clsDrgEntity& e, int n) {
  switch (n) {
    case 1: return e.dblP1Y;
    case 2: return e.dblP2Y;
    case 3: return e.dblP3Y;
    case 4: return e.dblP4Y;
    default: return e.dblP5Y;
  }
}

int MovedPoints(int32_t intEntityType, PointSet kind) {
  // Rectangles and pictures stay upright and a symbol turns about nothing: only a shift moves them.
  const bool upright = intEntityType == entRectangle || intEntityType == entImage || intEntityType == entSymbol ||
                       !IsEntityType(intEntityType);
  // The condition groups as (not a shift and upright) ? 0 : points. A rectangle thus has its
  // defining points for Translate but none for Turn or Stretch.
  return kind != PointSet::Translate && upright ? 0 : DefiningPoints(intEntityType);
}

// The points use the cosine and sine, the stored angles the degrees, so all three must describe
// the same turn.
void TurnEntity(clsDrgEntity& e, double cx, double cy, double dblCos, double dblSin, double dblDegrees) {
  MapPoints(e, MovedPoints(e.intEntityType, PointSet::Turn), [&](double x, double y, double& nx, double& ny) {
    modDynamics::RotatePoint(x, y, cx, cy, dblCos, dblSin, nx, ny);
  });
  if (e.intEntityType == entText) e.dblRotation += dblDegrees;
  // Plain addition would spoil the value -1, which the entity description reads as along the
  // measured points: turned by 90 it would become an ordinary 89.
  if (e.intEntityType == entLinearDim) e.dblRotation = modDynamics::TurnedDimensionAngle(e.dblRotation, dblDegrees);
}

void ScaleEntity(clsDrgEntity& e, double cx, double cy) {
  MapPoints(e, MovedPoints(e.intEntityType, PointSet::Turn), [&](double x, double y, double& nx, double& ny) {
    modDynamics::ScalePoint(x, y, cx, cy, nx, ny);
  });
  if (e.intEntityType == entText) e.dblHeight *= modDrawing::engine.dblScaleFactor;
}

bool ScaleCollapses(const clsDrgEntity& e, double cx, double cy) {
  constexpr double kTold = modCalcs::AxisTolerance;
  clsDrgEntity scaled = clsDrgEntity::Scratch();
  scaled.CopyFrom(e);
  ScaleEntity(scaled, cx, cy);
  const auto apart = [](const clsDrgEntity& x, int n) {
    const double px[5] = {x.dblP1X, x.dblP2X, x.dblP3X, x.dblP4X, x.dblP5X};
    const double py[5] = {x.dblP1Y, x.dblP2Y, x.dblP3Y, x.dblP4Y, x.dblP5Y};
    return std::abs(px[n - 1] - px[0]) >= kTold || std::abs(py[n - 1] - py[0]) >= kTold;
  };
  for (int n = 2; n <= MovedPoints(e.intEntityType, PointSet::Turn); ++n)
    if (apart(e, n) && !apart(scaled, n)) return true;
  // Written as a negation so that a height that is not a number counts as collapsed too.
  return e.intEntityType == entText && std::abs(e.dblHeight) >= kTold && !(std::abs(scaled.dblHeight) >= kTold);
}

void StretchEntity(clsDrgEntity& e, double dx, double dy) {
  MapPoints(e, MovedPoints(e.intEntityType, PointSet::Stretch), [&](double x, double y, double& nx, double& ny) {
    modDynamics::StretchPoint(x, y, dx, dy, nx, ny);
  });
}

void TranslateEntity(clsDrgEntity& e, double dx, double dy) {
  Shift(e, 1, MovedPoints(e.intEntityType, PointSet::Translate), dx, dy);
}

void MirrorEntity(ctlDrawing& canvas, clsDrgEntity& e, double ax, double ay, double bx, double by) {
  const auto mirror = [&](double x, double y, double& nx, double& ny) {
    modDynamics::MirrorPoint(ax, ay, bx, by, x, y, nx, ny);
  };
  switch (e.intEntityType) {
    case entText: modDynamics::MirrorText(canvas, e, ax, ay, bx, by); return;
    case entLinearDim:
      // Taken before the points are mirrored, because the rule is handed the entity itself and
      // must see its old points.
      e.dblRotation = modDynamics::MirroredDimensionAngle(e, ax, ay, bx, by);
      MapPoints(e, 3, mirror);
      return;
    case entArc:
    case entEllipse:
    case entRadialDim:
    case entAngularDim:
      // The image of a counter-clockwise curve runs clockwise: its ends change places.
      SwapEnds(e);
      // Mirrored in the x axis, an arc from 0 to 90 degrees has its ends at 0 and 270;
      // counter-clockwise it must now start at 270, the image of the old end.
      MapPoints(e, MovedPoints(e.intEntityType, PointSet::Turn), mirror);
      return;
    // Needs its own case: MovedPoints gives 0 for a rectangle here, and the default would leave it
    // unmirrored, as it does a picture or symbol.
    case entRectangle: MapPoints(e, 2, mirror); return;
    default: MapPoints(e, MovedPoints(e.intEntityType, PointSet::Turn), mirror); return;
  }
}

// dx and dy shift the whole entity, while toX and toY are where a single dragged point goes. The
// grip number comes from the entity, and its meaning depends on the type.
void MoveGripOfEntity(clsDrgEntity& e, double dx, double dy, double toX, double toY, bool blnMoveGrip) {
  const int32_t type = e.intEntityType;
  const int32_t grip = e.lngSelectedGrip;
  const int whole = WholePoints(type);
  if (grip == -1) {
    if (blnMoveGrip) Shift(e, 1, whole, dx, dy);
    return;
  }
  switch (type) {
    case entArc:
    case entEllipse:
      if (grip == 1) Shift(e, 1, whole, dx, dy);
      if (grip == 2 || grip == 3) {
        // Asked before either end is set, as the answer is drawn from the entity. Both ends then
        // go to the same place.
        if (modDynamics::GripMovesBothEnds(e, grip)) Set(e, grip == 2 ? 3 : 2, toX, toY);
        Set(e, grip, toX, toY);
      }
      if (type == entEllipse && (grip == 4 || grip == 5)) Set(e, grip, toX, toY);
      return;
    case entCircle:
      if (grip == 1) Shift(e, 1, whole, dx, dy);
      if (grip == 2) Set(e, 2, toX, toY);
      return;
    case entLine:
    case entLeaderArrow:
    case entDoubleArrow:
      if (grip == 1 || grip == 2) Set(e, grip, toX, toY);
      if (grip == 3) Shift(e, 1, whole, dx, dy);
      return;
    case entRectangle:
    case entImage:
      // The grip that moves the whole is 5 for a rectangle but 1 for a picture.
      if ((type == entRectangle && grip == 5) || (type == entImage && grip == 1)) Shift(e, 1, whole, dx, dy);
      if (type == entRectangle && grip == 1) Set(e, 1, toX, toY);
      if (grip == 3) Set(e, 2, toX, toY);
      // Grips 2 and 4 are the corners between P1 and P2, so each changes one coordinate of both:
      // with P1 (0, 0) and P2 (10, 5), grip 2 dragged to (12, 1) gives P1 (0, 1) and P2 (12, 5).
      if (grip == 2) e.dblP2X = toX, e.dblP1Y = toY;
      if (grip == 4) e.dblP1X = toX, e.dblP2Y = toY;
      return;
    case entSymbol:
    case entText:
      if (grip == 1) Shift(e, 1, whole, dx, dy);
      return;
    case entLinearDim:
      if (grip >= 1 && grip <= 3) Set(e, grip, toX, toY);
      return;
    case entRadialDim:
    case entAngularDim:
    case entDiameterDim:
      if (grip == 1) Shift(e, 1, whole, dx, dy);
      if (grip >= 2 && grip <= (type == entDiameterDim ? 3 : 4)) Set(e, grip, toX, toY);
      return;
    default: return;
  }
}

}  // namespace modDrawingModify
