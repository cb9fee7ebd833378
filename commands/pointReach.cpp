#include "commands/pointReach.h"

#include <cmath>
#include <cstdint>

#include "canvas/ctlDrawing.h"
#include "commands/entityTransforms.h"
#include "entitydraw/placeable.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "platform/Error.h"

namespace pointReach {
namespace {

using namespace modDrawing;

// The point of the entity under construction (1 to 5) that the point of this step gives; the
// points after it are not given yet. The line's later segments start at the end of the last.
int GivenPoint(int32_t command, int step) {
  switch (command) {
    case cmdLine: return step == 0 ? 1 : 2;
    case cmdEllipse: return step == 0 ? 1 : step == 1 ? 2 : 5;  // the major axis fills P2 to P4
    case cmdRadialDimension: return 4;                          // the rest is the picked curve's
    case cmdDiameterDimension: return 3;
    default: return step + 1;
  }
}

// True when the point (x, y) given at this step of the Ellipse command leaves an axis of no
// length: the axis point on the centre, or the minor-axis point on the axis line.
bool LeavesNoAxis(const clsDrgEntity& e, int step, double x, double y) {
  const Point centre{e.dblP1X, e.dblP1Y, 0}, given{x, y, 0};
  if (step == 1) return placeable::NoAxis(centre, given, nullptr);
  const Point axis{e.dblP4X, e.dblP4Y, 0};
  return step == 2 && placeable::NoAxis(centre, axis, &given);
}

// True when the point (x, y) of the running command's step cannot be placed: the entity under
// construction with it (the points not given yet taken at it, so that they add no reach), or
// the point alone where the command builds none yet; or, placed, one that leaves the ellipse
// with an axis of no length. Then the user is told as procedure's.
bool Refused(const char* procedure, double x, double y) {
  ctlDrawing& canvas = *mainControls::Get().picDrawing;
  bool placed = false;
  if (const EntityRef& e = engine.objNewEntity) {
    const int given = GivenPoint(engine.lngCommand, engine.intCommandStep);
    placed = placeable::Changed(canvas, *e, [&](clsDrgEntity& c) {
      for (int i = given; i <= 5; ++i) {
        modDrawingModify::PX(c, i) = x;
        modDrawingModify::PY(c, i) = y;
      }
    });
  } else {
    placed = std::isfinite(x) && std::isfinite(y) && canvas.Drawable(x, y);
  }
  if (!placed) {
    placeable::Refuse(procedure);
    return true;
  }
  if (engine.lngCommand != cmdEllipse || !LeavesNoAxis(*engine.objNewEntity, engine.intCommandStep, x, y))
    return false;
  placeable::Refuse(procedure, "modDrawingModify", platform::ErrNo::DivisionByZero);
  return true;
}

}  // namespace

void Register() {
  // Each command's refusal names its completion, as the modify commands' boxes name theirs.
  const struct {
    int32_t command;
    const char* procedure;
  } commands[] = {
      {cmdArc, "PlaceArc"},
      {cmdCircle, "PlaceCircle"},
      {cmdLine, "PlaceLine"},
      {cmdRectangle, "PlaceRectangle"},
      {cmdEllipse, "PlaceEllipse"},
      {cmdInsertImage, "PlaceImage"},
      {cmdText, "PlaceText"},
      {cmdLeaderArrow, "PlaceArrow"},
      {cmdDoubleArrow, "PlaceArrow"},
      {cmdLinearDimension, "PlaceLinearDimension"},
      {cmdRadialDimension, "PlaceRadialDimension"},
      {cmdAngularDimension, "PlaceAngularDimension"},
      {cmdDiameterDimension, "PlaceDiameterDimension"},
  };
  for (const auto& c : commands)
    commandSteps::Ensure(c.command).pointRefused = [procedure = c.procedure](double x, double y) {
      return Refused(procedure, x, y);
    };
}

}  // namespace pointReach
