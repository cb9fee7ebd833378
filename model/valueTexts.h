#pragma once
// Reading values from outside texts (clipboard strings, drawing files) with a clear error:
// each reader raises a platform::Error whose description names the field and the text.
// Numbers use "." always.
#include <cstdint>
#include <string>
#include <string_view>

namespace valueTexts {

// The whole text is one number ("." decimal point, optional exponent); error 13 when it
// is not, 6 when beyond the range of a double.
double StrictNumber(std::string_view field, std::string_view text);
// A strict number rounded to a whole number (ties to even) in [lo, hi].
int32_t StrictInteger(std::string_view field, std::string_view text, int32_t lo, int32_t hi);
// The same two for a NUL-terminated text (as a parsed file holds them), taking the usual
// numbers without measuring the text first.
double StrictNumber(std::string_view field, const char* text);
int32_t StrictInteger(std::string_view field, const char* text, int32_t lo, int32_t hi);
// "True" or "False" in any letter case, or a strict number (0 False, any other True).
bool StrictBoolean(std::string_view field, std::string_view text);
// The longest leading number of the text, 0 when it begins with none.
double LenientNumber(std::string_view field, std::string_view text);
// A lenient number rounded to a whole number (ties to even) in [lo, hi].
int32_t LenientInteger(std::string_view field, std::string_view text, int32_t lo, int32_t hi);

// An integer in [lo, hi], else an error naming the field.
int32_t InRange(std::string_view field, int32_t value, int32_t lo, int32_t hi);

// Raises error 13 (type mismatch) naming the field and its text, with a reason.
[[noreturn]] void RaiseBadValue(std::string_view field, std::string_view text, std::string_view reason);

// Number text for files and the clipboard (numtext::ToText). A value that is not finite
// could not be read back, so it raises error 13 naming the field.
std::string NumberText(std::string_view field, double value);

}  // namespace valueTexts
