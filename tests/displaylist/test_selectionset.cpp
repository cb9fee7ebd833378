// The entity hash and the highlight and erase flags.
#include <gtest/gtest.h>

#include <vector>

#include "displaylist/ListEngine.h"
#include "tests/displaylist/dump.h"

using namespace vyntra;

namespace {

// pData carries the address of the caller's vector, so the callback needs no state of its own.
std::int32_t CollectSelected(std::intptr_t pData, std::int32_t nID) {
  reinterpret_cast<std::vector<std::int32_t>*>(pData)->push_back(nID);
  return 1;
}

// The ids are left unsorted, because the tests check the order in which the hash reports them.
std::vector<std::int32_t> Reported(const ListEngine& e) {
  std::vector<std::int32_t> ids;
  e.IterateHash(&CollectSelected, reinterpret_cast<std::intptr_t>(&ids));
  return ids;
}

TEST(EntityHash, ReportsByBucketThenInOrderAdded) {
  struct Case {
    std::vector<std::int32_t> added;
    std::vector<std::int32_t> reported;
  };
  // An id's bucket matches its low four bits, also for negative ids: 16 gives 0, while 33 and 1
  // both give 1, so {33, 16, 1} is reported as 16, 33, 1. An id added twice is kept and reported
  // twice.
  const Case cases[] = {
      {{33, 16, 1}, {16, 33, 1}},
      {{7, 7}, {7, 7}},
      {{-1, 14, 15, 0}, {0, 14, -1, 15}},  // -1 goes into bucket 15
      {{INT32_MIN, 31, -17}, {INT32_MIN, 31, -17}},  // 31 and -17 share bucket 15
  };
  for (const Case& c : cases) {
    ListEngine e;
    for (std::int32_t id : c.added) ASSERT_TRUE(e.AddEntityHash(id));
    EXPECT_EQ(Reported(e), c.reported);
    for (std::int32_t id : c.added) EXPECT_TRUE(e.InHash(id));
    EXPECT_FALSE(e.InHash(2));
  }
}

TEST(EntityHash, BucketGrowsByNodesOf254) {
  ListEngine e;
  std::vector<std::int32_t> added;
  for (int i = 0; i < 300; ++i) {
    // Steps of 16 keep all 300 ids in bucket 3, from 3 and 19 up to 4787, so a single chain has to
    // grow. The first node takes 254 of them and the second the remaining 46.
    added.push_back(i * 16 + 3);
    ASSERT_TRUE(e.AddEntityHash(i * 16 + 3));
  }
  const HashNode* head = e.m_hash.head[3];
  ASSERT_NE(head, nullptr);
  EXPECT_EQ(head->nCount, 254);
  ASSERT_NE(head->pNext, nullptr);
  EXPECT_EQ(head->pNext->nCount, 46);
  EXPECT_EQ(head->pNext, e.m_hash.tail[3]);
  EXPECT_EQ(Reported(e), added);
}

TEST(EntityHash, ClearEmptiesAndNullCallbackCallsNothing) {
  ListEngine e;
  e.AddEntityHash(4);
  // The hash still holds 4 here, so there is an entry for which a null callback could be called.
  e.IterateHash(nullptr, 0);
  e.ClearEntityHash();
  EXPECT_TRUE(Reported(e).empty());
  EXPECT_FALSE(e.InHash(4));
  EXPECT_EQ(e.m_hash.head[4], nullptr);
}

// Membership follows every change: ids added after a test, a clear, ids added again.
TEST(EntityHash, MembershipFollowsAddsAndClears) {
  ListEngine e;
  ASSERT_TRUE(e.AddEntityHash(7));
  EXPECT_TRUE(e.InHash(7));
  // 23 falls into bucket 7 just as 7 does, so sharing a bucket must not count as membership.
  EXPECT_FALSE(e.InHash(23));
  ASSERT_TRUE(e.AddEntityHash(23));
  ASSERT_TRUE(e.AddEntityHash(7));
  EXPECT_TRUE(e.InHash(23));
  EXPECT_TRUE(e.InHash(7));
  e.ClearEntityHash();
  EXPECT_FALSE(e.InHash(7));
  ASSERT_TRUE(e.AddEntityHash(-1));
  EXPECT_TRUE(e.InHash(-1));
  EXPECT_FALSE(e.InHash(23));
}

// The gate function takes no argument, so its answer is switched through this global.
bool g_allowAlloc = true;
bool SelectionGate() { return g_allowAlloc; }

TEST(EntityHash, NodeThatCannotBeAllocatedLeavesHashUnchanged) {
  ListEngine e;
  // Multiples of 16 fill bucket 0's first node to its last place, and 5 opens a node in bucket 5.
  // That sets up one add that needs a second node and one that needs none.
  for (int i = 0; i < 254; ++i) ASSERT_TRUE(e.AddEntityHash(i * 16));
  ASSERT_TRUE(e.AddEntityHash(5));
  SetAllocGate(&SelectionGate);
  g_allowAlloc = false;
  EXPECT_FALSE(e.AddEntityHash(1));         // a bucket without a node
  EXPECT_FALSE(e.AddEntityHash(16 * 254));  // bucket 0's node is full
  EXPECT_TRUE(e.AddEntityHash(21));         // room in bucket 5's node
  g_allowAlloc = true;
  // The gate is set through a free function and not on e, so it is removed before other tests run.
  SetAllocGate(nullptr);
  EXPECT_FALSE(e.InHash(1));
  EXPECT_FALSE(e.InHash(16 * 254));
  EXPECT_TRUE(e.InHash(21));
  // 254 ids in bucket 0, plus 5 and 21; the two refused ids add nothing.
  EXPECT_EQ(Reported(e).size(), 256u);
}

// A list of three entities, each a header and two records; entity 2 has a second run later.
class Flags : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int id = 1; id <= 3; ++id) {
      e.SetEntityID(id, 0);
      e.DrawLine(id * 10, 0, id * 10 + 5, 0);
      // Both ends coincide, so this is recorded as a point, shown as P in the dump, where the line
      // before gives a segment, shown as S.
      e.DrawLine(id * 10, 9, id * 10, 9);
    }
    e.SetEntityID(2, 0);
    e.DrawLine(0, 50, 5, 50);
  }
  std::string Dump() const { return dumptest::Dump(e); }
  ListEngine e;
};

