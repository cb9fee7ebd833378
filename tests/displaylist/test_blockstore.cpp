// The block store: blocks, sizes, entity lookup, Clear and failed allocations.
#include <gtest/gtest.h>

#include "displaylist/ListEngine.h"
#include "platform/sanitizer.h"
#include "tests/displaylist/dump.h"

using namespace vyntra;

namespace {

// Lets the next n allocations succeed, then fails every one until reset.
int g_allocsLeft = -1;
bool Gate() {
  if (g_allocsLeft < 0) return true;
  if (g_allocsLeft == 0) return false;
  --g_allocsLeft;
  return true;
}

class BlockStore : public ::testing::Test {
 protected:
  void SetUp() override { SetAllocGate(&Gate); }
  void TearDown() override {
    g_allocsLeft = -1;
    SetAllocGate(nullptr);
  }
  static void FailAllocations(int after) { g_allocsLeft = after; }
  static void AllowAllocations() { g_allocsLeft = -1; }

  // Records `n` entities of three detached lines each, with ids 1..n.
  static void Record(ListEngine& e, int n, int firstId = 1) {
    for (int id = firstId; id < firstId + n; ++id) {
      ASSERT_TRUE(e.SetEntityID(id, 0));
      for (int k = 0; k < 3; ++k) ASSERT_TRUE(e.DrawLine(id, k * 10, id + 5, k * 10 + 5));
    }
  }
};

TEST_F(BlockStore, NewAndClearedListHaveOneEmptyBlock) {
  ListEngine e;
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(e.Size(), 4096);
    EXPECT_EQ(e.BlockCount(), 1);
    const DisplayBlock& b = *e.FirstBlock();
    EXPECT_EQ(b.nBytesLeft, 4096);
    EXPECT_EQ(b.pFill, b.pData);
    EXPECT_EQ(b.nMinX, INT32_MAX);
    EXPECT_EQ(b.nMaxY, INT32_MIN);
    EXPECT_EQ(b.Fit({INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}), BoxFit::Outside);
    EXPECT_EQ(e.LookupEntity(0), nullptr);
    EXPECT_EQ(e.FirstHeader(), nullptr);
    Record(e, 400);
    e.SetUpdateStart();
    e.SetColor(3);
    ASSERT_TRUE(e.AddEntityHash(5));
    e.Clear();
    EXPECT_FALSE(e.InHash(5));
    EXPECT_EQ(e.m_pUpdateBlock, nullptr);
    EXPECT_EQ(e.m_iColor, 7);
    EXPECT_EQ(e.m_iState, ST_EMPTY);
  }
}

TEST_F(BlockStore, SizeCountsCapacityOfEveryBlock) {
  ListEngine e;
  for (int i = 0; e.BlockCount() < 3; ++i) ASSERT_TRUE(e.DrawLine(i, 0, i, 5));
  EXPECT_EQ(e.Size(), 3 * 4096);
}

TEST_F(BlockStore, ReserveCountsWords) {
  ListEngine e;
  std::uint32_t* p = e.Reserve(7);
  EXPECT_EQ(p, e.FirstBlock()->pData);
  EXPECT_EQ(e.Reserve(0), p + 7);
  EXPECT_EQ(e.FirstBlock()->nBytesLeft, 4096 - 28);
}

TEST_F(BlockStore, LookupFindsFirstHeaderNotErased) {
  ListEngine e;
  Record(e, 50);              // ids 1..50
  Record(e, 1, 7);            // a second run of 7
  Record(e, 1, 99);
  const std::uint32_t* firstRun = e.LookupEntity(7);
  ASSERT_NE(firstRun, nullptr);
  EXPECT_EQ(EntityId(firstRun), 7);
  e.EraseEntity(7);           // erases the first run only
  const std::uint32_t* secondRun = e.LookupEntity(7);
  ASSERT_NE(secondRun, nullptr);
  EXPECT_GT(secondRun, firstRun);
  EXPECT_FALSE(RecErased(secondRun[0]));
  e.EraseEntity(7);
  EXPECT_EQ(e.LookupEntity(7), nullptr);
  EXPECT_NE(e.LookupEntity(99), nullptr);  // the last header of the chain
  EXPECT_EQ(e.LookupEntity(1234), nullptr);
}

// The usual way an entity is changed: erased, then recorded again under its id.
TEST_F(BlockStore, LookupFindsIdRecordedAgainAfterEveryRunWasErased) {
  ListEngine e;
  Record(e, 3);  // ids 1..3
  e.EraseEntity(2);
  EXPECT_EQ(e.LookupEntity(2), nullptr);
  Record(e, 1, 2);
  EXPECT_NE(e.LookupEntity(2), nullptr);  // the last header of the chain
  Record(e, 1, 4);                        // no longer the last
  EXPECT_NE(e.LookupEntity(1), nullptr);  // moves the remembered header away
  const std::uint32_t* again = e.LookupEntity(2);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(EntityId(again), 2);
  EXPECT_FALSE(RecErased(again[0]));
  e.EraseEntity(2);
  EXPECT_EQ(e.LookupEntity(2), nullptr);
}

