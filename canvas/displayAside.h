#pragma once
// A display set aside by a rebuild that emptied it (every entity deleted), kept for an Undo
// that brings the same entities back: put back in place, it spares recording them again.
#include <optional>
#include <vector>

#include "canvas/DisplayListRef.h"
#include "canvas/arcChords.h"
#include "canvas/canvasTargetState.h"
#include "canvas/clsSolid.h"
#include "canvas/displayBudget.h"
#include "canvas/gripStore.h"
#include "canvas/passPicture.h"
#include "canvas/snapStore.h"

namespace canvas {

struct DisplayAside {
  DisplayListRef main;
  ListedIds listed;  // its entities, in the order of their records
  double extentMinX = 0, extentMaxX = 0, extentMinY = 0, extentMaxY = 0;
  GripStore entityGrips;
  std::optional<SnapStore> snaps;
  std::vector<clsSolid> solids;
  DisplayBudget budget;
  ArcChordSettings chords;  // what its arcs were recorded with
  std::vector<Extents> entityExtents;  // each entity's box as drawn, in the order of its records
};

}  // namespace canvas
