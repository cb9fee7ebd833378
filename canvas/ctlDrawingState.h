#pragma once
// The private state of ctlDrawing, in small structs by concern. Each concern's file writes
// its own struct and reads the others.
#include <array>
#include <cstdint>
#include <deque>
#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include "canvas/DisplayListRef.h"
#include "canvas/areaDevice.h"
#include "canvas/gripStore.h"
#include "canvas/canvasMapping.h"
#include "canvas/cursorDynamicList.h"
#include "canvas/gripRecord.h"
#include "canvas/markFiler.h"
#include "canvas/snapStore.h"
#include "model/clsGrip.h"
#include "platform/Collection.h"
#include "platform/gdi.h"

class clsGrip;
class clsSnap;

namespace canvas {

// One remembered view: a zoom window in whole world units.
struct clsView {
  std::int32_t lngLeft = 0;
  std::int32_t lngRight = 0;
  std::int32_t lngTop = 0;
  std::int32_t lngBottom = 0;
};

// Sheet, zoom window, list window, the mappings between them and the drawing extents.
struct ViewState {
  gdi::RECT rcDrawArea{};
  DisplayRect display;  // dblPixelsPerUnit, dblDisplayWidth/Height/Left/Right/Bottom/Top
  ZoomRect zoom;        // dblZoomLeft/Bottom/Right/Top
  double dblExtentMinX = 0, dblExtentMaxX = 0, dblExtentMinY = 0, dblExtentMaxY = 0;
  ListWindow list;      // lngListLeft/Right/Top/Bottom
  double dblSheetWidth = 0, dblSheetHeight = 0;
  double dblListScale = 0;
  ListOrigin origin;    // lngListOrgX/OrgY, lngListDiv
  std::vector<clsView> colPreviousViews, colNextViews;  // stacks: the last item is the top
};

// Palettes and the layer map that every layer redraw is given.
struct PaintState {
  gdi::HPALETTE lngMainPalette = nullptr;
  gdi::HPALETTE lngOldPalette = nullptr;
  std::array<std::uint8_t, 256> bytLayerMap{};
  std::int16_t intLayerCount = 0;
};

// The display lists the canvas owns.
struct ListState {
  DisplayListRef objMainList;
  DisplayListRef objGripList;
  DisplayListRef objDynamicList;
  CursorDynamicList objCursorDynamicList;  // reached once its picture's thread is done
  DisplayListRef objParkedDynamicList;
  // objCursorDynamicList is on the screen, at dblCursorDynamicX, dblCursorDynamicY.
  bool cursorDynamicShown = false;
  // Entities shown while a preview stood on the screen, each costing two passes of it.
  std::int64_t shownUnderPreview = 0;
};

// Pointer input, rubber bands and the box outline: the state machine of the drawing area's
// notifications (press, move, release, click, double-click).
struct PointerState {
  bool blnRubberLine = false, blnRubberBox = false, blnRubberCircle = false;
  bool blnRubberContinue = false;
  bool blnFirstPointGiven = false;
  double dblFirstPointX = 0, dblFirstPointY = 0;
  double dblSecondPointX = 0, dblSecondPointY = 0;
  bool blnRubberShown = false;
  bool blnScreenRepainted = false;
  bool blnZoomWindowMode = false;
  bool blnBoxArmed = false;
  bool blnBoxTracking = false;
  bool blnBoxDrawn = false;
  double dblBoxStartX = 0, dblBoxStartY = 0;
  bool blnBoxSelected = false;
  bool blnIgnoreNextClick = false;
  bool blnPanning = false;
  float sngLastMouseX = 0, sngLastMouseY = 0;
  // Where the last move came, as the platform gave it (before snapping and alignment), and
  // what it left shown: whether that stands (no release or repaint since), the snap and the
  // dynamic list it showed (if any), and whether snaps followed the pointer for it.
  float sngMovedX = std::numeric_limits<float>::quiet_NaN(), sngMovedY = std::numeric_limits<float>::quiet_NaN();
  bool blnMoveShown = false;
  const clsSnap* snapOfMove = nullptr;
  const IDisplayList* previewOfMove = nullptr;
  bool blnSnapsFollowedMove = false;
  std::int16_t intLastShift = 0, intLastButton = 0;
  std::int16_t intUpShift = 0, intUpButton = 0;
  double dblCursorDynamicX = 0, dblCursorDynamicY = 0;
  // The platform's order: a release that ends a double click is followed by no click.
  bool blnReleaseEndsDoubleClick = false;

