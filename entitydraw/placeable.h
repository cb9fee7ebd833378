#pragma once
// A change of an entity (a command's new points, a bar's or the edit dialog's values) is
// worked out whole before anything changes: every new number finite and the whole figure as
// drawn with a place in the canvas's lists (a curve's box, a text's outlines, a dimension's
// arcs and text), or nothing is changed and the user is told once.
#include <functional>
#include <string_view>

#include "model/clsDrgEntity.h"
#include "platform/Error.h"

class ctlDrawing;

namespace placeable {

using Change = std::function<void(clsDrgEntity&)>;

// True when the entity can be stored and drawn: its numbers finite, its points drawable.
bool Entity(ctlDrawing& canvas, const clsDrgEntity& e);
// True when change, made to a copy of e, leaves the copy placeable; e is not changed. A
// change that raises leaves nothing placeable.
bool Changed(ctlDrawing& canvas, const clsDrgEntity& e, const Change& change);
// Changed for every entity of the range (of EntityRef).
template <class Range>
bool All(ctlDrawing& canvas, const Range& entities, const Change& change) {
  for (const EntityRef& e : entities)
    if (!Changed(canvas, *e, change)) return false;
  return true;
}
// True when every entity whose drawn box has a place in the canvas's lists now keeps one at
// the list scale given (a sheet or scale change): checked on the boxes they were drawn in.
bool SheetKeeps(const ctlDrawing& canvas, const EntityCollection& entities, double listScale);
// A change refused whole: a beep and one box of the error (overflow unless said; division by
// zero for a point with nothing to draw), as object's procedure's trap shows it.
void Refuse(std::string_view procedure, std::string_view object = "modDrawingModify",
            int number = platform::ErrNo::Overflow);
// True when the ellipse about centre through the axis point has an axis of no length to
// within the rounding of its coordinates: the axis point on the centre or, where a minor-axis
// point is given, that point on the axis line. It has no curve to draw.
bool NoAxis(const Point& centre, const Point& axis, const Point* minor);
// True when e is an ellipse with both axes and change, made to a copy of it, leaves an axis
// of no length; e is not changed.
bool Flattens(const clsDrgEntity& e, const Change& change);
// Flattens for any entity of the range (of EntityRef).
template <class Range>
bool FlattensAny(const Range& entities, const Change& change) {
  for (const EntityRef& e : entities)
    if (Flattens(*e, change)) return true;
  return false;
}

}  // namespace placeable
