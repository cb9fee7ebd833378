/*
 * Works out where a preview shows each point, dimension angle and text. Turn and mirror carry
 * their geometry from construction, while scale and stretch also read the engine's factor or box
 * on each call, so those must be set before drawing starts. The text adjustments write to the copy
 * and leave the original as it is.
 */
#include "previews/previewTransforms.h"

#include <cmath>

#include "engine/engineState.h"
#include "kernel/planeGeometry.h"
#include "previews/pointTransforms.h"
#include "previews/transformRules.h"

namespace modDynamics {

// Cosine and sine are taken once, so mapping a point costs no trigonometry; the degrees serve
// dblRotation.
TurnTransform::TurnTransform(double centreX, double centreY, double dblRadians)
    : cx_(centreX),
      cy_(centreY),
      cos_(std::cos(dblRadians)),
      sin_(std::sin(dblRadians)),
      degrees_(dblRadians * modCalcs::RadToDeg()) {}

void TurnTransform::Map(double x, double y, double& newX, double& newY) const {
  RotatePoint(x, y, cx_, cy_, cos_, sin_, newX, newY);
}

double TurnTransform::DimAngle(const clsDrgEntity& e) const { return TurnedDimensionAngle(e.dblRotation, degrees_); }

bool TurnTransform::AdjustText(clsDrgEntity& copy, const clsDrgEntity& original) const {
  // Set from the original, so a second call on the same copy does not add the turn twice.
  copy.dblRotation = original.dblRotation + degrees_;
  return true;
}

void ShiftTransform::Map(double x, double y, double& newX, double& newY) const {
  newX = x + dx_;
  newY = y + dy_;
}

MirrorTransform::MirrorTransform(ctlDrawing& canvas, double ax, double ay, double bx, double by)
    : canvas_(canvas), ax_(ax), ay_(ay), bx_(bx), by_(by) {}

void MirrorTransform::Map(double x, double y, double& newX, double& newY) const {
  MirrorPoint(ax_, ay_, bx_, by_, x, y, newX, newY);
}

double MirrorTransform::DimAngle(const clsDrgEntity& e) const {
  return MirroredDimensionAngle(e, ax_, ay_, bx_, by_);
}

// MirrorText mirrors the text box itself, so a P1 already mirrored in the copy would be mirrored
// back.
bool MirrorTransform::AdjustText(clsDrgEntity& copy, const clsDrgEntity& original) const {
  // The box is that of the text where it stands.
  copy.dblP1X = original.dblP1X;
  copy.dblP1Y = original.dblP1Y;
  return MirrorText(canvas_, copy, ax_, ay_, bx_, by_);
}

void ScaleTransform::Map(double x, double y, double& newX, double& newY) const {
  ScalePoint(x, y, cx_, cy_, newX, newY);
}

bool ScaleTransform::AdjustText(clsDrgEntity& copy, const clsDrgEntity& original) const {
  copy.dblHeight = original.dblHeight * modDrawing::engine.dblScaleFactor;
  return true;
}

void StretchTransform::Map(double x, double y, double& newX, double& newY) const {
  StretchPoint(x, y, dx_, dy_, newX, newY);
}

}  // namespace modDynamics