TEST_F(BlockStore, LookupOverManyBlocksFindsEveryEntity) {
  ListEngine e;
  Record(e, 5000);
  ASSERT_GT(e.BlockCount(), 10);
  for (int id : {1, 2, 777, 4999, 5000}) {
    const std::uint32_t* h = e.LookupEntity(id);
    ASSERT_NE(h, nullptr) << id;
    EXPECT_EQ(EntityId(h), id);
    EXPECT_EQ(e.BlockOfHeader(h)->data + e.BlockOfHeader(h)->Offset(h), h);
  }
  // Headers written after a lookup are found too.
  Record(e, 10, 6000);
  EXPECT_NE(e.LookupEntity(6005), nullptr);
  EXPECT_NE(e.LookupEntity(6009), nullptr);
}

TEST_F(BlockStore, SkipRunGoesToNextHeaderInBlockOrToFill) {
  ListEngine e;
  e.SetEntityID(1, 0);
  e.DrawLine(0, 0, 1, 1);
  e.SetEntityID(2, 0);
  e.DrawLine(5, 5, 6, 6);
  DisplayBlock* b = e.FirstBlock();
  std::uint32_t* h1 = b->pData;
  std::uint32_t* h2 = e.NextHeader(h1);
  EXPECT_EQ(e.SkipRun(h1, b), h2);
  EXPECT_EQ(e.SkipRun(h2, b), b->pFill);
}

TEST_F(BlockStore, FailedBlockLeavesListRefusingWork) {
  ListEngine e;
  Record(e, 10);
  FailAllocations(0);
  e.Clear();
  EXPECT_FALSE(e.HasBlock());
  EXPECT_EQ(e.Size(), 0);
  EXPECT_FALSE(e.SetEntityID(1, 0));
  EXPECT_FALSE(e.DrawLine(0, 0, 1, 1));
  std::int32_t found = -1;
  EXPECT_FALSE(e.EntitySearch(0, 0, 5, nullptr, 0, nullptr, 0, &found));
  EXPECT_EQ(found, 0);
  EXPECT_FALSE(e.EntityCrossBox(0, 0, 5, 5, nullptr, 0, nullptr, 0));
  EXPECT_FALSE(e.EntityWindow(0, 0, 5, 5, nullptr, 0, nullptr, 0));
  e.HiliteEntity(1, true);  // nothing to flag
  EXPECT_EQ(e.LookupEntity(1), nullptr);
  AllowAllocations();
  e.Clear();
  EXPECT_TRUE(e.DrawLine(0, 0, 1, 1));
}

TEST_F(BlockStore, FailedBlockInRecordingReturnsRecorderToEmpty) {
  ListEngine e;
  e.SetEntityID(1, 0);
  FailAllocations(0);
  // A chain of lines until the block is full: the line that fills it stands, the call fails.
  int x = 0;
  bool ok = true;
  for (; ok; ++x) ok = e.DrawLine(x, 0, x + 1, 0);
  EXPECT_EQ(e.m_iState, ST_EMPTY);
  EXPECT_EQ(e.BlockCount(), 1);
  const DisplayBlock& b = *e.FirstBlock();
  EXPECT_GE(b.nBytesLeft, 0);
  EXPECT_EQ(Coord(b.pFill[-2]), x);  // the failed call's line was recorded
  // Further calls check their own room and fail without writing.
  const std::uint32_t* fill = b.pFill;
  EXPECT_FALSE(e.DrawLine(x, 0, x + 1, 0));
  EXPECT_FALSE(e.SetEntityID(2, 0));
  EXPECT_EQ(b.pFill, fill);
  AllowAllocations();
  EXPECT_TRUE(e.DrawLine(x, 0, x + 1, 0));
  EXPECT_EQ(dumptest::DumpBlock(*b.pNext), "E1 S(" + std::to_string(x) + ",0)(" + std::to_string(x + 1) + ",0)");
}

// Blocks are pooled for reuse, except under AddressSanitizer (with GCC or clang), which
// must see every freed block: a stale pointer into a dropped list is then reported.
#if defined(KELVARO_ADDRESS_SANITIZER)
TEST(BlockPool, AFreedBlockIsSeenByTheSanitizer) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::uint32_t* stale = nullptr;
  {
    ListEngine e;
    ASSERT_TRUE(e.DrawLine(1, 2, 3, 4));
    stale = e.FirstBlock()->data;
  }
  ListEngine next;  // a pool would hand the same block out again here
  EXPECT_DEATH(
      {
        volatile std::uint32_t w = stale[0];
        (void)w;
      },
      "use-after-free");
}
#endif

}  // namespace
