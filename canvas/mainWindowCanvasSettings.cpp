/*
 * Fills a new property bag with ten fixed canvas settings and returns it by value, so callers
 * share no state.
 */
#include "canvas/mainWindowCanvasSettings.h"

#include <cstdint>

namespace canvas {

forms::PropertyBag MainWindowCanvasSettings() {
  forms::PropertyBag bag;
  // Each written against a default it differs from, so every one is kept.
  bag.WriteProperty("allowshiftalign", true, false);
  bag.WriteProperty("shiftalignangle", 45.0, 22.5);
  bag.WriteProperty("drawingareabackcolor", std::int32_t{0}, std::int32_t{1});
  bag.WriteProperty("snaptogrid", true, false);
  bag.WriteProperty("displaysheetborder", true, false);
  bag.WriteProperty("gridtype", std::int32_t{0}, std::int32_t{1});
  // Pens 0 and 7 swap their default values: 0 goes from 16777215, all 24 colour bits set, to 0,
  // and 7 the other way.
  bag.WriteProperty("pencolour0", std::int32_t{0}, std::int32_t{16777215});
  bag.WriteProperty("pencolour7", std::int32_t{16777215}, std::int32_t{0});
  bag.WriteProperty("pencolour17", std::int32_t{8438015}, std::int32_t{12566463});
  bag.WriteProperty("useintersectionsnap", true, false);
  return bag;
}

}  // namespace canvas
