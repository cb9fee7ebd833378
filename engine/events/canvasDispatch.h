#pragma once
// The canvas's point events routed to the running command: the click, the preview of every
// mouse move, the first point of a rubber band, the working-set path of the second point,
// the position of a dragged list, the grip drag's start and the special snap search.
#include <cstdint>
#include <memory>
#include <string>

#include "canvas/ctlDrawingEvents.h"
#include "engine/events/pointEvents.h"

namespace modMainEvents {

// A left click: the command's click step, then the point bookkeeping. Traps its errors
// ("modMainEvents:Drawing_Click: ...").
void Drawing_Click(EntityIds& colEntities);
// Before a release of the left button gives a rubber band's point: the point is not taken
// (blnAccept cleared) when a shown bar holds a value it refuses, or when the running command
// refuses the point (the same check as a click's point). Traps its errors and then takes no
// point.
void picDrawing_AcceptPoint(bool& blnAccept);
// Every mouse move while the canvas draws dynamics: the effective point, the command's own
// preview, then the working set's.
void picDrawing_DrawDynamics(float& x, float& y, double& RealX, double& RealY, SnapRef& objSnap);
void picDrawing_FirstPointSelected(double& dblX1Pos, double& dblY1Pos, SnapRef& objSnap);
// The dragged list of a grip drag follows typed offsets from an acquired snap.
void picDrawing_FixDynamicPos(double& dblXPos, double& dblYPos);
// A click on grips: the selection becomes the working set and a move or stretch drag starts.
void picDrawing_GripSelected(std::shared_ptr<GripCollection>& colGrips);
// The perpendicular, tangent and intersection point nearest the cursor. Runs on every mouse
// move: it opens no box, and a failing candidate is skipped.
void picDrawing_SnapCalc(double& dblXPos, double& dblYPos, EntityIds& colEntities, bool& blnFound,
                         std::int32_t& intSnapType, std::string& strCaption, double& dblXIPos, double& dblYIPos);

// The working-set path of the second point: taken while the working set holds entities,
// except by the polar array from its step 1. True when it ran.
bool WorkingSetSecondPoint(double& dblX1Pos, double& dblY1Pos, double& dblX2Pos, double& dblY2Pos,
                           SnapRef& objSnap);
// The polar array's second rubber-band point from step 1: the step raised and the next
// prompt shown before its completion.
void PolarArraySecondPoint();

// The effective point of a point given to the running command at its step: from an acquired
// snap with base angle 0, else from the base point with the base angle of the step. Every
// point a command takes where its preview followed the pointer comes from here, as does the
// point that preview is drawn at, so what is made is what was shown.
void StepPoint(double x, double y, const SnapRef& snap, double& ex, double& ey);
// True when the second point of the single path was shown by a preview of the command's own
// (the entity-under-construction previews set their points in the entity instead).
bool PreviewedSecondPoint();

// The grip of an entity type that carries the whole entity (0: none).
int32_t MoveGripOf(int32_t intEntityType);

}  // namespace modMainEvents
