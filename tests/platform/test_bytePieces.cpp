// Pieces of bytes: joined in order; pieces given back are taken again empty, within the
// bound of what is kept.
#include <gtest/gtest.h>

#include "platform/bytePieces.h"

namespace {

TEST(BytePieces, JoinedKeepsTheOrder) {
  const bytepieces::Pieces pieces{{1, 2}, {}, {3}, {4, 5, 6}};
  EXPECT_EQ(bytepieces::Size(pieces), 6u);
  EXPECT_EQ(bytepieces::Joined(pieces), (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6}));
  EXPECT_TRUE(bytepieces::Joined({}).empty());
}

TEST(BytePieces, GivenBackMemoryIsTakenAgainEmptyAndWithinTheBound) {
  // Pieces that other tests of the program gave back are taken first.
  while (bytepieces::Take(0).capacity() > 0) {
  }
  bytepieces::Pieces given(1);
  given[0].assign(1 << 20, 7);
  const std::uint8_t* memory = given[0].data();
  bytepieces::GiveBack(std::move(given));
  EXPECT_TRUE(given.empty());
  std::vector<std::uint8_t> piece = bytepieces::Take(1000);
  EXPECT_TRUE(piece.empty());
  EXPECT_EQ(piece.data(), memory);  // the same memory, not a new block
  EXPECT_GE(piece.capacity(), std::size_t(1) << 20);
  EXPECT_GE(bytepieces::Take(5000).capacity(), 5000u);  // nothing kept: a new piece

  // Far more than is kept: the rest is freed, what is kept is handed out once.
  bytepieces::Pieces many(200);
  for (auto& p : many) p.reserve(std::size_t(1) << 20);
  bytepieces::GiveBack(std::move(many));
  std::size_t taken = 0;
  while (bytepieces::Take(1).capacity() >= (std::size_t(1) << 20)) ++taken;
  EXPECT_GT(taken, 0u);
  EXPECT_LT(taken, 200u);
}

}  // namespace
