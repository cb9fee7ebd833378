#pragma once
// Length and angle units: lengths are millimetres and angles degrees inside the program;
// these routines read and write them in the drawing's display unit and precision.
// Number texts always use "." as the decimal point.
#include <cstdint>
#include <string>
#include <string_view>

namespace modMisc {

// The unit settings of the open drawing, set by the document and the units dialog.
inline int32_t DrawingUnit = 0;           // linear display unit 0..6, as in the units dialog
inline int16_t MinLinearPrecision = 2;    // decimal places, or 1/2^N inch for units 4 and 6
inline int16_t MinAngularPrecision = 1;   // decimal places of angles
inline double CursorRoundingLin = 1.0;    // cursor increment in display units
inline double CursorRoundingAng = 1.0;    // cursor increment in degrees

// Millimetres per display unit. blnRoundingStep is set only for dimension rounding
// steps, which an inch unit stores with 25 mm to the inch (stored files rely on it).
double LinearUnitFactor(bool blnRoundingStep);

// Parsing: failures show a warning box and give 0.
// ParseDisplayUnitLinear reads as GetValueFromDisplayUnitLinear but raises its error
// instead, for callers that must not open a box (a mouse-move path).
double ParseDisplayUnitLinear(std::string_view strText, bool blnRoundingStep);
// A typed entry read as a length: the whole text (blanks around it aside) must be one, else
// error 13; the conversions raise as above. An empty text is no length.
double ReadTypedLength(std::string_view strText, bool blnRoundingStep);
double GetValueFromDisplayUnitLinear(std::string_view strText, bool blnRoundingStep);
double GetValueFromDisplayUnitReal(std::string_view strText);
double GetValueFromDisplayUnitAngular(std::string_view strText);

// Formatting: failures show a warning box and give an empty text.
// FormatDisplayUnitLinear writes as GetDisplayUnitFromValueLinear but raises its error
// instead, for callers that must not open a box.
std::string FormatDisplayUnitLinear(double dblValue, bool blnRoundingStep);
std::string GetDisplayUnitFromValueLinear(double dblValue, bool blnRoundingStep);
std::string GetDisplayUnitFromValueReal(double dblValue);
std::string GetDisplayUnitFromValueAngular(double dblValue);

// Value texts of dimensions; a step of 0 means no rounding step.
std::string GetDimensionTextFromValueLinear(double dblValue, double dblStep);
std::string GetDimensionTextFromValueAngular(double dblValue, double dblStep);

// Rounding to the display precision; an overflow raises error 6.
double RoundLinearToPrecision(double dblValue);
double RoundRealToPrecision(double dblValue);
double RoundAngularToPrecision(double dblValue);

}  // namespace modMisc
