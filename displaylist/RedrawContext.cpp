// The context of a redraw or an export, and the collectors: which records of a block
// they copy.
#include "displaylist/RedrawContext.h"

#include <algorithm>

#include "displaylist/blockPool.h"

namespace vyntra {

bool SetArea(const ListEngine& list, RedrawContext& ctx, gdi::HDC hDC, const gdi::RECT& rcDraw,
             std::int32_t orgx, std::int32_t orgy, std::int32_t div32, XfKind kind,
             std::int32_t px, std::int32_t py) {
  if (div32 <= 0 || !list.HasBlock()) return false;
  SettleSlabs();
  ctx.hDC = hDC;
  ctx.xf = PixelTransform{kind, orgx, orgy, div32, px, py};
  ctx.bDynamic = kind == XF_DYNAMIC;
  switch (kind) {
    case XF_PLOT: ctx.rcClip = PlotWindow(rcDraw, orgx, orgy, div32); break;
    case XF_DYNAMIC: ctx.rcClip = DynamicWindow(rcDraw, orgx, orgy, div32, px, py); break;
    case XF_NORMAL: ctx.rcClip = NormalWindow(rcDraw, orgx, orgy, div32); break;
  }
  return true;
}

RowsInList ListRowsOf(const PixelTransform& xf, RowSpan rows) {
  // The row of y moves by at most one per unit of y (div32 >= 1), always the same way:
  // the rows' y form one run, found by halving.
  constexpr std::int64_t lo = INT32_MIN, hi = INT32_MAX;
  auto row = [&](std::int64_t y) { return TransformPoint(xf, 0, static_cast<std::int32_t>(y)).y; };
  const bool up = row(lo) <= row(hi);
  // The lowest y in [lo, hi + 1] for which past(y) holds, past being false then true.
  auto lowest = [&](auto past) {
    std::int64_t a = lo, b = hi + 1;
    while (a < b) {
      const std::int64_t m = a + (b - a) / 2;
      if (past(m))
        b = m;
      else
        a = m + 1;
    }
    return a;
  };
  RowsInList out;
  if (up) {
    out.ylo = lowest([&](std::int64_t y) { return row(y) >= rows.first; });
    out.yhi = lowest([&](std::int64_t y) { return row(y) > rows.last; }) - 1;
  } else {
    out.ylo = lowest([&](std::int64_t y) { return row(y) <= rows.last; });
    out.yhi = lowest([&](std::int64_t y) { return row(y) < rows.first; }) - 1;
  }
  return out;
}

namespace {
// Whether the points of a record can give a pixel on the context's rows.
bool RecordMeetsRows(const RedrawContext& ctx, const std::uint32_t* rec) {
  const std::uint32_t n = RecCount(rec[0]);
  if (n == 0) return false;
  std::int32_t minY = Coord(rec[2]), maxY = minY;
  for (std::uint32_t i = 1; i < n; ++i) {
    const std::int32_t y = Coord(rec[2 + 2 * i]);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  return ctx.rows.Meet(minY, maxY);
}
}  // namespace

bool CollectBlock(const ListEngine& list, const RedrawContext& ctx, DisplayBlock* block,
                  ScratchList& out) {
  const BoxFit fit = block->Fit(ctx.rcClip);
  if (fit == BoxFit::Outside) return false;
  if (ctx.bRows && !ctx.rows.Meet(block->nMinY, block->nMaxY)) return false;
  out.Clear();
  const std::uint32_t* p = block->pData;
  if (block == ctx.pTargetBlock && ctx.pTarget != nullptr) p = ctx.pTarget;
  const std::uint32_t* const end = block->pFill;
  while (p < end) {
    const std::uint32_t h = *p;
    if (RecErased(h)) {
      p += RecWords(h);
      continue;
    }
    if (RecType(h) == REC_ENTITY) {
      switch (ctx.iSelect) {
        case SEL_HASH:
          if (!list.InHash(EntityId(p))) {
            p = list.SkipRun(p, block);
            continue;
          }
          break;
        case SEL_ENTITY:
          if (EntityId(p) != ctx.nID) p = end;  // another entity ends the block
          break;
        case SEL_LAYERS:
          if (!LayerShown(ctx.pLayMap, ctx.iLayMap, RecLayer(h))) {
            p = list.SkipRun(p, block);
            continue;
          }
          break;
        case SEL_ALL:
          break;
      }
      if (p != end) p += RecWords(h);
      continue;
    }
    if ((ctx.iSelect != SEL_LAYERS || LayerShown(ctx.pLayMap, ctx.iLayMap, RecLayer(h))) &&
        (!ctx.bRows || RecordMeetsRows(ctx, p))) {
      if (fit == BoxFit::Inside)
        CopyRecord(p, out);
      else
        ClipRecord(p, ctx.rcClip, out);
    }
    p += RecWords(h);
  }
  if (out.empty()) return false;
  out.End();
  return true;
}

}  // namespace vyntra
