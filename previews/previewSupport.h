#pragma once
// What several previews share: the canvas and the distance bar as the main window handed
// them over, the typed-distance exchange with the bar, the look of an annotation dimension
// and the engine's entities that a preview needs to be set.
#include <cstdint>

#include "kernel/Point.h"
#include "model/clsDrgEntity.h"

class ctlDrawing;
class ctlDistanceBar;

namespace modDynamics {

ctlDrawing& PreviewCanvas();
ctlDistanceBar& DistanceBar();
// The visible width of the canvas's view in world units.
double ViewWidth();

// The distance bar is in its typed mode (read anew on every call).
bool DistanceTyped();
// The typed step: value rounded to the cursor increment, offered to the distance bar (an
// unlocked box takes it), and the bar's value read back (a locked value wins).
double OfferDistance(double value);

// An annotation dimension of the given type with its sizes from the view width w, in
// "Verdana" with closed arrowheads.
void AnnotationStyle(clsDrgEntity& dim, int32_t type, double w);

// The foot of p on the unbounded line l1-l2 (p itself when the kernel finds none).
Point Foot(const Point& l1, const Point& l2, const Point& p);

// The entity an engine field holds; error 91 when it holds none.
clsDrgEntity& Required(const EntityRef& entity);

}  // namespace modDynamics
