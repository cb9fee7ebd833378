#pragma once
// The settings of a drawing that the drawing file carries: those held by the controls
// (canvas, unit settings, pickers, bars, main window) and those held by the document.
#include <cstdint>
#include <functional>
#include <string>

// What the canvas, the unit settings, the pickers, the bars and the main window hold for
// the open drawing. Values of a new drawing, but for Orientation, which a new drawing does
// not set: there the canvas's own default.
struct ControlSettings {
  // canvas
  int32_t SheetSize = 4;    // A0..A6 as 0..6
  int32_t Orientation = 2;  // 2 landscape, any other value portrait
  double DrgScale = 1.0;
  bool ShowGrid = false;
  bool SnapToGrid = false;
  double GridSpaceX = 10.0;
  double GridSpaceY = 10.0;
  double SnapSpaceX = 5.0;
  double SnapSpaceY = 5.0;
  // unit settings
  int32_t DrawingUnit = 0;
  int16_t MinLinearPrecision = 2;
  int16_t MinAngularPrecision = 1;
  double CursorRoundingLin = 1.0;
  double CursorRoundingAng = 1.0;
  // pickers
  int16_t Colour = 7;           // cmbColour
  int16_t Style = 0;            // cmbStyle
  int16_t TextColour = 6;       // ctlTextColour
  int16_t TerminatorCombo = 0;  // ctlTerminatorCombo
  // text bar
  std::string TextFont = "Arial";
  double TextHeight = 3.5;
  double TextRotation = 0;
  double TextWidthFactor = 1.0;
  int16_t TextHorJust = 0;
  int16_t TextVerJust = 0;
  bool TextBold = false;
  bool TextItalic = false;
  // dimension bar
  std::string DimTextFont = "Arial";
  double DimTextHeight = 3.5;
  double DimOffset = 2.0;
  double DimRoundingLin = 0.01;
  double DimLineOff = 3.0;
  double DimLineExt = 3.0;
  double DimTermLen = 3.0;
  bool UseDimRounding = false;
  double DimRoundingAng = 0.1;
  std::string DimPrefix;
  std::string DimSuffix;
  bool DimLeader1 = true;
  bool DimLeader2 = true;
  // main window
  int16_t Trim1stLine = 1;  // chkTrim1, 1 ticked
  int16_t Trim2ndLine = 1;  // chkTrim2
  // distance and factor bars: 0 snap, 2 typed
  int32_t UnitEntry = 2;
  int32_t FUnitEntry = 2;
};

// The sizes and print settings the document itself holds. Values of a new drawing.
struct DocumentSettings {
  double dblPrintScale = 1.0;
  bool blnFitToPage = true;
  bool blnCentrePrint = true;
  double dblTxtTextHeightM = 3.5;
  double dblTxtTextHeightI = 3.175;
  double dblDimTextHeightM = 3.5;
  double dblDimOffsetM = 2.0;
  double dblDimRoundingLinM = 0.01;
  double dblDimLineOffM = 3.0;
  double dblDimLineExtM = 3.0;
  double dblDimTermLenM = 3.0;
  double dblDimTextHeightI = 3.175;
  double dblDimOffsetI = 2.38125;
  double dblDimRoundingLinI = 0.0025;
  double dblDimLineOffI = 3.175;
  double dblDimLineExtI = 3.175;
  double dblDimTermLenI = 3.175;
};

// Both together: what a drawing file holds besides its entities.
struct DrawingSettings {
  ControlSettings controls;
  DocumentSettings document;
};

// True for the metric units (millimetres, centimetres, metres).
constexpr bool IsMetricUnit(int32_t unit) { return unit >= 0 && unit <= 2; }

// The bars' text and dimension sizes from the document's set of the current unit family.
void SizesToBars(DrawingSettings& s);
// The bars' current sizes back into the document's set of the current unit family.
void SizesFromBars(DrawingSettings& s);

namespace pugi {
class xml_node;
}

namespace drawingSettings {

// Calls put with the name and the text of each settings element of the Drawing element, in
// the file's order. A number that is not finite raises a described error.
void ForEachElement(const DrawingSettings& s, const std::function<void(const char* name, const std::string& text)>& put);
// Reads the known settings elements among the children of the Drawing element into s,
// checking every value; a later element of the same name wins. Raises a described error
// when a value does not fit, or when a child is not an element (whitespace aside).
void Read(pugi::xml_node drawing, DrawingSettings& s);

}  // namespace drawingSettings
