#pragma once
// A door to the canvas's private state for its tests and benchmarks, and libVyntra.so
// registered in a temporary registry as the canvas needs it.
#include <dlfcn.h>
#include <stdlib.h>

#include <QImage>
#include <filesystem>

#include "canvas/DrawingArea.h"
#include "canvas/ctlDrawing.h"
#include "platform/com.h"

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

// The loaded libVyntra.so of this build (once RegisterVyntra has run).
inline void*& VyntraHandle() {
  static void* handle = nullptr;
  return handle;
}

// Registers the library of this build, once per program, in a fresh registry folder.
inline bool RegisterVyntra() {
  static const bool ok = [] {
    char pattern[] = "/tmp/kv_canvas_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) return false;
    ::setenv("KELVARO_REGISTRY_DIR", pattern, 1);
    const auto exe = std::filesystem::canonical("/proc/self/exe");
    for (auto dir = exe.parent_path(); dir != dir.root_path(); dir = dir.parent_path()) {
      const auto lib = dir / "displaylist" / "libVyntra.so";
      if (!std::filesystem::exists(lib)) continue;
      void* handle = ::dlopen(lib.c_str(), RTLD_NOW | RTLD_LOCAL);
      if (handle == nullptr) return false;
      VyntraHandle() = handle;
      auto reg = reinterpret_cast<com::DllRegisterServerFn>(::dlsym(handle, "DllRegisterServer"));
      return reg != nullptr && reg() == com::S_OK;
    }
    return false;
  }();
  return ok;
}

}  // namespace canvastest