  bool AnyRubber() const { return blnRubberLine || blnRubberBox || blnRubberCircle; }
};

// What a rebuild of the whole display for a new size gives back afterwards: the selected
// ids and the running command's previews (the four dynamic list references).
struct RebuildKeep {
  std::vector<std::int32_t> selected;
  CursorDynamicList::Kept cursorDynamic;
  DisplayListRef dynamic, parkedDynamic;
};

using GripList = platform::Collection<std::shared_ptr<clsGrip>>;

// Selection, grips and snaps: the stores entities register into while they draw.
struct MarkerState {
  // Ids that never enter a pick or box result; no list means every entity is selectable.
  std::optional<std::vector<double>> varNonSelectableEnts;
  GripStore colEntityGrips;  // plain records in registration order, chained by entity
  std::shared_ptr<GripList> colDrawnGrips;  // those of the selection, made when drawn
  // Snap groups by the id registered under (0: the general group); none after DeleteAllSnaps.
  std::optional<SnapStore> colSnapGroups;
  std::shared_ptr<clsSnap> objShownSnap;  // the snap whose marker is on the screen, or none
  // While a big redraw records: the thread that files its snaps and grips, the failures
  // not told yet, and the redraw's entities whose marks it could not file.
  std::unique_ptr<MarkFiler> aside;
  std::vector<MarkFiler::Failure> asideUntold;
  std::vector<std::uint32_t> asideFailed;
};

// The fields behind the published properties (defaults: those of a stored bag without
// the key; ShowSolids starts False on a new canvas).
struct Settings {
  double dblShiftAlignAngle = 22.5;
  double dblControlAlignAngle = 30;
  std::array<double, 5> dblStyleSegLen{0, 10, 10, 10, 10};  // element 0: the solid style
  bool blnDisplaySheetBorder = false;
  bool blnUseIntersectionSnap = false;
  bool blnAllowShiftAlign = false;
  bool blnAllowControlAlign = false;
  bool blnPresetsOpen = false;
  std::int16_t intNoColoursInUse = 15;
  bool blnDrawDynamic = false;
  bool blnSurpessDynLine = false;
  bool blnEnableSnaps = false;
  bool blnShowSnapCaption = true;
  bool blnSurpressSnaps = false;
  bool blnSurpressGrips = false;
  bool blnDisplayOnly = false;
  bool blnEnableWindow = true;
  bool blnShowSolids = false;
  std::int32_t lngSnapColour = 65535;
  std::int32_t lngGridSnapColour = 65535;
  std::int16_t intSnapSize = 5;
  std::int16_t intGridSnapSize = 5;
  std::int16_t intSnapThick = 3;
  std::int16_t intGridSnapThick = 3;
  std::int16_t intGripSize = 5;
  std::int16_t intMaxNoGrips = 100;
  std::int16_t intGripHilightPen = 2;
  std::int16_t intGripThick = 3;
  bool blnShowGrid = false;
  bool blnSnapToGrid = false;
  double dblGridSpaceX = 100;
  double dblGridSpaceY = 100;
  double dblSnapSpaceX = 50;
  double dblSnapSpaceY = 50;
  std::int32_t lngGridSnapType = 2;
  std::int32_t lngGridType = 1;
  bool blnShowScrollBars = false;
  std::int32_t lngDrawingAreaBackColor = 1;
  std::array<std::int32_t, 20> lngPenColour{16777215, 255,     65535,   65280,   16776960, 16711680, 16711935,
                                           0,        8421504, 12632256, 128,    32896,    32768,    8421376,
                                           8388608,  8388736, 12632064, 12566463, 127,     32639};
  std::array<double, 20> dblPenWidth{0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5,
                                     0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5};
  bool blnUseLineWeights = false;
  double dblDrgScale = 1;
  std::int32_t lngSheetSize = 4;
  std::int32_t lngOrientation = 2;
  double dblViewRes = 256;
  double dblSerTol = 2;
  std::int32_t lngDisplayUnits = 16777216;
};

}  // namespace canvas
