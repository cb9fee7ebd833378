#pragma once
// What one redraw or export works with, the collectors that pick the records of a block,
// and the lines a copied record draws. Shared by redraw.cpp and export.cpp.
#include <cstdint>

#include "displaylist/ListEngine.h"

class IDisplayListExport;

namespace vyntra {

// Which records of a block a walk copies.
enum SelectKind {
  SEL_ALL = 0,     // every record
  SEL_HASH = 1,    // the runs of the entities in the entity hash
  SEL_ENTITY = 2,  // the run of one entity header
  SEL_LAYERS = 3,  // the records on the layers the map shows
};

// The pens of a redraw by palette index: the list's own, or a band's (see bandRedraw.h).
using PenSlots = std::array<gdi::HPEN, 128>;

// Device rows, first and last included.
struct RowSpan {
  std::int32_t first = 0;
  std::int32_t last = 0;
};

// The list y that the normal or plot transform puts on some rows: from ylo to yhi, both
// included (ylo > yhi when none).
struct RowsInList {
  std::int64_t ylo = 1;
  std::int64_t yhi = 0;
  bool Meet(std::int32_t minY, std::int32_t maxY) const { return maxY >= ylo && minY <= yhi; }
};
RowsInList ListRowsOf(const PixelTransform& xf, RowSpan rows);

struct RedrawContext {
  gdi::HDC hDC = nullptr;
  ClipRect rcClip;
  PixelTransform xf;  // iTransform, orgx, orgy, div32, px, py
  bool bDynamic = false;
  bool bRubout = false;
  SelectKind iSelect = SEL_ALL;
  std::int32_t nID = 0;
  // The entity header of SEL_ENTITY, or the first record of a redraw since a place: the
  // walk of pTargetBlock starts there.
  const std::uint32_t* pTarget = nullptr;
  DisplayBlock* pTargetBlock = nullptr;  // the block that holds it
  std::int32_t nHiliteWidth = 0;
  bool bSR = false;
  RotateScale sr;
  const std::uint8_t* pLayMap = nullptr;
  std::int16_t iLayMap = 0;
  const std::int32_t* widths = nullptr;
  std::int32_t nWidths = 0;
  IDisplayListExport* pExport = nullptr;
  // A band's pens (nullptr: the list's) and, when bRows, the rows it draws: the collector
  // leaves out what cannot touch them.
  PenSlots* pens = nullptr;
  bool bRows = false;
  RowsInList rows;
};

// Sets up the device, window and transform of a context. False when nothing may be
// drawn: div32 is not greater than 0 (it divides every point) or the list has no block.
bool SetArea(const ListEngine& list, RedrawContext& ctx, gdi::HDC hDC, const gdi::RECT& rcDraw,
             std::int32_t orgx, std::int32_t orgy, std::int32_t div32, XfKind kind,
             std::int32_t px = 0, std::int32_t py = 0);

// Copies the records of `block` that the context's collector selects into `out`,
// clipped when the block lies across the clip window, ended by REC_END. False when
// nothing was copied (the block lies outside the window or holds nothing selected).
bool CollectBlock(const ListEngine& list, const RedrawContext& ctx, DisplayBlock* block,
                  ScratchList& out);

// Room for the points of one copied record (at most 255).
using LineBuffer = gdi::POINT[256];

// Calls f(points, n) for each line a copied record draws: one per pair of a segment or
// pairs record, one over all points of a polyline; the points lie in `pts`. Point
// records draw nothing.
template <class F>
void ForEachLine(const std::uint32_t* rec, LineBuffer& pts, F&& f) {
  const std::uint32_t h = rec[0];
  const int n = static_cast<int>(RecCount(h));
  auto at = [rec](int i) { return gdi::POINT{Coord(rec[1 + 2 * i]), Coord(rec[2 + 2 * i])}; };
  switch (RecType(h)) {
    case REC_SEGMENT:
    case REC_PAIRS:
      for (int i = 0; i + 1 < n; i += 2) {
        pts[0] = at(i);
        pts[1] = at(i + 1);
        f(pts, 2);
      }
      break;
    case REC_POLYLINE:
      for (int i = 0; i < n; ++i) pts[i] = at(i);
      f(pts, n);
      break;
    default:
      break;
  }
}

}  // namespace vyntra
