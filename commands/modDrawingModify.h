#pragma once
// The completions of the draw and dimension commands: the entity under construction (or
// one made here) takes the pickers' colour and style, goes into the document with an undo
// step of its own, draws itself into the canvas and is shown, unselected. Then the modify
// commands that work on picked entities: offset, fillet, chamfer and trim/extend, each
// change one undo step. The engine calls them through the command-step table
// (commands::Register); they trap nothing.
#include <cstdint>

#include "engine/commandSteps.h"

namespace modDrawingModify {

// Every second point of a line chain (and the C key's closing segment): stores the
// segment and opens the next one from its end.
void PlaceLine();
// The radius point: a full circle, stored as an arc whose end is its start.
void PlaceCircle();
// The start point (step 1: prompts for the end), then the end point (x, y).
void PlaceArc(double x, double y);
// The major-axis point (step 1: prompts for the end), then the minor-axis point (x, y).
void PlaceEllipse(double x, double y);
// The opposite corner: four lines, each an undo step of its own.
void PlaceRectangle();
// The second corner of the rubber box: the picture chosen at the start, corners as given.
void PlaceImage(double x1, double y1, double x2, double y2);
// The second point of a leader or double-ended arrow.
void PlaceArrow();
// The click that places the text at the current point.
void PlaceText();

// The second measured point (step 1: builds the dimension), then the dimension point.
void PlaceLinearDimension(double x1, double y1, double x2, double y2);
// The corner point (step 1), the second point (step 2), the dimension point (step 3).
void PlaceAngularDimension(double x1, double y1, double x2, double y2);
// A pick (ids given) of one arc or circle builds the dimension and starts a rubber line at
// its centre; the dimension point (no ids) stores it.
void PlaceRadialDimension(double x, double y, const commandSteps::EntityIds& colEntities);
void PlaceDiameterDimension(double x, double y, const commandSteps::EntityIds& colEntities);

// Offset (3013): the pick of one line, arc, circle or ellipse (step 0), then the point
// that gives the side (step 1) makes the copy at the preview's distance.
void OffsetEntity(commandSteps::EntityIds& colEntities);
// Fillet (3010) and chamfer (3011): two line picks, then the size click(s); the corner
// piece is made and the lines are trimmed or extended as the trim boxes say.
void Fillet(commandSteps::EntityIds& colEntities);
void Chamfer(commandSteps::EntityIds& colEntities);
// Trim/extend (2010): the pick (ids given) of a line or arc near the end that moves; the
// point (ids null) moves that end.
void TrimExtend(double& dblXPos, double& dblYPos, commandSteps::EntityIds& colEntities);
// The click of the paste command: ends it and adds the clipboard's entities, the first
// one's first point at the current point, as one undo step; all or none.
void PasteAtPoint();

}  // namespace modDrawingModify
