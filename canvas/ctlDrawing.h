#pragma once
// ctlDrawing: the drawing canvas. One public face (its members under their own names);
// the inside is split by concern:
//   ctlDrawing.cpp             composition, resize, life cycle, InitialiseDisplay
//   ctlDrawing_aside.cpp       the display set aside by an emptying rebuild, and taken back
//   ctlDrawing_view.cpp        sheet, coordinate mapping, extents
//   ctlDrawing_zoom.cpp        zooms and the view history
//   ctlDrawing_paint.cpp       paint, grid, sheet border, palettes, layer map
//   ctlDrawing_properties.cpp  the published properties
//   ctlDrawing_persist.cpp     property bag: defaults, read, write
//   ctlDrawing_pageSetup.cpp   the sheet settings dialog
//   ctlDrawing_textEntry.cpp   the text dialogs and their preset file
//   ctlDrawing_target.cpp      drawing-target protocol: layer table, extents, lists
//   ctlDrawing_lines.cpp       lines and line styles
//   ctlDrawing_arcs.cpp        arcs and ellipses as chords
//   ctlDrawing_solids.cpp      solids and pictures painted under the lists
//   ctlDrawing_text.cpp        text as glyph outlines
//   ctlDrawing_dimensions.cpp  dimensions through the dimension builder
//   ctlDrawing_pointer.cpp     pointer notifications: the input state machine, pan
//   ctlDrawing_keyboard.cpp    key notifications
//   ctlDrawing_snaps.cpp       snap store, snap search, the shown snap and its timer
//   ctlDrawing_grips.cpp       grip store, grips shown for the selection, grip hover
//   ctlDrawing_selection.cpp   the selection, erasing entities, pick and box selection
//   ctlDrawing_dynamics.cpp    rubber bands and the dynamic lists
// Pure arithmetic lives beside it in canvasMapping, canvasGrid, canvasCurves and textOutlines.
#include <QWidget>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "canvas/canvasInput.h"
#include "canvas/ctlDrawingEvents.h"
#include "canvas/ctlDrawingState.h"
#include "canvas/ctlDrawingTarget.h"
#include "canvas/heldSelectionPasses.h"
#include "canvas/literalCaption.h"
#include "canvas/passPicture.h"
#include "canvas/canvasTargetState.h"
#include "draw/GripSnapRegistry.h"
#include "kernel/Point.h"
#include "platform/forms.h"

class QScrollBar;
class QTimer;

namespace canvas {
class DrawingArea;
class ChordFeed;
struct ArcChordSettings;
struct DisplayAside;
}

// Also a drawing target: entities and the dimension builder draw into its display lists.
class ctlDrawing : public QWidget, public ctlDrawingTarget, public GripSnapRegistry {
  Q_OBJECT

 public:
  // Initialize, then the stored settings when a bag is given (else the defaults of a new
  // canvas), then the resize step.
  explicit ctlDrawing(QWidget* parent = nullptr, const forms::PropertyBag* storedSettings = nullptr);
  ~ctlDrawing() override;

  // ---- Host wiring ----
  void SetEventSink(ctlDrawingEvents* sink) { events_ = sink; }
  // Told the persistence key of every property a setter changes.
  void SetPropertyChangedHandler(std::function<void(const std::string&)> handler) {
    propertyChanged_ = std::move(handler);
  }

  // ---- Life cycle ----
  void InitProperties();
  void ReadProperties(const forms::PropertyBag& bag);
  void WriteProperties(forms::PropertyBag& bag);
  void InitialiseDisplay();
  // InitialiseDisplay before the drawing is shown empty (every entity deleted): the display
  // is set aside, for TakeDisplayBack, where its records are those of its entities in turn,
  // with the boxes those entities were drawn in (one each, in that order).
  // It is dropped at the next InitialiseDisplay or recording into the new display.
  void InitialiseDisplayKeepingAside(std::vector<canvas::Extents> entityExtents);
  // In place of InitialiseDisplay and the recording of the entities `shown` (ids in drawing
  // order), the display set aside comes back where it holds exactly their records in that
  // order, recorded as they would be now, the selection it had dropped; entityExtents is
  // given the boxes they were drawn in. False (the display as it was, the one aside dropped)
  // otherwise.
  bool TakeDisplayBack(const std::vector<std::int32_t>& shown, std::vector<canvas::Extents>& entityExtents);
  // Around a rebuild of the whole display for a new size (InitialiseDisplay, every entity
  // drawn, Repaint): what the user sees besides the drawing is taken before and given back
  // after the repaint. The selection is selected again, highlighted with its grips, and no
  // SelectionChanged is raised (it has not changed); the running command's previews are
  // drawn again, the cursor-dynamic list at the pointer, as after a zoom.
  canvas::RebuildKeep KeepOverRebuild();
  void RestoreAfterRebuild(canvas::RebuildKeep keep);
  // The display's memory budget, set up by InitialiseDisplay (half of the memory then
  // available, within a ceiling); once reached, nothing more is recorded or decoded.
  const canvas::DisplayBudget& DisplayMemory() const { return target_.budget; }

  // ---- Mapping and extents ----
  void GetCursorValuesFromReal(double dblXPos, double dblYPos, float& sglXPos, float& sglYPos);
  void GetRealValuesFromCursor(float sglX, float sglY, double& dblX, double& dblY);
  void GetViewSize(double& dblWidth, double& dblHeight);
  // True when the drawing point (x, y) has a place in the display lists: both its list
  // values fit a Long (beyond, the point would be recorded as 0). A finite figure whose
  // points all have one draws without overflow.
  bool Drawable(double x, double y) const;
  // True when the whole box has a place in the display lists.
  bool Drawable(const canvas::Extents& box) const;
  // The figures left out of the lists since the display was set up because a point of theirs
  // lay beyond the reach (never recorded as 0, so never drawn as strokes to the origin).
  std::uint64_t BeyondReach() const { return beyondReach_; }
  // The box of a text's glyph outlines as it would be drawn (nothing when it draws nothing).
  std::optional<canvas::Extents> TextBox(double dblXPos, double dblYPos, const std::string& mFontName,
                                         double mFontSize, int32_t mFontWeight, uint8_t mFontItalic,
                                         double mFontWidth, double dblRotation, int16_t intJustX, int16_t intJustY,
                                         const std::string& mCaption);
  // The sheet a page setup would give: true when every entity's box that the lists hold
  // now would still have a place at the list scale given; set by the host, none: any.
  std::function<bool(double listScale)> sheetKeeps;
  void GetExtents(double& MinX, double& MinY, double& MaxX, double& MaxY);
  void SetExtents(double MinX, double MinY, double MaxX, double MaxY) override;
  void ModifyExtents(const double& dblLeftExtent, const double& dblRightExtent, const double& dblBottomExtent,
                     const double& dblTopExtent);
  // Clears the drawing area to its background and paints it before returning.
  void Repaint();
  // While held, repaints and selection redraws on the screen wait; the release repaints once
  // if any waited. For a step that ends in a repaint anyway (it wipes what they would draw).
  void HoldPainting(bool hold);
  // While put off (nested), what the canvas paints reaches the screen at the next pass of the
  // event loop, or at once when the last release finds a paint waiting, instead of at each
  // paint: each would first wait for the window system to take the one before. For a step
  // whose screen shows what it should until the step's own end.
  void PutOffShowing(bool putOff);

