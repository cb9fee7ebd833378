#pragma once
// Milliseconds since an arbitrary start, 32 bits, wrapping; tests can replace the clock.
#include <cstdint>
#include <functional>

namespace platform {

std::uint32_t GetTickCount();

// Replaces the clock (an empty function restores the real one).
void SetTickCountSource(std::function<std::uint32_t()> source);

}  // namespace platform
