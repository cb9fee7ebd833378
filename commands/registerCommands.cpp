#include "commands/registerCommands.h"

#include "commands/modDrawingModify.h"
#include "commands/pointReach.h"
#include "commands/registerModify.h"
#include "engine/commandSteps.h"
#include "engine/engineState.h"

namespace commands {

namespace {

using commandSteps::EntityIds;

// A completion that takes no point.
template <void (*Place)()>
void Points(double&, double&, double&, double&) {
  Place();
}

}  // namespace

void Register() {
  using namespace modDrawing;
  using namespace modDrawingModify;
  commandSteps::Ensure(cmdLine).secondPoint = Points<PlaceLine>;
  commandSteps::Ensure(cmdCircle).secondPoint = Points<PlaceCircle>;
  commandSteps::Ensure(cmdRectangle).secondPoint = Points<PlaceRectangle>;
  commandSteps::Ensure(cmdLeaderArrow).secondPoint = Points<PlaceArrow>;
  commandSteps::Ensure(cmdDoubleArrow).secondPoint = Points<PlaceArrow>;
  commandSteps::Ensure(cmdArc).secondPoint = [](double&, double&, double& x, double& y) { PlaceArc(x, y); };
  commandSteps::Ensure(cmdEllipse).secondPoint = [](double&, double&, double& x, double& y) { PlaceEllipse(x, y); };
  commandSteps::Ensure(cmdInsertImage).secondPoint = [](double& x1, double& y1, double& x2, double& y2) {
    PlaceImage(x1, y1, x2, y2);
  };
  commandSteps::Ensure(cmdText).click = [](EntityIds&) { PlaceText(); };
  commandSteps::Ensure(cmdPaste).click = [](EntityIds&) { PasteAtPoint(); };
  commandSteps::Ensure(cmdLinearDimension).secondPoint = [](double& x1, double& y1, double& x2, double& y2) {
    PlaceLinearDimension(x1, y1, x2, y2);
  };
  commandSteps::Ensure(cmdAngularDimension).secondPoint = [](double& x1, double& y1, double& x2, double& y2) {
    PlaceAngularDimension(x1, y1, x2, y2);
  };
  // The pick comes as a click with the canvas's ids; the dimension point as the second
  // point of the rubber line the pick started. A click without a pick (the canvas showing
  // dynamics) is the rubber line's, not a pick.
  commandSteps::Ensure(cmdRadialDimension).click = [](EntityIds& ids) {
    if (ids) PlaceRadialDimension(0, 0, ids);
  };
  commandSteps::Ensure(cmdRadialDimension).secondPoint = [](double&, double&, double& x, double& y) {
    if (engine.objNewEntity) PlaceRadialDimension(x, y, nullptr);
  };
  commandSteps::Ensure(cmdDiameterDimension).click = [](EntityIds& ids) {
    if (ids) PlaceDiameterDimension(0, 0, ids);
  };
  commandSteps::Ensure(cmdDiameterDimension).secondPoint = [](double&, double&, double& x, double& y) {
    if (engine.objNewEntity) PlaceDiameterDimension(x, y, nullptr);
  };
  commandSteps::Ensure(cmdOffset).click = OffsetEntity;
  commandSteps::Ensure(cmdFillet).click = Fillet;
  commandSteps::Ensure(cmdChamfer).click = Chamfer;
  // The trim pick comes as a click with the canvas's ids; the point as the second point of
  // the rubber line the pick started (no ids).
  commandSteps::Ensure(cmdTrimExtend).click = [](EntityIds& ids) {
    if (ids) TrimExtend(engine.dblCursorX, engine.dblCursorY, ids);
  };
  commandSteps::Ensure(cmdTrimExtend).secondPoint = [](double&, double&, double& x, double& y) {
    EntityIds none;
    if (engine.objTrimEntity) TrimExtend(x, y, none);
  };
  pointReach::Register();
  RegisterModify();
}

}  // namespace commands
