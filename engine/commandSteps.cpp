/*
 * Holds the per-command callback table and three separately set handlers, through which the engine
 * reaches code it does not link to by name. Each is a function-local static built on first use, so
 * registration works whatever the order of static initialisation. Unset handlers are skipped or
 * replaced by a default.
 */
#include "engine/commandSteps.h"

#include <map>

#include "model/clsSnap.h"

namespace commandSteps {

namespace {

// The commands the engine does not handle start with empty rows: their items work.
std::map<int32_t, Row> StartRows() {
  std::map<int32_t, Row> rows;
  // Indexing alone inserts the row, with every callback empty.
  for (int32_t id : {3006, 3007, 3009, 3021, 3022}) rows[id];
  return rows;
}

std::map<int32_t, Row>& Rows() {
  static std::map<int32_t, Row> rows = StartRows();
  return rows;
}

CoordinateEntry& Entry() {
  static CoordinateEntry entry;
  return entry;
}

SelectionChanged& SelectionHandler() {
  static SelectionChanged handler;
  return handler;
}

}  // namespace

// The reference survives later insertions, since map nodes do not move, but not a Reset.
Row& Ensure(int32_t id) { return Rows()[id]; }

const Row* Find(int32_t id) {
  const auto it = Rows().find(id);
  return it == Rows().end() ? nullptr : &it->second;
}

bool Has(int32_t id) { return Rows().count(id) != 0; }

std::vector<int32_t> Ids() {
  std::vector<int32_t> ids;
  for (const auto& [id, row] : Rows()) ids.push_back(id);
  return ids;
}

EntryDimensions& Dimensions() {
  static EntryDimensions draw;
  return draw;
}

// The selection-changed handler stays set.
void Reset() {
  Rows() = StartRows();
  Entry() = nullptr;
  Dimensions() = nullptr;
}

void SetEntryDimensions(EntryDimensions draw) { Dimensions() = std::move(draw); }

void DrawEntryDimensions(double dblBaseAngle, double x1, double y1, double x2, double y2) {
  if (Dimensions()) Dimensions()(dblBaseAngle, x1, y1, x2, y2);
}

void SetCoordinateEntry(CoordinateEntry entry) { Entry() = std::move(entry); }

void ApplyCoordinateEntry(double dblBaseAngle, double dblBaseX, double dblBaseY, double dblXPos, double dblYPos,
                          const SnapRef& objSnap, double& dblNewX, double& dblNewY) {
  if (Entry()) {
    // The handler takes non-const references, so it gets a copy and cannot replace the caller's
    // snap.
    SnapRef snap = objSnap;
    double nx = 0;
    double ny = 0;
    Entry()(dblBaseAngle, dblBaseX, dblBaseY, dblXPos, dblYPos, snap, nx, ny);
    dblNewX = nx;
    dblNewY = ny;
    return;
  }
  // With a snap at (5, 7) and the position at (4.8, 7.1), the result is (5, 7).
  dblNewX = objSnap ? objSnap->dblX : dblXPos;
  dblNewY = objSnap ? objSnap->dblY : dblYPos;
}

void SetSelectionChanged(SelectionChanged handler) { SelectionHandler() = std::move(handler); }

void RunSelectionChanged(EntityIds& colEntities) {
  if (SelectionHandler()) SelectionHandler()(colEntities);
}

}  // namespace commandSteps