TEST_F(Flags, HiliteHashFlagsEveryRunOfHashedIds) {
  e.AddEntityHash(2);
  e.AddEntityHash(2);
  e.HiliteHash(true);
  EXPECT_EQ(Dump(),
            "E1 S(10,0)(15,0) P(10,9) E2!H S!H(20,0)(25,0) P!H(20,9) E3 S(30,0)(35,0) P(30,9) "
            "E2!H S!H(0,50)(5,50)");
  e.HiliteHash(false);
  EXPECT_EQ(Dump().find("!H"), std::string::npos);
}

TEST_F(Flags, ToggleTwiceRestoresFlags) {
  // Entity 1 starts highlighted and 3 does not, so one toggle has to clear the first and set the
  // second.
  e.HiliteEntity(1, true);
  const std::string before = Dump();
  e.AddEntityHash(1);
  e.AddEntityHash(3);
  e.ToggleHiliteHash();
  EXPECT_EQ(Dump(), "E1 S(10,0)(15,0) P(10,9) E2 S(20,0)(25,0) P(20,9) E3!H S!H(30,0)(35,0) P!H(30,9) E2 S(0,50)(5,50)");
  e.ToggleHiliteHash();
  EXPECT_EQ(Dump(), before);
}

TEST_F(Flags, EraseHashErasesRecordsButKeepsIds) {
  e.AddEntityHash(3);
  e.EraseHash();
  EXPECT_EQ(Dump(), "E1 S(10,0)(15,0) P(10,9) E2 S(20,0)(25,0) P(20,9) E3!E S!E(30,0)(35,0) P!E(30,9) E2 S(0,50)(5,50)");
  EXPECT_TRUE(e.InHash(3));
  // The hash and the list part ways here: the id stays a member while the lookup no longer finds
  // its erased header.
  EXPECT_EQ(e.LookupEntity(3), nullptr);
  // Erased records are never flagged again.
  e.HiliteHash(true);
  EXPECT_EQ(Dump().find("!H"), std::string::npos);
}

TEST_F(Flags, EntityFlagsReachOneRunPerLookup) {
  e.HiliteEntity(2, true);
  EXPECT_EQ(Dump(), "E1 S(10,0)(15,0) P(10,9) E2!H S!H(20,0)(25,0) P!H(20,9) E3 S(30,0)(35,0) P(30,9) E2 S(0,50)(5,50)");
  e.HiliteEntity(2, false);
  // The first call erases the run starting at (20,0); the second lookup then passes over that
  // erased header and reaches the run at (0,50).
  e.EraseEntity(2);
  e.EraseEntity(2);  // the next run still standing
  EXPECT_EQ(Dump(), "E1 S(10,0)(15,0) P(10,9) E2!E S!E(20,0)(25,0) P!E(20,9) E3 S(30,0)(35,0) P(30,9) E2!E S!E(0,50)(5,50)");
  e.HiliteEntity(2, true);  // nothing left: does nothing
  e.HiliteEntity(42, true);
  EXPECT_EQ(Dump().find("!H"), std::string::npos);
}

TEST(EntityFlags, EraseEntityReachesContinuationRuns) {
  ListEngine e;
  e.SetEntityID(1, 0);
  e.DrawLine(-5, -5, -1, -1);
  e.SetEntityID(9, 0);
  for (int i = 0; e.BlockCount() < 3; ++i) e.DrawLine(i * 10, 0, i * 10 + 5, 0);
  // This puts one more record of entity 9 into the third block, behind its continuation header.
  e.DrawLine(0, 0, 0, 0);
  e.SetEntityID(1, 0);  // a later run of 1 is not reached by flagging 9
  e.DrawLine(1, 1, 2, 2);
  e.EraseEntity(9);
  // Every record of entity 9 is erased, in its three runs; nothing else is.
  int runs = 0;
  for (const DisplayBlock* b = e.FirstBlock(); b != nullptr; b = b->pNext) {
    std::int32_t id = -1;
    // A header sets the id for the records after it, so id carries over from one record to the
    // next and starts again at -1 in each block.
    for (const std::uint32_t* p = b->pData; p < b->pFill; p += RecWords(*p)) {
      if (RecType(*p) == REC_ENTITY) {
        id = EntityId(p);
        runs += id == 9 ? 1 : 0;
      }
      EXPECT_EQ(RecErased(*p), id == 9) << dumptest::DumpRecord(p);
    }
  }
  EXPECT_EQ(runs, 3);
}

}  // namespace
