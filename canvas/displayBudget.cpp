/*
 * Keeps a drawing's display within a limit fixed by Start: Reserve raises at the first request
 * that does not fit and at every later one, while previews get one notice per Start.
 */
#include "canvas/displayBudget.h"

#include <algorithm>
#include <utility>

#include "platform/AvailableMemory.h"
#include "platform/Error.h"

namespace canvas {

void DisplayBudget::Start(std::uint64_t available, std::uint64_t physical) {
  limit_ = std::min(available / 2, DisplayCeiling(physical));
  pictures_ = 0;
  reached_ = false;
  previewTold_ = false;
}

bool DisplayBudget::TellPreviewStopped() { return !std::exchange(previewTold_, true); }

void DisplayBudget::Reserve(std::uint64_t listBytes, std::uint64_t more) {
  if (!reached_) {
    const std::uint64_t used = listBytes + pictures_;
    // Subtracting avoids a sum that could wrap; with limit 100 and 90 used, 10 more fits and 11
    // raises.
    reached_ = used > limit_ || more > limit_ - used;
  }
  if (reached_) platform::Raise(platform::kOutOfMemory, DisplayLimitText(limit_));
}

std::string DisplayLimitText(std::uint64_t limit) {
  return "The drawing's display has reached its memory limit of " + platform::MegabytesText(limit) +
         ": the rest is not drawn";
}

std::string PreviewLimitText(std::uint64_t limit) {
  return "A preview has reached the display's memory limit of " + platform::MegabytesText(limit) +
         ": the rest of it is not drawn";
}

}  // namespace canvas
