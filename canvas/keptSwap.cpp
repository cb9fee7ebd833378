#include "canvas/keptSwap.h"

namespace canvas {

KeptSwap::KeptSwap(QImage& buffer, std::span<const KeptDrawing> since, std::span<const KeptDrawing> takenOff,
                   const std::array<std::int64_t, 5>& view)
    : buffer_(buffer), since_(since), takenOff_(takenOff) {
  for (; off_ < since_.size(); ++off_) {
    const KeptDrawing& d = since_[since_.size() - 1 - off_];
    if (d.view != view || !d.pixels.Unchanged(buffer_)) return;
    d.pixels.Restore(buffer_);
  }
  for (; on_ < takenOff_.size(); ++on_) {
    const KeptDrawing& d = takenOff_[takenOff_.size() - 1 - on_];
    if (d.view != view || !d.pixels.PutOn(buffer_)) return;
  }
}

// Each step is undone in the reverse order; its tiles hold what the step left, so each
// comes back exactly.
KeptSwap::~KeptSwap() {
  for (; on_ > 0; --on_) takenOff_[takenOff_.size() - on_].pixels.Restore(buffer_);
  for (; off_ > 0; --off_) (void)since_[since_.size() - off_].pixels.PutOn(buffer_);
}

}  // namespace canvas
