#include "engine/commandSteps.h"
#include "engine/engineState.h"
#include "previews/modifyPreviews.h"
#include "previews/registerPreviews.h"

namespace previews {

void RegisterModifyPreviews() {
  using namespace modDrawing;
  // Stretch draws at every step, also before its working set is filled.
  commandSteps::Ensure(cmdStretch).preview = modDynamics::DynamicStretch;
  commandSteps::Ensure(cmdRotate).setPreview = modDynamics::DynamicRotate;
  commandSteps::Ensure(cmdScale).setPreview = modDynamics::DynamicScale;
  commandSteps::Ensure(cmdMirror).setPreview = modDynamics::DynamicMirror;
  commandSteps::Ensure(cmdRectangularArray).setPreview = modDynamics::DynamicRectArray;
  commandSteps::Ensure(cmdPolarArray).setPreview = modDynamics::DynamicPolarArray;
  // The grip drag runs with no command (0).
  for (int32_t id : {cmdNone, cmdCopy, cmdMove}) commandSteps::Ensure(id).setPreview = modDynamics::DynamicGripEdit;
}

}  // namespace previews
