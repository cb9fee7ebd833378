#pragma once
// The pens of one redraw: one per palette index 0 to 127, made at first use; slot 0 also
// holds the rubout pen and slot 17 the highlight pen.
#include <cstdint>

#include "displaylist/RedrawContext.h"

namespace vyntra {

constexpr int kHilitePen = 17;  // palette index of highlighted records

// Empties the cache, sets the raster operation (R2_NOT in invert mode, else R2_COPYPEN)
// and, for a rubout without widths, makes and selects the background pen.
void BeginPens(ListEngine& list, RedrawContext& ctx);
// Selects the pen a record with this header word draws with.
void SelectRecordPen(ListEngine& list, RedrawContext& ctx, std::uint32_t header);
// Selects the pen of a copied record (points on the device) and draws its lines. On a
// raster (dropEmpty) a one-pixel line of no length leaves no pixel: those are left out.
void DrawRecord(ListEngine& list, RedrawContext& ctx, const std::uint32_t* rec, LineBuffer& pts, bool dropEmpty);
// Selects the stock white pen and frees every pen of the cache.
void EndPens(ListEngine& list, RedrawContext& ctx);
// Frees every pen of these slots; one still selected goes when its device lets it go.
void FreePens(PenSlots& pens);

// Pens and raster operation for the span of a redraw; the pens go even when the walk
// is left by an exception (out of memory in the scratch list).
class PenScope {
 public:
  PenScope(ListEngine& list, RedrawContext& ctx) : list_(list), ctx_(ctx) { BeginPens(list, ctx); }
  ~PenScope() { EndPens(list_, ctx_); }
  PenScope(const PenScope&) = delete;
  PenScope& operator=(const PenScope&) = delete;

 private:
  ListEngine& list_;
  RedrawContext& ctx_;
};

}  // namespace vyntra
