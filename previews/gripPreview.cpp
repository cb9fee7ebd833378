// The preview of grip drags, Copy and Move: only the entities whose grabbed grip moves one
// defining point are drawn here, with that point at the cursor.
#include <array>

#include "canvas/ctlDrawing.h"
#include "engine/engineState.h"
#include "kernel/planeGeometry.h"
#include "model/entityTypes.h"
#include "previews/entryDimensions.h"
#include "previews/modifyFrame.h"
#include "previews/modifyPreviews.h"
#include "previews/transformRules.h"

namespace modDynamics {
namespace {

using modDrawing::engine;

// An entity's defining points, P1 .. P5 at 0 .. 4.
struct Points {
  std::array<double, 5> x;
  std::array<double, 5> y;
};

Points PointsOf(const clsDrgEntity& e) {
  return {{e.dblP1X, e.dblP2X, e.dblP3X, e.dblP4X, e.dblP5X}, {e.dblP1Y, e.dblP2Y, e.dblP3Y, e.dblP4Y, e.dblP5Y}};
}

// The box with fixed corner (fx, fy) and the corner at (qx, qy), as four lines; a rectangle
// runs up its fixed side first, an image along it.
void Box(ctlDrawing& cv, double fx, double fy, double qx, double qy, bool upFirst) {
  const double ax = upFirst ? fx : qx, ay = upFirst ? qy : fy;
  const double bx = upFirst ? qx : fx, by = upFirst ? fy : qy;
  cv.DrawDynamicLine(fx, fy, ax, ay);
  cv.DrawDynamicLine(ax, ay, qx, qy);
  cv.DrawDynamicLine(qx, qy, bx, by);
  cv.DrawDynamicLine(bx, by, fx, fy);
}

// The corner opposite a box grip: 1 P1, 2 (P2X, P1Y), 3 P2, 4 (P1X, P2Y); false for any
// other grip.
bool FixedCorner(const clsDrgEntity& e, int32_t grip, double& fx, double& fy) {
  switch (grip) {
    case 1: fx = e.dblP2X, fy = e.dblP2Y; return true;
    case 2: fx = e.dblP1X, fy = e.dblP2Y; return true;
    case 3: fx = e.dblP1X, fy = e.dblP1Y; return true;
    case 4: fx = e.dblP2X, fy = e.dblP1Y; return true;
    default: return false;
  }
}

// The grips of a dimension that move one of its points, first and last.
bool DimensionGrip(int32_t type, int32_t grip) {
  switch (type) {
    case entLinearDim: return grip >= 1 && grip <= 3;
    case entRadialDim:
    case entAngularDim: return grip >= 2 && grip <= 4;
    case entDiameterDim: return grip == 2 || grip == 3;
    default: return false;
  }
}

void DrawDimension(ctlDrawing& cv, const clsDrgEntity& e, int32_t grip, double qx, double qy) {
  Points p = PointsOf(e);
  p.x[grip - 1] = qx;
  p.y[grip - 1] = qy;
  const auto& x = p.x;
  const auto& y = p.y;
  switch (e.intEntityType) {
    case entLinearDim:
      cv.DrawDynamicLinearDimension(x[0], y[0], x[1], y[1], x[2], y[2], e.dblRotation, e.blnLeader1, e.blnLeader2,
                                    e.dblDimOff, e.dblDimExt, e.dblDimTermLen, e.dblDimTextOff, e.dblHeight, e.strFont,
                                    e.dblDimRound, e.intDimTermType, e.strPrefix, e.strText, e.strSuffix, true, true,
                                    true);
      break;
    case entRadialDim:
      cv.DrawDynamicRadialDimension(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], e.dblDimOff, e.dblDimExt,
                                    e.dblDimTermLen, e.dblDimTextOff, e.dblHeight, e.strFont, e.dblDimRound,
                                    e.intDimTermType, e.strPrefix, e.strText, e.strSuffix);
      break;
    case entAngularDim:
      cv.DrawDynamicAngularDimension(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], e.blnLeader1, e.blnLeader2,
                                     e.dblDimOff, e.dblDimExt, e.dblDimTermLen, e.dblDimTextOff, e.dblHeight,
                                     e.strFont, e.dblDimRound, e.intDimTermType, e.strPrefix, e.strText, e.strSuffix);
      break;
    default:  // diameter
      cv.DrawDynamicDiameterDimension(x[0], y[0], x[1], y[1], x[2], y[2], e.dblDimExt, e.dblDimTermLen,
                                      e.dblDimTextOff, e.dblHeight, e.strFont, e.dblDimRound, e.intDimTermType,
                                      e.strPrefix, e.strText, e.strSuffix);
      break;
  }
}

