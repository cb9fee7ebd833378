#pragma once
// The special snap search: perpendicular feet and tangent points seen from the first point
// of the entity being drawn, and the crossings of the entities near the cursor. Of all
// candidates the one nearest to the cursor wins; of equally near ones the first offered.
//
// It runs on every mouse move, so it never opens a message box: a candidate whose
// calculation fails, or an id the drawing does not hold, is skipped and the search goes on.
#include <chrono>
#include <cstdint>
#include <string>

#include "kernel/Point.h"
#include "kernel/collectEntityId.h"
#include "model/clsDrgEntity.h"

namespace snapSearch {

// Snap types and captions of the answers.
inline constexpr int32_t kIntersection = 3;   // "Int"
inline constexpr int32_t kPerpendicular = 8;  // "Perp"
inline constexpr int32_t kTangent = 9;        // "Tan"

// The running best candidate of one search.
struct Answer {
  Point point{999999999999999.0, 999999999999999.0, 0};
  bool blnFound = false;
  int32_t intSnapType = kIntersection;
  std::string strCaption;
};

// How the candidates are worked: only the entities whose feet and tangent points, and the
// crossing pairs whose curves, can come as near to the cursor as the best so far, or every
// entity and every pair (the same answer, slower; for comparison).
enum class Pairs { Nearest, Every };

// How long the crossings of one mouse move are searched at most (the move waits for them).
inline constexpr std::chrono::milliseconds kSearchBudget{60};

// Searches the entities of ids (looked up in entities by their keys "E" + id; items not
// above 0 are skipped) around the cursor (x, y). base, when given, is the point the
// perpendicular and tangent pass sees the entities from; without it only crossings count.
// With Pairs::Nearest, a search of the crossings that runs longer than budget stops with the
// nearest candidate of the pairs worked so far, those of the curves nearest the cursor first;
// Pairs::Every works every pair however long it takes.
Answer Search(double x, double y, const modMisc::EntityIdCollection& ids, const EntityCollection& entities,
              const Point* base, Pairs pairs = Pairs::Nearest,
              std::chrono::steady_clock::duration budget = kSearchBudget);

// The perpendicular and tangent pass applies: a curve command (3001 to 3005) runs and its
// first point is given.
bool SeesFromBase(int32_t lngCommand, int32_t intCommandStep);

}  // namespace snapSearch
