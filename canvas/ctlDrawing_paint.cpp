// ctlDrawing: the full repaint (grid, sheet border, main list through the layer map), the
// two palettes and the layer map.
#include "canvas/DrawingArea.h"
#include "canvas/areaDevice.h"
#include "canvas/canvasGrid.h"
#include "canvas/ctlDrawing.h"
#include "platform/Error.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {

// Repaints the canvas from the bottom up and keeps the palettes and layer map that the repaint
// uses. Paint draws the grid and sheet border, then solids, images and the main list, and
// PaintDone resets the pointer's state, puts the grips on top and raises the event. The grid's
// palette lives for one drawing, while the main palette stays selected until KillMainPalette puts
// the old one back. CreateLayerTable fills the map that RepairMainList passes to the list.
constexpr const char* kObject = "ctlDrawing";

// A COLORREF holds red in its lowest byte, so 0x0000FF gives red 255 with green and blue 0.
gdi::PALETTEENTRY Entry(gdi::COLORREF c) { return {gdi::GetRValue(c), gdi::GetGValue(c), gdi::GetBValue(c), 0}; }

}  // namespace

void ctlDrawing::Paint() {
  platform::TrapVoid(kObject, "displayArea_Paint", [&] {
    if (s_.blnDisplaySheetBorder || s_.blnShowGrid) PaintGridAndBorder();
    if (lists_.objMainList) {
      // RepairMainList forgets what was kept, so it is noted before the call and kept again after
      // it.
      const std::int32_t kept = KeptOnTop();
      RepairMainList();
      KeepAgain(kept);
    }
    PaintDone();
  });
}

// Figures drawn in invert mode are rubbed out by drawing them again, so after a repaint that would
// make them reappear. The flags and the emptied holders stop later code from trying.
void ctlDrawing::PaintDone() {
  // The repaint wiped every figure drawn in invert mode, the last move's snap and preview too.
  pointer_.blnScreenRepainted = true;
  pointer_.blnMoveShown = false;
  lists_.objDynamicList.reset();
  marks_.objShownSnap.reset();
  // Grips come after the main list so that they lie over it, and the event comes last, when the
  // display is complete.
  DrawGrips();
  if (events_ != nullptr) events_->DisplayPainted();
}

// The pictures and solids, then the main list over them through the layer map, into the
// redraw rectangle.
void ctlDrawing::RepairMainList() {
  // Whatever was kept refers to the display before this redraw. Paint restores it itself; other
  // callers such as RuboutGrips do not.
  kept_.Forget();
  PaintSolidsAndImages();
  const auto& o = v_.origin;
  if (s_.blnUseLineWeights) {
    std::vector<std::int32_t> widths = PenWidths();
    lists_.objMainList->LayerRedrawWidth(displayArea_->hDCValue(), RedrawRect(), o.orgX, o.orgY, o.div,
                                         paint_.bytLayerMap.data(), paint_.intLayerCount, widths.data(),
                                         static_cast<std::int32_t>(widths.size()));
  } else {
    lists_.objMainList->LayerRedraw(displayArea_->hDCValue(), RedrawRect(), o.orgX, o.orgY, o.div,
                                    paint_.bytLayerMap.data(), paint_.intLayerCount);
  }
}