// E with its grabbed point grip at (qx, qy); nothing for a grip that moves no single point.
void DrawGripped(ctlDrawing& cv, const clsDrgEntity& e, double qx, double qy, long setCount) {
  const int32_t grip = e.lngSelectedGrip;
  // The start or end of a closed curve: the whole curve through the point.
  const auto whole = [&] { return GripMovesBothEnds(e, grip); };
  double fx = 0, fy = 0;
  switch (e.intEntityType) {
    case entArc:
      if (whole())
        cv.DrawDynamicArc(e.dblP1X, e.dblP1Y, qx, qy, qx, qy);
      else if (grip == 2)
        cv.DrawDynamicArc(e.dblP1X, e.dblP1Y, qx, qy, e.dblP3X, e.dblP3Y);
      else if (grip == 3)
        cv.DrawDynamicArc(e.dblP1X, e.dblP1Y, e.dblP2X, e.dblP2Y, qx, qy);
      break;
    case entCircle:
      if (grip == 2) cv.DrawDynamicArc(e.dblP1X, e.dblP1Y, qx, qy, qx, qy);
      break;
    case entLine:
      if (grip == 1) cv.DrawDynamicLine(e.dblP2X, e.dblP2Y, qx, qy);
      if (grip == 2) cv.DrawDynamicLine(e.dblP1X, e.dblP1Y, qx, qy);
      break;
    case entRectangle:
      if (FixedCorner(e, grip, fx, fy)) Box(cv, fx, fy, qx, qy, true);
      break;
    case entImage:
      if (grip != 1 && FixedCorner(e, grip, fx, fy)) Box(cv, fx, fy, qx, qy, false);
      break;
    case entEllipse: {
      Points p = PointsOf(e);
      if (whole()) {
        p.x[1] = p.x[2] = qx;
        p.y[1] = p.y[2] = qy;
      } else if (grip >= 2 && grip <= 5) {
        p.x[grip - 1] = qx;
        p.y[grip - 1] = qy;
      } else {
        break;
      }
      const auto& x = p.x;
      const auto& y = p.y;
      cv.DrawDynamicEllipse(x[0], y[0], x[1], y[1], x[2], y[2], x[3], y[3], x[4], y[4]);
      break;
    }
    case entLeaderArrow:
    case entDoubleArrow:
      if (grip == 1) DrawArrowForm(cv, e, qx, qy, e.dblP2X, e.dblP2Y, qx, qy);
      if (grip == 2) DrawArrowForm(cv, e, e.dblP1X, e.dblP1Y, qx, qy, qx, qy);
      break;
    default:
      if (DimensionGrip(e.intEntityType, grip) && setCount <= kPreviewDetailLimit) DrawDimension(cv, e, grip, qx, qy);
      break;
  }
}

}  // namespace

void DynamicGripEdit(double& dblXPos, double& dblYPos) {
  if (engine.intCommandStep == 0) {
    SnapEntryDimensions(dblXPos, dblYPos);
    return;
  }
  if (engine.intCommandStep != 1) return;
  RubberLineAndEntryDimensions(0, dblXPos, dblYPos);
  if (!engine.colWorkSelection) return;
  const EntityCollection& set = *engine.colWorkSelection;
  ctlDrawing& cv = PreviewCanvas();
  PreviewCounter counter;
  for (const EntityRef& e : set) {
    if (!counter.Take()) return;
    if (e->lngSelectedGrip != -1) DrawGripped(cv, *e, dblXPos, dblYPos, set.Count());
  }
}

}  // namespace modDynamics
