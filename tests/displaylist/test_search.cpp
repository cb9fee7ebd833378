// Entity search: crossing box, window and nearest entity.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

#include "displaylist/ListEngine.h"

using namespace vyntra;

namespace {

std::int32_t CollectFound(std::intptr_t pData, std::int32_t nID) {
  reinterpret_cast<std::vector<std::int32_t>*>(pData)->push_back(nID);
  return 1;
}
std::int32_t Refuse(std::intptr_t pData, std::int32_t nID) {
  reinterpret_cast<std::vector<std::int32_t>*>(pData)->push_back(nID);
  return 0;
}

std::vector<std::int32_t> Hash(const ListEngine& e) {
  std::vector<std::int32_t> ids;
  e.IterateHash(&CollectFound, reinterpret_cast<std::intptr_t>(&ids));
  std::sort(ids.begin(), ids.end());
  return ids;
}

std::vector<std::int32_t> CrossBox(ListEngine& e, int x1, int y1, int x2, int y2, const std::uint8_t* map = nullptr,
                                   std::int16_t n = 0) {
  EXPECT_TRUE(e.EntityCrossBox(x1, y1, x2, y2, nullptr, 0, map, n));
  return Hash(e);
}
std::vector<std::int32_t> Window(ListEngine& e, int x1, int y1, int x2, int y2, const std::uint8_t* map = nullptr,
                                 std::int16_t n = 0) {
  EXPECT_TRUE(e.EntityWindow(x1, y1, x2, y2, nullptr, 0, map, n));
  return Hash(e);
}
std::int32_t Nearest(ListEngine& e, int px, int py, int tol, const std::uint8_t* map = nullptr, std::int16_t n = 0) {
  std::int32_t id = -1;
  EXPECT_TRUE(e.EntitySearch(px, py, tol, nullptr, 0, map, n, &id));
  return id;
}

using Line = std::array<int, 4>;
void Entity(ListEngine& e, std::int32_t id, std::vector<Line> lines, std::int16_t layer = 0) {
  ASSERT_TRUE(e.SetEntityID(id, layer));
  for (const Line& l : lines) ASSERT_TRUE(e.DrawLine(l[0], l[1], l[2], l[3]));
}

// Entities of each record type around the box (0,0)-(100,100).
class Search : public ::testing::Test {
 protected:
  void SetUp() override {
    Entity(e, 1, {{10, 10, 10, 10}});                          // a point inside
    Entity(e, 2, {{20, 20, 20, 20}, {200, 20, 200, 20}});      // a point set, one point outside
    Entity(e, 3, {{-50, 50, 150, 50}});                        // a segment through the box
    Entity(e, 4, {{-10, 90, 10, 120}});                        // passes outside the corner
    Entity(e, 5, {{30, 30, 40, 30}, {40, 30, 40, 40}});        // a polyline inside
    Entity(e, 6, {{60, 60, 70, 60}, {80, 80, 300, 80}});       // pairs, one leaving the box
    Entity(e, 7, {{500, 500, 600, 500}});                      // far away
  }
  ListEngine e;
};

TEST_F(Search, CrossBoxFindsRecordsReachingIntoBox) {
  const std::vector<std::int32_t> expected{1, 3, 5, 6};
  EXPECT_EQ(CrossBox(e, 0, 0, 100, 100), expected);
  EXPECT_EQ(CrossBox(e, 100, 100, 0, 0), expected);
  EXPECT_EQ(CrossBox(e, 0, 100, 100, 0), expected);
}

TEST_F(Search, WindowFindsEntitiesWhollyInside) {
  const std::vector<std::int32_t> expected{1, 5};
  EXPECT_EQ(Window(e, 0, 0, 100, 100), expected);
  EXPECT_EQ(Window(e, 100, 0, 0, 100), expected);
  EXPECT_EQ(Window(e, -1000, -1000, 1000, 1000), (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6, 7}));
}

TEST_F(Search, BoxSearchesEmptyHashEvenWhenFindingNothing) {
  e.AddEntityHash(99);
  EXPECT_TRUE(CrossBox(e, 1000, 1000, 2000, 2000).empty());
  e.AddEntityHash(99);
  EXPECT_TRUE(Window(e, 1000, 1000, 2000, 2000).empty());
}

TEST_F(Search, RefusingCallbackLeavesNothing) {
  std::vector<std::int32_t> asked;
  const auto data = reinterpret_cast<std::intptr_t>(&asked);
  ASSERT_TRUE(e.EntityCrossBox(0, 0, 100, 100, &Refuse, data, nullptr, 0));
  EXPECT_TRUE(Hash(e).empty());
  EXPECT_EQ(asked, (std::vector<std::int32_t>{1, 3, 5, 6}));
  asked.clear();
  ASSERT_TRUE(e.EntityWindow(0, 0, 100, 100, &Refuse, data, nullptr, 0));
  EXPECT_TRUE(Hash(e).empty());
  // At each change of entity the callback is asked before the marks are looked at.
  EXPECT_EQ(asked, (std::vector<std::int32_t>{1, 2, 3, 4, 5, 6}));
  asked.clear();
  std::int32_t id = -1;
  ASSERT_TRUE(e.EntitySearch(35, 30, 5, &Refuse, data, nullptr, 0, &id));
  EXPECT_EQ(id, 0);
  EXPECT_EQ(asked, (std::vector<std::int32_t>{5}));
}

