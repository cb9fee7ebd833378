#pragma once
// Number texts: writing and reading numbers with "." as the decimal point always,
// and rounding to whole numbers. The regional entry points use the user's separator.
#include <cstdint>
#include <string>
#include <string_view>

namespace numtext {

// Plain text: 15 significant digits, no trailing zeros or point; exponent form
// ("1E-05", "1.5E+15") when the decimal exponent is below -4 or at least 15. The few values
// next to the largest double, which 15 digits would round past it, take the fewest digits that
// read back as themselves ("1.7976931348623157E+308"): every finite value's text is finite.
std::string ToText(double value);

// Pattern text for patterns such as "0", "0.00", "0.00##", "#,##0.0": the value is
// reduced to 15 significant digits, then rounded half away from zero to the pattern's
// places; "0" places are always written, "#" places up to the last nonzero digit.
// A "," in the integer part groups thousands.
std::string Format(double value, std::string_view pattern);

// Leading-number reading: blanks, tabs and line feeds are skipped anywhere; sign,
// digits with at most one ".", optional exponent (E or D); "&H" / "&O" integers.
// No digits read 0. A number beyond the range of a double raises error 6.
double Val(std::string_view text);

// Strict reading: the whole text apart from surrounding blanks is one number,
// else error 13. Out of the range of a double raises error 6.
double ParseNumber(std::string_view text);

// Strict whole-number text (optional sign and digits), else error 13;
// out of range raises error 6.
int32_t ParseWhole32(std::string_view text);
int16_t ParseWhole16(std::string_view text);

// Round to the nearest integer with ties to even; error 6 on overflow or NaN.
int16_t ToInt16(double value);
int32_t ToInt32(double value);

// The user's decimal separator (from the environment's locale; "." when none).
std::string RegionalDecimalSeparator();
// As ToText and ParseNumber, with the user's decimal separator in place of ".".
std::string ToTextRegional(double value);
double ParseRegional(std::string_view text);

}  // namespace numtext
