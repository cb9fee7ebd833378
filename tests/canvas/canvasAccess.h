#pragma once
// A door to the canvas's private state for its tests and benchmarks, and libVyntra.so
// registered in a temporary registry as the canvas needs it.
#include <QImage>
#include <filesystem>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "platform/com.h"
#include "tests/support/vyntraRegistration.h"

struct ctlDrawingTestAccess {
  static canvas::ViewState& View(ctlDrawing& c) { return c.v_; }
  static canvas::PaintState& Paint(ctlDrawing& c) { return c.paint_; }
  static canvas::PointerState& Pointer(ctlDrawing& c) { return c.pointer_; }
  static canvas::ListState& Lists(ctlDrawing& c) { return c.lists_; }
  static canvas::Settings& Settings(ctlDrawing& c) { return c.s_; }
  static canvas::MarkerState& Marks(ctlDrawing& c) { return c.marks_; }
  static std::int32_t L(ctlDrawing& c, double v) { return c.GetListValueFromReal(v); }
  static QImage& Buffer(ctlDrawing& c) { return c.displayArea_->buffer(); }
  static std::intptr_t DC(ctlDrawing& c) { return c.displayArea_->hDCValue(); }
  static canvas::TargetState& Target(ctlDrawing& c) { return c.target_; }
  // The host told of the canvas's events.
  static ctlDrawingEvents*& Events(ctlDrawing& c) { return c.events_; }
  // Whether a pick holds its selection passes back (on by default).
  static bool& HoldPasses(ctlDrawing& c) { return c.holdPasses_; }
  // The least selection whose highlighted pass is drawn only where the picture changed.
  static std::size_t& PassPictureLeast(ctlDrawing& c) { return c.passPicture_.least; }
  static bool RemoveSolidsAndImagesOf(ctlDrawing& c, std::int32_t id) { return c.RemoveSolidsAndImagesOf(id); }
  static void PaintSolidsAndImagesOf(ctlDrawing& c, std::int32_t id) { c.PaintSolidsAndImagesOf(id); }
  // How many drawings the canvas keeps to take off by a put-back.
  static std::size_t KeptDrawings(ctlDrawing& c) { return c.kept_.Count(); }
};
using Access = ctlDrawingTestAccess;

namespace canvastest {

using testsupport::RegisterVyntra;
using testsupport::VyntraHandle;

}  // namespace canvastest
