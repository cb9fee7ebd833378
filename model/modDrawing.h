#pragma once
// Program-wide state of the open drawing that the entities and the document share with
// the command engine.
#include <cstdint>

namespace modDrawing {

// The id the next new entity takes; a new document sets it to 1. Each thread counts its
// own: entities read on another thread (a drawing read ahead) take ids without touching the
// document's counter, and are given the document's ids when it takes them.
inline thread_local int32_t lngNextDrawnID = 1;

// True while the drawing has changes that are not saved.
inline bool blnDrawingChanged = false;

}  // namespace modDrawing