TEST_F(Search, ErasedAndHiddenEntitiesAreNotFound) {
  e.EraseEntity(3);
  EXPECT_EQ(CrossBox(e, 0, 0, 100, 100), (std::vector<std::int32_t>{1, 5, 6}));
  EXPECT_EQ(Nearest(e, 0, 50, 5), 0);
}

TEST(SearchLayers, LayerMapHidesRunsWhenLargerThanHighestLayer) {
  ListEngine e;
  Entity(e, 1, {{0, 0, 10, 0}}, 1);
  Entity(e, 2, {{0, 5, 10, 5}}, 2);
  e.SetEntityID(0, 3);  // a later record of entity 2 on layer 3
  e.SetColor(4);
  ASSERT_TRUE(e.DrawLine(0, 8, 10, 8));
  std::uint8_t map[4] = {1, 1, 0, 1};
  EXPECT_EQ(CrossBox(e, 0, 0, 10, 10, map, 4), (std::vector<std::int32_t>{1}));
  EXPECT_EQ(CrossBox(e, 0, 0, 10, 10, map, 3), (std::vector<std::int32_t>{1, 2}));  // ignored: 3 is not above 3
  map[2] = 1;
  map[3] = 0;
  EXPECT_EQ(Window(e, 0, 7, 10, 9, map, 4), std::vector<std::int32_t>{});
  EXPECT_EQ(Window(e, 0, 0, 10, 6, map, 4), (std::vector<std::int32_t>{1, 2}));  // the layer-3 record is passed over
  EXPECT_EQ(Nearest(e, 5, 8, 1, map, 4), 0);
  EXPECT_EQ(Nearest(e, 5, 8, 1), 2);
}

TEST(SearchLayers, LayersBeyondTheMapAreShown) {
  ListEngine e;
  Entity(e, 1, {{0, 0, 10, 0}}, -1);  // layer field 255, highest layer stays 0
  Entity(e, 2, {{0, 5, 10, 5}}, 0);
  const std::uint8_t map[2] = {0, 1};
  EXPECT_EQ(CrossBox(e, 0, 0, 10, 10, map, 2), (std::vector<std::int32_t>{1}));
}

TEST(EntitySearch, DistanceAcrossTheLineAndLaterTieWins) {
  ListEngine e;
  Entity(e, 1, {{0, 0, 100, 0}});
  EXPECT_EQ(Nearest(e, 50, 3, 5), 1);
  EXPECT_EQ(Nearest(e, 50, 6, 5), 0);   // beyond the tolerance
  EXPECT_EQ(Nearest(e, 150, 0, 5), 0);  // beyond the segment's end
  ListEngine two;
  Entity(two, 1, {{0, 3, 100, 3}});
  Entity(two, 2, {{0, -3, 100, -3}});
  EXPECT_EQ(Nearest(two, 50, 0, 5), 2);
  EXPECT_EQ(Nearest(two, 50, 1, 5), 1);
  // Steep segments measure across x.
  ListEngine steep;
  Entity(steep, 3, {{10, 0, 12, 100}});
  Entity(steep, 4, {{20, 0, 20, 100}});
  EXPECT_EQ(Nearest(steep, 14, 50, 5), 3);
  EXPECT_EQ(Nearest(steep, 17, 50, 5), 4);
}

TEST(EntitySearch, PointsAreNeverFound) {
  ListEngine e;
  Entity(e, 1, {{5, 5, 5, 5}, {6, 6, 6, 6}});
  EXPECT_EQ(Nearest(e, 5, 5, 10), 0);
}

TEST(SearchEntities, RecordsBeforeFirstHeaderBelongToNoEntity) {
  ListEngine e;
  for (int i = 0; e.BlockCount() < 2; ++i) ASSERT_TRUE(e.DrawLine(i % 50, 0, i % 50 + 1, 0));
  ASSERT_TRUE(e.DrawLine(0, 100, 10, 100));  // after the continuation header of id 0
  EXPECT_TRUE(CrossBox(e, 0, -5, 10, 5).empty());
  EXPECT_EQ(CrossBox(e, 0, 95, 10, 105), std::vector<std::int32_t>{0});
  EXPECT_EQ(Nearest(e, 5, 100, 3), 0);  // found, but id 0 reads as nothing
}

TEST(EntitySearch, WideToleranceDoesNotOverflow) {
  ListEngine e;
  Entity(e, 8, {{INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}});
  EXPECT_EQ(Nearest(e, 0, 0, INT32_MAX), 8);
  EXPECT_EQ(Nearest(e, INT32_MAX, INT32_MAX, INT32_MAX), 8);
  EXPECT_EQ(Nearest(e, INT32_MAX, INT32_MIN, INT32_MAX), 0);
}

