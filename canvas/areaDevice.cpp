/*
 * Draws strokes and fills into one rectangle of an image and can keep what is needed to take each
 * drawing off again. AreaDevice first has KeptPixels, when given, copy the tiles a shape may
 * touch, then shifts the points into the rectangle's view and leaves the drawing to RasterDevice.
 * Seal then compares the buffer with those copies and notes the changed pixels, so that a drawing
 * can be recognised, taken off or put on again. KeptStack holds such drawings in order and tracks
 * which of them the last repaint shows; a drawing goes through Recorded, Push and Sealed.
 */
#include "canvas/areaDevice.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace canvas {

void PixelArea::Join(const PixelArea& other) {
  if (other.Empty()) return;
  if (Empty()) {
    *this = other;
    return;
  }
  left = std::min(left, other.left), top = std::min(top, other.top);
  right = std::max(right, other.right), bottom = std::max(bottom, other.bottom);
}

PixelArea PixelArea::Cut(int width, int height) const {
  return {std::max(left, 0), std::max(top, 0), std::min(right, width), std::min(bottom, height)};
}

namespace {

// The part of the buffer under the area, sharing its pixels (null when the area is empty).
QImage ViewOf(QImage& buffer, const PixelArea& area) {
  if (area.Empty()) return {};
  // bits() detaches a shared QImage, so the view writes into buffer's own pixels. The view uses
  // the buffer's row length and owns no pixels: buffer must outlive it.
  uchar* first = buffer.bits() + area.top * buffer.bytesPerLine() + area.left * 4;
  return QImage(first, area.right - area.left, area.bottom - area.top, buffer.bytesPerLine(), QImage::Format_RGB32);
}

}  // namespace

// area_ is declared before view_, so the cut area is ready when ViewOf uses it.
AreaView::AreaView(QImage& buffer, const PixelArea& area)
    : area_(area.Cut(buffer.width(), buffer.height())), view_(ViewOf(buffer, area_)) {}

AreaDevice::AreaDevice(QImage& buffer, const PixelArea& area, const gdi::Device& like, KeptPixels* keep)
    : AreaView(buffer, area), gdi::RasterDevice(view_, like.getDeviceCaps(gdi::LOGPIXELSX)), keep_(keep) {
  selectPalette(like.palette(), false);
  selectObject(like.pen());
  selectObject(like.brush());
  setRop2(like.getRop2());
  // The current position stays in the buffer's pixels; lineTo shifts it together with its end
  // point.
  moveTo(like.position().x, like.position().y, nullptr);
}

// Needs at least one point, as pts[0] starts the box. With the area at 100, 50 the point 130, 60
// becomes 30, 10. The result lies in moved_ and holds until the next call.
const gdi::POINT* AreaDevice::Moved(const gdi::POINT* pts, int count, int margin) {
  moved_.resize(static_cast<std::size_t>(std::max(count, 0)));
  PixelArea box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (int i = 0; i < count; ++i) {
    box.left = std::min<int>(box.left, pts[i].x), box.right = std::max<int>(box.right, pts[i].x);
    box.top = std::min<int>(box.top, pts[i].y), box.bottom = std::max<int>(box.bottom, pts[i].y);
    moved_[std::size_t(i)] = {pts[i].x - area_.left, pts[i].y - area_.top};
  }
  box.right += 1, box.bottom += 1;
  const PixelArea touched = box.Grown(margin);
  reached_.Join({std::max(touched.left, area_.left), std::max(touched.top, area_.top),
                 std::min(touched.right, area_.right), std::min(touched.bottom, area_.bottom)});
  return moved_.data();
}

// A pen of 5 pixels gives 4: half its width, rounded down, and 2 to spare.
int AreaDevice::Margin() const { return penPixels(*pen()) / 2 + 2; }

