// The block pool: blocks taken over many slabs (made ready on helper threads, some given
// back while their helper is at work) are fresh, distinct and keep what is written into
// them; a big list dropped leaves its memory to the next; once the lists are drawn, a list
// that stops growing holds no more memory than its blocks' slabs.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <fstream>
#include <set>
#include <thread>
#include <vector>

#include "displaylist/ListEngine.h"
#include "displaylist/blockPool.h"
#include "platform/sanitizer.h"

using namespace vyntra;

namespace {

// More blocks than several 2 MB slabs hold.
constexpr int kBlocks = 8 * 2 * 1024 * 1024 / int(sizeof(DisplayBlock));

void Fill(DisplayBlock& b, std::uint32_t v) {
  for (std::uint32_t& w : b.data) w = v;
}

bool Holds(const DisplayBlock& b, std::uint32_t v) {
  for (std::uint32_t w : b.data)
    if (w != v) return false;
  return true;
}

TEST(BlockPool, BlocksOverManySlabsAreFreshDistinctAndKeepTheirContent) {
  for (int round = 0; round < 2; ++round) {  // the second takes blocks given back, and new slabs
    SCOPED_TRACE(round);
    std::vector<DisplayBlock*> blocks;
    std::set<DisplayBlock*> seen;
    for (int i = 0; i < kBlocks; ++i) {
      if (i % (kBlocks / 5) == kBlocks / 10) SettleSlabs();  // drawn while growing
      DisplayBlock* b = NewBlock();
      ASSERT_NE(b, nullptr);
      EXPECT_EQ(b->pNext, nullptr);
      EXPECT_EQ(b->pData, b->data);
      EXPECT_EQ(b->pFill, b->data);
      EXPECT_EQ(b->nBytesLeft, DisplayBlock::kBytes);
      EXPECT_FALSE(b->HasBox());
      ASSERT_TRUE(seen.insert(b).second) << "block " << i << " handed out twice";
      Fill(*b, std::uint32_t(i) * 2654435761u + std::uint32_t(round));
      blocks.push_back(b);
    }
    for (int i = 0; i < kBlocks; ++i)
      ASSERT_TRUE(Holds(*blocks[size_t(i)], std::uint32_t(i) * 2654435761u + std::uint32_t(round))) << i;
    for (DisplayBlock* b : blocks) FreeBlock(b);
  }
}

long ResidentBytes() {
  long size = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> size >> resident;
  return resident * sysconf(_SC_PAGESIZE);
}

long PageFaults() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt + u.ru_majflt;
}

TEST(BlockPool, ABigListDroppedLeavesItsMemoryToTheNext) {
  if (platform::UnderAddressSanitizer()) GTEST_SKIP() << "every block is its own allocation under the sanitizer";
  constexpr int kSlabs = 32;
  constexpr int kBig = kSlabs * kBlocks / 8;
  std::vector<DisplayBlock*> blocks;
  blocks.reserve(kBig);
  for (int round = 0; round < 2; ++round) {
    const long before = PageFaults();
    for (int i = 0; i < kBig; ++i) {
      DisplayBlock* b = NewBlock();
      ASSERT_NE(b, nullptr);
      Fill(*b, std::uint32_t(i));
      blocks.push_back(b);
    }
    const long faults = PageFaults() - before;
    // Fresh memory costs at least one fault per slab (one per page without huge pages).
    if (round == 0) {
      EXPECT_GE(faults, kSlabs / 2);
    } else {
      EXPECT_LT(faults, kSlabs / 4) << "the second list waited for fresh memory";
    }
    for (DisplayBlock* b : blocks) FreeBlock(b);
    blocks.clear();
  }
}

TEST(BlockPool, AListThatStopsGrowingLeavesNoSlabReadyOnceDrawn) {
  if (platform::UnderAddressSanitizer()) GTEST_SKIP() << "every block is its own allocation under the sanitizer";
  constexpr long kSlab = 2 << 20;
  constexpr int kPerSlab = kBlocks / 8;
  constexpr int kSlabs = 10;
  std::vector<DisplayBlock*> blocks;
  blocks.reserve(kSlabs * kPerSlab + kPerSlab);
  const long before = ResidentBytes();
  // Ten slabs filled, and a quarter of the next.
  for (int i = 0; i < kSlabs * kPerSlab + kPerSlab / 4; ++i) {
    DisplayBlock* b = NewBlock();
    ASSERT_NE(b, nullptr);
    Fill(*b, std::uint32_t(i));
    blocks.push_back(b);
  }
  SettleSlabs();
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // a helper at work has given its slab back
  EXPECT_LE(ResidentBytes() - before, (kSlabs + 1) * kSlab + kSlab / 2)
      << "a slab made ready ahead stays once the list is drawn";
  for (DisplayBlock* b : blocks) FreeBlock(b);
}

}  // namespace
