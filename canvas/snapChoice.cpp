#include "canvas/snapChoice.h"

#include <cmath>

namespace canvas {

StoredSnap NearestStored(const SnapStore& store, const modMisc::EntityIdCollection& ids, double x, double y,
                         double shown) {
  StoredSnap out;
  // hypot is within an ulp of the exact distance, which is at least either offset: a snap
  // past this along an axis is farther than `shown`.
  const double reach = shown * (1 + 1e-9);
  for (std::int32_t id : ids) {
    store.ForEach(id, [&](const SnapRecord& snap) {
      const double dx = snap.dblX - x, dy = snap.dblY - y;
      if (out.snap && !(std::fabs(dx) <= reach && std::fabs(dy) <= reach)) return;
      const double d = std::hypot(dx, dy);
      if (!out.snap || d < out.distance) {
        out.snap = snap;
        out.distance = d;
      }
    });
  }
  return out;
}

}  // namespace canvas
