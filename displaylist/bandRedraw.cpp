// Threads of a redraw in bands. They are started per redraw, not kept: a redraw that
// gets them walks thousands of blocks, and the library may be unloaded between redraws.
// Band devices are rasters: a one-pixel line of no length leaves no pixel there.
#include "displaylist/bandRedraw.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "displaylist/RedrawContext.h"
#include "displaylist/penCache.h"
#include "platform/runOnThreads.h"

namespace vyntra {

namespace {

constexpr std::int32_t kMinBlocks = 64;  // about five thousand records
constexpr int kMaxThreads = 4;

std::atomic<int> forced{-1};

// How many rows past its points a record can draw: none with one-pixel pens; a wider pen
// reaches half its width and the two rows of the margin its stroke is painted in.
std::int32_t PenReach(const RedrawContext& ctx) {
  std::int32_t widest = 1;
  for (std::int32_t c = 0; c < std::min<std::int32_t>(ctx.nWidths, 256); ++c)
    widest = std::max(widest, ctx.widths[c] / ctx.xf.div32);
  return widest <= 1 ? 0 : widest / 2 + 2;
}

}  // namespace

int RedrawThreads::For(std::int32_t blocks) {
  const int n = forced.load(std::memory_order_relaxed);
  if (n >= 1) return n;
  if (blocks < kMinBlocks) return 1;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, kMaxThreads);
}

void RedrawThreads::ForceThreads(int n) { forced.store(n >= 1 ? n : -1, std::memory_order_relaxed); }

bool RedrawInBands(ListEngine& list, RedrawContext& ctx, DisplayBlock* first) {
  if (ctx.bSR || list.m_bPenInForce) return false;
  if (ctx.iSelect == SEL_HASH ? !list.HashMembersReady() : ctx.iSelect != SEL_ALL && ctx.iSelect != SEL_LAYERS)
    return false;
  if (ctx.hDC == nullptr || gdi::GetMapMode(ctx.hDC) != gdi::MM_TEXT) return false;
  const int rows = gdi::GetDeviceCaps(ctx.hDC, gdi::VERTRES);
  const int n = std::min(RedrawThreads::For(list.BlockCount()), rows);
  if (n < 2) return false;
  std::vector<std::unique_ptr<gdi::Device>> bands;
  std::vector<RowSpan> spans;
  for (int i = 0; i < n; ++i) {
    const int top = static_cast<int>(std::int64_t(rows) * i / n);
    const int bottom = static_cast<int>(std::int64_t(rows) * (i + 1) / n);
    bands.push_back(ctx.hDC->newRowBand(top, bottom));
    if (bands.back() == nullptr) return false;
    spans.push_back({top, bottom - 1});
  }
  const std::int32_t reach = PenReach(ctx);
  PenScope pens(list, ctx);
  platform::RunOnThreads(n, [&](int i) {
    RedrawContext band = ctx;
    PenSlots slots{};
    band.hDC = bands[static_cast<std::size_t>(i)].get();
    band.pens = &slots;
    band.bRows = true;
    const RowSpan& span = spans[static_cast<std::size_t>(i)];
    band.rows = ListRowsOf(ctx.xf, {span.first - reach, span.last + reach});
    struct Free {
      PenSlots& slots;
      ~Free() { FreePens(slots); }
    } free{slots};
    BeginPens(list, band);
    // Buffers of the thread's own, out of the loop.
    ScratchList scratch;
    LineBuffer pts;
    for (DisplayBlock* b = first; b != nullptr; b = b->pNext) {
      if (!CollectBlock(list, band, b, scratch)) continue;
      TransformPoints(scratch, band.xf);
      scratch.ForEachRecord([&](std::size_t at) { DrawRecord(list, band, scratch.data() + at, pts, true); });
    }
  });
  return true;
}

}  // namespace vyntra
