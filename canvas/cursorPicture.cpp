#include "canvas/cursorPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <limits>

#include "platform/runOnThreads.h"
#include "platform/ui/RasterDevice.h"

namespace canvas {

namespace {

// Rows of the mask drawn at a time: a band of at most this many pixels is held in full
// colour while it is drawn.
constexpr std::int64_t kBandPixels = std::int64_t(1) << 23;

std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {  // b > 0
  const std::int64_t q = a / b;
  return (a % b != 0 && a < 0) ? q - 1 : q;
}

bool FitsLong(std::int64_t v) {
  return v >= std::numeric_limits<std::int32_t>::min() && v <= std::numeric_limits<std::int32_t>::max();
}

}  // namespace

void CursorPicture::AwaitMaking() {
  if (!making_.valid() || making_.get()) return;
  mask_.reset();  // drawn through the list from now on
  maskCells_ = 0;
  way_ = Way::ThroughList;
}

void CursorPicture::Forget() {
  AwaitMaking();
  firstDrawShowedNothing_ = false;
  list_.reset();
  way_ = Way::Undecided;
  view_ = ListView{};
  view_.div = 0;  // no view: the next mask takes its own base offset
  endPictured_ = -1;
  mask_.reset();
  maskCells_ = 0;
}

std::int64_t CursorPicture::RecordsEnd() const {
  IDisplayListSince* since = nullptr;
  std::int64_t end = -1;
  if (list_->QueryInterface(IID_IDisplayListSince, reinterpret_cast<void**>(&since)) == com::S_OK) {
    if (since->EndPlace(&end) != com::S_OK) end = -1;
    com::SafeRelease(since);
  }
  if (end < 0) {
    std::int32_t bytes = 0;
    if (list_->Size(&bytes) == com::S_OK) end = bytes;
  }
  return end;
}

// Places the mask for the view. It holds what can come into the area while the cursor
// stays in it: the cursor at the base offset lies where the list's origin is drawn, so the
// mask reaches the area's width and height either way from there.
bool CursorPicture::Place(const ListView& view, std::int32_t px, std::int32_t py) {
  const int w = view.area.right - view.area.left, h = view.area.bottom - view.area.top;
  if (w <= 0 || h <= 0 || view.div <= 0) return false;
  if (!(view == view_)) {
    baseX_ = px;
    baseY_ = py;
  }
  const std::int64_t d = view.div;
  const std::int64_t bx = FloorDiv(std::int64_t(baseX_) - view.orgX, d);
  const std::int64_t by = FloorDiv(std::int64_t(view.orgY) - baseY_, d);
  const std::int64_t mw = 2 * std::int64_t(w), mh = 2 * std::int64_t(h);
  const std::int64_t left = bx - w + 1, top = by - h + 1;
  // Mask pixel (0, 0) is area pixel (left, top) at the base offset.
  const std::int64_t orgX = view.orgX + left * d, orgYTop = view.orgY - top * d;
  if (!FitsLong(orgX) || !FitsLong(orgYTop) || !FitsLong(orgYTop - mh * d)) return false;
  view_ = view;
  left_ = left, top_ = top, maskW_ = mw, maskH_ = mh;
  endPictured_ = RecordsEnd();
  return true;
}

// Draws the whole list at the base offset into the placed mask, a band of rows at a time.
// Each band draws whole records in the whole mask's coordinates through a row band of the
// device, as the list's own band redraw does: a line across a band's edge leaves in each
// band the pixels one drawing of the whole mask would leave there.
bool CursorPicture::DrawListIntoMask() {
  const std::int64_t d = view_.div, mw = maskW_, mh = maskH_;
  const std::int64_t orgX = view_.orgX + left_ * d, orgYTop = view_.orgY - top_ * d;
  const std::size_t cells = static_cast<std::size_t>(mw * mh);
  if (maskCells_ != cells) {
    mask_.reset();  // not held twice
    mask_.reset(new std::uint8_t[cells]);  // every cell is written below
    maskCells_ = cells;
  }
  const int bandRows = static_cast<int>(std::clamp<std::int64_t>(kBandPixels / mw, 1, mh));
  // Fresh zeroed memory: the pages the list leaves alone are never written.
  const std::unique_ptr<void, decltype(&std::free)> bits(
      std::calloc(static_cast<std::size_t>(mw) * static_cast<std::size_t>(bandRows), sizeof(std::uint32_t)),
      &std::free);
  if (!bits) return false;
  auto* const pixels = static_cast<std::uint32_t*>(bits.get());  // not through the image: no detach
  // Threads share the rows of each pass over the band: a fresh band's and mask's pages
  // are first touched there, and faulting them in costs more than the writes.
  auto rowsOnThreads = [](int rows, const std::function<void(int)>& row) {
    const int parts = std::max(1, std::min(4, rows / 64));
    platform::RunOnThreads(parts, [&](int part) {
      for (int y = rows * part / parts; y < rows * (part + 1) / parts; ++y) row(y);
    });
  };
  for (std::int64_t first = 0; first < mh; first += bandRows) {
    const int rows = static_cast<int>(std::min<std::int64_t>(bandRows, mh - first));
    if (first > 0) rowsOnThreads(rows, [&](int y) { std::fill_n(pixels + y * mw, mw, 0u); });
    {
      // The band's rows of the mask-sized picture, over the band's own pixels: the device
      // draws there exactly what one over the whole picture would, and has no others.
      QImage bandImage(reinterpret_cast<uchar*>(pixels), static_cast<int>(mw), rows, static_cast<qsizetype>(mw * 4),
                        QImage::Format_RGB32);
      const std::unique_ptr<gdi::Device> band =
          gdi::RasterDevice::OverRows(bandImage, static_cast<int>(first), static_cast<int>(mh));
      if (!band) return false;
      gdi::RECT rc{0, 0, static_cast<std::int32_t>(mw), static_cast<std::int32_t>(mh)};
      list_->EraseDynRedraw(reinterpret_cast<std::intptr_t>(band.get()), &rc, static_cast<std::int32_t>(orgX),
                            static_cast<std::int32_t>(orgYTop), view_.div, baseX_, baseY_);
    }
    rowsOnThreads(rows, [&](int y) {
      const std::uint32_t* src = pixels + y * mw;
      std::uint8_t* out = mask_.get() + (first + y) * mw;
      for (std::int64_t x = 0; x < mw; ++x) out[x] = (src[x] & 0x00FFFFFFu) != 0;
    });
  }
  return true;
}

bool CursorPicture::Make(const ListView& view, std::int32_t px, std::int32_t py) {
  return Place(view, px, py) && DrawListIntoMask();
}

// Inverts the buffer's pixels under the mask moved by the whole pixels from the base
// offset to (px, py).
void CursorPicture::InvertUnderMask(QImage& buffer, std::int32_t px, std::int32_t py) const {
  if (!mask_ || buffer.format() != QImage::Format_RGB32) return;
  const double div = view_.div;
  const std::int64_t sx = std::llround((double(px) - baseX_) / div);
  const std::int64_t sy = -std::llround((double(py) - baseY_) / div);
  // Buffer pixel (x, y) lies under mask pixel (x - left, y - top).
  const std::int64_t left = left_ + sx, top = top_ + sy;
  const std::int64_t x0 = std::max<std::int64_t>(0, left), x1 = std::min<std::int64_t>(buffer.width(), left + maskW_);
  const std::int64_t y0 = std::max<std::int64_t>(0, top), y1 = std::min<std::int64_t>(buffer.height(), top + maskH_);
  if (x0 >= x1 || y0 >= y1) return;
  for (std::int64_t y = y0; y < y1; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(buffer.scanLine(static_cast<int>(y)));
    const std::uint8_t* m = mask_.get() + (y - top) * maskW_ - left;
    for (std::int64_t x = x0; x < x1; ++x) row[x] ^= std::uint32_t(-std::int32_t(m[x])) & 0x00FFFFFFu;
  }
}

bool CursorPicture::Draw(const DisplayListRef& list, QImage& buffer, const ListView& view, std::int32_t px,
                         std::int32_t py) {
  AwaitMaking();
  if (!list) return false;
  if (list.get() != list_.get()) {
    Forget();
    list_ = list;
    std::int32_t bytes = 0;
    way_ = list->Size(&bytes) == com::S_OK && bytes >= kMinListBytes ? Way::FromPicture : Way::ThroughList;
    if (way_ == Way::FromPicture && Place(view, px, py)) {
      try {
        making_ = std::async(std::launch::async, [this] {
          try {
            return DrawListIntoMask();
          } catch (...) {
            return false;
          }
        });
        firstDrawShowedNothing_ = true;
        return true;
      } catch (...) {
        // No thread: made here.
      }
    }
  }
  if (firstDrawShowedNothing_) {
    firstDrawShowedNothing_ = false;  // takes off the draw that drew nothing
    return true;
  }
  if (way_ != Way::FromPicture) return false;
  if (!mask_ || !(view == view_) || RecordsEnd() != endPictured_) {
    if (!Make(view, px, py)) {
      Forget();
      list_ = list;  // drawn through the list from now on
      way_ = Way::ThroughList;
      return false;
    }
  }
  InvertUnderMask(buffer, px, py);
  return true;
}

}  // namespace canvas
