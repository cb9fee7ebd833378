// Export: the visible geometry of the list handed to a client as polylines in its own
// units (y up), with each record's colour and layer.
#include "displaylist/IDisplayList.h"
#include "displaylist/RedrawContext.h"

namespace vyntra {

bool ListEngine::Export(IDisplayListExport* pExport, const gdi::RECT* rcDraw, std::int32_t orgx,
                        std::int32_t orgy, std::int32_t div32) {
  RedrawContext ctx;
  if (!SetArea(*this, ctx, nullptr, *rcDraw, orgx, orgy, div32, XF_PLOT)) return false;
  ctx.pExport = pExport;
  // A copy list and point buffer of its own: the client may export or redraw another
  // list from its callback.
  ScratchList scratch;
  LineBuffer pts;
  for (DisplayBlock* b = m_pFirstBlock; b != nullptr; b = b->pNext) {
    if (!CollectBlock(*this, ctx, b, scratch)) continue;
    TransformPoints(scratch, ctx.xf);
    scratch.ForEachRecord([&](std::size_t at) {
      const std::uint32_t* rec = scratch.data() + at;
      const auto color = static_cast<std::int32_t>(RecColor(rec[0]));
      const auto layer = static_cast<std::int32_t>(RecLayer(rec[0]));
      ForEachLine(rec, pts,
                  [&](gdi::POINT* line, int n) { ctx.pExport->Polyline(color, layer, n, line); });
    });
  }
  return true;
}

}  // namespace vyntra
