#pragma once
// The picture a highlighted pass over a large selection left, and what that pass drew with.
// Every stroke of a pass is opaque, so the same pass drawn again over that picture changes
// no pixel: drawn again later, it only needs to reach the pixels that changed since.
#include <QImage>
#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "canvas/areaDevice.h"

namespace canvas {

class PassPicture {
 public:
  // Everything besides the pixels that a pass's strokes depend on.
  struct Key {
    std::vector<std::int32_t> ids;  // the selection, sorted
    std::array<std::int64_t, 5> view{};
    std::array<std::int32_t, 4> rect{};
    std::vector<std::int32_t> widths;
    std::array<std::int32_t, 20> colours{};
    std::vector<std::int64_t> scene;  // what a repaint draws besides the list: grid, border, layers
    bool operator==(const Key&) const = default;
  };

  // Selections smaller than this are drawn whole: keeping the picture would cost more.
  std::size_t least = 2000;

  // The buffer as the pass left it; whole when it is also what a repaint with every record
  // highlighted draws.
  void Keep(const QImage& buffer, Key key, bool whole = false);
  bool Whole() const { return kept_ && whole_; }
  // The pixels of buffer that differ from the picture kept with this key (an empty area
  // when none do); nothing when no picture is kept for it.
  std::optional<PixelArea> Changed(const QImage& buffer, const Key& key) const;
  // Copies the picture kept with this key into buffer; false (buffer untouched) when none is
  // kept for it or the buffer is of another size.
  bool PutBack(QImage& buffer, const Key& key) const;
  // The records, the palette or the list changed: the kept picture says nothing any more.
  void Forget() { kept_ = false; }
  bool Kept() const { return kept_; }

 private:
  // One colour over `length` pixels of a row.
  struct Run {
    std::uint32_t colour, length;
  };
  // Row y of the picture: its pixels, or its runs spelt out into scratch.
  const std::uint32_t* Row(int y, std::vector<std::uint32_t>& scratch) const;
  // Writes row y's pixels (width_ of them) to out.
  void SpellRow(int y, std::uint32_t* out) const;

  bool kept_ = false;
  bool whole_ = false;
  Key key_;
  int width_ = 0, height_ = 0;
  // A drawing's picture is mostly long runs of its background and of its lines: it is kept
  // as runs, row by row, where they take less than half its pixels' bytes, else as pixels.
  // What is in use is kept between pictures, so no fresh pages each time.
  bool inRuns_ = false;
  std::vector<Run> runs_;
  std::vector<std::uint32_t> rowStart_;  // row y's runs: rowStart_[y] up to rowStart_[y + 1]
  std::vector<std::uint32_t> pixels_;
};

// The entities with records in a list, by id: noted as they are recorded, dropped as they are
// erased. An id it cannot hold makes it unsure until cleared.
class ListedIds {
 public:
  void Note(std::int32_t id);
  void Drop(std::int32_t id);
  void Clear();
  // The id may have records (when unsure, any may).
  bool Has(std::int32_t id) const;
  std::size_t Count() const { return count_; }
  // True when every listed id is among the sorted ids.
  bool Within(const std::vector<std::int32_t>& sorted) const;
  // True when the list holds the records of exactly these entities, in this order: each
  // recorded in one run, none erased or recorded again later.
  bool InOrder(const std::vector<std::int32_t>& ids) const;
  // True when the order of the records is known: InOrder can be true for some ids.
  bool Ordered() const { return !unsure_ && !reordered_; }

 private:
  static constexpr std::int32_t kMostIds = 1 << 26;
  std::vector<bool> has_;
  std::size_t count_ = 0;
  bool unsure_ = false;
  std::vector<std::int32_t> order_;  // as first recorded
  bool reordered_ = false;           // an entity erased, or recorded again after others
};

}  // namespace canvas
