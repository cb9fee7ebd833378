#pragma once
// The canvas's point events as the engine routes them to the running command (the click,
// the preview, the first point and the position of a dragged list join here too).
#include "engine/commandSteps.h"
#include "engine/engineState.h"

namespace modMainEvents {

using commandSteps::EntityIds;
using modDrawing::SnapRef;

// The second point of a rubber band; the C key closing a line chain calls it too.
void picDrawing_DrawnDynamic2P(double& dblX1Pos, double& dblY1Pos, double& dblX2Pos, double& dblY2Pos,
                               SnapRef& objSnap);

// After every accepted point: an acquired snap puts the coordinate bar back into snap
// entry, the acquired and paused snaps go, and the next mouse move notes the point.
void PointBookkeeping();

}  // namespace modMainEvents
