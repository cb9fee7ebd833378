#include "canvas/snapChoice.h"

#include <cmath>

namespace canvas {

StoredSnap NearestStored(const SnapStore& store, const modMisc::EntityIdCollection& ids, double x, double y,
                         double shown) {
  StoredSnap out;
  // hypot is within an ulp of the exact distance, which is at least either offset: a snap
  // past this along an axis is farther than `shown`.
  const double reach = shown * (1 + 1e-9);
  const auto near = [&](const SnapRecord& snap, double& d) {
    const double dx = snap.dblX - x, dy = snap.dblY - y;
    if (!(std::fabs(dx) <= reach && std::fabs(dy) <= reach)) return false;
    d = std::hypot(dx, dy);
    return true;
  };
  const auto first = [&](const SnapRecord& snap) {
    out.snap = snap;
    out.distance = std::hypot(snap.dblX - x, snap.dblY - y);
  };
  for (std::int32_t id : ids) {
    if (id == 0) {
      // The general group holds a snap of very many entities: only those near are read,
      // the nearest first in registration order, as a walk of the group would give.
      if (!out.snap) {
        const std::optional<SnapRecord> head = store.First(0);
        if (!head) continue;
        first(*head);
      }
      std::optional<SnapRecord> best;
      double bestDistance = 0;
      std::int32_t bestAt = 0;
      const double margin = reach + 1e-9 * (std::fabs(x) + std::fabs(y) + std::fabs(reach));
      store.ForEachGeneralWithin(x - margin, y - margin, x + margin, y + margin,
                                 [&](const SnapRecord& snap, std::int32_t at) {
                                   double d = 0;
                                   if (!near(snap, d)) return;
                                   if (!best || d < bestDistance || (d == bestDistance && at < bestAt)) {
                                     best = snap;
                                     bestDistance = d;
                                     bestAt = at;
                                   }
                                 });
      if (best && bestDistance < out.distance) {
        out.snap = best;
        out.distance = bestDistance;
      }
      continue;
    }
    store.ForEach(id, [&](const SnapRecord& snap) {
      if (!out.snap) return first(snap);
      double d = 0;
      if (near(snap, d) && d < out.distance) {
        out.snap = snap;
        out.distance = d;
      }
    });
  }
  return out;
}

}  // namespace canvas