  // ---- Zoom and view history ----
  void ZoomWindow(std::int32_t dblLeft, std::int32_t dblBottom, std::int32_t dblRight, std::int32_t dblTop,
                  bool blnDontStore = false);
  void ZoomInToCursor();
  void ZoomOutFromCursor();
  void ZoomInX2();
  void ZoomOutX2();
  void ZoomFullSheet();
  void ZoomExtents();
  void StartZoomWindow();
  void ZoomPrevious();
  void ZoomNext();
  void ClearViews();

  // ---- Sheet settings ----
  // Shows the sheet dialog (with the orientation when asked); on OK clears the selection,
  // takes the sheet, raises Recalc, zooms to the full sheet and clears the view history.
  // False when the sheet chosen was refused (or could not be read): then nothing changed.
  bool PageSetup(const bool& blnShowOrientation = false);

  // ---- Text dialogs ----
  // Each asks in a modal dialog and is True only when it closed with OK and the values were
  // taken (line breaks as CR LF). A named preset file fills the dialog's preset list and gets
  // the list back afterwards, OK or not; without one InsertPresetText shows nothing.
  bool EnterText(std::string& strText, double& dblHeight, double& dblRotation, std::int16_t& intHorJust,
                 std::int16_t& intVerJust, bool& blnBold, bool& blnItalic, double& dblWidthFactor,
                 std::string& strFont, const std::string& strPresetFile = {});
  bool EditText(std::string& strText, const std::string& strPresetFile = {});
  bool InsertPresetText(std::string& strText, const std::string& strPresetFile = {});

  // ---- Layers ----
  // Layer map entries from index lowerBound on; intNum is the count handed to the redraws.
  void CreateLayerTable(const std::int16_t& intNum, const std::vector<std::int32_t>& varLayers,
                        long lowerBound = 0);

  // ---- Properties ----
  double ShiftAlignAngle() const { return s_.dblShiftAlignAngle; }
  void ShiftAlignAngle(double New_ShiftAlignAngle);
  double ControlAlignAngle() const { return s_.dblControlAlignAngle; }
  void ControlAlignAngle(double New_ControlAlignAngle);
  double StyleSegLen01() const { return s_.dblStyleSegLen[1]; }
  void StyleSegLen01(double New_StyleSegLen01);
  double StyleSegLen02() const { return s_.dblStyleSegLen[2]; }
  void StyleSegLen02(double New_StyleSegLen02);
  double StyleSegLen03() const { return s_.dblStyleSegLen[3]; }
  void StyleSegLen03(double New_StyleSegLen03);
  double StyleSegLen04() const { return s_.dblStyleSegLen[4]; }
  void StyleSegLen04(double New_StyleSegLen04);
  bool DisplaySheetBorder() const { return s_.blnDisplaySheetBorder; }
  void DisplaySheetBorder(bool New_DisplaySheetBorder);
  bool UseIntersectionSnap() const { return s_.blnUseIntersectionSnap; }
  void UseIntersectionSnap(bool New_UseIntersectionSnap);
  bool AllowShiftAlign() const { return s_.blnAllowShiftAlign; }
  void AllowShiftAlign(bool New_AllowShiftAlign);
  bool AllowControlAlign() const { return s_.blnAllowControlAlign; }
  void AllowControlAlign(bool New_AllowControlAlign);
  bool PresetsOpen() const { return s_.blnPresetsOpen; }
  void PresetsOpen(bool New_PresetsOpen);
  std::int16_t NoColoursInUse() const { return s_.intNoColoursInUse; }
  void NoColoursInUse(std::int16_t New_NoColoursInUse);
  bool DrawDynamic() const { return s_.blnDrawDynamic; }
  void DrawDynamic(bool New_DrawDynamic);
  bool SurpessDynLine() const { return s_.blnSurpessDynLine; }
  void SurpessDynLine(bool New_SurpessDynLine);
  bool EnableSnaps() const { return s_.blnEnableSnaps; }
  void EnableSnaps(bool New_EnableSnaps);
  bool ShowSnapCaption() const { return s_.blnShowSnapCaption; }
  void ShowSnapCaption(bool New_ShowSnapCaption);
  bool SurpressSnaps() const { return s_.blnSurpressSnaps; }
  void SurpressSnaps(bool New_SurpressSnaps);
  bool SurpressGrips() const { return s_.blnSurpressGrips; }
  void SurpressGrips(bool New_SurpressGrips);
  canvas::DrawingArea* Drawing() const { return displayArea_; }
  bool DisplayOnly() const { return s_.blnDisplayOnly; }
  void DisplayOnly(bool New_DisplayOnly);
  bool EnableWindow() const { return s_.blnEnableWindow; }
  void EnableWindow(bool New_EnableWindow);
  bool ShowSolids() const { return s_.blnShowSolids; }
  void ShowSolids(bool New_ShowSolids);
  std::int32_t SnapColour() const { return s_.lngSnapColour; }
  void SnapColour(std::int32_t New_SnapColour);
  std::int32_t GridSnapColour() const { return s_.lngGridSnapColour; }
  void GridSnapColour(std::int32_t New_GridSnapColour);
  std::int16_t SnapSize() const { return s_.intSnapSize; }
  void SnapSize(std::int16_t New_SnapSize);
  std::int16_t GridSnapSize() const { return s_.intGridSnapSize; }
  void GridSnapSize(std::int16_t New_GridSnapSize);
  std::int16_t SnapThick() const { return s_.intSnapThick; }
  void SnapThick(std::int16_t New_SnapThick);
  std::int16_t GridSnapThick() const { return s_.intGridSnapThick; }
  void GridSnapThick(std::int16_t New_GridSnapThick);
  std::int16_t GripSize() const { return s_.intGripSize; }
  void GripSize(std::int16_t New_GripSize);
  std::int16_t MaxNoGrips() const { return s_.intMaxNoGrips; }
  void MaxNoGrips(std::int16_t New_MaxNoGrips);
  std::int16_t GripHilightPen() const { return s_.intGripHilightPen; }
  void GripHilightPen(std::int16_t New_GripHilightPen);
  std::int16_t GripThick() const { return s_.intGripThick; }
  void GripThick(std::int16_t New_GripThick);
  bool ShowGrid() const { return s_.blnShowGrid; }
  void ShowGrid(bool New_ShowGrid);
  bool SnapToGrid() const { return s_.blnSnapToGrid; }
  void SnapToGrid(bool New_SnapToGrid);
  double GridSpaceX() const { return s_.dblGridSpaceX; }
  void GridSpaceX(double New_GridSpaceX);
  double GridSpaceY() const { return s_.dblGridSpaceY; }
  void GridSpaceY(double New_GridSpaceY);
  double SnapSpaceX() const { return s_.dblSnapSpaceX; }
  void SnapSpaceX(double New_SnapSpaceX);
  double SnapSpaceY() const { return s_.dblSnapSpaceY; }
  void SnapSpaceY(double New_SnapSpaceY);
  std::int32_t GridSnapType() const { return s_.lngGridSnapType; }
  void GridSnapType(std::int32_t New_GridSnapType);
  std::int32_t GridType() const { return s_.lngGridType; }
  void GridType(std::int32_t New_GridType);
  bool ShowScrollBars() const { return s_.blnShowScrollBars; }
  void ShowScrollBars(bool New_ShowScrollBars);
  std::int32_t DrawingAreaBackColor() const { return s_.lngDrawingAreaBackColor; }
  void DrawingAreaBackColor(std::int32_t New_DrawingAreaBackColor);

