// The block pool: blocks taken over many slabs (those past the first few are made ready on
// helper threads) are fresh, distinct and keep what is written into them.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <vector>

#include "displaylist/ListEngine.h"
#include "displaylist/blockPool.h"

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

}  // namespace
