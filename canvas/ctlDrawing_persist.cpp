// ctlDrawing: the property bag. One table, in the order the settings are read and
// written, serves the defaults of a new canvas, the read and the write.
#include <cmath>

#include "canvas/DrawingArea.h"
#include "canvas/canvasCursor.h"
#include "canvas/ctlDrawing.h"
#include "platform/Error.h"
#include "platform/ui/trap.h"

using namespace canvas;

namespace {
// Loads and saves the canvas settings by walking one table of rows, each with a key, a default, a
// getter and a setter. InitProperties applies the defaults, ReadProperties applies what the bag
// returns, and WriteProperties hands the current values back under the same keys and defaults. Row
// order matters, since a row may carry a step that needs the rows before it. The sheet is worked
// out after the last row, when all the settings are in place.
constexpr const char* kObject = "ctlDrawing";
}

// One row of the table. The functions take the canvas as an argument and capture none, because the
// same rows serve all canvases.
struct ctlDrawing::Persisted {
  std::string key;
  // Must hold the same type that set extracts, since std::get throws on any other alternative.
  forms::PropertyValue def;
  std::function<forms::PropertyValue(const ctlDrawing&)> get;
  std::function<void(ctlDrawing&, const forms::PropertyValue&)> set;
  std::function<void(ctlDrawing&)> after;  // run once this key is in place
};

// Built on the first call and shared from then on. The helper lambdas refer to the local vector
// and are used only while it is filled; the rows themselves capture member pointers and indexes by
// value, so they outlive the build.
const std::vector<ctlDrawing::Persisted>& ctlDrawing::PersistedProperties() {
  static const std::vector<Persisted> table = [] {
    std::vector<Persisted> t;
    // A field of the settings, stored in its own type.
    auto field = [&t](const char* key, auto member, auto def) {
      using T = decltype(def);
      // The type comes from the default, not from the member, so a default of another type than
      // its field would make the getter and setter disagree.
      t.push_back({key, def, [member](const ctlDrawing& c) { return forms::PropertyValue(c.s_.*member); },
                   [member](ctlDrawing& c, const forms::PropertyValue& v) { c.s_.*member = std::get<T>(v); }, {}});
    };
    // Element i of one of the settings' arrays.
    auto element = [&t](std::string key, auto member, size_t i, auto def) {
      using T = decltype(def);
      // The parentheses are needed: indexing binds tighter than the member pointer operator.
      t.push_back({std::move(key), def,
                   [member, i](const ctlDrawing& c) { return forms::PropertyValue((c.s_.*member)[i]); },
                   [member, i](ctlDrawing& c, const forms::PropertyValue& v) { (c.s_.*member)[i] = std::get<T>(v); },
                   {}});
    };
    // Supplies the defaults from the initial values in Settings, so changing one there changes the
    // default of its key too.
    const Settings d;  // the defaults of a bag without the key

    field("AllowShiftAlign", &Settings::blnAllowShiftAlign, d.blnAllowShiftAlign);
    field("AllowControlAlign", &Settings::blnAllowControlAlign, d.blnAllowControlAlign);
    field("ShiftAlignAngle", &Settings::dblShiftAlignAngle, d.dblShiftAlignAngle);
    field("ControlAlignAngle", &Settings::dblControlAlignAngle, d.dblControlAlignAngle);
    field("ShowScrollBars", &Settings::blnShowScrollBars, d.blnShowScrollBars);
    field("DrawingAreaBackColor", &Settings::lngDrawingAreaBackColor, d.lngDrawingAreaBackColor);
    // The override below replaces the setter of the last row, so no row may be added between the
    // two.
    field("DrgScale", &Settings::dblDrgScale, d.dblDrgScale);
    // A stored scale that is not a positive number is refused like a value of the wrong type.
    t.back().set = [](ctlDrawing& c, const forms::PropertyValue& v) {
      const double scale = std::get<double>(v);
      // Zero, negative numbers and NaN fail the comparison, and infinity fails isfinite, while 0.5
      // passes. The raise comes before the assignment, so the earlier scale stays, and it ends the
      // walk through the table.
      if (!(std::isfinite(scale) && scale > 0)) platform::Raise(380, "Invalid property value");
      c.s_.dblDrgScale = scale;
    };
    field("SheetSize", &Settings::lngSheetSize, d.lngSheetSize);
    field("Orientation", &Settings::lngOrientation, d.lngOrientation);
    field("ViewRes", &Settings::dblViewRes, d.dblViewRes);
    field("SerTol", &Settings::dblSerTol, d.dblSerTol);
    // The pointer lives in the display area and not in Settings, so the field helper cannot serve
    // it. The default is given explicitly as a 16-bit integer to match the std::get in the setter.
    // The display area must exist before the settings are loaded.
    t.push_back({"MousePointer", std::int16_t{kCrossHairPointer},
                 [](const ctlDrawing& c) { return forms::PropertyValue(c.displayArea_->Pointer()); },
                 [](ctlDrawing& c, const forms::PropertyValue& v) {
                   c.displayArea_->SetPointer(std::get<std::int16_t>(v));
                 },
                 {}});
    field("DisplayOnly", &Settings::blnDisplayOnly, d.blnDisplayOnly);
    field("EnableWindow", &Settings::blnEnableWindow, d.blnEnableWindow);
    // The default is spelled out as true instead of taken from d, because a stored bag and a new
    // canvas differ here; InitProperties skips this row.
    field("ShowSolids", &Settings::blnShowSolids, true);
    field("GripSize", &Settings::intGripSize, d.intGripSize);
    field("MaxNoGrips", &Settings::intMaxNoGrips, d.intMaxNoGrips);
    field("GripHilightPen", &Settings::intGripHilightPen, d.intGripHilightPen);
    field("GripThick", &Settings::intGripThick, d.intGripThick);
    field("SnapSize", &Settings::intSnapSize, d.intSnapSize);
    field("SnapThick", &Settings::intSnapThick, d.intSnapThick);
    field("SnapColour", &Settings::lngSnapColour, d.lngSnapColour);
    field("GridSnapColour", &Settings::lngGridSnapColour, d.lngGridSnapColour);
    field("GridSnapThick", &Settings::intGridSnapThick, d.intGridSnapThick);
    field("GridSnapSize", &Settings::intGridSnapSize, d.intGridSnapSize);
    field("SnapToGrid", &Settings::blnSnapToGrid, d.blnSnapToGrid);
    field("SnapSpaceX", &Settings::dblSnapSpaceX, d.dblSnapSpaceX);
    field("SnapSpaceY", &Settings::dblSnapSpaceY, d.dblSnapSpaceY);
    field("GridSnapType", &Settings::lngGridSnapType, d.lngGridSnapType);
    field("DrawDynamic", &Settings::blnDrawDynamic, d.blnDrawDynamic);
    field("SurpessDynLine", &Settings::blnSurpessDynLine, d.blnSurpessDynLine);
    field("EnableSnaps", &Settings::blnEnableSnaps, d.blnEnableSnaps);
    field("SurpressSnaps", &Settings::blnSurpressSnaps, d.blnSurpressSnaps);
    field("ShowSnapCaption", &Settings::blnShowSnapCaption, d.blnShowSnapCaption);
    field("SurpressGrips", &Settings::blnSurpressGrips, d.blnSurpressGrips);
    field("DisplaySheetBorder", &Settings::blnDisplaySheetBorder, d.blnDisplaySheetBorder);
    field("ShowGrid", &Settings::blnShowGrid, d.blnShowGrid);
    field("GridSpaceX", &Settings::dblGridSpaceX, d.dblGridSpaceX);
    field("GridSpaceY", &Settings::dblGridSpaceY, d.dblGridSpaceY);
    field("GridType", &Settings::lngGridType, d.lngGridType);
    // Gives the keys PenColour0 to PenColour19, one for each entry of the main palette.
    for (size_t i = 0; i < 20; ++i)
      element("PenColour" + std::to_string(i), &Settings::lngPenColour, i, d.lngPenColour[i]);
    // Hangs on the last pen colour, so the palette is built once, with all 20 colours loaded. It
    // must directly follow the loop, because it applies to whichever row is last.
    t.back().after = [](ctlDrawing& c) { c.SetupMainPalette(); };
    for (size_t i = 0; i < 20; ++i)
      element("PenWidth" + std::to_string(i), &Settings::dblPenWidth, i, d.dblPenWidth[i]);
    field("UseLineWeights", &Settings::blnUseLineWeights, d.blnUseLineWeights);
    // Starts at 1 because style 0 is drawn as one piece and its length has no effect. The keys run
    // from StyleSegLen01 to StyleSegLen04.
    for (size_t i = 1; i <= 4; ++i)
      element("StyleSegLen0" + std::to_string(i), &Settings::dblStyleSegLen, i, d.dblStyleSegLen[i]);
    // Read long after the scale, sheet size and orientation, one reason why the sheet is not
    // worked out row by row.
    field("DisplayUnits", &Settings::lngDisplayUnits, d.lngDisplayUnits);
    field("NoColoursInUse", &Settings::intNoColoursInUse, d.intNoColoursInUse);
    field("PresetsOpen", &Settings::blnPresetsOpen, d.blnPresetsOpen);
    field("UseIntersectionSnap", &Settings::blnUseIntersectionSnap, d.blnUseIntersectionSnap);
    return t;
  }();
  return table;
}