namespace {

PixelArea BoxOf(const gdi::POINT* pts, int count, int margin) {
  PixelArea box{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
  for (int i = 1; i < count; ++i) {
    box.left = std::min<int>(box.left, pts[i].x), box.right = std::max<int>(box.right, pts[i].x);
    box.top = std::min<int>(box.top, pts[i].y), box.bottom = std::max<int>(box.bottom, pts[i].y);
  }
  box.right += 1, box.bottom += 1;
  return box.Grown(margin);
}

}  // namespace

// Has to run before the shape is drawn, while the buffer still holds the old pixels. A fill may
// set pixels anywhere inside its outline, so its whole box is kept.
void AreaDevice::KeepUnder(const gdi::POINT* pts, int count, bool filled, int margin) {
  if (keep_ == nullptr || count < 1) return;
  if (filled || count == 1) return keep_->Keep(BoxOf(pts, count, margin));
  for (int i = 1; i < count; ++i) keep_->KeepLine(pts[i - 1], pts[i], margin);
}

bool AreaDevice::lineTo(gdi::LONG x, gdi::LONG y) {
  const gdi::POINT pts[2] = {position(), {x, y}};
  currentPosition() = {x, y};
  const int margin = Margin();
  KeepUnder(pts, 2, false, margin);
  return RasterDevice::polyline(Moved(pts, 2, margin), 2);
}

bool AreaDevice::polyline(const gdi::POINT* pts, int count) {
  if (count < 2) return RasterDevice::polyline(pts, count);
  const int margin = Margin();
  KeepUnder(pts, count, false, margin);
  return RasterDevice::polyline(Moved(pts, count, margin), count);
}

bool AreaDevice::polygon(const gdi::POINT* pts, int count) {
  if (count < 1) return RasterDevice::polygon(pts, count);
  const int margin = Margin();
  KeepUnder(pts, count, true, margin);
  return RasterDevice::polygon(Moved(pts, count, margin), count);
}

bool AreaDevice::polyPolygon(const gdi::POINT* pts, const int* counts, int polygons) {
  int total = 0;
  for (int i = 0; i < polygons; ++i) total += counts[i];
  if (total < 1) return RasterDevice::polyPolygon(pts, counts, polygons);
  const int margin = Margin();
  KeepUnder(pts, total, true, margin);
  return RasterDevice::polyPolygon(Moved(pts, total, margin), counts, polygons);
}

// ---- KeptPixels ----

void KeptPixels::Start(const QImage& buffer) {
  Forget();
  buffer_ = &buffer, bits_ = buffer.constBits();
  width_ = buffer.width(), height_ = buffer.height();
  // Rounded up, so a last partial tile counts: a width of 100 gives (100 + 15) / 16 = 7 columns.
  columns_ = (width_ + kTile - 1) / kTile;
  marked_.assign(std::size_t(columns_) * std::size_t((height_ + kTile - 1) / kTile), 0);
}

void KeptPixels::Forget() {
  buffer_ = nullptr, bits_ = nullptr;
  // Clears the marks of the kept tiles, not the whole table. After Seal the table is empty and
  // must not be indexed.
  if (!marked_.empty())
    for (int k : tiles_) marked_[std::size_t(k)] = 0;
  tiles_.clear(), before_.clear(), changes_.clear();
  sealed_ = false;
}

void KeptPixels::TakeRoomOf(KeptPixels& other) {
  Forget();
  other.Forget();
  tiles_.swap(other.tiles_), before_.swap(other.before_), changes_.swap(other.changes_);
  other = KeptPixels{};
}

std::size_t KeptPixels::Bytes() const {
  return before_.Bytes() + changes_.capacity() * sizeof(Change) + tiles_.capacity() * sizeof(int) + marked_.capacity();
}

PixelArea KeptPixels::TileArea(int k) const {
  // With 7 columns tile 9 is column 2 of row 1, so it starts at 32, 16. Tiles at the right and
  // bottom edges may come out smaller.
  const int x = (tiles_[std::size_t(k)] % columns_) * kTile, y = (tiles_[std::size_t(k)] / columns_) * kTile;
  return PixelArea{x, y, x + kTile, y + kTile}.Cut(width_, height_);
}

namespace {

// Each row of a tile's area: its first pixel in the buffer, its place in the tile's pixels
// and its length in pixels.
template <class Row>
void EachRow(const QImage& buffer, const PixelArea& a, Row&& row) {
  const std::size_t width = std::size_t(a.right - a.left);
  for (int y = a.top; y < a.bottom; ++y)
    row(reinterpret_cast<const std::uint32_t*>(buffer.constBits() + std::size_t(y) * std::size_t(buffer.bytesPerLine())) +
            a.left,
        std::size_t(y - a.top) * KeptPixels::kTile, width);
}

}  // namespace

void KeptPixels::Keep(const PixelArea& box) {
  if (buffer_ == nullptr) return;
  const PixelArea cut = box.Cut(width_, height_);
  if (cut.Empty()) return;
  // bottom and right are exclusive: a box ending at 32 reaches tile 1 and not tile 2.
  for (int ty = cut.top / kTile; ty <= (cut.bottom - 1) / kTile; ++ty)
    for (int tx = cut.left / kTile; tx <= (cut.right - 1) / kTile; ++tx) {
      const int t = ty * columns_ + tx;
      // The first copy stands: by now the tile may hold pixels of this very drawing.
      if (marked_[std::size_t(t)] != 0) continue;
      tiles_.push_back(t);
      std::uint32_t* pixels = nullptr;
      try {
        pixels = before_.Append();
      } catch (...) {
        tiles_.pop_back();
        throw;
      }
      marked_[std::size_t(t)] = 1;
      EachRow(*buffer_, TileArea(int(tiles_.size()) - 1), [&](const std::uint32_t* line, std::size_t row, std::size_t n) {
        std::memcpy(pixels + row, line, n * 4);
      });
    }
}

void KeptPixels::KeepLine(gdi::POINT a, gdi::POINT b, int margin) {
  if (buffer_ == nullptr) return;
  const gdi::POINT ends[2] = {a, b};
  const PixelArea seen = BoxOf(ends, 2, margin).Cut(width_, height_);
  if (seen.Empty()) return;
  if (seen.right - seen.left <= 2 * kTile || seen.bottom - seen.top <= 2 * kTile) return Keep(seen);
  // The part over the buffer grown by the margin (Liang-Barsky), then piece by piece.
  const double x0 = a.x, y0 = a.y, dx = double(b.x) - a.x, dy = double(b.y) - a.y;
  // Each edge (left, right, top, bottom) narrows the part t0 to t1 of the line: p < 0 enters
  // there, p > 0 leaves, 0 runs along it. From x = -100 with dx = 400 and margin 4, the left edge
  // gives t0 = -96 / -400 = 0.24, which is x = -4.
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {x0 + margin, width_ + margin - x0, y0 + margin, height_ + margin - y0};
  double t0 = 0, t1 = 1;
  for (int k = 0; k < 4; ++k) {
    if (p[k] == 0) {
      if (q[k] < 0) return;
    } else if (p[k] < 0) {
      t0 = std::max(t0, q[k] / p[k]);
    } else {
      t1 = std::min(t1, q[k] / p[k]);
    }
  }
  if (t0 > t1) return;
  // Each piece spans less than a tile along the longer axis: 160 pixels make 160 / 16 + 1 = 11
  // pieces.
  const int pieces = int(std::max(std::abs(dx), std::abs(dy)) * (t1 - t0) / kTile) + 1;
  const double step = (t1 - t0) / pieces;
  for (int i = 0; i < pieces; ++i) {
    const double s = t0 + i * step, e = t0 + (i + 1) * step;
    const gdi::POINT piece[2] = {{gdi::LONG(std::floor(x0 + s * dx)), gdi::LONG(std::floor(y0 + s * dy))},
                                 {gdi::LONG(std::floor(x0 + e * dx)), gdi::LONG(std::floor(y0 + e * dy))}};
    // The extra pixel makes up for rounding the piece's ends down.
    Keep(BoxOf(piece, 2, margin + 1));
  }
}

// Has to run after the last stroke and before anything else changes the buffer, as whatever
// differs now counts as the drawing's. Keep looks up the marks dropped here, so a new Start must
// come before it.
void KeptPixels::Seal() {
  // Nothing more is kept: the marks go, the tiles' list stays.
  std::vector<std::uint8_t>().swap(marked_);
  changes_.clear();
  for (int k = 0; k < int(tiles_.size()); ++k) {
    const std::uint32_t* kept = before_.Tile(std::size_t(k));
    // Tile 2, row 3, column 5 gets the place 2 * 256 + 3 * 16 + 5 = 565.
    const auto first = std::uint32_t(std::size_t(k) * kTilePixels);
    EachRow(*buffer_, TileArea(k), [&](const std::uint32_t* line, std::size_t row, std::size_t n) {
      if (std::memcmp(kept + row, line, n * 4) == 0) return;
      for (std::size_t i = 0; i < n; ++i)
        if (line[i] != kept[row + i]) changes_.push_back({first + std::uint32_t(row + i), line[i]});
    });
  }
  sealed_ = true;
}

bool KeptPixels::Same(const QImage& buffer, bool drawn) const {
  // The pixel address is compared as well: a QImage that was reassigned or detached keeps its own
  // address but can have other pixels.
  return buffer_ == &buffer && buffer.constBits() == bits_ && Holds(buffer, drawn);
}

bool KeptPixels::Holds(const QImage& image, bool drawn) const {
  // Before Seal the changes are not noted yet, so what the drawing left cannot be told unless no
  // tile was kept.
  if (buffer_ == nullptr || image.width() != width_ || image.height() != height_ ||
      image.format() != buffer_->format() || (drawn && !sealed_ && !tiles_.empty()))
    return false;
  // The changes come in the order the rows are walked: `next` is the first not yet passed.
  std::size_t next = 0;
  bool same = true;
  for (int k = 0; same && k < int(tiles_.size()); ++k) {
    const std::uint32_t* kept = before_.Tile(std::size_t(k));
    const std::size_t first = std::size_t(k) * kTilePixels;
    EachRow(image, TileArea(k), [&](const std::uint32_t* line, std::size_t row, std::size_t n) {
      if (!same) return;
      // Most rows the drawing left as they were.
      if (!drawn || next == changes_.size() || changes_[next].at >= first + row + n) {
        same = std::memcmp(kept + row, line, n * 4) == 0;
        return;
      }
      std::uint32_t left[kTile];
      RowAsDrawn(kept + row, first + row, n, next, left);
      same = std::memcmp(left, line, n * 4) == 0;
    });
  }
  return same;
}

bool KeptPixels::TakeOff(const QImage& buffer, QImage& copy) const {
  if (buffer_ != &buffer || buffer.constBits() != bits_ || !Holds(copy, true)) return false;
  Restore(copy);
  return true;
}

bool KeptPixels::Unchanged(const QImage& buffer) const { return Same(buffer, true); }

bool KeptPixels::AsBefore(const QImage& buffer) const { return Same(buffer, false); }

void KeptPixels::Restore(QImage& buffer) const { Put(buffer, false); }

void KeptPixels::RowAsDrawn(const std::uint32_t* kept, std::size_t at, std::size_t n, std::size_t& next,
                            std::uint32_t* out) const {
  std::memcpy(out, kept, n * 4);
  // Relies on changes_ being sorted by place and on rows being asked for in rising order.
  for (; next < changes_.size() && changes_[next].at < at + n; ++next) out[changes_[next].at - at] = changes_[next].pixel;
}

void KeptPixels::Put(QImage& image, bool drawn) const {
  // bits() detaches a shared image, so it runs before the walk: the rows are then read from the
  // very pixels written.
  uchar* bits = image.bits();
  std::size_t next = 0;
  for (int k = 0; k < int(tiles_.size()); ++k) {
    const std::uint32_t* kept = before_.Tile(std::size_t(k));
    const std::size_t first = std::size_t(k) * kTilePixels;
    EachRow(image, TileArea(k), [&](const std::uint32_t* line, std::size_t row, std::size_t n) {
      auto* to = reinterpret_cast<std::uint32_t*>(bits + (reinterpret_cast<const uchar*>(line) - image.constBits()));
      if (drawn)
        RowAsDrawn(kept + row, first + row, n, next, to);
      else
        std::memcpy(to, kept + row, n * 4);
    });
  }
}

bool KeptPixels::PutOn(QImage& copy) const {
  if (!Holds(copy, false) || (!sealed_ && !tiles_.empty())) return false;
  Put(copy, true);
  return true;
}

// ---- KeptStack ----

void KeptStack::KeepRoom(KeptPixels& pixels) {
  const std::size_t bytes = pixels.Bytes();
  if (bytes <= kMaxRoomBytes && bytes > room_.Bytes()) room_.TakeRoomOf(pixels);
}

// Leaves recorded_ alone, since Recorded and Push set it themselves; Forget resets it too.
void KeptStack::Clear() {
  for (KeptDrawing& d : takenOff_) KeepRoom(d.pixels);
  drawings_.clear();
  first_ = 0;
  bytes_ = 0;
  takenOff_.clear();
  repainted_ = 0;
  clean_ = false;
}

void KeptStack::Forget() {
  Clear();
  recorded_ = 0;
}

void KeptStack::Recorded(std::int32_t id, bool listed) {
  // 7 then 7 stays 7; 7 then 9 clears the stack and leaves -1 until Push or Forget resets it. The
  // listed flag comes from the first record.
  if (recorded_ == 0) {
    recorded_ = id;
    recordedListed_ = listed;
  } else if (recorded_ != id) {
    Clear();
    recorded_ = -1;
  }
}

void KeptStack::Reserving() {
  if (recorded_ == 0) clean_ = false;
}

void KeptStack::Repainted(bool chained) {
  for (KeptDrawing& d : takenOff_) KeepRoom(d.pixels);
  takenOff_.clear();
  repainted_ = Count();
  clean_ = recorded_ == 0;
  chained_ = chained;
}

std::optional<std::span<const KeptDrawing>> KeptStack::SinceRepaint() const {
  if (!clean_ || recorded_ != 0 || repainted_ > Count()) return std::nullopt;
  // first_ skips the entries that went for memory: with first_ 2, repainted_ 3 and 8 entries the
  // span starts at index 5. It holds until drawings_ next changes.
  return std::span<const KeptDrawing>(drawings_).subspan(first_ + repainted_);
}

KeptDrawing* KeptStack::Push(std::int32_t id) {
  const bool fresh = id != 0 && recorded_ == id;
  recorded_ = 0;
  if (!fresh) {
    Clear();
    return nullptr;
  }
  if (recordedListed_) clean_ = false;
  drawings_.emplace_back();
  drawings_.back().id = id;
  drawings_.back().pixels.TakeRoomOf(room_);
  return &drawings_.back();
}

void KeptStack::Sealed() {
  if (Count() == 0) return;
  KeptDrawing& top = drawings_.back();
  // The old count goes out first, so sealing the top twice does not count it twice.
  bytes_ -= top.bytes;
  top.bytes = top.pixels.Bytes();
  bytes_ += top.bytes;
  std::size_t gone = 0;
  // The top is not spared: a drawing over the cap on its own goes too and leaves the stack empty.
  for (; first_ < drawings_.size() && bytes_ > kMaxBytes; ++first_, ++gone) {
    bytes_ -= drawings_[first_].bytes;
    drawings_[first_] = KeptDrawing{};  // its memory goes now
  }
  // The vector is closed up once as many went as stay: each drawing kept moves at most once
  // for each that went before it.
  if (first_ > 0 && 2 * first_ >= drawings_.size()) {
    drawings_.erase(drawings_.begin(), drawings_.begin() + std::ptrdiff_t(first_));
    first_ = 0;
  }
  // With 3 drawings in the repaint, losing 4 takes one drawn since, so SinceRepaint can no longer
  // list them all; losing 2 leaves repainted_ at 1.
  if (gone > repainted_) clean_ = false;
  repainted_ -= std::min(gone, repainted_);
}

KeptDrawing* KeptStack::Top() { return recorded_ == 0 && Count() > 0 ? &drawings_.back() : nullptr; }

// Changes the stack and no image; putting the old pixels back is left to the caller.
void KeptStack::Pop() {
  if (Count() == 0) return;
  bytes_ -= drawings_.back().bytes;
  // With 3 drawings in the repaint and 3 on the stack, the top is part of its picture and moves to
  // takenOff_; with 4 it came later and leaves at most its room.
  if (Count() <= repainted_) {
    if (!chained_) clean_ = false;
    takenOff_.push_back(std::move(drawings_.back()));
    repainted_ = Count() - 1;
  } else {
    KeepRoom(drawings_.back().pixels);
  }
  drawings_.pop_back();
  if (Count() == 0) {
    drawings_.clear();
    first_ = 0;
  }
}

}  // namespace canvas
