#pragma once
// The fixed form of a labelled entry box's text, by its number type and accuracy.
#include <cstdint>
#include <string>
#include <string_view>

namespace bars {

// Number types of an entry box.
enum EntryVarType : int32_t {
  kEntryText = 0,
  kEntryDouble = 1,
  kEntrySingle = 2,
  kEntryLong = 3,     // rounded, a half to the even neighbour
  kEntryFloor16 = 4,  // rounded down
  kEntryTrunc16 = 5,  // fraction cut off
};

// The text an entry box of this type shows for text. A value beyond the type's range is
// held at the nearest value the type can take.
std::string FormatEntry(std::string_view text, int32_t varType, int16_t accuracy, bool blankIfEmpty);

// Single precision in its general form: up to 7 significant digits, the exponent form
// ("1.677722E+07", "1E-05") outside 1E-04 .. 9999999.
std::string SingleText(float value);

}  // namespace bars
