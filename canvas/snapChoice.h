#pragma once
// The registered snap a mouse move may show: of the snaps of the given groups (in the order
// given, each group's in registration order) the nearest to the cursor; of equally near
// ones the first.
#include <cstdint>
#include <optional>

#include "canvas/snapStore.h"
#include "kernel/collectEntityId.h"

namespace canvas {

struct StoredSnap {
  std::optional<SnapRecord> snap;  // none when the groups hold no snap
  double distance = 0;
};

// The nearest snap as far as a marker can show it: only a snap within `shown` of (x, y) is
// ever shown, so after the first snap only those within `shown` along both axes are weighed
// (in a dense drawing the distance to every snap of every entity near the cursor was most of
// a mouse move). When the nearest snap lies within `shown` the answer is that snap; else it
// is one farther than `shown`, or the first when the first one's distance is not a number.
StoredSnap NearestStored(const SnapStore& store, const modMisc::EntityIdCollection& ids, double x, double y,
                         double shown);

}  // namespace canvas
