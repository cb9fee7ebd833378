// The canvas's grip store: registration order kept through removals by entity, the grips
// of a few entities read by the index in that order, and far ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "canvas/gripStore.h"

namespace {

using canvas::GripStore;
using Pairs = std::vector<std::pair<std::int32_t, std::int32_t>>;  // entity, grip

void Add(GripStore& store, std::int32_t ent, std::int32_t id) {
  canvas::GripRecord g;
  g.lngEntID = ent;
  g.lngGripID = id;
  store.Add(g);
}

Pairs All(const GripStore& store) {
  Pairs out;
  for (const canvas::GripRecord& g : store) out.emplace_back(g.lngEntID, g.lngGripID);
  return out;
}

Pairs Of(GripStore& store, const std::vector<std::int32_t>& ids) {
  Pairs out;
  for (const canvas::GripRecord& g : store.Of(ids)) out.emplace_back(g.lngEntID, g.lngGripID);
  return out;
}

TEST(GripStore, RemovalsByEntityKeepTheOrderOfTheRest) {
  GripStore store;
  for (const auto& [ent, id] : Pairs{{3, 0}, {-2, 1}, {2000000000, 1}, {3, 3}, {70000, 1}, {5, 1}}) Add(store, ent, id);
  EXPECT_EQ(All(store), (Pairs{{3, 0}, {-2, 1}, {2000000000, 1}, {3, 3}, {70000, 1}, {5, 1}}));
  EXPECT_EQ(Of(store, {3, 5, 2000000000}), (Pairs{{3, 0}, {2000000000, 1}, {3, 3}, {5, 1}}));
  EXPECT_EQ(Of(store, {3, 3, 8}), (Pairs{{3, 0}, {3, 3}}));
  store.RemoveEntity(3);
  store.RemoveEntity(8);  // none: nothing happens
  store.RemoveEntity(2000000000);
  EXPECT_EQ(All(store), (Pairs{{-2, 1}, {70000, 1}, {5, 1}}));
  EXPECT_EQ(store.size(), 3u);
  Add(store, 3, 9);  // back, at the end
  EXPECT_EQ(Of(store, {-2, 3}), (Pairs{{-2, 1}, {3, 9}}));
  store.clear();
  EXPECT_TRUE(store.empty());
  EXPECT_TRUE(All(store).empty());
}

TEST(GripStore, ManyRemovalsCompactWithoutChangingAnything) {
  GripStore store;
  Pairs expected;
  for (std::int32_t round = 0; round < 20; ++round)
    for (std::int32_t ent = 1; ent <= 300; ++ent) {
      store.RemoveEntity(ent);  // an entity drawn again
      Add(store, ent, round);
      Add(store, ent, round + 100);
    }
  for (std::int32_t ent = 1; ent <= 300; ++ent) expected.insert(expected.end(), {{ent, 19}, {ent, 119}});
  EXPECT_EQ(All(store), expected);
  EXPECT_EQ(store.size(), 600u);
  EXPECT_EQ(Of(store, {2, 300}), (Pairs{{2, 19}, {2, 119}, {300, 19}, {300, 119}}));
}

// Many entities removed at once (past the compaction's threshold, with ids it does not hold
// and twice over) leave what removing them one by one leaves, and the store takes more.
TEST(GripStore, ManyRemovedAtOnceLeaveWhatOneByOneLeaves) {
  for (const std::int32_t every : {1, 2, 7}) {
    SCOPED_TRACE(every);
    GripStore once, each;
    for (std::int32_t ent = 1; ent <= 3000; ++ent)
      for (GripStore* store : {&once, &each}) Add(*store, ent, ent % 5), Add(*store, -ent, 1);
    std::vector<std::int32_t> ids{999999};
    for (std::int32_t ent = 1; ent <= 3000; ent += every) ids.insert(ids.end(), {ent, -ent, ent});
    once.RemoveEntities(ids);
    for (std::int32_t id : ids) each.RemoveEntity(id);
    EXPECT_EQ(All(once), All(each));
    EXPECT_EQ(once.size(), each.size());
    for (GripStore* store : {&once, &each}) Add(*store, 4, 8);
    EXPECT_EQ(All(once), All(each));
    EXPECT_EQ(Of(once, {4}), Of(each, {4}));
  }
}

// Entities whose grips come in runs and scattered, drawn again and dropped at random: the
// store reads back as a plain list of the live grips in registration order would.
TEST(GripStore, MatchesAPlainListThroughRandomChanges) {
  GripStore store;
  Pairs model;
  std::mt19937 rng(7);
  for (int step = 0; step < 20000; ++step) {
    const std::int32_t ent = std::int32_t(rng() % 40) - 3;
    if (rng() % 8 == 0) {
      store.RemoveEntity(ent);
      std::erase_if(model, [&](const auto& p) { return p.first == ent; });
    } else {
      // Numbered on from the entity's grips (as entities number them), or anyhow.
      const bool onward = rng() % 2 == 0;
      for (std::uint32_t n = 1 + rng() % 3; n > 0; --n) {
        const auto id = onward ? std::int32_t(std::count_if(model.begin(), model.end(),
                                                            [&](const auto& p) { return p.first == ent; }) + 1)
                               : step;
        Add(store, ent, id);
        model.emplace_back(ent, id);
      }
    }
    if (step % 997 == 0 || step == 19999) {
      ASSERT_EQ(All(store), model) << "step " << step;
      ASSERT_EQ(store.size(), model.size());
      const std::vector<std::int32_t> ids{-3, 0, 5, 17, 36};
      Pairs some;
      for (const auto& p : model)
        if (std::find(ids.begin(), ids.end(), p.first) != ids.end()) some.push_back(p);
      ASSERT_EQ(Of(store, ids), some) << "step " << step;
    }
  }
}

}  // namespace