// Grid and border go into a list of their own, drawn once under the grid palette.
void ctlDrawing::PaintGridAndBorder(const PixelArea* area) {
  // With no area the strokes go to the display's own device; with one they go through an
  // AreaDevice built for that area. The list is local to the call, so nothing of the grid stays in
  // the main list.
  DisplayListRef grid = CreateDisplayList();
  grid->Clear();
  auto record = [&](double x1, double y1, double x2, double y2) {
    grid->DrawLine(GetListValueFromReal(x1), GetListValueFromReal(y1), GetListValueFromReal(x2),
                   GetListValueFromReal(y2));
  };
  const GridSpec spec{v_.display, s_.dblGridSpaceX, s_.dblGridSpaceY, s_.lngGridType};
  if (s_.blnShowGrid && GridVisible(spec)) {
    // Colours 0 and 1 index the two entries of MakePaletteGrid, grid first and border second; the
    // two places must agree.
    grid->SetColor(0);
    grid->SetEntityID(1, 0);
    ForEachGridStroke(spec, record);
  }
  if (s_.blnDisplaySheetBorder) {
    grid->SetColor(1);
    grid->SetEntityID(1, 0);
    ForEachBorderStroke(v_.dblSheetWidth, v_.dblSheetHeight, record);
  }
  const gdi::HPALETTE palette = MakePaletteGrid();
  const gdi::HDC dc = displayArea_->hDC();
  const gdi::HPALETTE displaced = gdi::SelectPalette(dc, palette, 1);
  gdi::RealizePalette(dc);
  if (lists_.objMainList) {
    const auto& o = v_.origin;
    if (area != nullptr) {
      AreaDevice device(displayArea_->buffer(), *area, *dc);
      grid->CompleteRedraw(reinterpret_cast<std::intptr_t>(static_cast<gdi::HDC>(&device)), RedrawRect(), o.orgX,
                           o.orgY, o.div);
    } else {
      grid->CompleteRedraw(displayArea_->hDCValue(), RedrawRect(), o.orgX, o.orgY, o.div);
    }
  }
  grid.reset();
  // The displaced palette goes back first, because a palette must not be deleted while a device
  // context still has it selected.
  gdi::SelectPalette(dc, displaced, 0);
  gdi::DeleteObject(palette);
}

// The caller owns the palette returned and must delete it.
gdi::HPALETTE ctlDrawing::MakePaletteGrid() {
  return platform::Trap(kObject, "MakePaletteGrid", gdi::HPALETTE{}, [&] {
    const GridColours colours = GridPaletteColours(s_.lngGridType, s_.lngDrawingAreaBackColor);
    gdi::LOGPALETTE lp;
    lp.palVersion = 0x300;
    lp.palNumEntries = 2;
    lp.palPalEntry[0] = Entry(colours.grid);
    lp.palPalEntry[1] = Entry(colours.border);
    return gdi::CreatePalette(&lp);
  });
}

void ctlDrawing::SetupMainPalette() {
  platform::TrapVoid(kObject, "SetupMainPalette", [&] {
    // Taking the old palette out first makes the SelectPalette below return the device's own
    // palette. Otherwise lngOldPalette would hold the palette being replaced.
    if (paint_.lngMainPalette != nullptr) KillMainPalette();
    gdi::LOGPALETTE lp;
    lp.palVersion = 0x300;
    lp.palNumEntries = 20;
    for (int i = 0; i < 20; ++i) lp.palPalEntry[i] = Entry(static_cast<gdi::COLORREF>(s_.lngPenColour[i]));
    paint_.lngMainPalette = gdi::CreatePalette(&lp);
    paint_.lngOldPalette = gdi::SelectPalette(displayArea_->hDC(), paint_.lngMainPalette, 1);
    gdi::RealizePalette(displayArea_->hDC());
  });
}

// Needs a palette set up by SetupMainPalette. The null stored at the end tells the next setup that
// there is nothing to take out.
void ctlDrawing::KillMainPalette() {
  platform::TrapVoid(kObject, "KillMainPalette", [&] {
    gdi::SelectPalette(displayArea_->hDC(), paint_.lngOldPalette, 0);
    gdi::DeleteObject(paint_.lngMainPalette);
    paint_.lngMainPalette = nullptr;
  });
}

// Stores element k at index lowerBound + k: with lowerBound 1, the values 3 and 5 go to entries 1
// and 2. Entries outside that run keep their earlier values. The count comes from intNum, not from
// the size of the vector.
void ctlDrawing::CreateLayerTable(const std::int16_t& intNum, const std::vector<std::int32_t>& varLayers,
                                  long lowerBound) {
  platform::TrapVoid(kObject, "CreateLayerTable", [&] {
    paint_.intLayerCount = intNum;
    for (size_t k = 0; k < varLayers.size(); ++k) {
      const long i = lowerBound + static_cast<long>(k);
      // Both index and value must lie in 0 to 255. A bad one raises at once, leaving the elements
      // before it stored and the repaint not done.
      if (i < 0 || i > 255) platform::Raise(platform::ErrNo::SubscriptOutOfRange);
      if (varLayers[k] < 0 || varLayers[k] > 255) platform::Raise(platform::ErrNo::Overflow);
      paint_.bytLayerMap[static_cast<size_t>(i)] = static_cast<std::uint8_t>(varLayers[k]);
    }
    Repaint();
    // The repaint has wiped the rubber figure, so it no longer counts as shown.
    pointer_.blnRubberShown = false;
  });
}