// Applies defaults through the same setters and follow-up steps as a stored bag, so the main
// palette is set up here as well.
void ctlDrawing::InitProperties() {
  platform::TrapVoid(kObject, "UserControl_InitProperties", [&] {
    for (const Persisted& p : PersistedProperties()) {
      // A new canvas keeps ShowSolids False; only a stored bag defaults it to True.
      if (p.key != "ShowSolids") p.set(*this, p.def);
      if (p.after) p.after(*this);
    }
    SetSheetSize();
  });
}

// A key missing from the bag comes back as the row's default. A value of the wrong type throws in
// its setter: the rows before it stay applied, while later rows and the sheet calculation are
// skipped.
void ctlDrawing::ReadProperties(const forms::PropertyBag& bag) {
  platform::TrapVoid(kObject, "UserControl_ReadProperties", [&] {
    for (const Persisted& p : PersistedProperties()) {
      p.set(*this, bag.ReadProperty(p.key, p.def));
      if (p.after) p.after(*this);
    }
    // Runs once after the loop, so the sheet is never worked out from a mix of old and new
    // settings.
    SetSheetSize();
  });
}

// Changes nothing on the canvas. The default goes along with each value and is the one
// ReadProperties passes, so both sides agree on what a missing key means.
void ctlDrawing::WriteProperties(forms::PropertyBag& bag) {
  platform::TrapVoid(kObject, "UserControl_WriteProperties", [&] {
    for (const Persisted& p : PersistedProperties()) bag.WriteProperty(p.key, p.get(*this), p.def);
  });
}