namespace {

bool Same(const canvas::GripRecord& a, const canvas::GripRecord& b) {
  return a.lngEntID == b.lngEntID && a.lngGripID == b.lngGripID && a.dblX == b.dblX && a.dblY == b.dblY &&
         a.intType == b.intType && a.intColour == b.intColour && a.blnSelectable == b.blnSelectable;
}

// Every field reads back as added: ids that go on, jump, repeat, run to the 32-bit limits and
// change entity, and more distinct looks than the store's look table holds.
TEST(GripStore, EveryFieldReadsBackAsAdded) {
  GripStore store;
  std::vector<canvas::GripRecord> added;
  const std::int32_t big = 2147483647, small = -2147483647 - 1;
  const std::vector<std::pair<std::int32_t, std::int32_t>> ids{
      {1, 1}, {1, 2}, {1, 3}, {1, 5}, {1, 5}, {2, 6}, {2, 7}, {1, 8}, {big, big - 1}, {big, big}, {big, small},
      {small, big}, {small, small}, {small, small + 1}, {0, 0}, {0, 1}};
  for (std::size_t k = 0; k < 70000; ++k) {
    const auto& [ent, id] = ids[k % ids.size()];
    canvas::GripRecord g{ent, id, 0.5 * double(k), -1e300 / double(k + 1), std::int32_t(k % 69000) - 5,
                         std::int16_t(k % 3), k % 5 == 0};
    store.Add(g);
    added.push_back(g);
  }
  auto check = [&](const char* when) {
    std::size_t k = 0;
    for (const canvas::GripRecord g : store) {
      ASSERT_LT(k, added.size()) << when;
      ASSERT_TRUE(Same(g, added[k])) << when << ": grip " << k;
      ++k;
    }
    ASSERT_EQ(k, added.size()) << when;
    std::vector<canvas::GripRecord> some;
    for (const canvas::GripRecord& g : added)
      if (g.lngEntID == small || g.lngEntID == 2) some.push_back(g);
    const std::vector<canvas::GripRecord> of = store.Of({small, 2});
    ASSERT_EQ(of.size(), some.size()) << when;
    for (std::size_t i = 0; i < of.size(); ++i) ASSERT_TRUE(Same(of[i], some[i])) << when << ": grip " << i;
  };
  check("added");
  store.RemoveEntity(1);
  store.RemoveEntity(big);
  std::erase_if(added, [&](const canvas::GripRecord& g) { return g.lngEntID == 1 || g.lngEntID == big; });
  check("after removals");  // past half gone: compacted
  EXPECT_EQ(store.size(), added.size());
  for (std::int32_t k = 1; k <= 1500; ++k) {  // drawn again: past the next block's edge
    const canvas::GripRecord g{1, k, double(k), -double(k), 7, 5, true};
    store.Add(g);
    added.push_back(g);
  }
  check("drawn again");
}

}  // namespace
