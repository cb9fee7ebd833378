#pragma once
// The command engine's state: one block of program-wide values that the engine, the
// previews, the commands and the main window read and write directly between two events,
// beside the open document. One user-interface thread touches it; nothing locks.
//
// lngNextDrawnID and blnDrawingChanged belong to the same block but live with the model
// (model/modDrawing.h), which hands out the entity ids.
#include <cstdint>
#include <memory>
#include <string>

#include "kernel/Point.h"
#include "model/clsDrgEntity.h"
#include "model/clsJobData.h"
#include "model/modDrawing.h"

class clsSnap;

namespace modDrawing {

// What the engine is doing; the draw commands' ids equal the type of the entity they make.
enum CommandID : int32_t {
  cmdNone = 0,
  cmdCopy = 2001,
  cmdRotate = 2002,
  cmdScale = 2003,
  cmdMirror = 2004,
  cmdStretch = 2005,
  cmdPaste = 2006,
  cmdMove = 2007,
  cmdRectangularArray = 2008,
  cmdPolarArray = 2009,
  cmdTrimExtend = 2010,
  cmdArc = 3001,
  cmdCircle = 3002,
  cmdLine = 3003,
  cmdRectangle = 3004,
  cmdEllipse = 3005,
  cmdAreaFill = 3006,
  cmdHatch = 3007,
  cmdInsertImage = 3008,
  cmdInsertSymbol = 3009,
  cmdFillet = 3010,
  cmdChamfer = 3011,
  cmdOffset = 3013,
  cmdText = 3014,
  cmdLinearDimension = 3015,
  cmdRadialDimension = 3016,
  cmdAngularDimension = 3017,
  cmdLeaderArrow = 3018,
  cmdDoubleArrow = 3019,
  cmdDiameterDimension = 3020,
  cmdPolygon = 3021,
  cmdPolyline = 3022,
};

using SnapRef = std::shared_ptr<clsSnap>;
using WorkSelection = std::shared_ptr<EntityCollection>;  // null: absent

struct EngineState {
  // ---- Command control ----
  int32_t lngCommand = cmdNone;      // the running command, 0 idle (also the help context)
  int32_t lngLastCommand = cmdNone;  // the command last started; kept at the end
  int16_t intCommandStep = 0;        // points or picks taken so far
  // Working set of a modify command or grip drag, keyed "E" + id (copies unkeyed).
  WorkSelection colWorkSelection;
  EntityRef objNewEntity;        // the entity under construction
  bool blnMoveGrip = false;      // whole entities follow the drag
  bool blnStretchGrip = false;   // single defining points follow the drag
  int32_t lngSavedUnitEntry = 0;  // coordinate bar's mode saved at a start, -1 none
  std::string strImageFilename;  // picture chosen at the start of the image command

  // ---- Pointer, keys and snaps ----
  double dblCursorX = 0;  // current point (snap, else cursor; relative to an acquired snap)
  double dblCursorY = 0;
  int16_t intLastMouseButton = 0;  // 1 left, 2 right, 4 middle
  bool blnCtrlDown = false;        // a key went down with Ctrl alone, none released since
  SnapRef objAcquiredSnap;         // origin of typed relative coordinates
  SnapRef objPausedSnap;           // the snap the cursor last rested on
  SnapRef objLastPointSnap;        // the snap under the cursor right after a point was taken
  bool blnPointTaken = false;      // the next mouse move captures objLastPointSnap

  // ---- Per-command values (written and read by the previews and the commands) ----
  double dblBasePointX = 0;  // base of the running operation
  double dblBasePointY = 0;
  double dblChainStartX = 0;  // first point of the current line chain
  double dblChainStartY = 0;
  double dblStretchMinX = 0;  // the stretch box, edges included
  double dblStretchMaxX = 0;
  double dblStretchMaxY = 0;
  double dblStretchMinY = 0;
  double dblScaleRefDist = 0;
  double dblScaleFactor = 0;
  double dblRotateRefAngle = 0;  // radians
  EntityRef objFirstLine;        // fillet and chamfer picks, drawn highlighted
  EntityRef objSecondLine;
  double dblLineSide1 = 0;  // +1 or -1: side of the cursor to each picked line
  double dblLineSide2 = 0;
  double dblFilletRadius = 0;
  double dblChamferDist1 = 0;
  double dblChamferDist2 = 0;
  Point varArcCentre{0, 0, 0};  // centre of the arc picked by trim/extend
  Point varCmdPoint1{0, 0, 0};  // polar centre; chamfer ends; trim moving end
  Point varCmdPoint2{0, 0, 0};  // polar reference; chamfer ends; trim fixed end
  Point varCmdPoint3{0, 0, 0};  // chamfer corner
  int16_t intTrimEnd = 0;       // 1 first point moves, 2 second
  double dblOffsetDist = 0;
  EntityRef objTrimEntity;  // the line or arc picked by trim/extend
};

// The one block, program lifetime.
inline EngineState engine;

// The open document; empty before the first new drawing and after shut-down.
inline std::unique_ptr<clsJobData> objJobData;

// Puts the block back to its program-start values (tests start each case from it).
inline void ResetEngineState() { engine = EngineState{}; }

// ---- Command groups that several steps treat alike ----
// Need a selection, which becomes the working set.
bool NeedsSelection(int32_t id);
// The entity under construction is made at the start and drawn by the preview.
bool MakesEntityAtStart(int32_t id);
// The right button cancels (when no rubber band runs).
bool RightButtonCancels(int32_t id);
// A paused-over snap is not remembered.
bool IgnoresPausedSnap(int32_t id);
// Nothing after the start: no prompt, bar, flag or rubber band.
bool HasNoEngineHandling(int32_t id);

}  // namespace modDrawing
