#pragma once
// Stands a test on a machine of the memory given for as long as the object lives, then on
// the machine's own again; and what a display's budget takes on such machines.
#include <cstdint>

#include "platform/AvailableMemory.h"

namespace testsupport {

inline constexpr std::uint64_t kGB = std::uint64_t(1) << 30;

class MachineMemory {
 public:
  MachineMemory(std::uint64_t physical, std::uint64_t available) {
    platform::SetPhysicalMemoryForTests(physical);
    platform::SetAvailableMemoryForTests(available);
  }
  ~MachineMemory() {
    platform::SetAvailableMemoryForTests(0);
    platform::SetPhysicalMemoryForTests(0);
  }
  MachineMemory(const MachineMemory&) = delete;
  MachineMemory& operator=(const MachineMemory&) = delete;
};

// Half of what is available, at most a quarter of the physical memory: 24 GB with 20 GB
// available give 6 GB, not the 1.5 GB of a machine that does not say.
struct DisplayLimitCase {
  std::uint64_t physical, available, limit;
};
inline constexpr DisplayLimitCase kDisplayLimits[] = {{24 * kGB, 20 * kGB, 6 * kGB}, {24 * kGB, 4 * kGB, 2 * kGB}};

}  // namespace testsupport
