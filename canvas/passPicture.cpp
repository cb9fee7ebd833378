/*
 * Keeps a copy of a 32-bit buffer, as colour runs or plain pixels, and later tells which pixels
 * differ from it or writes it back; a separate set of ids tracks which entities a list holds and
 * in what order. Keep chooses the form, and Row and SpellRow hide that choice from Changed and
 * PutBack. Both of those answer only for a buffer of the same size and an equal key. ListedIds can
 * lose the order, or with an id out of range its certainty, and regains them only in Clear.
 */
#include "canvas/passPicture.h"

#include <algorithm>
#include <cstring>
#include <new>

namespace canvas {

namespace {

bool Rgb32(const QImage& buffer) {
  return buffer.format() == QImage::Format_RGB32 || buffer.format() == QImage::Format_ARGB32 ||
         buffer.format() == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

void PassPicture::Keep(const QImage& buffer, Key key, bool whole) {
  // Set again only at the end, so an allocation that throws midway leaves no half-made picture in
  // use.
  kept_ = false;
  whole_ = whole;
  if (!Rgb32(buffer) || buffer.isNull()) return;
  width_ = buffer.width();
  height_ = buffer.height();
  const std::size_t area = std::size_t(width_) * std::size_t(height_);
  // A run takes eight bytes and a pixel four: 1000 by 800 pixels allow 200000 runs, 1.6 MB against
  // 3.2 MB.
  const std::size_t mostRuns = area / 4;  // half the pixels' bytes
  runs_.clear();
  rowStart_.clear();
  inRuns_ = true;
  rowStart_.reserve(std::size_t(height_) + 1);
  for (int y = 0; y < height_ && inRuns_; ++y) {
    rowStart_.push_back(std::uint32_t(runs_.size()));
    const auto* row = reinterpret_cast<const std::uint32_t*>(buffer.constScanLine(y));
    for (int x = 0; x < width_;) {
      const std::uint32_t colour = row[x];
      int end = x + 1;
      while (end < width_ && row[end] == colour) ++end;
      if (runs_.size() == mostRuns) {
        inRuns_ = false;
        break;
      }
      runs_.push_back({colour, std::uint32_t(end - x)});
      x = end;
    }
  }
  if (inRuns_) {
    rowStart_.push_back(std::uint32_t(runs_.size()));
    std::vector<std::uint32_t>().swap(pixels_);
  } else {
    std::vector<Run>().swap(runs_);
    std::vector<std::uint32_t>().swap(rowStart_);
    pixels_.resize(area);
    const std::size_t row = std::size_t(width_) * sizeof(std::uint32_t);
    for (int y = 0; y < height_; ++y) std::memcpy(&pixels_[std::size_t(y) * width_], buffer.constScanLine(y), row);
  }
  key_ = std::move(key);
  kept_ = true;
}

// The pointer leads into pixels_ or scratch, so it holds only until the next Keep or the next use
// of scratch.
const std::uint32_t* PassPicture::Row(int y, std::vector<std::uint32_t>& scratch) const {
  if (!inRuns_) return &pixels_[std::size_t(y) * width_];
  scratch.resize(std::size_t(width_));
  SpellRow(y, scratch.data());
  return scratch.data();
}

void PassPicture::SpellRow(int y, std::uint32_t* out) const {
  if (!inRuns_) {
    std::memcpy(out, &pixels_[std::size_t(y) * width_], std::size_t(width_) * sizeof(std::uint32_t));
    return;
  }
  for (std::uint32_t r = rowStart_[std::size_t(y)]; r < rowStart_[std::size_t(y) + 1]; ++r)
    out = std::fill_n(out, runs_[r].length, runs_[r].colour);
}

std::optional<PixelArea> PassPicture::Changed(const QImage& buffer, const Key& key) const {
  if (!kept_ || buffer.width() != width_ || buffer.height() != height_ || !Rgb32(buffer) || !(key == key_))
    return std::nullopt;
  PixelArea changed;
  const std::size_t row = std::size_t(width_) * sizeof(std::uint32_t);
  std::vector<std::uint32_t> scratch;
  for (int y = 0; y < height_; ++y) {
    const auto* now = reinterpret_cast<const std::uint32_t*>(buffer.constScanLine(y));
    const std::uint32_t* was = Row(y, scratch);
    if (std::memcmp(now, was, row) == 0) continue;
    // The rows differ somewhere, so both searches stop without a bounds check. With only pixels 3
    // and 6 changed, left is 3 and right 7, one past the last.
    int left = 0, right = width_;
    while (now[left] == was[left]) ++left;
    while (now[right - 1] == was[right - 1]) --right;
    changed.Join({left, y, right, y + 1});
  }
  return changed;
}

bool PassPicture::PutBack(QImage& buffer, const Key& key) const {
  if (!kept_ || buffer.width() != width_ || buffer.height() != height_ || !Rgb32(buffer) || !(key == key_))
    return false;
  for (int y = 0; y < height_; ++y) SpellRow(y, reinterpret_cast<std::uint32_t*>(buffer.scanLine(y)));
  return true;
}

// Noting 5, 5, 7 keeps the order known; 5, 7, 5 loses it, as the last id before the second 5 is 7.
void ListedIds::Note(std::int32_t id) {
  if (id < 0 || id >= kMostIds) {
    unsure_ = true;
    return;
  }
  const auto at = static_cast<std::size_t>(id);
  // At least doubled, so ids that rise one by one do not resize the set each time.
  if (at >= has_.size()) has_.resize(std::max(at + 1, has_.size() * 2));
  if (!has_[at]) {
    has_[at] = true;
    ++count_;
    if (!reordered_) {
      try {
        order_.push_back(id);
      } catch (const std::bad_alloc&) {
        reordered_ = true;  // the order is no longer known
        order_.clear();
      }
    }
  } else if (order_.empty() || order_.back() != id) {
    reordered_ = true;  // its new records come after those of other entities
  }
}

void ListedIds::Drop(std::int32_t id) {
  const auto at = static_cast<std::size_t>(id);
  if (id < 0 || at >= has_.size() || !has_[at]) return;
  has_[at] = false;
  --count_;
  reordered_ = true;
}

bool ListedIds::Has(std::int32_t id) const {
  const auto at = static_cast<std::size_t>(id);
  return unsure_ || (id >= 0 && at < has_.size() && has_[at]);
}

void ListedIds::Clear() {
  has_.clear();
  count_ = 0;
  unsure_ = false;
  order_.clear();
  reordered_ = false;
}

bool ListedIds::InOrder(const std::vector<std::int32_t>& ids) const {
  return Ordered() && order_ == ids;
}

// Counts the distinct listed ids found and compares with the total, which needs equal ids side by
// side. With 3 and 8 listed, the ids 3, 3, 5, 8 find two and give true.
bool ListedIds::Within(const std::vector<std::int32_t>& sorted) const {
  if (unsure_) return false;
  std::size_t found = 0;
  for (std::size_t k = 0; k < sorted.size(); ++k) {
    if (k > 0 && sorted[k] == sorted[k - 1]) continue;
    const auto at = static_cast<std::size_t>(sorted[k]);
    if (sorted[k] >= 0 && at < has_.size() && has_[at]) ++found;
  }
  return found == count_;
}

}  // namespace canvas
