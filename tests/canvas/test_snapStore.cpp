// The canvas's snap store: groups keep their snaps in registration order whatever the
// interleaving, the order groups were made in, and both through removals and compaction.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "canvas/snapStore.h"

namespace {

using canvas::SnapStore;
using Ids = std::vector<std::int32_t>;

clsSnap Snap(std::int32_t ent, std::int32_t id, const char* caption = "End") {
  clsSnap s;
  s.lngEntID = ent;
  s.lngSnapID = id;
  s.strCaption = caption;
  return s;
}

Ids SnapIds(SnapStore& store, std::int32_t group) {
  Ids out;
  store.ForEach(group, [&](const canvas::SnapRecord& s) { out.push_back(s.lngSnapID); });
  return out;
}

TEST(SnapStore, InterleavedGroupsKeepTheirOwnOrder) {
  // Group ids across the table and the far ones: small, past the table, negative.
  for (std::int32_t far : {5, 2000000000, -3}) {
    SCOPED_TRACE(far);
    SnapStore store;
    store.MakeGroup(0);
    store.Add(far, Snap(far, 1));
    store.Add(0, Snap(9, 1));
    store.Add(far, Snap(far, 2, "Mid"));
    store.Add(7, Snap(7, 1));
    store.Add(far, Snap(far, 3));
    EXPECT_EQ(store.GroupIds(), (Ids{0, far, 7}));
    EXPECT_EQ(SnapIds(store, far), (Ids{1, 2, 3}));
    EXPECT_EQ(store.Count(far), 3);
    EXPECT_EQ(store.Copy(far)->Count(), 3);
    EXPECT_EQ(store.Copy(far)->Item(2)->lngSnapID, 2);
    EXPECT_EQ(store.Copy(far)->Item(2)->strCaption, "Mid");
    EXPECT_EQ(store.Copy(far)->Item(3)->strCaption, "End");
    EXPECT_EQ(store.Copy(42)->Count(), 0);
    EXPECT_FALSE(store.Exists(42));

    store.RemoveIf(far, [](const canvas::SnapRecord& s) { return s.lngSnapID == 2; });
    EXPECT_EQ(SnapIds(store, far), (Ids{1, 3}));
    store.Add(far, Snap(far, 4));  // appended after what is left
    EXPECT_EQ(SnapIds(store, far), (Ids{1, 3, 4}));

    store.Empty(far);  // the group stays, empty
    EXPECT_TRUE(store.Exists(far));
    EXPECT_EQ(store.Count(far), 0);
    store.Drop(far);
    EXPECT_FALSE(store.Exists(far));
    EXPECT_EQ(store.GroupCount(), 2);
    store.Add(far, Snap(far, 5));  // made again, after the others
    EXPECT_EQ(store.GroupIds(), (Ids{0, 7, far}));
    EXPECT_EQ(SnapIds(store, far), Ids{5});
  }
}

TEST(SnapStore, ManyRemovalsCompactWithoutChangingAnything) {
  SnapStore store;
  store.MakeGroup(0);
  for (std::int32_t round = 0; round < 50; ++round)
    for (std::int32_t ent = 1; ent <= 100; ++ent) {
      store.Empty(ent);  // an entity redrawn: its snaps registered again
      store.RemoveIf(0, [&](const canvas::SnapRecord& s) { return s.lngEntID == ent; });
      store.Add(ent, Snap(ent, round));
      store.Add(0, Snap(ent, round));
      if (ent % 10 == 0) store.Drop(ent);
    }
  Ids expected{0};
  for (std::int32_t ent = 1; ent <= 100; ++ent)
    if (ent % 10 != 0) expected.push_back(ent);
  EXPECT_EQ(store.GroupIds(), expected);
  for (std::int32_t ent : {1, 55, 99}) EXPECT_EQ(SnapIds(store, ent), Ids{49});
  Ids owners;
  store.ForEach(0, [&](const canvas::SnapRecord& s) { owners.push_back(s.lngEntID); });
  ASSERT_EQ(owners.size(), 100u);
  for (std::size_t i = 0; i < owners.size(); ++i) EXPECT_EQ(owners[i], std::int32_t(i) + 1);
}

// Snaps of one type, caption and pen share what they have in common: giving one of them the
// marker's pen changes that snap alone, and everything reads back as it was registered.
TEST(SnapStore, ASnapGivenAPenChangesAloneAndEveryFieldReadsBack) {
  SnapStore store;
  clsSnap a = Snap(1, 1, "Cen");
  a.dblX = 0.1;
  a.dblY = -2.5;
  a.intType = 2;
  a.lngColour = 0x123456;
  a.intWidth = 4;
  a.intSize = 7;
  store.Add(1, a);
  store.Add(1, Snap(1, 2, "Cen"));
  store.Add(2, Snap(2, 1, "Cen"));
  std::vector<canvas::SnapRecord*> records;
  store.ForEach(1, [&](canvas::SnapRecord& s) { records.push_back(&s); });
  ASSERT_EQ(records.size(), 2u);
  const clsSnap back = store.Make(*records[0]);
  EXPECT_EQ(back.lngEntID, 1);
  EXPECT_EQ(back.lngSnapID, 1);
  EXPECT_EQ(back.dblX, 0.1);
  EXPECT_EQ(back.dblY, -2.5);
  EXPECT_EQ(back.intType, 2);
  EXPECT_EQ(store.Type(*records[0]), 2);
  EXPECT_EQ(back.strCaption, "Cen");
  EXPECT_EQ(back.lngColour, 0x123456);
  EXPECT_EQ(back.intWidth, 4);
  EXPECT_EQ(back.intSize, 7);

  store.SetPen(*records[1], 0xFF, 1, 9);
  const clsSnap pen = store.Make(*records[1]);
  EXPECT_EQ(pen.lngColour, 0xFF);
  EXPECT_EQ(pen.intWidth, 1);
  EXPECT_EQ(pen.intSize, 9);
  EXPECT_EQ(pen.strCaption, "Cen");
  EXPECT_EQ(pen.lngSnapID, 2);
  store.ForEach(2, [&](const canvas::SnapRecord& s) {
    const clsSnap other = store.Make(s);
    EXPECT_EQ(other.lngColour, 0xFFFF);
    EXPECT_EQ(other.intWidth, 3);
    EXPECT_EQ(other.intSize, 5);
  });
  EXPECT_EQ(store.Make(*records[0]).lngColour, 0x123456);
}

TEST(SnapStore, AFarGroupIsStillFoundOnceTheTableGrowsPastIt) {
  // A group id past the table is kept apart; once enough groups are made the table grows to
  // cover that id, and the group must still be found there.
  SnapStore store;
  constexpr std::int32_t kFar = 100000;
  store.Add(kFar, Snap(kFar, 1));
  for (std::int32_t g = 1; g <= 25001; ++g) store.Add(g, Snap(g, 1));
  store.Add(kFar + 1, Snap(kFar + 1, 1));  // past the old table: the table grows
  EXPECT_TRUE(store.Exists(kFar));
  EXPECT_EQ(SnapIds(store, kFar), Ids({1}));
  store.Add(kFar, Snap(kFar, 2));
  EXPECT_EQ(SnapIds(store, kFar), Ids({1, 2}));
  EXPECT_EQ(store.GroupCount(), 25003);
}

}  // namespace

