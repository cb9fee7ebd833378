#pragma once
// Shared by the canvas's drawing-member files.
#include "platform/com.h"

namespace canvas {

inline constexpr const char* kCanvasObject = "ctlDrawing";

// A failed display-list call becomes an error of the member (out of memory: error 7).
void Check(com::HRESULT hr);

}  // namespace canvas
