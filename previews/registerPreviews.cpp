/*
 * Connects the command engine to the preview routines, so that control later runs from the engine
 * through these hooks. Commands that draw from the engine's own fields fill the preview slot of
 * their row, while those that show a transformed working set mostly fill setPreview. Nothing is
 * drawn here.
 */
#include "previews/registerPreviews.h"

#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "previews/coordinateEntry.h"
#include "previews/cornerPreviews.h"
#include "previews/drawPreviews.h"
#include "previews/entryDimensions.h"
#include "previews/offsetPreview.h"
#include "previews/trimPreview.h"

namespace previews {

void Register() {
  using namespace modDrawing;
  // The lambda captures nothing and hands the engine's references straight on, so what the
  // coordinate entry writes through them reaches the engine's own variables.
  commandSteps::SetCoordinateEntry([](double& a, double& bx, double& by, double& x, double& y,
                                      commandSteps::SnapRef& snap, double& nx, double& ny) {
    modDynamics::ApplyCoordinateEntry(a, bx, by, x, y, snap, nx, ny);
  });
  commandSteps::SetEntryDimensions(modDynamics::DrawEntryDimensions);
  commandSteps::Ensure(cmdArc).preview = modDynamics::DynamicArc;
  commandSteps::Ensure(cmdEllipse).preview = modDynamics::DynamicEllipse;
  commandSteps::Ensure(cmdText).preview = modDynamics::DynamicText;
  commandSteps::Ensure(cmdLinearDimension).preview = modDynamics::DynamicLinearDimension;
  commandSteps::Ensure(cmdRadialDimension).preview = modDynamics::DynamicRadialDimension;
  commandSteps::Ensure(cmdAngularDimension).preview = modDynamics::DynamicAngularDimension;
  commandSteps::Ensure(cmdDiameterDimension).preview = modDynamics::DynamicDiameterDimension;
  RegisterModifyPreviews();
  commandSteps::Ensure(cmdFillet).preview = modDynamics::DynamicFillet;
  commandSteps::Ensure(cmdChamfer).preview = modDynamics::DynamicChamfer;
  // Offset uses the preview slot because it draws from the picked entity in objNewEntity, not from
  // the working set.
  commandSteps::Ensure(cmdOffset).preview = modDynamics::DynamicOffset;
  commandSteps::Ensure(cmdTrimExtend).preview = modDynamics::DynamicTrimExtend;
}

}  // namespace previews
