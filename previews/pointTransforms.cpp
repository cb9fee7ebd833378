#include "previews/pointTransforms.h"

#include "engine/engineState.h"
#include "kernel/planeGeometry.h"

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
  // A projection that fails leaves the point where it is.
  double fx = x;
  double fy = y;
  modCalcs::QelPoint2Line2D(bx, by, ax, ay, x, y, fx, fy);
  newX = (fx - x) + fx;
  newY = (fy - y) + fy;
}

}  // namespace modDynamics
