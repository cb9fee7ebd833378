/*
 * Tests whether an entity, as it stands or after a trial change, has finite values and lies where
 * the canvas can draw it. Changed applies the change to a scratch copy and passes that to Entity,
 * so the original stays untouched.
 */
#include "commands/placeable.h"

#include <algorithm>
#include <cmath>

#include "canvas/ctlDrawing.h"
#include "commands/entityTransforms.h"
#include "platform/Error.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace placeable {
namespace {

bool Finite(const clsDrgEntity& e) {
  for (const double v : {e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, e.dblP3X, e.dblP3Y, e.dblP4X, e.dblP4Y, e.dblP5X,
                         e.dblP5Y, e.dblHeight, e.dblRotation, e.dblWidthFactor})
    if (!std::isfinite(v)) return false;
  return true;
}

// How far the entity's drawing reaches about P1 beyond its points: a curve's radius (its
// farthest defining point), a text's height.
double Reach(const clsDrgEntity& e, const double (&x)[5], const double (&y)[5], int n) {
  switch (e.intEntityType) {
    case entArc:
    case entCircle:
    case entEllipse: {
      double r = 0;
      // Needs the centre in P1: with P1 (0, 0) and P2 (3, 4) the radius is at least 5.
      for (int i = 1; i < n; ++i) r = std::max(r, std::hypot(x[i] - x[0], y[i] - y[0]));
      return r;
    }
    case entText: return std::abs(e.dblHeight);
    default: return 0;
  }
}

}  // namespace

bool Entity(const ctlDrawing& canvas, const clsDrgEntity& e) {
  // Comes first so that no infinite or NaN coordinate reaches the canvas test.
  if (!Finite(e)) return false;
  const double x[5] = {e.dblP1X, e.dblP2X, e.dblP3X, e.dblP4X, e.dblP5X};
  const double y[5] = {e.dblP1Y, e.dblP2Y, e.dblP3Y, e.dblP4Y, e.dblP5Y};
  const int n = modDrawingModify::MovedPoints(e.intEntityType, modDrawingModify::PointSet::Translate);
  for (int i = 0; i < n; ++i)
    if (!canvas.Drawable(x[i], y[i])) return false;
  const double r = Reach(e, x, y, n);
  // Tests two opposite corners of the square about P1: for P1 (10, 10) and r 5, (5, 5) and (15,
  // 15).
  return r == 0 || (canvas.Drawable(x[0] - r, y[0] - r) && canvas.Drawable(x[0] + r, y[0] + r));
}

bool Changed(const ctlDrawing& canvas, const clsDrgEntity& e, const Change& change) {
  clsDrgEntity copy = clsDrgEntity::Scratch();
  copy.CopyFrom(e);
  try {
    change(copy);
  } catch (const platform::Error& err) {
    // Only an overflow counts as "cannot be placed"; other errors go on to the caller.
    if (err.Number() != platform::ErrNo::Overflow) throw;
    return false;  // the change's own sums overflow
  }
  return Entity(canvas, copy);
}

void Refuse(std::string_view procedure) {
  dialogs::Beep();
  platform::ShowTrap("modDrawingModify", procedure, platform::Error(platform::ErrNo::Overflow));
}

}  // namespace placeable
