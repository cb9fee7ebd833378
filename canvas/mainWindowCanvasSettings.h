#pragma once
// The settings the main window stores for its canvas and hands over when it creates it.
#include "platform/forms.h"

namespace canvas {

// Lines for grid, a black background, Shift alignment at 45 degrees, grid snap, the sheet
// border, intersection snaps, and pens 0, 7 and 17 to suit the black background; every other
// key is absent, so the canvas takes its default. Keys are stored in lower case.
forms::PropertyBag MainWindowCanvasSettings();

}  // namespace canvas
