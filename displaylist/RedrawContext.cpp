// The context of a redraw or an export, and the collectors: which records of a block
// they copy.
#include "displaylist/RedrawContext.h"

namespace vyntra {

bool SetArea(const ListEngine& list, RedrawContext& ctx, gdi::HDC hDC, const gdi::RECT& rcDraw,
             std::int32_t orgx, std::int32_t orgy, std::int32_t div32, XfKind kind,
             std::int32_t px, std::int32_t py) {
  if (div32 <= 0 || !list.HasBlock()) return false;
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

bool CollectBlock(const ListEngine& list, const RedrawContext& ctx, DisplayBlock* block,
                  ScratchList& out) {
  const BoxFit fit = block->Fit(ctx.rcClip);
  if (fit == BoxFit::Outside) return false;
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
    if (ctx.iSelect != SEL_LAYERS || LayerShown(ctx.pLayMap, ctx.iLayMap, RecLayer(h))) {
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