// Removing one entity's snaps from the general group by the index leaves what a walk of the
// group leaves: entities with one snap there, with several, with far ids, with none, the
// origin snap (entity 0) and snaps added after removals and compactions.
TEST(SnapStore, RemovalFromTheGeneralGroupMatchesAWalk) {
  SnapStore byIndex, byWalk;
  std::int32_t snapId = 0;
  auto add = [&](std::int32_t ent) {
    ++snapId;
    for (SnapStore* s : {&byIndex, &byWalk}) s->Add(0, Snap(ent, snapId));
  };
  auto remove = [&](std::int32_t ent) {
    byIndex.RemoveFromGeneral(ent);
    byWalk.RemoveIf(0, [&](const canvas::SnapRecord& s) { return s.lngEntID == ent; });
    ASSERT_EQ(SnapIds(byIndex, 0), SnapIds(byWalk, 0)) << "after removing " << ent;
    ASSERT_EQ(byIndex.Count(0), byWalk.Count(0));
  };
  for (SnapStore* s : {&byIndex, &byWalk}) s->MakeGroup(0);
  add(0);  // the origin
  for (std::int32_t ent = 1; ent <= 3000; ++ent) add(ent);
  add(7), add(7);                   // three snaps of one entity
  add(-4), add(2000000000);         // ids past the table
  for (std::int32_t ent : {1, 2, 3000, 7, 7, -4, 2000000000, 424242, 1500, 0}) remove(ent);
  add(2), add(1500), add(99);       // back after their removal
  for (std::int32_t ent = 3; ent <= 2999; ent += 2) remove(ent);  // enough to compact
  for (std::int32_t ent : {2, 99, 1500, 4, 2998}) remove(ent);
  add(5000);
  remove(5000);
  EXPECT_EQ(SnapIds(byIndex, 0), SnapIds(byWalk, 0));
  // Removals of other kinds over what the index removed: the same snaps, count and groups.
  for (std::int32_t ent = 6; ent <= 40; ent += 2) remove(ent);
  for (SnapStore* s : {&byIndex, &byWalk}) s->RemoveIf(0, [](const canvas::SnapRecord& r) { return r.lngSnapID % 3 == 0; });
  EXPECT_EQ(SnapIds(byIndex, 0), SnapIds(byWalk, 0));
  EXPECT_EQ(byIndex.Count(0), byWalk.Count(0));
  for (SnapStore* s : {&byIndex, &byWalk}) s->Drop(0);
  add(8);
  EXPECT_EQ(SnapIds(byIndex, 0), SnapIds(byWalk, 0));
  EXPECT_EQ(byIndex.GroupIds(), byWalk.GroupIds());
  EXPECT_EQ(byIndex.Count(0), 1);
}
