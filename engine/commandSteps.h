#pragma once
// The command-step table: one row per command id with what the engine's canvas handlers
// call for that command. The previews and the commands fill their columns at start-up
// (their Register functions); the engine calls a column only when it is set. A command's
// menu item and toolbar button are enabled when its id has a row. The commands that the
// engine does not handle (3006, 3007, 3009, 3021, 3022) have empty rows from the start.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "kernel/collectEntityId.h"

class clsSnap;

namespace commandSteps {

using EntityIds = std::shared_ptr<modMisc::EntityIdCollection>;
using SnapRef = std::shared_ptr<clsSnap>;

// The command's own preview at the effective point (x, y), on every mouse move.
using Preview = std::function<void(double& x, double& y)>;
// After the engine's own steps for a first point of a rubber band.
using FirstPoint = std::function<void(double& x1, double& y1, SnapRef& snap)>;
// The second point of a rubber band (the single path), or of a working-set drag.
using SecondPoint = std::function<void(double& x1, double& y1, double& x2, double& y2)>;
// The working-set drag's completion; it adds the ids it redrew to colMoved.
using SetSecondPoint =
    std::function<void(double& x1, double& y1, double& x2, double& y2, EntityIds& colMoved)>;
// Asked before the engine records or copies anything for a working-set drag: true when its
// completion would make a point it cannot place, which it has then told the user.
using SetRefused = std::function<bool(double x1, double y1, double x2, double y2)>;
// A left click with the canvas's pick (null while the canvas shows cursor dynamics).
using Click = std::function<void(EntityIds& colEntities)>;
// Asked before the command takes a point (x, y) at its step, clicked or typed: true when what
// the point would make cannot be placed, which it has then told the user. The point is not
// taken and the command waits at the same step for another.
using PointRefused = std::function<bool(double x, double y)>;

struct Row {
  Preview preview;               // the command's own preview
  Preview setPreview;            // the working-set preview, while the set holds entities
  FirstPoint firstPoint;         // extra work at a first point
  SecondPoint secondPoint;       // completion of the single path
  SetSecondPoint setSecondPoint;  // completion of the working-set path
  SetRefused setRefused;          // its check before any change
  Click click;                   // the click-driven step
  PointRefused pointRefused;     // its check of every point before it is taken
};

// The row of this id, made empty when there is none yet (Register functions fill it).
Row& Ensure(int32_t id);
// The row of this id, or null.
const Row* Find(int32_t id);
bool Has(int32_t id);
// The ids with a row, ascending.
std::vector<int32_t> Ids();
// Back to the rows the table starts with, without the previews' coordinate entry and entry
// dimensions (tests).
void Reset();

// The effective point of the coordinate entry bar, filled by the previews:
// (base angle in degrees, base x, base y, position x, y, snap under the cursor, out x, y).
using CoordinateEntry = std::function<void(double& dblBaseAngle, double& dblBaseX, double& dblBaseY,
                                           double& dblXPos, double& dblYPos, SnapRef& objSnap,
                                           double& dblNewX, double& dblNewY)>;
void SetCoordinateEntry(CoordinateEntry entry);
// Through the filled routine; without one, the snap's position when a snap is given,
// else the position (snap entry).
void ApplyCoordinateEntry(double dblBaseAngle, double dblBaseX, double dblBaseY, double dblXPos,
                          double dblYPos, const SnapRef& objSnap, double& dblNewX, double& dblNewY);

// The annotation dimensions of typed offsets from (x1, y1) to (x2, y2), filled by the
// previews: (base angle in degrees, x1, y1, x2, y2). Nothing is drawn while none is filled.
using EntryDimensions = std::function<void(double dblBaseAngle, double x1, double y1, double x2, double y2)>;
void SetEntryDimensions(EntryDimensions draw);
void DrawEntryDimensions(double dblBaseAngle, double x1, double y1, double x2, double y2);

// The selection-changed handler, filled by the engine's event handlers: the end of a
// command runs it with the canvas's selection (nothing while none is filled).
using SelectionChanged = std::function<void(EntityIds& colEntities)>;
void SetSelectionChanged(SelectionChanged handler);
void RunSelectionChanged(EntityIds& colEntities);

}  // namespace commandSteps
