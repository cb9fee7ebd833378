/*
 * Builds one shared table that lets a caller loop over the canvas's properties without knowing
 * their types. A row pairs a reading lambda with a writing one, both passing the value as a
 * double, so the same code can read, set and compare a flag, a colour or a length. Three macros
 * write the rows and are undefined again after the table, which keeps them out of the files that
 * include this header. The table is built on the first call and stays constant.
 */
#pragma once
// The canvas's published properties as a table: key, getter, setter, the value on a new
// canvas, another value to set, and the repaints its setter makes.
#include <functional>
#include <string>
#include <vector>

#include "canvas/ctlDrawing.h"

namespace canvastest {

// The macros fill this aggregate by position, so a member moved or inserted here must be moved in
// all three of them too.
struct Property {
  // Matches the method's name in the KV_PROP rows, but pens and widths carry their own text: Pen00
  // is listed as "PenColour0".
  std::string key;
  // Widening to double is exact for flags and 32-bit integers, so values can be compared with ==.
  std::function<double(ctlDrawing&)> get;
  std::function<void(ctlDrawing&, double)> set;
  double def;     // on a new canvas
  double other;   // a value to set
  int repaints;   // repaints the setter makes
  // Left out by most rows, which then get false; ShowGrid, GridType and UseLineWeights set it.
  bool forgetsRubber = false;
};

// The getter and setter are overloads of one name, told apart by their argument. The cast to the
// getter's own return type turns the double back into a flag or an integer where the property is
// one. The optional last argument becomes forgetsRubber: KV_PROP(ShowGrid, 0, 1, 1, true) gives
// key "ShowGrid", def 0, other 1, one repaint and true. Without it the initialiser ends in a
// comma, which braces allow.
#define KV_PROP(Name, def, other, repaints, ...)                                                   \
  Property {                                                                                        \
    #Name, [](ctlDrawing& c) { return double(c.Name()); },                                          \
        [](ctlDrawing& c, double v) { c.Name(static_cast<decltype(c.Name())>(v)); }, def, other,     \
        repaints, __VA_ARGS__                                                                       \
  }
// The key is passed as text because it can't be made from the method's name: PointColour goes
// under "PenColour16". The other value, 12345, is shared, so it must not equal the default of a
// pen added here.
#define KV_PEN(Name, key, def)                                                                     \
  Property { key, [](ctlDrawing& c) { return double(c.Name()); },                                 \
             [](ctlDrawing& c, double v) { c.Name(static_cast<std::int32_t>(v)); }, def, 12345, 0 }
// Needs no cast, since the value goes to the setter as the double it is. All widths share the
// default 0.5 and the other value 0.35.
#define KV_WIDTH(Name, key)                                                                        \
  Property { key, [](ctlDrawing& c) { return c.Name(); }, [](ctlDrawing& c, double v) { c.Name(v); }, \
             0.5, 0.35, 0 }

// Callers get a reference to the one static table, so it may be kept for the rest of the program.
inline const std::vector<Property>& Properties() {
  // In every row def and other differ, so a setter that does nothing shows up when the value is
  // read back. Keep this true for new rows; DisplayUnits, for one, goes from 16777216 to 1 << 20,
  // which is 1048576.
  static const std::vector<Property> table = {
      KV_PROP(ShiftAlignAngle, 22.5, 45, 0),
      KV_PROP(ControlAlignAngle, 30, 15, 0),
      KV_PROP(StyleSegLen01, 10, 5, 0),
      KV_PROP(StyleSegLen02, 10, 5, 0),
      KV_PROP(StyleSegLen03, 10, 5, 0),
      KV_PROP(StyleSegLen04, 10, 5, 0),
      KV_PROP(DisplaySheetBorder, 0, 1, 0),
      KV_PROP(UseIntersectionSnap, 0, 1, 0),
      KV_PROP(AllowShiftAlign, 0, 1, 0),
      KV_PROP(AllowControlAlign, 0, 1, 0),
      KV_PROP(PresetsOpen, 0, 1, 0),
      KV_PROP(NoColoursInUse, 15, 8, 0),
      KV_PROP(DrawDynamic, 0, 1, 0),
      KV_PROP(SurpessDynLine, 0, 1, 0),
      KV_PROP(EnableSnaps, 0, 1, 0),
      KV_PROP(ShowSnapCaption, 1, 0, 0),
      KV_PROP(SurpressSnaps, 0, 1, 0),
      KV_PROP(SurpressGrips, 0, 1, 0),
      KV_PROP(DisplayOnly, 0, 1, 1),
      KV_PROP(EnableWindow, 1, 0, 1),
      KV_PROP(ShowSolids, 0, 1, 1),  // a new canvas starts False
      KV_PROP(SnapColour, 65535, 255, 0),
      KV_PROP(GridSnapColour, 65535, 255, 0),
      KV_PROP(SnapSize, 5, 7, 0),
      KV_PROP(GridSnapSize, 5, 7, 0),
      KV_PROP(SnapThick, 3, 1, 0),
      KV_PROP(GridSnapThick, 3, 1, 0),
      KV_PROP(GripSize, 5, 7, 0),
      KV_PROP(MaxNoGrips, 100, 20, 0),
      KV_PROP(GripHilightPen, 2, 4, 0),
      KV_PROP(GripThick, 3, 2, 0),
      KV_PROP(ShowGrid, 0, 1, 1, true),
      KV_PROP(SnapToGrid, 0, 1, 0),
      KV_PROP(GridSpaceX, 100, 25, 1),
      KV_PROP(GridSpaceY, 100, 25, 1),
      KV_PROP(SnapSpaceX, 50, 10, 1),
      KV_PROP(SnapSpaceY, 50, 10, 1),
      KV_PROP(GridSnapType, 2, 3, 0),
      KV_PROP(GridType, 1, 0, 1, true),
      KV_PROP(ShowScrollBars, 0, 1, 1),
      KV_PROP(UseLineWeights, 0, 1, 1, true),
      KV_PROP(DrgScale, 1, 50, 0),
      KV_PROP(SheetSize, 4, 2, 0),
      KV_PROP(Orientation, 2, 1, 0),
      KV_PROP(ViewRes, 256, 128, 1),
      KV_PROP(SerTol, 2, 4, 0),
      KV_PROP(MousePointer, 99, 2, 0),
      KV_PROP(DisplayUnits, 16777216, 1 << 20, 0),
      KV_PEN(Pen00, "PenColour0", 16777215), KV_PEN(Pen01, "PenColour1", 255),
      KV_PEN(Pen02, "PenColour2", 65535), KV_PEN(Pen03, "PenColour3", 65280),
      KV_PEN(Pen04, "PenColour4", 16776960), KV_PEN(Pen05, "PenColour5", 16711680),
      KV_PEN(Pen06, "PenColour6", 16711935), KV_PEN(Pen07, "PenColour7", 0),
      KV_PEN(Pen08, "PenColour8", 8421504), KV_PEN(Pen09, "PenColour9", 12632256),
      KV_PEN(Pen10, "PenColour10", 128), KV_PEN(Pen11, "PenColour11", 32896),
      KV_PEN(Pen12, "PenColour12", 32768), KV_PEN(Pen13, "PenColour13", 8421376),
      KV_PEN(Pen14, "PenColour14", 8388608), KV_PEN(Pen15, "PenColour15", 8388736),
      KV_PEN(PointColour, "PenColour16", 12632064), KV_PEN(HilightColour, "PenColour17", 12566463),
      KV_PEN(PrintWindowColour, "PenColour18", 127), KV_PEN(PrintLimitsColour, "PenColour19", 32639),
      KV_WIDTH(PenWidth00, "PenWidth0"), KV_WIDTH(PenWidth01, "PenWidth1"), KV_WIDTH(PenWidth02, "PenWidth2"),
      KV_WIDTH(PenWidth03, "PenWidth3"), KV_WIDTH(PenWidth04, "PenWidth4"), KV_WIDTH(PenWidth05, "PenWidth5"),
      KV_WIDTH(PenWidth06, "PenWidth6"), KV_WIDTH(PenWidth07, "PenWidth7"), KV_WIDTH(PenWidth08, "PenWidth8"),
      KV_WIDTH(PenWidth09, "PenWidth9"), KV_WIDTH(PenWidth10, "PenWidth10"), KV_WIDTH(PenWidth11, "PenWidth11"),
      KV_WIDTH(PenWidth12, "PenWidth12"), KV_WIDTH(PenWidth13, "PenWidth13"), KV_WIDTH(PenWidth14, "PenWidth14"),
      KV_WIDTH(PenWidth15, "PenWidth15"), KV_WIDTH(PenWidth16, "PenWidth16"), KV_WIDTH(PenWidth17, "PenWidth17"),
      KV_WIDTH(PenWidth18, "PenWidth18"), KV_WIDTH(PenWidth19, "PenWidth19"),
  };
  return table;
}

#undef KV_PROP
#undef KV_PEN
#undef KV_WIDTH

}  // namespace canvastest
