#include "canvas/displayBudget.h"

#include <algorithm>

#include "platform/AvailableMemory.h"
#include "platform/Error.h"

namespace canvas {

void DisplayBudget::Start(std::uint64_t available) {
  limit_ = std::min(available / 2, kDisplayCeiling);
  pictures_ = 0;
  reached_ = false;
}

void DisplayBudget::Reserve(std::uint64_t listBytes, std::uint64_t more) {
  if (!reached_) {
    const std::uint64_t used = listBytes + pictures_;
    reached_ = used > limit_ || more > limit_ - used;
  }
  if (reached_) platform::Raise(platform::kOutOfMemory, DisplayLimitText(limit_));
}

std::string DisplayLimitText(std::uint64_t limit) {
  return "The drawing's display has reached its memory limit of " + platform::MegabytesText(limit) +
         ": the rest is not drawn";
}

}  // namespace canvas
