// Redraw: the list draws itself onto a device context, block by block, through the
// scratch list: whole, from the update block on, by entity, by selection set, by layer,
// and for rubber bands in invert mode and in slices of at most 100 ms.
#include <algorithm>
#include <memory>
#include <vector>

#include "displaylist/RedrawContext.h"
#include "displaylist/bandRedraw.h"
#include "displaylist/penCache.h"

namespace vyntra {

namespace {

using gdi::HDC;
using gdi::RECT;
using std::int16_t;
using std::int32_t;

constexpr gdi::DWORD kSliceMs = 100;

// One block's copy at a time, and the points of one record. Redraws never run inside
// one another (a redraw calls nothing back), so one of each per thread serves every list.
ScratchList& RedrawScratch() {
  thread_local ScratchList scratch;
  return scratch;
}
LineBuffer& RedrawPoints() {
  thread_local LineBuffer pts;
  return pts;
}

// Transforms and draws the records copied into the scratch list.
void DrawScratch(ListEngine& list, RedrawContext& ctx, ScratchList& scratch) {
  LineBuffer& pts = RedrawPoints();
  if (ctx.bSR) ctx.sr.Apply(scratch);
  TransformPoints(scratch, ctx.xf);
  scratch.ForEachRecord([&](std::size_t at) { DrawRecord(list, ctx, scratch.data() + at, pts, false); });
}

// Copies, transforms and draws the selected records of one block.
void DrawBlock(ListEngine& list, RedrawContext& ctx, DisplayBlock* block) {
  ScratchList& scratch = RedrawScratch();
  if (CollectBlock(list, ctx, block, scratch)) DrawScratch(list, ctx, scratch);
}

// Draws the standing records of the runs of these headers (in record order), a block at
// a time, as the walk of every block draws them.
void DrawRuns(ListEngine& list, RedrawContext& ctx, const std::vector<std::uint32_t*>& runs) {
  ScratchList& scratch = RedrawScratch();
  for (std::size_t i = 0; i < runs.size();) {
    DisplayBlock* block = list.BlockOfHeader(runs[i]);
    std::size_t j = i;
    while (j < runs.size() && list.BlockOfHeader(runs[j]) == block) ++j;
    const BoxFit fit = block->Fit(ctx.rcClip);
    if (fit != BoxFit::Outside) {
      scratch.Clear();
      for (std::size_t k = i; k < j; ++k) {
        const std::uint32_t* end = list.SkipRun(runs[k], block);
        for (const std::uint32_t* p = runs[k] + RecWords(*runs[k]); p < end; p += RecWords(*p)) {
          if (RecErased(*p)) continue;
          if (fit == BoxFit::Inside)
            CopyRecord(p, scratch);
          else
            ClipRecord(p, ctx.rcClip, scratch);
        }
      }
      if (!scratch.empty()) {
        scratch.End();
        DrawScratch(list, ctx, scratch);
      }
    }
    i = j;
  }
}

// Draws the blocks from `first` up to, not including, `stop` (nullptr: to the end).
void DrawBlocks(ListEngine& list, RedrawContext& ctx, DisplayBlock* first, DisplayBlock* stop) {
  for (DisplayBlock* b = first; b != nullptr && b != stop; b = b->pNext) DrawBlock(list, ctx, b);
}

// A whole redraw: pens and raster operation around the walk of the blocks.
void Run(ListEngine& list, RedrawContext& ctx, DisplayBlock* first, DisplayBlock* stop = nullptr) {
  if (stop == nullptr && RedrawInBands(list, ctx, first)) return;
  PenScope pens(list, ctx);
  DrawBlocks(list, ctx, first, stop);
}

// Draws blocks from the dynamic mark on, for as long as 100 ms allow; the mark ends at
// the first block not drawn. The clock is read before each block, so the first is drawn
// at once; the elapsed time is taken modulo 2^32, so a wrap of the clock does not end
// the slice early.
void Slice(ListEngine& list, RedrawContext& ctx) {
  const gdi::DWORD t0 = gdi::GetTickCount();
  while (list.m_pDynMark != nullptr && gdi::DWORD(gdi::GetTickCount() - t0) < kSliceMs) {
    DisplayBlock* block = list.m_pDynMark;
    DrawBlock(list, ctx, block);
    list.m_pDynMark = block->pNext;
  }
}

// The context of a layer redraw: the map when it is in force, else every layer.
void SetLayers(const ListEngine& list, RedrawContext& ctx, const std::uint8_t* pLayMap,
               int16_t iLayMap) {
  ctx.pLayMap = list.LayerMapInForce(pLayMap, iLayMap);
  ctx.iLayMap = iLayMap;
  ctx.iSelect = ctx.pLayMap != nullptr ? SEL_LAYERS : SEL_ALL;
}

void SetWidths(RedrawContext& ctx, const int32_t* widths, int32_t nWidths) {
  ctx.widths = widths;
  ctx.nWidths = widths != nullptr ? nWidths : 0;
}

enum class DynStep { Start, Cont, Erase };

bool DynRedraw(ListEngine& list, DynStep step, HDC hDC, const RECT* rcDraw, int32_t orgx,
               int32_t orgy, int32_t div32, int32_t px, int32_t py, const RotateScale* sr) {
  RedrawContext ctx;
  if (!SetArea(list, ctx, hDC, *rcDraw, orgx, orgy, div32, XF_DYNAMIC, px, py)) return false;
  if (sr != nullptr) {
    ctx.bSR = true;
    ctx.sr = *sr;
  }
  // An erase of a list no start has cut short draws all of it, which bands can share.
  if (step == DynStep::Erase && list.m_pDynMark == nullptr && RedrawInBands(list, ctx, list.FirstBlock()))
    return true;
  PenScope pens(list, ctx);
  switch (step) {
    case DynStep::Start:
      list.m_pDynMark = list.FirstBlock();
      Slice(list, ctx);
      break;
    case DynStep::Cont:
      Slice(list, ctx);
      break;
    case DynStep::Erase:
      // Exactly what the start drew; all of it on a list no start has touched.
      DrawBlocks(list, ctx, list.FirstBlock(), list.m_pDynMark);
      break;
  }
  return true;
}

bool EntityRedrawOf(ListEngine& list, int32_t nID, HDC hDC, const RECT* rcDraw, int32_t orgx,
                    int32_t orgy, int32_t div32, bool bRubout, const int32_t* widths,
                    int32_t nWidths) {
  RedrawContext ctx;
  if (!SetArea(list, ctx, hDC, *rcDraw, orgx, orgy, div32, XF_NORMAL)) return false;
  const std::uint32_t* header = list.LookupEntity(nID);
  if (header == nullptr) return false;
  ctx.iSelect = SEL_ENTITY;
  ctx.nID = nID;
  ctx.pTarget = header;
  ctx.pTargetBlock = list.BlockOfHeader(header);
  ctx.bRubout = bRubout;
  SetWidths(ctx, widths, nWidths);
  // Past the entity's own block, only blocks holding a run of the id or loose records
  // can give anything to draw: the others begin with another entity's header.
  thread_local std::vector<DisplayBlock*> blocks;
  if (!list.EntityBlocks(nID, ctx.pTargetBlock, blocks)) {
    Run(list, ctx, ctx.pTargetBlock);
    return true;
  }
  PenScope pens(list, ctx);
  for (DisplayBlock* b : blocks) DrawBlock(list, ctx, b);
  return true;
}

bool HashRedrawOf(ListEngine& list, HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                  int32_t div32, bool bRubout, const int32_t* widths, int32_t nWidths) {
  RedrawContext ctx;
  if (!SetArea(list, ctx, hDC, *rcDraw, orgx, orgy, div32, XF_NORMAL)) return false;
  ctx.iSelect = SEL_HASH;
  ctx.bRubout = bRubout;
  SetWidths(ctx, widths, nWidths);
  // A small hash draws its runs alone, or (with loose records) the blocks that hold them.
  thread_local std::vector<std::uint32_t*> runs;
  if (list.HashRuns(runs)) {
    PenScope pens(list, ctx);
    DrawRuns(list, ctx, runs);
    return true;
  }
  thread_local std::vector<DisplayBlock*> blocks;
  if (!list.HashBlocks(blocks)) {
    Run(list, ctx, list.FirstBlock());
    return true;
  }
  PenScope pens(list, ctx);
  for (DisplayBlock* b : blocks) DrawBlock(list, ctx, b);
  return true;
}

bool LayerRedrawOf(ListEngine& list, DisplayBlock* first, HDC hDC, const RECT* rcDraw,
                   int32_t orgx, int32_t orgy, int32_t div32, const std::uint8_t* pLayMap,
                   int16_t iLayMap, const int32_t* widths, int32_t nWidths) {
  RedrawContext ctx;
  if (!SetArea(list, ctx, hDC, *rcDraw, orgx, orgy, div32, XF_NORMAL)) return false;
  SetLayers(list, ctx, pLayMap, iLayMap);
  SetWidths(ctx, widths, nWidths);
  Run(list, ctx, first);
  return true;
}

// Every record from `first` on, in copy mode.
bool PlainRedraw(ListEngine& list, DisplayBlock* first, XfKind kind, HDC hDC, const RECT* rcDraw,
                 int32_t orgx, int32_t orgy, int32_t div32) {
  RedrawContext ctx;
  if (!SetArea(list, ctx, hDC, *rcDraw, orgx, orgy, div32, kind)) return false;
  Run(list, ctx, first);
  return true;
}

}  // namespace

bool ListEngine::CompleteRedraw(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                                int32_t div32) {
  return PlainRedraw(*this, m_pFirstBlock, XF_NORMAL, hDC, rcDraw, orgx, orgy, div32);
}

bool ListEngine::UpdateRedraw(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                              int32_t div32) {
  return PlainRedraw(*this, m_pUpdateBlock, XF_NORMAL, hDC, rcDraw, orgx, orgy, div32);
}

bool ListEngine::PlotRedraw(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                            int32_t div32) {
  return PlainRedraw(*this, m_pFirstBlock, XF_PLOT, hDC, rcDraw, orgx, orgy, div32);
}

bool ListEngine::EntityRedraw(int32_t nID, HDC hDC, const RECT* rcDraw, int32_t orgx,
                              int32_t orgy, int32_t div32, bool bRubout) {
  return EntityRedrawOf(*this, nID, hDC, rcDraw, orgx, orgy, div32, bRubout, nullptr, 0);
}

bool ListEngine::EntityRedrawWidth(int32_t nID, HDC hDC, const RECT* rcDraw, int32_t orgx,
                                   int32_t orgy, int32_t div32, bool bRubout,
                                   const int32_t* widths, int32_t nWidths) {
  return EntityRedrawOf(*this, nID, hDC, rcDraw, orgx, orgy, div32, bRubout, widths, nWidths);
}

bool ListEngine::HashRedraw(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                            int32_t div32, bool bRubout) {
  return HashRedrawOf(*this, hDC, rcDraw, orgx, orgy, div32, bRubout, nullptr, 0);
}

bool ListEngine::HashRedrawWidth(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                                 int32_t div32, bool bRubout, const int32_t* widths,
                                 int32_t nWidths) {
  return HashRedrawOf(*this, hDC, rcDraw, orgx, orgy, div32, bRubout, widths, nWidths);
}

std::int64_t ListEngine::EndPlace() const {
  if (m_pLastBlock == nullptr) return 0;
  return (std::int64_t{m_pLastBlock->nNumber} << 32) | m_pLastBlock->Offset(m_pLastBlock->pFill);
}

bool ListEngine::RedrawSince(std::int64_t place, HDC hDC, const RECT* rcDraw, int32_t orgx,
                             int32_t orgy, int32_t div32, const int32_t* widths, int32_t nWidths) {
  DisplayBlock* const block = place == 0 ? m_pFirstBlock : BlockAt(std::uint32_t(place >> 32));
  if (block == nullptr || place < 0 || std::uint32_t(place) > DisplayBlock::kWords) return false;
  const std::uint32_t* start = place == 0 ? block->pData : block->data + std::uint32_t(place);
  // Only a record boundary of the block is a place: a walk from its first record meets it.
  const std::uint32_t* p = block->pData;
  while (p < start && p < block->pFill) p += RecWords(*p);
  if (p != start) return false;
  RedrawContext ctx;
  if (!SetArea(*this, ctx, hDC, *rcDraw, orgx, orgy, div32, XF_NORMAL)) return false;
  SetWidths(ctx, widths, nWidths);
  ctx.pTarget = start;
  ctx.pTargetBlock = block;
  Run(*this, ctx, block);
  return true;
}

bool ListEngine::LayerRedraw(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                             int32_t div32, const std::uint8_t* pLayMap, int16_t iLayMap) {
  return LayerRedrawOf(*this, m_pFirstBlock, hDC, rcDraw, orgx, orgy, div32, pLayMap, iLayMap,
                       nullptr, 0);
}

bool ListEngine::LayerUpdateRedraw(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                                   int32_t div32, const std::uint8_t* pLayMap, int16_t iLayMap) {
  return LayerRedrawOf(*this, m_pUpdateBlock, hDC, rcDraw, orgx, orgy, div32, pLayMap, iLayMap,
                       nullptr, 0);
}

bool ListEngine::LayerRedrawWidth(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                                  int32_t div32, const std::uint8_t* pLayMap, int16_t iLayMap,
                                  const int32_t* widths, int32_t nWidths) {
  return LayerRedrawOf(*this, m_pFirstBlock, hDC, rcDraw, orgx, orgy, div32, pLayMap, iLayMap,
                       widths, nWidths);
}

bool ListEngine::LayerUpdateRedrawWidth(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                                        int32_t div32, const std::uint8_t* pLayMap,
                                        int16_t iLayMap, const int32_t* widths,
                                        int32_t nWidths) {
  return LayerRedrawOf(*this, m_pUpdateBlock, hDC, rcDraw, orgx, orgy, div32, pLayMap, iLayMap,
                       widths, nWidths);
}

bool ListEngine::StartDynRedraw(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                                int32_t div32, int32_t px, int32_t py) {
  return DynRedraw(*this, DynStep::Start, hDC, rcDraw, orgx, orgy, div32, px, py, nullptr);
}

bool ListEngine::ContDynRedraw(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                               int32_t div32, int32_t px, int32_t py) {
  return DynRedraw(*this, DynStep::Cont, hDC, rcDraw, orgx, orgy, div32, px, py, nullptr);
}

bool ListEngine::EraseDynRedraw(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                                int32_t div32, int32_t px, int32_t py) {
  return DynRedraw(*this, DynStep::Erase, hDC, rcDraw, orgx, orgy, div32, px, py, nullptr);
}

bool ListEngine::StartDynRedrawSR(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                                  int32_t div32, int32_t px, int32_t py, int32_t ox, int32_t oy,
                                  double scal, double ang) {
  const RotateScale sr = RotateScale::Make(ox, oy, scal, ang);
  return DynRedraw(*this, DynStep::Start, hDC, rcDraw, orgx, orgy, div32, px, py, &sr);
}

bool ListEngine::ContDynRedrawSR(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                                 int32_t div32, int32_t px, int32_t py, int32_t ox, int32_t oy,
                                 double scal, double ang) {
  const RotateScale sr = RotateScale::Make(ox, oy, scal, ang);
  return DynRedraw(*this, DynStep::Cont, hDC, rcDraw, orgx, orgy, div32, px, py, &sr);
}

bool ListEngine::EraseDynRedrawSR(HDC hDC, const RECT* rcDraw, int32_t orgx, int32_t orgy,
                                  int32_t div32, int32_t px, int32_t py, int32_t ox, int32_t oy,
                                  double scal, double ang) {
  const RotateScale sr = RotateScale::Make(ox, oy, scal, ang);
  return DynRedraw(*this, DynStep::Erase, hDC, rcDraw, orgx, orgy, div32, px, py, &sr);
}

}  // namespace vyntra
