#pragma once
// The transforms of the modify previews: each moves a point with the routine its command
// uses (pointTransforms.h) and says what else changes on texts and linear dimensions.
#include "previews/modifyFrame.h"

namespace modDynamics {

// Turned about a centre by an angle given as its cosine, sine and degrees; texts and linear
// dimensions turn with it (rotate, polar array's turned copies).
class TurnTransform : public PreviewTransform {
 public:
  TurnTransform(double centreX, double centreY, double dblRadians);
  void Map(double x, double y, double& newX, double& newY) const override;
  double DimAngle(const clsDrgEntity& e) const override;
  bool AdjustText(clsDrgEntity& copy, const clsDrgEntity& original) const override;

 private:
  double cx_, cy_, cos_, sin_, degrees_;
};

// Moved by a fixed offset (the arrays' copies).
class ShiftTransform : public PreviewTransform {
 public:
  ShiftTransform(double dx, double dy) : dx_(dx), dy_(dy) {}
  void Map(double x, double y, double& newX, double& newY) const override;

 private:
  double dx_, dy_;
};

// Mirrored in the line through A and B; texts keep readable glyphs (MirrorText).
class MirrorTransform : public PreviewTransform {
 public:
  MirrorTransform(ctlDrawing& canvas, double ax, double ay, double bx, double by);
  void Map(double x, double y, double& newX, double& newY) const override;
  double DimAngle(const clsDrgEntity& e) const override;
  bool AdjustText(clsDrgEntity& copy, const clsDrgEntity& original) const override;

 private:
  ctlDrawing& canvas_;
  double ax_, ay_, bx_, by_;
};

// Scaled about a centre by the engine's scale factor; a text's height scales too.
class ScaleTransform : public PreviewTransform {
 public:
  ScaleTransform(double centreX, double centreY) : cx_(centreX), cy_(centreY) {}
  void Map(double x, double y, double& newX, double& newY) const override;
  bool AdjustText(clsDrgEntity& copy, const clsDrgEntity& original) const override;

 private:
  double cx_, cy_;
};

// The points inside the engine's stretch box shifted by (dx, dy), the others kept.
class StretchTransform : public PreviewTransform {
 public:
  StretchTransform(double dx, double dy) : dx_(dx), dy_(dy) {}
  void Map(double x, double y, double& newX, double& newY) const override;

 private:
  double dx_, dy_;
};

}  // namespace modDynamics
