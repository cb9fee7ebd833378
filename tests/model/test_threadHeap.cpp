// Room made ahead in a thread's heap: nothing stays allocated, and what the thread then makes
// fits in it without the heap growing again.
#include <gtest/gtest.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "model/threadHeap.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kOwnAllocator = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kOwnAllocator = true;
#else
constexpr bool kOwnAllocator = false;
#endif
#else
constexpr bool kOwnAllocator = false;
#endif

// What the allocator may keep for itself when a thread first allocates: far less than the
// smallest step by which room is made.
constexpr std::size_t kBookkeeping = 4096;

// Bytes of the process's anonymous mappings that may be written: the heaps' granted room.
std::uint64_t WritableAnonymousBytes() {
  std::ifstream maps("/proc/self/maps");
  std::uint64_t total = 0;
  for (std::string line; std::getline(maps, line);) {
    std::istringstream in(line);
    std::string range, perms, offset, device, inode, path;
    in >> range >> perms >> offset >> device >> inode >> path;
    if (perms != "rw-p" || inode != "0" || !path.empty()) continue;
    const std::size_t dash = range.find('-');
    total += std::stoull(range.substr(dash + 1), nullptr, 16) - std::stoull(range.substr(0, dash), nullptr, 16);
  }
  return total;
}

TEST(ThreadHeap, MadeRoomHoldsWhatTheThreadMakesNextAndNothingStaysAllocated) {
  if (kOwnAllocator) GTEST_SKIP() << "the sanitizer's allocator has no thread heaps";
  constexpr std::size_t kRoom = 32u << 20, kRecords = 96000, kRecordBytes = 256;  // 24 MB of records
  std::size_t inUseBefore = 0, inUseAfter = 0;
  std::uint64_t grownBy = 0;
  std::thread([&] {
    std::vector<void*> records;
    records.reserve(kRecords);
    inUseBefore = mallinfo2().uordblks;
    {
      const model::ThreadHeapRoom room(kRoom);
      inUseAfter = mallinfo2().uordblks;
      const std::uint64_t granted = WritableAnonymousBytes();
      for (std::size_t i = 0; i < kRecords; ++i) records.push_back(std::malloc(kRecordBytes));
      grownBy = WritableAnonymousBytes() - granted;
    }
    for (void* p : records) std::free(p);
  }).join();
  EXPECT_LT(inUseAfter, inUseBefore + kBookkeeping);
  EXPECT_LT(grownBy, std::uint64_t{1} << 20);
}

TEST(ThreadHeap, NoRoomAskedOrTurnedOffOrBeyondTheMostLeavesTheHeapUsable) {
  for (const std::size_t bytes : {std::size_t{0}, std::size_t{1}, model::kMostReserved * 4}) {
    for (const bool on : {true, false}) {
      SCOPED_TRACE(std::to_string(bytes) + (on ? " on" : " off"));
      model::ThreadHeapRoom::Enable(on);
      std::size_t before = 0, after = 0;
      void* p = nullptr;
      std::thread([&] {
        before = mallinfo2().uordblks;
        {
          const model::ThreadHeapRoom room(bytes);
          after = mallinfo2().uordblks;
        }
        p = std::malloc(1000);
      }).join();
      EXPECT_NE(p, nullptr);
      std::free(p);
      if (!kOwnAllocator) {
        EXPECT_LT(after, before + kBookkeeping);
      }
    }
  }
  model::ThreadHeapRoom::Enable(true);
}

}  // namespace
