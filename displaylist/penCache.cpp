// Pens of a redraw, cached by palette index.
#include "displaylist/penCache.h"

namespace vyntra {

namespace {

// Pixel width of the pen of colour c: its width in list units over div32, truncated.
// Without a width table, or for a colour past its end, 0 (one pixel).
std::int32_t PenWidth(const RedrawContext& ctx, std::uint32_t c) {
  if (ctx.widths == nullptr || c >= static_cast<std::uint32_t>(ctx.nWidths > 0 ? ctx.nWidths : 0))
    return 0;
  return ctx.widths[c] / ctx.xf.div32;
}

gdi::HPEN MakePen(std::int32_t width, std::uint32_t index) {
  return gdi::CreatePen(gdi::PS_SOLID, width, gdi::PALETTEINDEX(static_cast<gdi::WORD>(index)));
}

PenSlots& Slots(ListEngine& list, RedrawContext& ctx) { return ctx.pens != nullptr ? *ctx.pens : list.m_hPens; }

}  // namespace

void BeginPens(ListEngine& list, RedrawContext& ctx) {
  PenSlots& pens = Slots(list, ctx);
  pens.fill(nullptr);
  gdi::SetROP2(ctx.hDC, ctx.bDynamic ? gdi::R2_NOT : gdi::R2_COPYPEN);
  if (ctx.bRubout && ctx.widths == nullptr) {
    pens[0] = MakePen(0, 0);
    gdi::SelectObject(ctx.hDC, pens[0]);
  }
}

void SelectRecordPen(ListEngine& list, RedrawContext& ctx, std::uint32_t header) {
  const std::uint32_t c = RecColor(header);
  const std::uint32_t k = RecHilite(header) ? kHilitePen : c;
  PenSlots& pens = Slots(list, ctx);
  if (k == kHilitePen && !ctx.bRubout) {
    const std::int32_t w = PenWidth(ctx, c);
    if (w == ctx.nHiliteWidth && pens[kHilitePen] != nullptr) {
      gdi::SelectObject(ctx.hDC, pens[kHilitePen]);
      return;
    }
    // A new width: the old highlight pen goes once the new one is selected.
    gdi::HPEN old = pens[kHilitePen];
    pens[kHilitePen] = MakePen(w, kHilitePen);
    gdi::SelectObject(ctx.hDC, pens[kHilitePen]);
    if (old != nullptr) gdi::DeleteObject(old);
    ctx.nHiliteWidth = w;
    return;
  }
  if (ctx.bRubout && ctx.widths == nullptr) return;  // the rubout pen stays selected
  if (c >= pens.size()) return;                       // drawn with the pen in force
  if (pens[c] == nullptr) pens[c] = MakePen(PenWidth(ctx, c), ctx.bRubout ? 0 : c);
  gdi::SelectObject(ctx.hDC, pens[c]);
}

void DrawRecord(ListEngine& list, RedrawContext& ctx, const std::uint32_t* rec, LineBuffer& pts, bool dropEmpty) {
  SelectRecordPen(list, ctx, rec[0]);
  // Every pen of the cache is one pixel wide without widths; a colour past it draws with
  // the pen in force, which may be wider.
  const bool thin = ctx.widths == nullptr && RecColor(rec[0]) < PenSlots().size();
  if (!dropEmpty || !thin) {
    ForEachLine(rec, pts, [&](const gdi::POINT* line, int n) { gdi::Polyline(ctx.hDC, line, n); });
    return;
  }
  const std::uint32_t* p = rec + 1;
  const int n = static_cast<int>(RecCount(rec[0]));
  if (RecType(rec[0]) == REC_POLYLINE && n > 0) {
    int m = 1;
    pts[0] = {Coord(p[0]), Coord(p[1])};
    for (int i = 1; i < n; ++i) {
      const gdi::POINT q{Coord(p[2 * i]), Coord(p[2 * i + 1])};
      if (q.x != pts[m - 1].x || q.y != pts[m - 1].y) pts[m++] = q;
    }
    if (m >= 2) gdi::Polyline(ctx.hDC, pts, m);
    return;
  }
  ForEachLine(rec, pts, [&](const gdi::POINT* line, int k) {
    if (line[0].x != line[1].x || line[0].y != line[1].y) gdi::Polyline(ctx.hDC, line, k);
  });
}

void EndPens(ListEngine& list, RedrawContext& ctx) {
  gdi::SelectObject(ctx.hDC, gdi::GetStockObject(gdi::WHITE_PEN));
  FreePens(Slots(list, ctx));
}

void FreePens(PenSlots& pens) {
  for (gdi::HPEN& pen : pens) {
    if (pen != nullptr) gdi::DeleteObject(pen);
    pen = nullptr;
  }
}

}  // namespace vyntra
