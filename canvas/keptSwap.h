#pragma once
// The buffer with the drawings kept since a repaint taken off, top first, then the repaint's
// own drawings taken off since put on again, last taken off first: what the repaint's picture
// would be now, made in the buffer itself over the drawings' tiles only. Everything goes back
// as it was when the swap ends.
#include <QImage>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "canvas/areaDevice.h"

namespace canvas {

class KeptSwap {
 public:
  // Goes as far as the drawings fit the buffer: each one in view, its tiles as it left them
  // (taken off) or as they were before it (put on).
  KeptSwap(QImage& buffer, std::span<const KeptDrawing> since, std::span<const KeptDrawing> takenOff,
           const std::array<std::int64_t, 5>& view);
  ~KeptSwap();
  KeptSwap(const KeptSwap&) = delete;
  KeptSwap& operator=(const KeptSwap&) = delete;

  // Every drawing fitted.
  bool Done() const { return off_ == since_.size() && on_ == takenOff_.size(); }

 private:
  QImage& buffer_;
  std::span<const KeptDrawing> since_, takenOff_;
  std::size_t off_ = 0;  // the top ones of since_, taken off
  std::size_t on_ = 0;   // the last ones of takenOff_, put on
};

}  // namespace canvas
