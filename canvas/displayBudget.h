#pragma once
// The memory budget of one drawing's display: the main list and the decoded pictures together,
// and each rubber-band list on its own. A small hostile file (a huge text, thousands of densely
// dashed circles, one big picture named many times) must not exhaust the machine: once the
// drawing's recording would pass the budget, nothing more of it is drawn until the display is
// set up again. A preview is held to the same limit by itself, whatever the drawing took.
#include <cstdint>
#include <string>

#include "canvas/canvasCurves.h"

namespace canvas {

// The ceiling on a machine of `physical` bytes: a quarter of its memory, and never below the
// floor (what a small or unknown machine is allowed, as long as half of it is available).
inline constexpr std::uint64_t kDisplayFloor = std::uint64_t(1536) << 20;
inline std::uint64_t DisplayCeiling(std::uint64_t physical) {
  return physical / 4 > kDisplayFloor ? physical / 4 : kDisplayFloor;
}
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
  // A new display: half of what is available now, never above the machine's ceiling.
  void Start(std::uint64_t available, std::uint64_t physical);
  std::uint64_t Limit() const { return limit_; }
  bool Reached() const { return reached_; }
  std::uint64_t PictureBytes() const { return pictures_; }

  // Raises error 7 naming the limit when `listBytes` (what the lists hold), the pictures and
  // `more` pass the limit; from then on every call raises, until the next Start.
  void Reserve(std::uint64_t listBytes, std::uint64_t more);
  // Counts a decoded picture (reserved first) against the budget.
  void AddPicture(std::uint64_t bytes) { pictures_ += bytes; }

  // A preview list of `listBytes` taking `more`: false when that would pass the limit. The
  // drawing's own use (and whether it reached the limit) does not count.
  bool ReservePreview(std::uint64_t listBytes, std::uint64_t more) const {
    return listBytes <= limit_ && more <= limit_ - listBytes;
  }
  // True once after each Start: the first preview stopped is told, the later ones are not.
  bool TellPreviewStopped();

 private:
  std::uint64_t limit_ = kDisplayFloor;
  std::uint64_t pictures_ = 0;
  bool reached_ = false;
  bool previewTold_ = false;
};

// "The drawing's display has reached its memory limit of 512 MB: the rest is not drawn".
std::string DisplayLimitText(std::uint64_t limit);
// "A preview has reached the display's memory limit of 512 MB: the rest of it is not drawn".
std::string PreviewLimitText(std::uint64_t limit);

}  // namespace canvas
