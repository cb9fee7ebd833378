// The snap a mouse move may show: the weighing that skips snaps too far to be shown gives
// what weighing every snap gives, wherever that can be shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "canvas/snapChoice.h"

namespace {

using canvas::SnapRecord;
using canvas::SnapStore;
using canvas::StoredSnap;
using modMisc::EntityIdCollection;

// Every snap of every group weighed, as the mouse move did before.
StoredSnap EverySnap(const SnapStore& store, const EntityIdCollection& ids, double x, double y) {
  StoredSnap out;
  for (std::int32_t id : ids)
    store.ForEach(id, [&](const SnapRecord& snap) {
      const double d = std::hypot(snap.dblX - x, snap.dblY - y);
      // The first snap is taken whatever its distance. If that distance is NaN, no later d
      // compares less, so it stays to the end. The strict comparison also keeps the earlier of two
      // equal distances, which makes group order and registration order part of the result.
      if (!out.snap || d < out.distance) {
        out.snap = snap;
        out.distance = d;
      }
    });
  return out;
}

// What the marker and the crossing weighed after it can tell: no snap; the snap shown and
// its distance; or "none shown" (farther, or a distance that is not a number).
std::string Outcome(const StoredSnap& s, double shown) {
  if (!s.snap) return "no snap";
  // Written as a negated <= so that NaN lands here as well; a plain > would let it through as a
  // shown snap.
  if (!(s.distance <= shown)) return "none shown";
  // std::to_string prints six decimals, hence texts such as "3/1 at 0.500000". Smaller differences
  // vanish here, which is why ExpectSame compares the distances themselves too.
  return std::to_string(s.snap->lngEntID) + "/" + std::to_string(s.snap->lngSnapID) + " at " + std::to_string(s.distance);
}

// Holds NearestStored to the plain weighing only as far as it can be seen: beyond the shown
// distance the two may pick different snaps, as both outcomes read "none shown".
void ExpectSame(const SnapStore& store, const std::vector<std::int32_t>& order, double x, double y, double shown) {
  EntityIdCollection ids;
  for (std::int32_t id : order) ids.Add(id);
  const StoredSnap every = EverySnap(store, ids, x, y), chosen = canvas::NearestStored(store, ids, x, y, shown);
  EXPECT_EQ(Outcome(chosen, shown), Outcome(every, shown));
  if (every.snap && every.distance <= shown) {
    EXPECT_EQ(chosen.distance, every.distance);  // bit for bit
  }
}

// The group and the owning entity are separate: group 0, the general group, holds snaps of many
// entities, and the outcome text names the entity, not the group.
void Add(SnapStore& store, std::int32_t group, std::int32_t entity, std::int32_t snapId, double x, double y) {
  clsSnap s;
  s.lngEntID = entity;
  s.lngSnapID = snapId;
  s.dblX = x;
  s.dblY = y;
  s.strCaption = "End";
  store.Add(group, s);
}

struct Placed {
  std::int32_t group, entity, snapId;
  double x, y;
};

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(SnapChoice, GivesTheSnapEverySnapWeighedGives) {
  struct Case {
    const char* name;
    std::vector<Placed> snaps;
    std::vector<std::int32_t> order;  // the groups weighed, in order
    double shown;
    const char* expected;
  };
  // All cases are weighed from (10, 10). For example, (10.9, 10.9) is within 1 on each axis but
  // hypot(0.9, 0.9) is about 1.27, so it is not shown; and a NaN snap registered first hides even
  // a snap exactly at the pointer.
  const std::vector<Case> cases = {
      {"no groups", {}, {3, 0}, 1, "no snap"},
      {"one near", {{3, 3, 1, 10.5, 10}}, {3, 0}, 1, "3/1 at 0.500000"},
      {"first far, a later one near", {{3, 3, 1, 50, 50}, {3, 3, 2, 10.2, 10}}, {3, 0}, 1, "3/2 at 0.200000"},
      {"all far", {{3, 3, 1, 50, 50}, {4, 4, 1, 12, 12}}, {3, 4, 0}, 1, "none shown"},
      {"shared end point: the first group in the order", {{3, 3, 2, 10.3, 10}, {4, 4, 1, 10.3, 10}}, {4, 3, 0}, 1,
       "4/1 at 0.300000"},
      {"shared end point, order turned", {{3, 3, 2, 10.3, 10}, {4, 4, 1, 10.3, 10}}, {3, 4, 0}, 1, "3/2 at 0.300000"},
      {"tie in a group: registration order", {{3, 3, 1, 9.6, 10}, {3, 3, 2, 10.4, 10}, {3, 3, 3, 10, 9.6}}, {3, 0}, 1,
       "3/1 at 0.400000"},
      {"on the edge of what is shown", {{3, 3, 1, 50, 50}, {3, 3, 2, 11, 10}}, {3, 0}, 1, "3/2 at 1.000000"},
      {"inside the box, outside the circle", {{3, 3, 1, 50, 50}, {3, 3, 2, 10.9, 10.9}}, {3, 0}, 1, "none shown"},
      {"the general group after the entities", {{0, 7, 1, 10.1, 10}, {3, 3, 1, 10.1, 10}}, {3, 0}, 1, "3/1 at 0.100000"},
      {"the general group nearer", {{3, 3, 1, 10.5, 10}, {0, 7, 1, 10.1, 10}}, {3, 0}, 1, "7/1 at 0.100000"},
      {"a group not in the order is not weighed", {{5, 5, 1, 10, 10}, {3, 3, 1, 10.5, 10}}, {3, 0}, 1, "3/1 at 0.500000"},
      {"a group weighed twice", {{3, 3, 1, 10.5, 10}, {4, 4, 1, 10.5, 10}}, {4, 3, 4, 0}, 1, "4/1 at 0.500000"},
      {"a group without snaps", {{3, 3, 1, 10.5, 10}}, {9, 3, 0}, 1, "3/1 at 0.500000"},
      {"the first not a number: nothing shown", {{3, 3, 1, kNaN, 10}, {3, 3, 2, 10, 10}}, {3, 0}, 1, "none shown"},
      {"a later one not a number", {{3, 3, 1, 50, 10}, {3, 3, 2, kNaN, 10}, {3, 3, 3, 10.2, 10}}, {3, 0}, 1,
       "3/3 at 0.200000"},
      {"the first infinitely far", {{3, 3, 1, kInf, 10}, {3, 3, 2, 10.2, 10}}, {3, 0}, 1, "3/2 at 0.200000"},
      {"a marker shown from any distance", {{3, 3, 1, 500, 10}, {3, 3, 2, 400, 10}}, {3, 0}, kInf, "3/2 at 390.000000"},
      {"a marker of no size", {{3, 3, 1, 10.5, 10}, {3, 3, 2, 10, 10}}, {3, 0}, 0, "3/2 at 0.000000"},
      {"a negative size shows nothing", {{3, 3, 1, 10.5, 10}, {3, 3, 2, 10, 10}}, {3, 0}, -1, "none shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SnapStore store;
    store.MakeGroup(0);
    for (const Placed& p : c.snaps) Add(store, p.group, p.entity, p.snapId, p.x, p.y);
    EntityIdCollection ids;
    for (std::int32_t id : c.order) ids.Add(id);
    // Checked against a written answer as well as the plain weighing, so a mistake shared by both
    // searches would still fail.
    EXPECT_EQ(Outcome(canvas::NearestStored(store, ids, 10, 10, c.shown), c.shown), c.expected);
    ExpectSame(store, c.order, 10, 10, c.shown);
  }
}

// Searches the same store between changes, so anything a search kept from before a change would
// show up as a wrong snap.
TEST(SnapChoice, FollowsTheStoreThroughRemovalsAndRedraws) {
  SnapStore store;
  store.MakeGroup(0);
  Add(store, 3, 3, 1, 10.2, 10);
  Add(store, 4, 4, 1, 10.2, 10);
  Add(store, 0, 4, 2, 10.2, 10);  // a general snap of entity 4
  EntityIdCollection ids;
  for (std::int32_t id : {3, 4, 0}) ids.Add(id);
  // All three snaps share one place, so only the order of the groups decides: 3 comes before 4 and
  // 0.
  EXPECT_EQ(Outcome(canvas::NearestStored(store, ids, 10, 10, 1), 1), "3/1 at 0.200000");
  store.Empty(3);  // entity 3 erased
  EXPECT_EQ(Outcome(canvas::NearestStored(store, ids, 10, 10, 1), 1), "4/1 at 0.200000");
  store.Empty(4);
  // Entity 4 has a snap in its own group and one in the general group, and Empty(4) reaches only
  // the first. Without this call the outcome would be "4/2 at 0.200000".
  store.RemoveFromGeneral(4);
  EXPECT_EQ(Outcome(canvas::NearestStored(store, ids, 10, 10, 1), 1), "no snap");
  // Redrawn elsewhere, then back: its snaps registered again, after the others.
  Add(store, 3, 3, 1, 60, 60);
  Add(store, 3, 3, 2, 10.2, 10);
  Add(store, 4, 4, 1, 10.1, 10);
  // Group 3 is weighed first with its snap at 0.2, but distance goes before order, so 4/1 at 0.1
  // wins.
  EXPECT_EQ(Outcome(canvas::NearestStored(store, ids, 10, 10, 1), 1), "4/1 at 0.100000");
  ExpectSame(store, {3, 4, 0}, 10, 10, 1);
}

TEST(SnapChoice, AgreesOnDenseRandomDrawings) {
  // The seed is fixed, but the arguments of Add draw their numbers in an order the language leaves
  // open, so a failing round may be a different drawing with another compiler.
  std::mt19937 random(11);
  std::uniform_int_distribution<int> groups(1, 40), perGroup(0, 6), cell(-12, 12);
  for (int round = 0; round < 300; ++round) {
    SCOPED_TRACE(round);
    SnapStore store;
    store.MakeGroup(0);
    const int n = groups(random);
    // Points on a coarse lattice, so that equal distances and shared points are common.
    const auto at = [&] { return 10 + 0.25 * cell(random); };
    for (int g = 1; g <= n; ++g)
      for (int k = perGroup(random); k > 0; --k) Add(store, random() % 5 == 0 ? 0 : g, g, k, at(), at());
    // Empties groups 1, 4, 7, 10 and so on; the next loop refills 1, 7, 13 and so on, which leaves
    // both emptied and refilled groups to search. General snaps of these entities stay.
    for (int g = 1; g <= n; g += 3) store.Empty(g);
    for (int g = 1; g <= n; g += 6) Add(store, g, g, 9, at(), at());
    std::vector<std::int32_t> order;
    for (int g = 1; g <= n; ++g)
      if (random() % 2) order.push_back(g);
    // Ties go to the earlier group, so the shuffle makes the result depend on the given order, not
    // on ascending ids. The general group is then added last.
    std::shuffle(order.begin(), order.end(), random);
    order.push_back(0);
    // The distances are multiples of the lattice step, so snaps often lie exactly on the edge,
    // where <= still shows them.
    for (double shown : {0.0, 0.25, 0.5, 1.0, 2.5})
      for (int probe = 0; probe < 4; ++probe) ExpectSame(store, order, at(), at(), shown);
  }
}

// The general group large enough to be searched by place, through additions after a
// search, removals, the store's compaction, and the group dropped and made again.
TEST(SnapChoice, FindsTheGeneralGroupsSnapsByPlace) {
  std::mt19937 random(7);
  std::uniform_int_distribution<int> cell(-400, 400);
  const auto at = [&] { return 0.5 * cell(random); };
  SnapStore store;
  store.MakeGroup(0);
  Add(store, 0, 0, 1, 0, 0);  // the origin
  std::vector<std::int32_t> order;
  for (std::int32_t e = 1; e <= 3000; ++e) {
    Add(store, 0, e, 1, at(), at());  // a centre
    // Every third entity also gets a group of its own, so 1000 small groups are weighed before the
    // large general one.
    if (e % 3 == 0) {
      Add(store, e, e, 1, at(), at());
      order.push_back(e);
    }
  }
  // Coordinates that are no usable place: a search by place must cope with them and still agree
  // with the plain weighing.
  Add(store, 0, 3001, 1, kNaN, 4);
  Add(store, 0, 3002, 1, kInf, 4);
  order.push_back(0);
  const auto probe = [&](const char* step) {
    SCOPED_TRACE(step);
    for (int k = 0; k < 60; ++k)
      for (double shown : {0.0, 0.5, 1.25, 6.0}) ExpectSame(store, order, at(), at(), shown);
    // With an infinite shown distance no snap is too far, so the nearest of all must be found
    // however distant it is.
    ExpectSame(store, order, 3, 4, kInf);
    ExpectSame(store, {0}, 0, 0, 1);
  };
  probe("made");
  for (std::int32_t e = 3003; e < 3100; ++e) Add(store, 0, e, 1, at(), at());  // after a search
  probe("added to");
  // Takes out entities 1, 5, 9 and so on, about a quarter, the NaN snap of 3001 among them. The
  // origin belongs to entity 0 and stays.
  for (std::int32_t e = 1; e < 3100; e += 4) store.RemoveFromGeneral(e);
  probe("removed from");
  // Keeps only entities divisible by 3, the origin's 0 included, so most of the group goes at
  // once.
  store.RemoveIf(0, [](const SnapRecord& s) { return s.lngEntID % 3 != 0 && s.lngEntID > 0; });
  probe("compacted");
  store.Drop(0);
  // Add makes the group again by itself. The new snaps have id 2, so one left over from the
  // dropped group, with id 1, would show in the outcome.
  for (std::int32_t e = 1; e <= 200; ++e) Add(store, 0, e, 2, at(), at());
  probe("dropped and made again");
}

}  // namespace
