// Faulting fresh memory in ahead of writing: only whole pages inside the range are asked for,
// and nothing in or around the range changes.
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>

#include "platform/FreshPages.h"

namespace {

TEST(FreshPages, ContentsInAndAroundTheRangeStayAsTheyWere) {
  const std::size_t page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  struct Case {
    std::size_t offset, bytes;
  } cases[] = {{0, 4 * page}, {16, 4 * page}, {page - 1, 2}, {100, 10}, {page, 0}, {8, 6 * page - 16}};
  for (const Case& c : cases) {
    // Pages already written (the ends' partial pages belong to the neighbours) and pages
    // never touched, which must read as zero afterwards.
    void* mapped = ::mmap(nullptr, 8 * page, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    ASSERT_NE(mapped, MAP_FAILED);
    auto* bytes = static_cast<std::uint8_t*>(mapped);
    for (std::size_t i = 0; i < 8 * page; i += 2 * page) std::memset(bytes + i, 0x5a, page);
    platform::FaultInForWriting(bytes + c.offset, c.bytes);
    for (std::size_t i = 0; i < 8 * page; ++i)
      ASSERT_EQ(bytes[i], (i / page) % 2 == 0 ? 0x5a : 0) << "offset " << c.offset << " bytes " << c.bytes << " at " << i;
    ::munmap(mapped, 8 * page);
  }
  platform::FaultInForWriting(nullptr, page);  // nothing to fault in
}

}  // namespace
