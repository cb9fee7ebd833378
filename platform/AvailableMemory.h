#pragma once
// How much memory the process may still take, for the checks that refuse work which would
// exhaust the machine instead of being killed by the system.
#include <cstdint>
#include <string>

namespace platform {

// Error number of "Out of memory".
inline constexpr int kOutOfMemory = 7;

// Bytes the process can still take: the system's available memory (MemAvailable of
// /proc/meminfo), within the room left under an address-space limit when one is set.
// When the system does not say, a large value, so that nothing is refused for want of it.
uint64_t AvailableMemory();

// Tests stand the process on a smaller machine: any value but 0 is answered from then on.
void SetAvailableMemoryForTests(uint64_t bytes);

// The machine's physical memory in bytes, or 0 when the system does not say.
uint64_t PhysicalMemory();
// As SetAvailableMemoryForTests, for PhysicalMemory.
void SetPhysicalMemoryForTests(uint64_t bytes);

// A byte count for messages, in whole megabytes ("512 MB").
std::string MegabytesText(uint64_t bytes);

}  // namespace platform