  // Pen colours 0..19 and pen widths 0..19 (millimetres).
  std::int32_t PenColourAt(int i) const { return s_.lngPenColour.at(i); }
  double PenWidthAt(int i) const { return s_.dblPenWidth.at(i); }
#define KV_PEN_COLOUR(Name, i)                                             \
  std::int32_t Name() const { return s_.lngPenColour[i]; }                 \
  void Name(std::int32_t New_PenColour) { SetPenColour(i, New_PenColour); }
#define KV_PEN_WIDTH(Name, i)                                              \
  double Name() const { return s_.dblPenWidth[i]; }                        \
  void Name(double New_PenWidth) { SetPenWidth(i, New_PenWidth); }
  KV_PEN_COLOUR(Pen00, 0)
  KV_PEN_COLOUR(Pen01, 1)
  KV_PEN_COLOUR(Pen02, 2)
  KV_PEN_COLOUR(Pen03, 3)
  KV_PEN_COLOUR(Pen04, 4)
  KV_PEN_COLOUR(Pen05, 5)
  KV_PEN_COLOUR(Pen06, 6)
  KV_PEN_COLOUR(Pen07, 7)
  KV_PEN_COLOUR(Pen08, 8)
  KV_PEN_COLOUR(Pen09, 9)
  KV_PEN_COLOUR(Pen10, 10)
  KV_PEN_COLOUR(Pen11, 11)
  KV_PEN_COLOUR(Pen12, 12)
  KV_PEN_COLOUR(Pen13, 13)
  KV_PEN_COLOUR(Pen14, 14)
  KV_PEN_COLOUR(Pen15, 15)
  KV_PEN_COLOUR(PointColour, 16)
  KV_PEN_COLOUR(HilightColour, 17)
  KV_PEN_COLOUR(PrintWindowColour, 18)
  KV_PEN_COLOUR(PrintLimitsColour, 19)
  KV_PEN_WIDTH(PenWidth00, 0)
  KV_PEN_WIDTH(PenWidth01, 1)
  KV_PEN_WIDTH(PenWidth02, 2)
  KV_PEN_WIDTH(PenWidth03, 3)
  KV_PEN_WIDTH(PenWidth04, 4)
  KV_PEN_WIDTH(PenWidth05, 5)
  KV_PEN_WIDTH(PenWidth06, 6)
  KV_PEN_WIDTH(PenWidth07, 7)
  KV_PEN_WIDTH(PenWidth08, 8)
  KV_PEN_WIDTH(PenWidth09, 9)
  KV_PEN_WIDTH(PenWidth10, 10)
  KV_PEN_WIDTH(PenWidth11, 11)
  KV_PEN_WIDTH(PenWidth12, 12)
  KV_PEN_WIDTH(PenWidth13, 13)
  KV_PEN_WIDTH(PenWidth14, 14)
  KV_PEN_WIDTH(PenWidth15, 15)
  KV_PEN_WIDTH(PenWidth16, 16)
  KV_PEN_WIDTH(PenWidth17, 17)
  KV_PEN_WIDTH(PenWidth18, 18)
  KV_PEN_WIDTH(PenWidth19, 19)
#undef KV_PEN_COLOUR
#undef KV_PEN_WIDTH

  bool UseLineWeights() const { return s_.blnUseLineWeights; }
  void UseLineWeights(bool New_UseLineWeights);
  double DrgScale() const { return s_.dblDrgScale; }
  // A scale of zero or less, or not a number, is refused with error 380.
  void DrgScale(double New_DrgScale);
  std::int32_t SheetSize() const { return s_.lngSheetSize; }
  void SheetSize(std::int32_t New_SheetSize);
  std::int32_t Orientation() const { return s_.lngOrientation; }
  void Orientation(std::int32_t New_Orientation);
  double ViewRes() const { return s_.dblViewRes; }
  void ViewRes(double New_ViewRes);
  double SerTol() const { return s_.dblSerTol; }
  void SerTol(double New_SerTol);
  std::int32_t MousePointer() const;
  void MousePointer(std::int32_t New_MousePointer);
  std::int32_t DisplayUnits() const { return s_.lngDisplayUnits; }
  void DisplayUnits(std::int32_t New_DisplayUnits);

  // What arcs' chords depend on now, for working them out ahead of recording.
  canvas::ArcChordSettings ChordSettings() const;
  // Chords worked out ahead for the entity about to be drawn (nullptr: none). The arc
  // recording takes a piece from it only when it is the very piece it is about to record.
  void FeedChords(canvas::ChordFeed* feed) { chordFeed_ = feed; }

