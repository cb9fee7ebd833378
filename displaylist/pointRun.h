#pragma once
// A polyline's points taken into a record in bulk: how far they run without a repeated
// point, and their copy into x, y word pairs with the box widened over them.
#include <cstddef>
#include <cstdint>

namespace vyntra {

// How many of the points i = 0 .. limit - 1 come before the first that repeats point i - 1
// (x and y both equal). Point -1 must be readable.
std::size_t RunWithoutRepeats(const std::int32_t* xs, const std::int32_t* ys, std::size_t limit);

// Writes points 0 .. n - 1 to out as x, y word pairs and widens the box over them and
// point -1.
void CopyWidening(const std::int32_t* xs, const std::int32_t* ys, std::size_t n, std::uint32_t* out,
                  std::int32_t& minX, std::int32_t& maxX, std::int32_t& minY, std::int32_t& maxY);

}  // namespace vyntra
