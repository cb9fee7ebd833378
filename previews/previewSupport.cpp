/*
 * Reaches the canvas and the distance bar through mainControls on each call, so the helpers keep
 * no state. An offered distance goes to the bar rounded and comes back as what the bar then holds,
 * so a caller must go on with the returned value.
 */
#include "previews/previewSupport.h"

#include "bars/ctlDistanceBar.h"
#include "canvas/ctlDrawing.h"
#include "engine/mainControls.h"
#include "kernel/planeGeometry.h"
#include "platform/Error.h"
#include "previews/coordinateEntry.h"

namespace modDynamics {

ctlDrawing& PreviewCanvas() { return *mainControls::Get().picDrawing; }

ctlDistanceBar& DistanceBar() {
  ctlDistanceBar* bar = mainControls::Get().ctlDistanceBar;
  if (bar == nullptr) platform::Raise(platform::ErrNo::ObjectNotSet);
  return *bar;
}

double ViewWidth() {
  double w = 0;
  double h = 0;
  PreviewCanvas().GetViewSize(w, h);
  return w;
}

bool DistanceTyped() { return DistanceBar().UnitEntry() == kEntryTyped; }

double OfferDistance(double value) {
  ctlDistanceBar& bar = DistanceBar();
  bar.SetValues(RoundToStep(value, LinearStep()));
  return bar.FirstValue();
}

void AnnotationStyle(clsDrgEntity& dim, int32_t type, double w) {
  dim.intEntityType = type;
  // Sizes are fractions of the view width, so the annotation looks the same at each zoom: w = 1050
  // gives a text height of 14 and terminators of 10.
  dim.dblHeight = w / 75;
  dim.dblDimExt = w / 105;
  dim.dblDimOff = w / 105;
  dim.dblDimTermLen = w / 105;
  dim.dblDimTextOff = w / 160;
  dim.strFont = "Verdana";
  dim.intDimTermType = 0;
}

Point Foot(const Point& l1, const Point& l2, const Point& p) {
  Point f = p;
  modCalcs::QelPerp(l1, l2, p, f);
  return f;
}

clsDrgEntity& Required(const EntityRef& entity) {
  if (!entity) platform::Raise(platform::ErrNo::ObjectNotSet);
  return *entity;
}

}  // namespace modDynamics
