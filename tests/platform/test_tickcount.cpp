/*
 * Checks that an injected source drives GetTickCount and that clearing it lets real time advance
 * the count again.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/TickCount.h"

namespace {

TEST(TickCount, TestSourceReplacesTheClockUntilCleared) {
  std::uint32_t now = 0xFFFFFFF0u;  // just before the wrap
  platform::SetTickCountSource([&now] { return now; });
  std::uint32_t start = platform::GetTickCount();
  // Wraps to 0x10, and 0x10 - 0xFFFFFFF0 is 0x20 modulo 2^32.
  now += 0x20;
  EXPECT_EQ(platform::GetTickCount() - start, 0x20u);  // unsigned difference survives the wrap
  // The source holds now by reference, so it is cleared before now goes out of scope.
  platform::SetTickCountSource({});

  std::uint32_t a = platform::GetTickCount();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  std::uint32_t elapsed = platform::GetTickCount() - a;
  EXPECT_GE(elapsed, 15u);
  EXPECT_LT(elapsed, 5000u);
}

}  // namespace