  // ---- Drawing target: lines, arcs, ellipses (main list with pen, id, layer and style;
  // the extents forms write the element's box and widen the drawing extents) ----
  void DrawLine(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblStartX,
                double dblStartY, double dblEndX, double dblEndY, double& dblLeftExtent, double& dblRightExtent,
                double& dblBottomExtent, double& dblTopExtent) override;
  void DrawLineNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                         double dblStartX, double dblStartY, double dblEndX, double dblEndY) override;
  void DrawArc(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblCentreX,
               double dblCentreY, double dblStartX, double dblStartY, double dblEndX, double dblEndY,
               double& dblLeftExtent, double& dblRightExtent, double& dblBottomExtent,
               double& dblTopExtent) override;
  void DrawArcNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                        double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblEndX,
                        double dblEndY) override;
  void DrawEllipse(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer, double dblCentreX,
                   double dblCentreY, double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                   double dblMajorX, double dblMajorY, double dblMinorX, double dblMinorY, double& dblLeftExtent,
                   double& dblRightExtent, double& dblBottomExtent, double& dblTopExtent) override;
  void DrawEllipseNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLineStyle, int16_t intLayer,
                            double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                            double dblEndX, double dblEndY, double dblMajorX, double dblMajorY, double dblMinorX,
                            double dblMinorY) override;
  // Rubber-band forms: the geometry alone, one solid piece, into the dynamic list or the
  // cursor-dynamic list; nothing when that list does not exist.
  void DrawDynamicLine(double dblStartX, double dblStartY, double dblEndX, double dblEndY) override;
  void DrawCursorDynamicLine(double dblStartX, double dblStartY, double dblEndX, double dblEndY) override;
  void DrawDynamicArc(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY, double dblEndX,
                      double dblEndY) override;
  void DrawCursorDynamicArc(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                            double dblEndX, double dblEndY) override;
  void DrawDynamicEllipse(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                          double dblEndX, double dblEndY, double dblMajorX, double dblMajorY, double dblMinorX,
                          double dblMinorY) override;
  void DrawCursorDynamicEllipse(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                double dblEndX, double dblEndY, double dblMajorX, double dblMajorY,
                                double dblMinorX, double dblMinorY) override;

  // ---- Drawing target: text as glyph outlines ----
  void DrawText(int32_t lngEntID, int16_t intColour, int16_t intLayer, double dblXPos, double dblYPos,
                const std::string& mFontName, double mFontSize, int32_t mFontWeight, uint8_t mFontItalic,
                double mFontWidth, double dblRotation, int16_t intJustX, int16_t intJustY,
                const std::string& mCaption, double& dblLeftExtent, double& dblRightExtent,
                double& dblBottomExtent, double& dblTopExtent) override;
  void DrawTextNoExtents(int32_t lngEntID, int16_t intColour, int16_t intLayer, double dblXPos, double dblYPos,
                         const std::string& mFontName, double mFontSize, int32_t mFontWeight,
                         uint8_t mFontItalic, double mFontWidth, double dblRotation, int16_t intJustX,
                         int16_t intJustY, const std::string& mCaption) override;
  void DrawDynamicText(double dblXPos, double dblYPos, const std::string& mFontName, double mFontSize,
                       int32_t mFontWeight, uint8_t mFontItalic, double mFontWidth, double dblRotation,
                       int16_t intJustX, int16_t intJustY, const std::string& mCaption) override;
  void DrawCursorDynamicText(double dblXPos, double dblYPos, const std::string& mFontName, double mFontSize,
                             int32_t mFontWeight, uint8_t mFontItalic, double mFontWidth, double dblRotation,
                             int16_t intJustX, int16_t intJustY, const std::string& mCaption) override;
  // The corners of the cap box that DrawText fills with the same arguments (x, y, 0).
  void GetTextBoxPoints(double dblXPos, double dblYPos, const std::string& mFontName, double mFontSize,
                        int32_t mFontWeight, uint8_t mFontItalic, double mFontWidth, double dblRotation,
                        int16_t intJustX, int16_t intJustY, const std::string& mCaption, Point& varBL,
                        Point& varBR, Point& varTL, Point& varTR);

  // ---- Drawing target: solids and pictures, painted under the lists at each paint ----
  void DrawSolid(int32_t lngEntID, int16_t intColour, int16_t intLayer, const std::vector<double>& pntArray) override;
  void DrawImage(int32_t lngEntID, int16_t intLayer, double dblX, double dblY, double dblWidth, double dblHeight,
                 const std::string& strFilename) override;

  // ---- Drawing target: dimensions, built by the dimension builder onto this canvas ----
  void DrawLinearDimension(int32_t lngEntID, int16_t intLayer, double dblStartX, double dblStartY, double dblEndX,
                           double dblEndY, double dblDimX, double dblDimY, double dblDimAngle, bool blnShow1stLine,
                           bool blnShow2ndLine, double dblDimOff, double dblDimExt, double dblDimTermLen,
                           double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
                           const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                           const std::string& strPrefix, const std::string& strOverride, const std::string& strSuffix,
                           bool blnDrawFirstArrow, bool blnDrawSecondArrow, bool blnDrawText, double& dblLeftExtent,
                           double& dblRightExtent, double& dblBottomExtent, double& dblTopExtent) override;
  void DrawLinearDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblStartX, double dblStartY,
                                    double dblEndX, double dblEndY, double dblDimX, double dblDimY, double dblDimAngle,
                                    bool blnShow1stLine, bool blnShow2ndLine, double dblDimOff, double dblDimExt,
                                    double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                                    int16_t intDimTextCol, int16_t intDimLineCol, const std::string& strDimFont,
                                    double dblDimRound, int32_t intDimTermType, const std::string& strPrefix,
                                    const std::string& strOverride, const std::string& strSuffix,
                                    bool blnDrawFirstArrow, bool blnDrawSecondArrow, bool blnDrawText) override;
  void DrawRadialDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY, double dblStartX,
                           double dblStartY, double dblEndX, double dblEndY, double dblDimX, double dblDimY,
                           double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
                           double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
                           const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                           const std::string& strPrefix, const std::string& strOverride, const std::string& strSuffix,
                           double& dblLeftExtent, double& dblRightExtent, double& dblBottomExtent,
                           double& dblTopExtent) override;
  void DrawRadialDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                    double dblStartX, double dblStartY, double dblEndX, double dblEndY, double dblDimX,
                                    double dblDimY, double dblDimOff, double dblDimExt, double dblDimTermLen,
                                    double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
                                    int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound,
                                    int32_t intDimTermType, const std::string& strPrefix,
                                    const std::string& strOverride, const std::string& strSuffix) override;
  void DrawDiameterDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY, double dblStartX,
                             double dblStartY, double dblDimX, double dblDimY, double dblDimExt, double dblDimTermLen,
                             double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
                             const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                             const std::string& strPrefix, const std::string& strOverride, const std::string& strSuffix,
                             double& dblLeftExtent, double& dblRightExtent, double& dblBottomExtent,
                             double& dblTopExtent) override;
  void DrawDiameterDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                      double dblStartX, double dblStartY, double dblDimX, double dblDimY,
                                      double dblDimExt, double dblDimTermLen, double dblDimTextOff,
                                      double dblDimTextHgt, int16_t intDimTextCol, int16_t intDimLineCol,
                                      const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                                      const std::string& strPrefix, const std::string& strOverride,
                                      const std::string& strSuffix) override;
  void DrawAngularDimension(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY, double dblStartX,
                            double dblStartY, double dblEndX, double dblEndY, double dblDimX, double dblDimY,
                            bool blnShow1stLine, bool blnShow2ndLine, double dblDimOff, double dblDimExt,
                            double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt, int16_t intDimTextCol,
                            int16_t intDimLineCol, const std::string& strDimFont, double dblDimRound,
                            int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
                            const std::string& strSuffix, double& dblLeftExtent, double& dblRightExtent,
                            double& dblBottomExtent, double& dblTopExtent) override;
  void DrawAngularDimensionNoExtents(int32_t lngEntID, int16_t intLayer, double dblCentreX, double dblCentreY,
                                     double dblStartX, double dblStartY, double dblEndX, double dblEndY, double dblDimX,
                                     double dblDimY, bool blnShow1stLine, bool blnShow2ndLine, double dblDimOff,
                                     double dblDimExt, double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                                     int16_t intDimTextCol, int16_t intDimLineCol, const std::string& strDimFont,
                                     double dblDimRound, int32_t intDimTermType, const std::string& strPrefix,
                                     const std::string& strOverride, const std::string& strSuffix) override;
  void DrawDynamicLinearDimension(double dblStartX, double dblStartY, double dblEndX, double dblEndY, double dblDimX,
                                  double dblDimY, double dblDimAngle, bool blnShow1stLine, bool blnShow2ndLine,
                                  double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
                                  double dblDimTextHgt, const std::string& strDimFont, double dblDimRound,
                                  int32_t intDimTermType, const std::string& strPrefix, const std::string& strOverride,
                                  const std::string& strSuffix, bool blnDrawFirstArrow, bool blnDrawSecondArrow,
                                  bool blnDrawText) override;
  void DrawCursorDynamicLinearDimension(double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                                        double dblDimX, double dblDimY, double dblDimAngle, bool blnShow1stLine,
                                        bool blnShow2ndLine, double dblDimOff, double dblDimExt, double dblDimTermLen,
                                        double dblDimTextOff, double dblDimTextHgt, const std::string& strDimFont,
                                        double dblDimRound, int32_t intDimTermType, const std::string& strPrefix,
                                        const std::string& strOverride, const std::string& strSuffix,
                                        bool blnDrawFirstArrow, bool blnDrawSecondArrow, bool blnDrawText) override;
  void DrawDynamicRadialDimension(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                  double dblEndX, double dblEndY, double dblDimX, double dblDimY, double dblDimOff,
                                  double dblDimExt, double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                                  const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                                  const std::string& strPrefix, const std::string& strOverride,
                                  const std::string& strSuffix) override;
  void DrawCursorDynamicRadialDimension(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                        double dblEndX, double dblEndY, double dblDimX, double dblDimY,
                                        double dblDimOff, double dblDimExt, double dblDimTermLen, double dblDimTextOff,
                                        double dblDimTextHgt, const std::string& strDimFont, double dblDimRound,
                                        int32_t intDimTermType, const std::string& strPrefix,
                                        const std::string& strOverride, const std::string& strSuffix) override;
  void DrawDynamicDiameterDimension(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                    double dblDimX, double dblDimY, double dblDimExt, double dblDimTermLen,
                                    double dblDimTextOff, double dblDimTextHgt, const std::string& strDimFont,
                                    double dblDimRound, int32_t intDimTermType, const std::string& strPrefix,
                                    const std::string& strOverride, const std::string& strSuffix) override;
  void DrawCursorDynamicDiameterDimension(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                          double dblDimX, double dblDimY, double dblDimExt, double dblDimTermLen,
                                          double dblDimTextOff, double dblDimTextHgt, const std::string& strDimFont,
                                          double dblDimRound, int32_t intDimTermType, const std::string& strPrefix,
                                          const std::string& strOverride, const std::string& strSuffix) override;
  void DrawDynamicAngularDimension(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                   double dblEndX, double dblEndY, double dblDimX, double dblDimY, bool blnShow1stLine,
                                   bool blnShow2ndLine, double dblDimOff, double dblDimExt, double dblDimTermLen,
                                   double dblDimTextOff, double dblDimTextHgt, const std::string& strDimFont,
                                   double dblDimRound, int32_t intDimTermType, const std::string& strPrefix,
                                   const std::string& strOverride, const std::string& strSuffix) override;
  void DrawCursorDynamicAngularDimension(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                         double dblEndX, double dblEndY, double dblDimX, double dblDimY,
                                         bool blnShow1stLine, bool blnShow2ndLine, double dblDimOff, double dblDimExt,
                                         double dblDimTermLen, double dblDimTextOff, double dblDimTextHgt,
                                         const std::string& strDimFont, double dblDimRound, int32_t intDimTermType,
                                         const std::string& strPrefix, const std::string& strOverride,
                                         const std::string& strSuffix) override;
  // The arrow points of a dimension (x, y, 0), as the builder places them; no drawing.
  void GetLinearDimensionArrowPoints(double dblStartX, double dblStartY, double dblEndX, double dblEndY,
                                     double dblDimX, double dblDimY, double dblDimAngle, Point& varP3, Point& varP4);
  void GetRadialDimensionArrowPoints(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                     double dblEndX, double dblEndY, double dblDimX, double dblDimY, Point& varP3,
                                     Point& varP6);
  void GetDiameterDimensionArrowPoints(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                       double dblDimX, double dblDimY, Point& varP3, Point& varP4, Point& varP6);
  void GetAngularDimensionArrowPoints(double dblCentreX, double dblCentreY, double dblStartX, double dblStartY,
                                      double dblEndX, double dblEndY, double dblDimX, double dblDimY, Point& varP5,
                                      Point& varP6);

  // ---- Selection: the main list's selection set ----
  EntityIds GetSelection();
  // True when anything is selected; false also where the set cannot be read. Nothing is copied.
  bool HasSelection();
  void ClearSelection();
  void AddToSelection(std::int32_t lngEntity);
  void AddGroupToSelection(const EntityIds& colEntities);
  void EraseSelection(bool blnDontRepaint = false);
  void EraseEntity(std::int32_t lngEntID, bool blnDontRepaint = false);
  // Ids crossing (or, window only, lying inside) the box; the selection stays as it was.
  EntityIds FindEntity(double dblP1X, double dblP1Y, double dblP2X, double dblP2Y, bool blnWindowOnly);
  void DrawEntity(std::int32_t lngEntID);
  // Draws the entities as DrawEntity draws each in turn, in one pass over the list when none
  // of them has a solid or picture (those keep their order entity by entity). While painting
  // is held, two or more wait for the held repaint.
  void DrawEntities(const std::vector<std::int32_t>& ids);
  // Where the main list's next record goes (0 when the list cannot draw from a place).
  std::int64_t MainListEnd();
  // DrawEntities of entities recorded, and nothing else, since MainListEnd gave `place`:
  // the same pixels, drawn from there on without looking the entities up in the list.
  void DrawEntitiesSince(std::int64_t place, const std::vector<std::int32_t>& ids);
  // A list of ids never picked; no list makes every entity selectable.
  void SetNonSelectableEntities(const std::optional<std::vector<double>>& varEnts);

  // ---- Grips and snaps that entities register while they draw ----
  void AddGrip(std::int32_t lngEntID, std::int32_t lngGripID, double dblX, double dblY, std::int32_t intType,
               std::int16_t intColour, bool blnSelectable = true) override;
  void AddSnap(std::int32_t lngEntID, std::int32_t lngSnapID, double dblX, double dblY, std::int32_t intType,
               const std::string& strCaption, bool blnAddToEntityGroup = false) override;
  // The same, the caption read where it is (no string made for it).
  void AddSnap(std::int32_t lngEntID, std::int32_t lngSnapID, double dblX, double dblY, std::int32_t intType,
               const char* strCaption, bool blnAddToEntityGroup = false);
  // The same for a literal caption, which a big redraw's marks keep where it is.
  void AddSnap(std::int32_t lngEntID, std::int32_t lngSnapID, double dblX, double dblY, std::int32_t intType,
               canvas::LiteralCaption caption, bool blnAddToEntityGroup);
  void DeleteGripsForEntity(std::int32_t lngEntID);
  void DeleteSnapsForEntity(std::int32_t lngEntID);
  void DeleteAllSnaps();
  // The entity's group itself (changing it changes the store), or a new empty one.
  std::shared_ptr<canvas::SnapGroup> GetSnapsForEntity(std::int32_t lngEntID);
  // A big redraw's snaps and grips filed by another thread, in the order they come, while
  // the caller records (ctlDrawing_marksAside.cpp). False when no thread can be had: they
  // are then filed one by one as ever.
  bool FileMarksAside();
  // The redraw's entity the marks registered from now on come with.
  void MarksFrom(std::uint32_t place);
  // Waits until every mark so far is filed and traps those that could not be, in order, as
  // filing them in turn would have ("ctlDrawing:AddSnap: ...").
  void TellMarkFailures();
  // Files the rest, tells its failures and goes back to filing marks in turn; the places of
  // the entities whose marks could not be filed, in order.
  std::vector<std::uint32_t> EndMarksAside();

  // ---- Rubber bands and dynamic lists ----
  void StartDynamics();
  void ShowDynamics();
  // A new cursor-dynamic list, recorded by record as a preview (its errors open no box), then shown.
  void RecordCursorDynamics(const std::function<void()>& record);
  void StartDynamicLine(bool blnContinue = false, double dblXPos = -99999, double dblYPos = -99999);
  void StartDynamicCircle();
  void StartDynamicBox();
  void EndDynamics();
  void UpdateDynamics();
  void ResetFirstDynamicPoint(double dblX, double dblY);
  void DrawDynamicLineDashed(double dblStartX, double dblStartY, double dblEndX, double dblEndY);
  void DrawDynamicCrossingBox(double dblStartX, double dblStartY, double dblEndX, double dblEndY);

 protected:
  void resizeEvent(QResizeEvent* event) override;
  // The drawing area's pointer and key notifications arrive here.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  friend struct ctlDrawingTestAccess;  // tests and benchmarks reach the lists through it
  struct Persisted;                    // one persisted property: key, default, field

  // Every AddSnap form (ctlDrawing_snaps.cpp): a caption as a std::string_view or a LiteralCaption.
  template <class Caption>
  void AddSnapTo(std::int32_t lngEntID, std::int32_t lngSnapID, double dblX, double dblY, std::int32_t intType,
                 Caption caption, bool blnAddToEntityGroup);
  // Waits for the marks filed aside before the stores are read or changed otherwise; their
  // failures wait to be told.
  void SettleMarks();

  // Life cycle and layout (ctlDrawing.cpp).
  // InitialiseDisplay, the display first set aside where keepAside asks and KeepsAside allows.
  void ResetDisplay(bool keepAside, std::vector<canvas::Extents> entityExtents = {});
  // The display as it is could be taken back as a whole (ctlDrawing_aside.cpp).
  bool KeepsAside() const;
  std::unique_ptr<canvas::DisplayAside> TakeAside();
  void UserControl_Resize();
  void displayArea_Resize();
  int AreaWidth() const;
  int AreaHeight() const;

  // View (ctlDrawing_view.cpp).
  std::int32_t GetListValueFromReal(double v) const;
  void SetSheetSize();
  void SetWindow(std::int32_t w, std::int32_t h);
  void GetDisplaySize();
  // The view becomes the window as the list can hold it (every path that sets the view
  // comes here), and the mapping, the list window and its origin follow it.
  void ShowWindow(const canvas::ZoomRect& asked);
  // True when the list holds the zoom window w in the area as it is now.
  bool WindowHolds(const canvas::ZoomRect& w) const;

  // Zoom (ctlDrawing_zoom.cpp).
  void AddPreviousZoom(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom,
                       bool clearNext);
  void AddNextZoom(std::int32_t left, std::int32_t right, std::int32_t top, std::int32_t bottom);
  canvas::clsView CurrentView() const;
  void ZoomToWindow(const canvas::ZoomRect& w);
  void RedrawDynamicsAfterZoom();
  // The dynamic and cursor-dynamic lists drawn again in invert mode, the cursor-dynamic one
  // at the last mouse position.
  void PutDynamicsBack();

  // Paint (ctlDrawing_paint.cpp).
  void Paint();
  // Into the whole buffer, or only into area.
  void PaintGridAndBorder(const canvas::PixelArea* area = nullptr);
  gdi::HPALETTE MakePaletteGrid();
  void SetupMainPalette();
  void KillMainPalette();
  gdi::RECT* RedrawRect() { return &v_.rcDrawArea; }

  // Properties (ctlDrawing_properties.cpp).
  void PropertyChanged(std::string_view key);
  void SetPenColour(int index, std::int32_t colour);
  void SetPenWidth(int index, double width);
  void RepaintForgettingRubber();

  // Persistence (ctlDrawing_persist.cpp).
  static const std::vector<Persisted>& PersistedProperties();

  // Drawing target (ctlDrawing_target.cpp, _lines, _arcs, _solids, _text).
  void CreateLayerTableFromBytes(int16_t intNum, const std::vector<uint8_t>& varLayers) override;
  // The cursor-dynamic list is handed out only once its picture is not being made.
  IDisplayList* RubberList(bool cursor);
  IDisplayList* DimensionList(DimDrawMode mode);
  // Before `more` bytes are recorded into list (the main list, or a picture when null): raises
  // the display budget's error when they would pass it. Into a preview's list: false when
  // they would pass the limit, the first time since the display was set up said on the
  // standard error stream (a pointer move opens no box); the caller then records no more.
  [[nodiscard]] bool ReserveDisplay(IDisplayList* list, std::uint64_t more);
  void RecordLine(IDisplayList* list, int16_t intLineStyle, double x1, double y1, double x2, double y2);
  // A rubber band's line, solid, into a preview's list (none: nothing).
  void RecordRubberLine(IDisplayList* list, double x1, double y1, double x2, double y2);
  double CalculateArcIncrement(double dblLength, double dblSweep, std::int32_t& lngCount);
  void RecordArcChords(IDisplayList* list, double cx, double cy, double r, double a0, double sweep);
  // A null pen records the geometry alone; a null style one solid piece; a null box no extents.
  void RecordArc(IDisplayList* list, const int16_t* intLineStyle, double cx, double cy, double sx, double sy,
                 double ex, double ey, canvas::Extents* box);
  void RecordEllipse(IDisplayList* list, const canvas::ListPen* pen, const int16_t* intLineStyle, double cx,
                     double cy, double sx, double sy, double ex, double ey, double mx, double my, double nx,
                     double ny, canvas::Extents* box);
  void RecordText(IDisplayList* list, const canvas::ListPen* pen, double x, double y,
                  const canvas::TextPlacement& p, const std::string& caption, canvas::Extents* box);
  bool LayerPainted(int16_t intLayer) const;
  // A solid's corners in pixels.
  std::vector<gdi::POINT> SolidCorners(const std::vector<double>& pntArray);
  // Into the whole buffer, or only into the area within.
  void DrawSolidArea(const std::vector<double>& pntArray, std::int32_t intColour, std::int16_t intLayer,
                     const canvas::PixelArea* within = nullptr);
  // Where a picture goes in pixels, unmirrored; nothing when it is not painted.
  struct ImagePlace {
    double left = 0, top = 0, width = 0, height = 0;
    bool flipX = false, flipY = false;
  };
  std::optional<ImagePlace> PlaceOnScreen(const clsImage& image);
  void DrawScreenImage(const clsImage& image, const canvas::PixelArea* within = nullptr);
  // Every solid, then every picture (Paint), into the whole buffer or only the area within.
  void PaintSolidsAndImages(const canvas::PixelArea* within = nullptr);
  // The pixels one entity's solids and pictures cover (a little more).
  canvas::PixelArea SolidsAndImagesCover(std::int32_t lngEntID);
  // Those of one entity, under the lines already drawn there.
  void PaintSolidsAndImagesOf(std::int32_t lngEntID);
  // Drops the solids and pictures of one entity; true when any went.
  bool RemoveSolidsAndImagesOf(std::int32_t lngEntID);


  // Pointer input (ctlDrawing_pointer.cpp).
  void displayArea_MouseDown(std::int16_t Button, std::int16_t Shift, float x, float y);
  void displayArea_MouseMove(std::int16_t Button, std::int16_t Shift, float x, float y);
  void displayArea_MouseUp(std::int16_t Button, std::int16_t Shift, float x, float y);
  void displayArea_Click();
  void displayArea_DblClick();
  bool PointerEvent(QEvent* event);
  // Before a left press: the snap and the preview made for the press's own point.
  void PointerAtPress(std::int16_t Button, std::int16_t Shift, float x, float y);
  // The snap search follows the pointer (a command's snaps, a rubber band, a dragged list).
  bool SnapsFollowPointer() const;
  // What the last move showed is what a move there would show now.
  bool MoveStillShown() const;
  // The dynamic list rubbed out and, while DrawDynamic is on, drawn afresh by the host for
  // (x, y) (RealX, RealY its world point).
  void DynamicsAt(float& x, float& y, double& RealX, double& RealY, SnapRef& snap);
  void PanStep(float x, float y);
  canvas::AlignRule AlignSettings() const;
  void ShowArea();
  // The rubber figure from the first point (pixels) to (x, y), in invert mode.
  void DrawRubberFigure(float fx, float fy, float x, float y);
  void FirstPointPixels(float& fx, float& fy);
  // The box outline from the press point to (x, y), solid or dotted as the drag shows it.
  void DrawBoxOutline(float x, float y);
  SnapRef ShownSnap() const { return marks_.objShownSnap; }
  void SnapPixels(float& x, float& y);
  // The world point of the pointer at (x, y) pixels: the shown snap's own point, exactly,
  // while (x, y) is where that snap is shown; otherwise the pixel position converted.
  void PointerReal(float x, float y, double& RealX, double& RealY);

  // Keyboard (ctlDrawing_keyboard.cpp).
  void displayArea_KeyDown(std::int16_t KeyCode, std::int16_t Shift);
  void displayArea_KeyPress(std::int16_t& KeyAscii);
  void displayArea_KeyUp(std::int16_t KeyCode, std::int16_t Shift);
  bool KeyEvent(QEvent* event);
  void EscapePressed();

  // Snaps (ctlDrawing_snaps.cpp).
  void SnapSearch(float x, float y);
  void tmrPauseOver_Timer();
  void RuboutSnaps();
  // The shown snap's marker drawn once more (in invert mode: shown, it goes; gone, it comes).
  void DrawShownSnap();
  // The figures shown in invert mode (snap marker, preview) drawn once more each.
  void InvertShownFigures();
  // The cursor-dynamic list taken off the screen where it is shown (true when it was), and
  // drawn there again.
  bool TakeOffCursorDynamic();
  void PutOnCursorDynamic();
  void ResetSnapStore();

  // Grips (ctlDrawing_grips.cpp).
  void DrawGrips();
  void RuboutGrips();
  void GripHover(double RealX, double RealY);
  std::vector<canvas::GripSpot> DrawnGripSpots() const;
  std::vector<std::int32_t> GripWidths() const;
  void RedrawGrip(clsGrip& grip, std::int16_t pen, std::vector<std::int32_t>& widths);
  // Solids and pictures painted again and the main list redrawn by layers.
  void RepairMainList();

  // Repair of one place (ctlDrawing_repair.cpp).
  // Rubs one entity out of the main list's picture; the pixels the rubout touched (empty
  // when none).
  // With keep, the tiles it goes over are kept first.
  canvas::PixelArea RuboutEntity(std::int32_t id, canvas::KeptPixels* keep = nullptr);
  // Runs a rubout redraw (given the device to draw on) and returns the pixels it touched
  // when the grid or border is shown (nothing otherwise); the whole area when they cannot
  // be told.
  canvas::PixelArea RuboutThrough(const std::function<void(gdi::HDC)>& rubout);
  // The grid and border drawn again over what a rubout touched, as a repaint lays them
  // under everything else; the caller then draws solids, pictures and the list over them.
  void MendGridUnder(const canvas::PixelArea& rubbed);
  // Leaves the area as RepairMainList would leave it, drawing only what reaches the area;
  // false when it cannot tell (the caller repairs the whole).
  // Leaves out the entity except, as if it were not in the list.
  bool RepairMainListIn(const canvas::PixelArea& area, std::int32_t except = 0);
  // Draws, through a device that keeps to the area, the entities whose records reach it, in
  // record order: of every layer shown (with the grid and border, the solids and pictures
  // under them, and leaving out except), or, given the sorted ids `among`, those of them on any layer (as a selection
  // redraw draws them).
  void RedrawReaching(const canvas::PixelArea& area, const std::vector<std::int32_t>* among,
                      std::int32_t except = 0);
  // The picture can be mended area by area: no solids or pictures, pixel mapping.
  bool AreaWise();
  // What the picture of the main list depends on besides the list itself.
  std::array<std::int64_t, 5> ViewKey() const;
  // Draws one entity just recorded, keeping what it goes over; false (nothing drawn) when
  // it cannot.
  bool DrawEntityKept(std::int32_t id);
  // Takes the entity on top of the kept drawings off again by putting back what it went
  // over, when nothing has changed since; false (and all forgotten) otherwise.
  bool PutBackUnder(std::int32_t id);
  // The entity on top of the kept drawings when a repaint of the whole list can keep it
  // again (same view, no records since); else 0.
  std::int32_t KeptOnTop();
  // After a repaint of the whole list: the entity's place mended without it, then it is
  // drawn again, kept.
  void KeepAgain(std::int32_t id);
  // Sets the entity whose records follow; notes it for the kept drawings when the list is
  // the main list.
  void SetListEntity(IDisplayList* list, std::int32_t id, std::int16_t layer);
  void SetListPen(IDisplayList* list, const canvas::ListPen& pen);

  // Selection (ctlDrawing_selection.cpp).
  EntityIds GetHashEntities();
  // The search of FindEntity without its trap: the selection set comes back as it was.
  std::vector<std::int32_t> FindIds(double x1, double y1, double x2, double y2, bool windowOnly);
  void HiliteHash(bool flag);
  EntityIds GetFirstHashEnt();
  std::vector<std::int32_t> SelectedIds();
  void SetSelectionSet(const std::vector<std::int32_t>& ids);
  // Onto the drawing area, or onto the device hdc when given.
  void RedrawSelection(bool rubout, gdi::HDC hdc = nullptr);
  bool SolidOrImageAmong(const std::vector<std::int32_t>& ids) const;
  // The selection drawn onto the drawing area, just after HiliteHash(hilite) made all of it
  // so; held back while a pick holds the passes (heldSelectionPasses.h).
  void DrawSelectionAs(bool hilite);
  // The selection, all of it highlighted, drawn onto the drawing area; a large one drawn only
  // where the pixels changed since the same pass last drew (passPicture.h).
  void RedrawHighlighted();
  canvas::PassPicture::Key PassKey(std::vector<std::int32_t> sortedIds);
  // A highlighted pass of the sorted ids draws every record of the main list with strokes
  // as wide as a repaint's, on every layer a repaint draws: drawn over any repaint, it
  // leaves what a repaint with all of them highlighted leaves.
  bool PassCoversTheList(const std::vector<std::int32_t>& sortedIds);
  // Every record of the main list is drawn by a repaint as by a pass or an entity's own draw:
  // strokes as wide, no layer hidden, the pixels the device's own.
  bool ListDrawnAlike();
  // The buffer is the last repaint's picture with the drawings kept since on top, each as a
  // repaint would draw it last: taken off, top first, they leave that picture.
  bool KeptOverRepaint();
  std::size_t LayersMapped() const;  // the entries of the layer map in use
  // The buffer is what a repaint now would draw: the last highlighted pass covered the list
  // over a repaint's picture, nothing changed a pixel, a record or a highlight since.
  bool PictureIsARepaints();
  // What a paint does besides drawing the picture: the figures drawn in invert mode are gone,
  // the grips are drawn, the owner is told.
  void PaintDone();
  // After a repaint of a large list: its picture, to tell whether a pass goes over one. Chained:
  // each kept drawing lies over a repaint's picture of the list without it.
  void KeepRepaintPicture(bool chained);
  // Records or erases changed the picture: neither kept picture says anything any more.
  void ForgetPictures() {
    passPicture_.Forget();
    repaintPicture_.Forget();
  }
  // The selection drawn as its highlight says: highlighted passes through RedrawHighlighted.
  void DrawPass(bool hilite) {
    if (hilite)
      RedrawHighlighted();
    else if (!PutBackBareRepaint())
      RedrawSelection(false);
  }
  // Before a plain pass of the selection, all of it just made plain: when the buffer is the
  // last whole highlighted pass's picture and the last repaint drew every record plain, the
  // pass would leave that repaint's picture, which is copied back instead. False (nothing
  // done) otherwise.
  bool PutBackBareRepaint();
  // The held selection passes drawn, in their order, the highlight flags left as they are.
  void DrawHeldSelectionPasses();
  // Before the main list's records or the view change: what was held is drawn as it was.
  void DrawHeldFirst() {
    if (passes_.Pending()) DrawHeldSelectionPasses();
  }
  void RedrawEntity(std::int32_t id, bool rubout, gdi::HDC hdc = nullptr);
  std::vector<std::int32_t> PenWidths() const;
  bool GripClick();
  void Pick();
  void BoxSelection(float x, float y);
  void RaiseSelectionChanged();
  // The ids (ascending, each once) made the selection and shown so: highlighted, grips drawn.
  void ShowAsSelection(const std::vector<std::int32_t>& ids);
  void DropMarkersOf(const std::vector<std::int32_t>& erased);

  // Dynamics (ctlDrawing_dynamics.cpp).
  void RuboutRubberFigure();
  void RedrawList(IDisplayList* list, bool start, double worldX, double worldY);
  void RedrawListAtOffset(IDisplayList* list, bool start, std::int32_t px, std::int32_t py);
  void RecordDashedLine(double x1, double y1, double x2, double y2);

  canvas::DrawingArea* displayArea_ = nullptr;
  QScrollBar* hsbDisplay_ = nullptr;
  QScrollBar* vsbDisplay_ = nullptr;
  QTimer* tmrPauseOver_ = nullptr;

  ctlDrawingEvents* events_ = nullptr;
  std::function<void(const std::string&)> propertyChanged_;

  canvas::Settings s_;
  canvas::ViewState v_;
  canvas::PaintState paint_;
  canvas::ListState lists_;
  canvas::PointerState pointer_;
  canvas::MarkerState marks_;
  canvas::TargetState target_;
  // Forgotten at every change of the main list or its picture but an entity's own draw
  // right after its records, and taking off the one on top.
  canvas::KeptStack kept_;
  int paintHeld_ = 0;       // HoldPainting depth
  bool paintOwed_ = false;  // a repaint or selection redraw waited
  canvas::HeldSelectionPasses passes_;
  // Forgotten at every change of the main list's records or the list itself.
  canvas::PassPicture passPicture_;
  canvas::PassPicture repaintPicture_;  // the picture the last repaint left, forgotten at erasures
  bool recordedSinceRepaint_ = false;   // records came since it (only the kept drawings' may)
  bool repaintBare_ = false;            // nothing was selected at it
  bool hiliteSincePass_ = true;         // highlights changed since the kept pass
  canvas::ListedIds listed_;            // the entities with records in the main list
  std::unique_ptr<canvas::DisplayAside> aside_;  // see InitialiseDisplayKeepingAside
  bool holdPasses_ = true;  // a pick holds its selection passes (tests compare both ways)
  canvas::ChordFeed* chordFeed_ = nullptr;
  std::uint64_t beyondReach_ = 0;
  // False, and counted in beyondReach_, when the box lies beyond the reach.
  bool InReach(const canvas::Extents& box);
};
