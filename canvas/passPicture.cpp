#include "canvas/passPicture.h"

#include <algorithm>
#include <cstring>

namespace canvas {

namespace {

bool Rgb32(const QImage& buffer) {
  return buffer.format() == QImage::Format_RGB32 || buffer.format() == QImage::Format_ARGB32 ||
         buffer.format() == QImage::Format_ARGB32_Premultiplied;
}

}  // namespace

void PassPicture::Keep(const QImage& buffer, Key key, bool whole) {
  kept_ = false;
  whole_ = whole;
  if (!Rgb32(buffer) || buffer.isNull()) return;
  width_ = buffer.width();
  height_ = buffer.height();
  pixels_.resize(std::size_t(width_) * std::size_t(height_));
  const std::size_t row = std::size_t(width_) * sizeof(std::uint32_t);
  for (int y = 0; y < height_; ++y) std::memcpy(&pixels_[std::size_t(y) * width_], buffer.constScanLine(y), row);
  key_ = std::move(key);
  kept_ = true;
}

std::optional<PixelArea> PassPicture::Changed(const QImage& buffer, const Key& key) const {
  if (!kept_ || buffer.width() != width_ || buffer.height() != height_ || !Rgb32(buffer) || !(key == key_))
    return std::nullopt;
  PixelArea changed;
  const std::size_t row = std::size_t(width_) * sizeof(std::uint32_t);
  for (int y = 0; y < height_; ++y) {
    const auto* now = reinterpret_cast<const std::uint32_t*>(buffer.constScanLine(y));
    const std::uint32_t* was = &pixels_[std::size_t(y) * width_];
    if (std::memcmp(now, was, row) == 0) continue;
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
  const std::size_t row = std::size_t(width_) * sizeof(std::uint32_t);
  for (int y = 0; y < height_; ++y) std::memcpy(buffer.scanLine(y), &pixels_[std::size_t(y) * width_], row);
  return true;
}

void ListedIds::Note(std::int32_t id) {
  if (id < 0 || id >= kMostIds) {
    unsure_ = true;
    return;
  }
  const auto at = static_cast<std::size_t>(id);
  if (at >= has_.size()) has_.resize(std::max(at + 1, has_.size() * 2));
  if (!has_[at]) {
    has_[at] = true;
    ++count_;
  }
}

void ListedIds::Drop(std::int32_t id) {
  const auto at = static_cast<std::size_t>(id);
  if (id < 0 || at >= has_.size() || !has_[at]) return;
  has_[at] = false;
  --count_;
}

bool ListedIds::Has(std::int32_t id) const {
  const auto at = static_cast<std::size_t>(id);
  return unsure_ || (id >= 0 && at < has_.size() && has_[at]);
}

void ListedIds::Clear() {
  has_.clear();
  count_ = 0;
  unsure_ = false;
}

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
