// The canvas's block array: values read back as appended at every count around the block
// edges, written over in place, and after the array is moved.
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>

#include "canvas/blockArray.h"

namespace {

struct Pair {
  double x, y;
};

TEST(BlockArray, ValuesReadBackAroundEveryBlockEdge) {
  for (const std::size_t n : {0u, 1u, 3u, 4u, 5u, 8u, 9u, 1000u}) {
    SCOPED_TRACE(n);
    canvas::BlockArray<Pair, 2> a;  // blocks of 4
    for (std::size_t i = 0; i < n; ++i) {
      if (i % 2 == 0) {
        a.push_back({double(i), -double(i)});
      } else {
        a.Room();
        a.Room();  // twice: still one value's room
        a.PushInRoom({double(i), -double(i)});
      }
    }
    ASSERT_EQ(a.size(), n);
    for (std::size_t i = 0; i < n; i += 3) a[i].y = 0.5;
    canvas::BlockArray<Pair, 2> moved = std::move(a);
    for (std::size_t i = 0; i < n; ++i) {
      ASSERT_EQ(moved[i].x, double(i)) << i;
      ASSERT_EQ(moved[i].y, i % 3 == 0 ? 0.5 : -double(i)) << i;
    }
  }
}

TEST(BlockArray, BytesOfABlockOfAThousandAndTwentyFour) {
  canvas::BlockArray<std::uint8_t, 10> a;
  for (std::size_t i = 0; i < 5000; ++i) a.push_back(std::uint8_t(i * 7));
  for (std::size_t i = 0; i < 5000; ++i) ASSERT_EQ(a[i], std::uint8_t(i * 7)) << i;
}

}  // namespace
