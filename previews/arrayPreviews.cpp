// The rectangular and polar array previews.
#include <algorithm>

#include "bars/ctlArrayBars.h"
#include "bars/ctlCoordinateBar.h"
#include "engine/engineState.h"
#include "engine/mainControls.h"
#include "kernel/planeGeometry.h"
#include "previews/arrayRules.h"
#include "previews/entryDimensions.h"
#include "previews/modifyPreviews.h"
#include "previews/previewTransforms.h"

namespace modDynamics {

namespace {

using modDrawing::engine;

bool Empty() { return !engine.colWorkSelection || engine.colWorkSelection->Count() == 0; }

}  // namespace

// Step 0 places the reference point and step 1 spreads the grid from it to the cursor; at other
// steps nothing is drawn.
void DynamicRectArray(double& dblXPos, double& dblYPos) {
  if (engine.intCommandStep == 0) {
    SnapEntryDimensions(dblXPos, dblYPos);
    return;
  }
  if (engine.intCommandStep != 1) return;
  RubberLineAndEntryDimensions(RectArrayBaseAngle(), dblXPos, dblYPos);
  if (Empty()) return;
  const RectArrayGrid grid = RectArrayGridAt(engine.dblBasePointX, engine.dblBasePointY, dblXPos, dblYPos);
  const EntityCollection& set = *engine.colWorkSelection;
  // What one copy is charged against kArrayPreviewBudget: the size of the selection, capped so
  // that a huge selection does not use up the budget with its first copy alone.
  const long perCopy = std::min<long>(set.Count(), kPreviewEntityLimit);
  const PreviewStyle style{false, false, false};  // arrows as their shafts, captions measured
  ctlDrawing& canvas = PreviewCanvas();
  long visited = 0;
  // Runs through all rows of a column before the next column, so a spent budget leaves out the
  // last columns. A 3 by 2 grid draws five copies, (0, 1) to (2, 1).
  for (int32_t i = 0; i < grid.nx; ++i)
    for (int32_t j = 0; j < grid.ny; ++j) {
      if (i + j == 0) continue;  // where the selection itself stands
      if (visited >= kArrayPreviewBudget) return;
      double ox = 0, oy = 0;
      grid.Offset(i, j, ox, oy);
      PreviewCounter counter;  // a fresh budget for every copy
      DrawTransformedSet(canvas, set, ShiftTransform(ox, oy), style, counter);
      visited += perCopy;
    }
}

void DynamicPolarArray(double& dblXPos, double& dblYPos) {
  switch (engine.intCommandStep) {
    case 0: SnapEntryDimensions(dblXPos, dblYPos); return;
    case 1: RubberLineAndEntryDimensions(0, dblXPos, dblYPos); return;
    case 2: break;
    default: return;
  }
  const Point& centre = engine.varCmdPoint1;
  const Point& reference = engine.varCmdPoint2;
  // In distance / angle entry the typed angle is measured from the reference direction.
  const bool typed = mainControls::Get().ctlCoordinateBar->UnitEntry() == kEntryTyped;
  // With the reference direction at 90 degrees, a typed 30 points to 120, and PolarItemAngle then
  // measures 30 again.
  RubberLineAndEntryDimensions(typed ? modCalcs::QelAngle(centre, reference) * modCalcs::RadToDeg() : 0, dblXPos,
                               dblYPos);
  if (Empty()) return;
  const double itemAngle = PolarItemAngle(centre, reference, dblXPos, dblYPos);
  const ctlPArray& bar = *mainControls::Get().ctlPArray;
  const int32_t n = bar.No();
  const bool turn = bar.RotateItems();
  if (n <= 1 || PolarItemAngleIsNull(itemAngle)) return;  // no copy, or every copy on the selection
  // The item angle lies between neighbouring copies, not over the whole array: 4 items at 90
  // degrees put copies at 90, 180 and 270.
  const double step = PolarStep(itemAngle, turn);
  const EntityCollection& set = *engine.colWorkSelection;
  ctlDrawing& canvas = PreviewCanvas();
  PreviewCounter counter;  // one budget shared by all copies
  // Starts at 1 because the selection itself is the first of the n items.
  for (int32_t j = 1; j < n && !counter.Spent(); ++j) {
    if (turn) {
      DrawTransformedSet(canvas, set, TurnTransform(engine.dblBasePointX, engine.dblBasePointY, j * step), {},
                         counter);
    } else {
      double ox = 0, oy = 0;
      // The copy keeps its own direction and only follows the reference point: about (0, 0), a
      // reference at (10, 0) and a step of 90 degrees shift copy 1 by (-10, 10).
      PolarShift(centre, reference, j, step, ox, oy);
      DrawTransformedSet(canvas, set, ShiftTransform(ox, oy), {}, counter);
    }
  }
}

}  // namespace modDynamics
