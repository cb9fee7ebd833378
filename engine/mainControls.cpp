/*
 * Keeps one shared copy of the control pointers for Get to hand out.
 */
#include "engine/mainControls.h"

#include "platform/Error.h"

namespace mainControls {

namespace {

Controls& Held() {
  static Controls controls;
  return controls;
}

}  // namespace

void Set(const Controls& controls) { Held() = controls; }

void Clear() { Held() = Controls{}; }

// The canvas alone decides; other pointers may still be null.
bool Available() { return Held().picDrawing != nullptr; }

const Controls& Get() {
  if (!Available()) throw platform::Error(91);
  return Held();
}

}  // namespace mainControls
