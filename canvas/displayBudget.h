#pragma once
// The memory budget of one drawing's display: the main list, the rubber-band lists and the
// decoded pictures together. A small hostile file (a huge text, thousands of densely dashed
// circles, one big picture named many times) must not exhaust the machine: once recording
// would pass the budget, nothing more is drawn until the display is set up again.
#include <cstdint>
#include <string>

#include "canvas/canvasCurves.h"

namespace canvas {

// Never more than this, whatever the machine has.
inline constexpr std::uint64_t kDisplayCeiling = std::uint64_t(1536) << 20;
// About what one recorded line piece takes in a display list, and what one character of
// a text takes while outlined and recorded (outline points and their pieces).
inline constexpr std::uint64_t kPieceBytes = 24;
inline constexpr std::uint64_t kTextBytesPerCharacter = 6144;
// What one dash piece takes while a styled line or curve is cut (before it is recorded), and
// what one chord of a curve takes recorded (a point of the piece's polyline).
inline constexpr std::uint64_t kSegmentBytes = 32;
inline constexpr std::uint64_t kChordBytes = 8;

// What a styled curve takes recorded: a record for each piece, a point for each chord.
inline std::uint64_t RecordedBytes(const CurvePieces& c) { return c.pieces * kPieceBytes + c.chords * kChordBytes; }
// What it takes while cut and recorded.
inline std::uint64_t CurveBytes(const CurvePieces& c) { return c.pieces * kSegmentBytes + RecordedBytes(c); }

class DisplayBudget {
 public:
  // A new display: half of what is available now, never above the ceiling.
  void Start(std::uint64_t available);
  std::uint64_t Limit() const { return limit_; }
  bool Reached() const { return reached_; }
  std::uint64_t PictureBytes() const { return pictures_; }

  // Raises error 7 naming the limit when `listBytes` (what the lists hold), the pictures and
  // `more` pass the limit; from then on every call raises, until the next Start.
  void Reserve(std::uint64_t listBytes, std::uint64_t more);
  // Counts a decoded picture (reserved first) against the budget.
  void AddPicture(std::uint64_t bytes) { pictures_ += bytes; }

 private:
  std::uint64_t limit_ = kDisplayCeiling;
  std::uint64_t pictures_ = 0;
  bool reached_ = false;
};

// "The drawing's display has reached its memory limit of 512 MB: the rest is not drawn".
std::string DisplayLimitText(std::uint64_t limit);

}  // namespace canvas
