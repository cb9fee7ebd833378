// Entity records in cells: they take the heap's bytes of the record and its count block and
// no more, made on several threads they are distinct and whole, and the cell of a record let
// go is the next one made.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <set>
#include <thread>
#include <vector>

#include "model/entityCells.h"
#include "platform/sanitizer.h"

namespace {

TEST(EntityCells, ManyRecordsTakeNoMoreThanTheRecordAndItsCountBlockEach) {
  if (platform::UnderAddressSanitizer()) GTEST_SKIP() << "records are made by make_shared under the sanitizer";
  constexpr std::size_t kRecords = 20000;
  std::vector<EntityRef> records;
  records.reserve(kRecords);
  const std::size_t before = mallinfo2().uordblks;
  for (std::size_t i = 0; i < kRecords; ++i) records.push_back(model::NewEntityInCell());
  const std::size_t used = mallinfo2().uordblks - before;
  // make_shared's chunks take 272 bytes each.
  EXPECT_LE(used, kRecords * (sizeof(clsDrgEntity) + 16) + kRecords / 100 * 264);
}

TEST(EntityCells, RecordsMadeOnSeveralThreadsAreDistinctAndWhole) {
  constexpr int kThreads = 4, kEach = 3000;
  std::vector<std::vector<EntityRef>> made(kThreads);
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t)
    threads.emplace_back([&, t] {
      for (int i = 0; i < kEach; ++i) {
        EntityRef e = model::NewEntityInCell();
        e->dblP1X = t * kEach + i;
        e->strText = "T" + std::to_string(t * kEach + i);
        made[std::size_t(t)].push_back(std::move(e));
      }
    });
  for (std::thread& th : threads) th.join();
  std::set<const clsDrgEntity*> seen;
  for (int t = 0; t < kThreads; ++t)
    for (int i = 0; i < kEach; ++i) {
      const EntityRef& e = made[std::size_t(t)][std::size_t(i)];
      ASSERT_TRUE(seen.insert(e.get()).second) << "one cell for two records";
      EXPECT_EQ(e->dblP1X, t * kEach + i);
      EXPECT_EQ(std::string(e->strText), "T" + std::to_string(t * kEach + i));
      EXPECT_EQ(e->strFont, "Arial") << "a record made with its defaults";
    }
}

TEST(EntityCells, TheCellOfARecordLetGoIsTheNextOneMade) {
  if (platform::UnderAddressSanitizer()) GTEST_SKIP() << "records are made by make_shared under the sanitizer";
  EntityRef first = model::NewEntityInCell();
  const void* cell = first.get();
  first.reset();
  EntityRef next = model::NewEntityInCell();
  EXPECT_EQ(static_cast<const void*>(next.get()), cell);
  EXPECT_EQ(next->intColour, 7) << "a record made with its defaults";
}

// Cells given back count as spare until taken again, in every pool.
TEST(EntityCells, SpareBytesAreTheCellsGivenBackAndNotTakenAgain) {
  model::CellPool& pool = model::CellPool::Of<48>();
  const std::size_t before = model::CellPool::SpareBytes();
  std::vector<void*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(pool.Take());
  for (void* cell : cells) pool.Give(cell);
  EXPECT_EQ(model::CellPool::SpareBytes(), before + 5 * 48);
  void* again = pool.Take();
  EXPECT_EQ(model::CellPool::SpareBytes(), before + 4 * 48);
  pool.Give(again);
}

}  // namespace
