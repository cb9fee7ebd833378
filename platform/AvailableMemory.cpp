/*
 * Estimates how much memory the process can still take, as the smaller of what the system reports
 * and what the address-space limit leaves. A value set for tests replaces the answer until it is
 * set back to 0.
 */
#include "platform/AvailableMemory.h"

#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <string>

namespace platform {
namespace {

uint64_t testAvailable = 0;
uint64_t testPhysical = 0;

// MemAvailable in bytes, or nothing known (0).
uint64_t SystemAvailable() {
  std::ifstream in("/proc/meminfo");
  std::string key;
  uint64_t kb = 0;
  std::string unit;
  // Reads a name and a number per line; getline drops the rest, so the next read starts at a name.
  while (in >> key >> kb) {
    std::getline(in, unit);
    if (key == "MemAvailable:") return kb * 1024;
  }
  return 0;
}

// Room under RLIMIT_AS, or the largest value when there is no limit.
uint64_t AddressSpaceRoom() {
  rlimit limit{};
  if (::getrlimit(RLIMIT_AS, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY)
    return std::numeric_limits<uint64_t>::max();
  // Stays 0 when statm cannot be read, and the whole limit then counts as room.
  uint64_t pages = 0;
  if (FILE* f = std::fopen("/proc/self/statm", "r")) {
    unsigned long long size = 0;
    if (std::fscanf(f, "%llu", &size) == 1) pages = size;
    std::fclose(f);
  }
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  const uint64_t used = pages * static_cast<uint64_t>(pageSize > 0 ? pageSize : 4096);
  // The subtraction is unsigned and would wrap if use exceeded the limit.
  return limit.rlim_cur > used ? limit.rlim_cur - used : 0;
}

}  // namespace

uint64_t AvailableMemory() {
  if (testAvailable != 0) return testAvailable;
  uint64_t system = SystemAvailable();
  if (system == 0) system = std::numeric_limits<uint64_t>::max() / 4;
  return std::min(system, AddressSpaceRoom());
}

void SetAvailableMemoryForTests(uint64_t bytes) { testAvailable = bytes; }

uint64_t PhysicalMemory() {
  if (testPhysical != 0) return testPhysical;
  const long pages = ::sysconf(_SC_PHYS_PAGES);
  const long pageSize = ::sysconf(_SC_PAGESIZE);
  // sysconf returns -1 on failure, which the cast would turn into a huge size.
  if (pages <= 0 || pageSize <= 0) return 0;
  return static_cast<uint64_t>(pages) * static_cast<uint64_t>(pageSize);
}

void SetPhysicalMemoryForTests(uint64_t bytes) { testPhysical = bytes; }

std::string MegabytesText(uint64_t bytes) {
  // Adding half a megabyte rounds to the nearest: 1.5 MB gives "2 MB", anything under half gives
  // "0 MB".
  return std::to_string((bytes + (1u << 19)) >> 20) + " MB";
}

}  // namespace platform
