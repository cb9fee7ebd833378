// The canvas's snap store: groups keep their snaps in registration order whatever the
// interleaving, the order groups were made in, and both through removals and compaction.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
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

// Many groups dropped at once (past the compaction's threshold) leave what dropping them one
// by one leaves: the other groups in their order, each with its snaps in theirs.
TEST(SnapStore, ManyDroppedAtOnceLeaveWhatOneByOneLeaves) {
  SnapStore once, each;
  for (SnapStore* store : {&once, &each}) {
    store->MakeGroup(0);
    for (std::int32_t ent = 1; ent <= 3000; ++ent) {
      store->Add(ent, Snap(ent, 1));
      store->Add(0, Snap(ent, 2));
      store->Add(ent, Snap(ent, 3, "Mid"));
    }
  }
  const auto drop = [](std::int32_t id) { return id != 0 && id % 3 != 1; };
  once.DropIf(drop);
  for (std::int32_t id : each.GroupIds())
    if (drop(id)) each.Drop(id);
  ASSERT_EQ(once.GroupIds(), each.GroupIds());
  EXPECT_EQ(once.GroupCount(), 1001);
  for (std::int32_t id : once.GroupIds()) {
    EXPECT_EQ(SnapIds(once, id), SnapIds(each, id)) << id;
    EXPECT_EQ(once.Copy(id)->Item(once.Count(id))->strCaption, each.Copy(id)->Item(each.Count(id))->strCaption) << id;
  }
  once.Add(2, Snap(2, 9));  // made again, after the others
  EXPECT_EQ(once.GroupIds().back(), 2);
  EXPECT_EQ(SnapIds(once, 2), Ids{9});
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
  std::vector<canvas::SnapRecord> records;
  store.ForEach(1, [&](const canvas::SnapRecord& s) { records.push_back(s); });
  ASSERT_EQ(records.size(), 2u);
  const clsSnap back = store.Make(records[0]);
  EXPECT_EQ(back.lngEntID, 1);
  EXPECT_EQ(back.lngSnapID, 1);
  EXPECT_EQ(back.dblX, 0.1);
  EXPECT_EQ(back.dblY, -2.5);
  EXPECT_EQ(back.intType, 2);
  EXPECT_EQ(store.Type(records[0]), 2);
  EXPECT_EQ(back.strCaption, "Cen");
  EXPECT_EQ(back.lngColour, 0x123456);
  EXPECT_EQ(back.intWidth, 4);
  EXPECT_EQ(back.intSize, 7);

  store.SetPen(records[1], 0xFF, 1, 9);
  const clsSnap pen = store.Make(records[1]);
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
  EXPECT_EQ(store.Make(records[0]).lngColour, 0x123456);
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

// A drawing of many entities with few general snaps (a few circles among many lines): ids far
// past twice the general group's size, but within the drawing, are indexed, and removing by
// the index still leaves what a walk leaves, for entities with one, several or no snaps there.
TEST(SnapStore, FewGeneralSnapsAmongManyEntitiesAreRemovedAsAWalkRemoves) {
  SnapStore byIndex, byWalk;
  std::int32_t snapId = 0;
  for (SnapStore* s : {&byIndex, &byWalk}) s->MakeGroup(0);
  auto add = [&](std::int32_t group, std::int32_t ent) {
    ++snapId;
    for (SnapStore* s : {&byIndex, &byWalk}) s->Add(group, Snap(ent, snapId));
  };
  for (std::int32_t ent = 1; ent <= 40000; ++ent) add(ent, ent);
  for (std::int32_t ent : {70000, 100000, 100000, 150000, 159999, 3}) add(0, ent);
  for (std::int32_t ent : {12345, 100000, 70000, 99999, 3, 159999, 150000, 150000}) {
    byIndex.RemoveFromGeneral(ent);
    byWalk.RemoveIf(0, [&](const canvas::SnapRecord& r) { return r.lngEntID == ent; });
    ASSERT_EQ(SnapIds(byIndex, 0), SnapIds(byWalk, 0)) << "after removing " << ent;
    ASSERT_EQ(byIndex.Count(0), byWalk.Count(0));
  }
  EXPECT_EQ(byIndex.Count(0), 0);
  EXPECT_EQ(byIndex.Count(40000), 1);
}

namespace {

// What a plain list of groups holds: every field of each snap, per group in order.
struct Plain {
  std::vector<std::int32_t> order;
  std::map<std::int32_t, std::vector<clsSnap>> groups;
};

std::string Fields(const clsSnap& s) {
  std::ostringstream out;
  out << s.lngEntID << ' ' << s.lngSnapID << ' ' << s.dblX << ' ' << s.dblY << ' ' << s.intType << ' '
      << s.strCaption << ' ' << s.lngColour << ' ' << s.intWidth << ' ' << s.intSize;
  return out.str();
}

void ExpectSame(SnapStore& store, const Plain& plain, int step) {
  ASSERT_EQ(store.GroupIds(), plain.order) << "step " << step;
  for (std::int32_t g : plain.order) {
    std::vector<std::string> got, want;
    store.ForEach(g, [&](const canvas::SnapRecord& r) {
      const clsSnap s = store.Make(r);
      ASSERT_EQ(store.Type(r), s.intType);
      ASSERT_EQ(store.Caption(r), s.strCaption);
      got.push_back(Fields(s));
    });
    for (const clsSnap& s : plain.groups.at(g)) want.push_back(Fields(s));
    ASSERT_EQ(got, want) << "step " << step << " group " << g;
    ASSERT_EQ(store.Count(g), long(want.size())) << "step " << step << " group " << g;
  }
}

}  // namespace

// Entities drawn into their groups and the general group, drawn again, their snaps given a
// marker pen, removed and dropped at random: the store reads back as plain lists would,
// through compactions.
TEST(SnapStore, MatchesPlainListsThroughRandomChanges) {
  SnapStore store;
  Plain plain;
  std::mt19937 rng(11);
  const char* captions[] = {"End", "Mid", "Cen", "Quad"};
  auto make = [&](std::int32_t g) {
    if (store.Exists(g)) return;
    store.MakeGroup(g);
    plain.order.push_back(g);
    plain.groups[g];
  };
  for (int step = 0; step < 30000; ++step) {
    const std::int32_t ent = std::int32_t(rng() % 60) - 5;
    const unsigned what = rng() % 16;
    if (what == 0 && ent != 0) {  // the entity's snaps go, its group stays
      store.Empty(ent);
      store.RemoveFromGeneral(ent);
      if (plain.groups.count(ent)) plain.groups[ent].clear();
      if (plain.groups.count(0)) std::erase_if(plain.groups[0], [&](const clsSnap& s) { return s.lngEntID == ent; });
    } else if (what == 1 && store.Exists(ent)) {
      store.Drop(ent);
      plain.groups.erase(ent);
      std::erase(plain.order, ent);
    } else if (what == 2 && store.Exists(ent)) {  // the marker pen on one snap
      const long n = store.Count(ent);
      if (n == 0) continue;
      const long pick = long(rng() % std::uint32_t(n));
      long k = 0;
      const auto colour = std::int32_t(rng() % 5);
      const auto width = std::int16_t(rng() % 3), size = std::int16_t(rng() % 4);
      store.ForEach(ent, [&](canvas::SnapRecord& r) {
        if (k++ == pick) store.SetPen(r, colour, width, size);
      });
      clsSnap& s = plain.groups[ent][std::size_t(pick)];
      s.lngColour = colour, s.intWidth = width, s.intSize = size;
    } else {
      const bool general = rng() % 3 == 0;
      const std::int32_t g = general ? 0 : ent;
      make(g);
      clsSnap s = Snap(ent, std::int32_t(step), captions[rng() % 4]);
      s.dblX = double(step) / 7;
      s.dblY = -double(rng() % 1000);
      s.intType = std::int32_t(rng() % 5);
      store.Add(g, s);
      plain.groups[g].push_back(s);
    }
    if (step % 1499 == 0 || step == 29999) ExpectSame(store, plain, step);
  }
}

// A snap added with its caption read where it is (the form entities draw through) reads back as
// the same snap added whole: captions few and many (past the few compared in place), empty,
// long, with a zero byte, across blocks, removed and drawn again.
TEST(SnapStore, ACaptionReadWhereItIsAddsAsTheWholeSnap) {
  std::vector<std::string> captions{"End", "Mid", "", "Cen", "Quad", std::string("En\0d", 4), "Ins",
                                    "a caption longer than a short string's room", "Origin"};
  for (int k = 0; k < 20; ++k) captions.push_back("C" + std::to_string(k));
  SnapStore store;
  Plain plain;
  std::mt19937 rng(5);
  for (int step = 0; step < 12000; ++step) {
    const std::int32_t ent = 1 + std::int32_t(rng() % 700);
    if (rng() % 10 == 0) {
      store.Empty(ent);
      store.RemoveFromGeneral(ent);
      if (plain.groups.count(ent)) plain.groups[ent].clear();
      std::erase_if(plain.groups[0], [&](const clsSnap& s) { return s.lngEntID == ent; });
      continue;
    }
    const std::int32_t g = rng() % 4 == 0 ? 0 : ent;
    if (!store.Exists(g)) {
      store.MakeGroup(g);
      plain.order.push_back(g);
    }
    // Only the first captions mostly, as entities register them; the rest now and then.
    const std::string& caption = captions[rng() % 3 == 0 ? rng() % captions.size() : rng() % 5];
    clsSnap s = Snap(ent, std::int32_t(rng() % 300) - 20, "");
    s.strCaption = caption;
    s.dblX = double(step) / 3;
    s.dblY = -double(step);
    s.intType = std::int32_t(rng() % 6);
    store.Add(g, s.lngEntID, s.lngSnapID, s.dblX, s.dblY, s.intType, caption);
    plain.groups[g].push_back(s);
    if (step % 2999 == 0) ExpectSame(store, plain, step);
  }
  ExpectSame(store, plain, -1);
}

// More distinct looks than the look table holds keep each snap's own.
TEST(SnapStore, LooksPastTheTableAreKeptEach) {
  SnapStore store;
  Plain plain;
  for (std::int32_t k = 0; k < 70000; ++k) {
    const std::int32_t g = k % 3 == 0 ? 0 : 1 + k / 10;
    if (!store.Exists(g)) {
      store.MakeGroup(g);
      plain.order.push_back(g);
    }
    clsSnap s = Snap(k, k);
    s.intType = k;
    store.Add(g, s);
    plain.groups[g].push_back(s);
  }
  ExpectSame(store, plain, 0);
  std::vector<canvas::SnapRecord> records;
  store.ForEach(0, [&](const canvas::SnapRecord& r) { records.push_back(r); });
  ASSERT_FALSE(records.empty());
  store.SetPen(records.back(), 1, 2, 3);  // its own look, changed
  clsSnap& last = plain.groups[0].back();
  last.lngColour = 1, last.intWidth = 2, last.intSize = 3;
  ExpectSame(store, plain, 1);
  store.RemoveIf(0, [](const canvas::SnapRecord& r) { return r.lngSnapID % 2 == 0; });  // compacts
  std::erase_if(plain.groups[0], [](const clsSnap& s) { return s.lngSnapID % 2 == 0; });
  ExpectSame(store, plain, 2);
}

// An entity with many general snaps and an id past all others, removed: the store compacts
// its index shorter while the removal runs.
TEST(SnapStore, RemovingManyGeneralSnapsOfAFarEntityCompactsSafely) {
  SnapStore store;
  store.Add(0, Snap(1, 1));
  for (std::int32_t k = 0; k < 3000; ++k) store.Add(0, Snap(60000, k));
  store.RemoveFromGeneral(60000);
  EXPECT_EQ(SnapIds(store, 0), Ids({1}));
  store.Add(0, Snap(60000, 7));
  store.RemoveFromGeneral(60000);
  EXPECT_EQ(SnapIds(store, 0), Ids({1}));
}

// Entity and snap ids of every range, in an entity's group (its own id and others) and in
// the general group, read back as added, through removals and compaction.
TEST(SnapStore, IdsOfEveryRangeReadBackInEitherKindOfGroup) {
  const std::int32_t snapIds[] = {0, 1, 3, 253, 254, 255, 256, -1, INT32_MIN, INT32_MAX};
  for (const std::int32_t group : {0, 7}) {
    const std::int32_t entities[] = {group == 0 ? 5 : 7, 8, -3, 0, INT32_MAX};
    SnapStore store;
    std::vector<std::pair<std::int32_t, std::int32_t>> want;
    for (int round = 0; round < 300; ++round)
      for (const std::int32_t ent : entities)
        for (const std::int32_t id : snapIds) {
          store.Add(group, Snap(ent, id));
          want.emplace_back(ent, id);
        }
    auto got = [&] {
      std::vector<std::pair<std::int32_t, std::int32_t>> out;
      store.ForEach(group, [&](const canvas::SnapRecord& r) {
        const clsSnap s = store.Make(r);
        EXPECT_EQ(s.lngEntID, r.lngEntID);
        EXPECT_EQ(s.lngSnapID, r.lngSnapID);
        out.emplace_back(r.lngEntID, r.lngSnapID);
      });
      return out;
    };
    EXPECT_EQ(got(), want) << "group " << group;
    store.RemoveIf(group, [](const canvas::SnapRecord& r) { return r.lngSnapID != 255 && r.lngSnapID != INT32_MIN; });
    std::erase_if(want, [](const auto& w) { return w.second != 255 && w.second != INT32_MIN; });
    EXPECT_EQ(got(), want) << "group " << group << " after compaction";
  }
  SnapStore store;
  store.Add(1, Snap(1, 1));
  EXPECT_THROW(store.Make(canvas::SnapRecord{}), std::invalid_argument);
}
