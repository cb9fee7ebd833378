#include "previews/pointTransforms.h"

#include <algorithm>
#include <cmath>

#include "engine/engineState.h"
#include "platform/Error.h"

namespace modDynamics {

using modDrawing::engine;

void StretchPoint(double x, double y, double dx, double dy, double& newX, double& newY) {
  newX = x;
  newY = y;
  if (x < engine.dblStretchMinX || x > engine.dblStretchMaxX) return;
  if (y < engine.dblStretchMinY || y > engine.dblStretchMaxY) return;
  newX = x + dx;
  newY = y + dy;
}

void ScalePoint(double x, double y, double centreX, double centreY, double& newX, double& newY) {
  const double f = engine.dblScaleFactor;
  newX = (x - centreX) * f + centreX;
  newY = (y - centreY) * f + centreY;
}

void RotatePoint(double x, double y, double centreX, double centreY, double dblCos, double dblSin, double& newX,
                 double& newY) {
  const double u = x - centreX;
  const double v = y - centreY;
  newX = centreX + (u * dblCos - v * dblSin);
  newY = centreY + (u * dblSin + v * dblCos);
}

void MirrorPoint(double ax, double ay, double bx, double by, double x, double y, double& newX, double& newY) {
  // The line is taken by its direction and by whichever of its two points lies nearer the
  // point: the sums then run on the point's own distances, so a second point typed far away
  // costs no digits. The direction is scaled to its larger part, so neither a far point
  // (its difference beyond a Double taken in halves) nor a near one over- or underflows.
  double dx = ax - bx, dy = ay - by;
  if (!std::isfinite(dx) || !std::isfinite(dy)) dx = ax * 0.5 - bx * 0.5, dy = ay * 0.5 - by * 0.5;
  const double larger = std::max(std::fabs(dx), std::fabs(dy));
  const bool nearA = std::max(std::fabs(x - ax), std::fabs(y - ay)) < std::max(std::fabs(x - bx), std::fabs(y - by));
  const double px = nearA ? ax : bx, py = nearA ? ay : by;
  const double vx = x - px, vy = y - py;
  if (larger > 0 && std::isfinite(larger)) {
    const double len = std::hypot(dx / larger, dy / larger);
    const double ux = dx / larger / len, uy = dy / larger / len;
    const double t = 2 * (vx * ux + vy * uy);  // twice the foot's distance along the line
    newX = px + (t * ux - vx);
    newY = py + (t * uy - vy);
  } else {
    // No direction (A = B): the point reflection through B.
    newX = bx - (x - bx);
    newY = by - (y - by);
  }
  // An image beyond the range of a Double is no point: the caller refuses the mirror.
  if (!std::isfinite(newX) || !std::isfinite(newY)) platform::Raise(platform::ErrNo::Overflow);
}

}  // namespace modDynamics