// Fills the current block with points of `id` inside (0,0)-(100,100) until fewer than 28
// bytes are left, without taking a new block.
void FillBlock(ListEngine& e, std::int32_t id) {
  ASSERT_TRUE(e.SetEntityID(id, 0));
  const std::int32_t blocks = e.BlockCount();
  for (int i = 0; e.LastBlock()->nBytesLeft >= 28 && e.BlockCount() == blocks; ++i)
    ASSERT_TRUE(e.DrawLine(i % 90, i / 90, i % 90, i / 90));
  ASSERT_EQ(e.BlockCount(), blocks);
}

TEST(SearchBlocks, WindowAddsEntityEndingItsBlockBeforeBlockOutside) {
  ListEngine e;
  FillBlock(e, 1);
  Entity(e, 2, {{1000, 1000, 1100, 1000}});  // takes a new block, wholly outside
  ASSERT_EQ(e.BlockCount(), 2);
  EXPECT_EQ(Window(e, 0, 0, 100, 100), (std::vector<std::int32_t>{1}));
}

TEST(SearchBlocks, WindowDropsEntityContinuingIntoBlockOutside) {
  ListEngine e;
  ASSERT_TRUE(e.SetEntityID(1, 0));
  for (int i = 0; e.BlockCount() < 2; ++i) ASSERT_TRUE(e.DrawLine(i % 90, 10, i % 90 + 5, 20));
  ASSERT_TRUE(e.DrawLine(1000, 1000, 1100, 1000));  // the continuation lies outside
  Entity(e, 2, {{50, 50, 60, 60}});
  EXPECT_EQ(Window(e, 0, 0, 100, 100), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(CrossBox(e, 0, 0, 100, 100), (std::vector<std::int32_t>{1, 2}));
}

// An entity whose last line filled its block leaves a bare continuation header at the
// start of the next block. That run holds nothing outside the window, whatever the block
// holds after it.
TEST(SearchBlocks, WindowAddsEntityWhoseContinuationRunIsEmpty) {
  struct Case {
    const char* name;
    std::vector<Line> after;  // recorded after the block change, by another entity (none: nothing)
    std::int32_t afterId;
  };
  const Case cases[] = {
      {"list ends there", {}, 0},
      {"another entity outside follows", {{1000, 1000, 1100, 1000}}, 2},
      {"the same id again, outside", {{1000, 1000, 1100, 1000}}, 1},
  };
  for (const Case& c : cases) {
    ListEngine e;
    ASSERT_TRUE(e.SetEntityID(1, 0));
    for (int i = 0; e.BlockCount() < 2; ++i) ASSERT_TRUE(e.DrawLine(i % 90, 10, i % 90 + 5, 20));
    ASSERT_EQ(e.m_iState, ST_HEADER);
    e.SetColor(3);  // the next entity gets a header of its own
    if (c.afterId != 0) Entity(e, c.afterId, c.after);
    const std::vector<std::int32_t> expected = c.afterId == 1 ? std::vector<std::int32_t>{} : std::vector<std::int32_t>{1};
    EXPECT_EQ(Window(e, 0, 0, 100, 100), expected) << c.name;
  }
}

TEST(SearchBlocks, CrossBoxOffersEachEntityOnceAcrossItsRuns) {
  ListEngine e;
  ASSERT_TRUE(e.SetEntityID(1, 0));
  for (int i = 0; e.BlockCount() < 3; ++i) ASSERT_TRUE(e.DrawLine(i % 90, 10, i % 90 + 5, 20));
  ASSERT_TRUE(e.DrawLine(1, 1, 2, 2));
  std::vector<std::int32_t> asked;
  ASSERT_TRUE(e.EntityCrossBox(0, 0, 100, 100, &CollectFound, reinterpret_cast<std::intptr_t>(&asked), nullptr, 0));
  EXPECT_EQ(asked, (std::vector<std::int32_t>{1}));
  asked.clear();
  ASSERT_TRUE(e.EntityWindow(0, 0, 100, 100, &CollectFound, reinterpret_cast<std::intptr_t>(&asked), nullptr, 0));
  EXPECT_EQ(asked, (std::vector<std::int32_t>{1}));
  EXPECT_EQ(Hash(e), (std::vector<std::int32_t>{1}));
}

TEST(SearchBlocks, RecordsAddedAfterASearchAreFound) {
  ListEngine e;
  Entity(e, 1, {{0, 0, 10, 0}});
  EXPECT_EQ(CrossBox(e, 50, -5, 60, 5), std::vector<std::int32_t>{});
  ASSERT_TRUE(e.DrawLine(10, 0, 55, 0));  // the run of 1 grows into the box
  Entity(e, 2, {{50, 1, 60, 1}});
  EXPECT_EQ(CrossBox(e, 50, -5, 60, 5), (std::vector<std::int32_t>{1, 2}));
  EXPECT_EQ(Nearest(e, 30, 0, 2), 1);
  e.Clear();
  Entity(e, 3, {{50, 0, 60, 0}});
  EXPECT_EQ(CrossBox(e, 50, -5, 60, 5), std::vector<std::int32_t>{3});
}

}  // namespace
