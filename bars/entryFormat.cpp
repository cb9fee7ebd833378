/*
 * Turns typed text into the form its number type shows. FormatEntry settles the blank, plain-text
 * and unknown-type cases first, then reads the leading number as a double, rounds it as the type
 * asks, holds it in the type's range and prints it. Singles are printed from their 7 significant
 * digits by SingleText.
 */
#include "bars/entryFormat.h"

#include <charconv>
#include <cfloat>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "platform/Error.h"
#include "platform/NumberText.h"

namespace bars {
namespace {

// The leading number of text; a number beyond the range of a double is held at its end.
double LeadingValue(std::string_view text) {
  try {
    return numtext::Val(text);
  } catch (const platform::Error&) {
    // Only the sign matters once Val has thrown: a first non-blank "-" picks the low end.
    size_t first = text.find_first_not_of(" \t\n");
    bool negative = first != std::string_view::npos && text[first] == '-';
    return negative ? -DBL_MAX : DBL_MAX;
  }
}

double Clamp(double v, double low, double high) { return v < low ? low : (v > high ? high : v); }

// Accuracy 2 builds the pattern "0.00"; -1 leaves the number of decimals to ToText; anything below
// -1 puts a bare point after the whole number.
std::string DecimalText(double v, int16_t accuracy) {
  if (accuracy == -1) return numtext::ToText(v);
  if (accuracy == 0) return numtext::Format(v, "0");
  if (accuracy > 0) return numtext::Format(v, "0." + std::string(static_cast<size_t>(accuracy), '0'));
  return numtext::Format(v, "0") + ".";  // the pattern "0." alone
}

}  // namespace

std::string SingleText(float value) {
  // Negative zero compares equal too, so "-0" is not shown.
  if (value == 0) return "0";
  char buf[32];
  // Precision 6 means one digit before the point and six after: 1500 gives "1.500000e+03", hence
  // digits "15" and exponent 3 below.
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(static_cast<double>(value)),
                           std::chars_format::scientific, 6);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = text.find('e');
  std::string digits;
  for (char c : text.substr(0, e))
    if (c != '.') digits += c;
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  int exponent = std::atoi(std::string(text.substr(e + 1)).c_str());

  std::string out = value < 0 ? "-" : "";
  if (exponent < -4 || exponent >= 7) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += exponent < 0 ? "E-" : "E+";
    std::string ex = std::to_string(std::abs(exponent));
    if (ex.size() < 2) ex.insert(0, "0");
    return out + ex;
  }
  // 0.05 has digits "5" and exponent -2, so one zero goes between the point and the digits.
  if (exponent < 0) return out + "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  // 1500 needs exponent + 1 = 4 places, so "15" gets two zeros; 12.5, with digits "125" and
  // exponent 1, is split after two digits instead.
  if (static_cast<int>(digits.size()) <= exponent + 1)
    return out + digits + std::string(static_cast<size_t>(exponent + 1) - digits.size(), '0');
  return out + digits.substr(0, static_cast<size_t>(exponent + 1)) + "." +
         digits.substr(static_cast<size_t>(exponent + 1));
}

std::string FormatEntry(std::string_view text, int32_t varType, int16_t accuracy, bool blankIfEmpty) {
  if (text.empty() && blankIfEmpty) return {};
  if (varType == kEntryText) return std::string(text);
  if (varType < kEntryText || varType > kEntryTrunc16) return {};

  const double v = LeadingValue(text);
  constexpr double kLow16 = std::numeric_limits<int16_t>::min();
  constexpr double kHigh16 = std::numeric_limits<int16_t>::max();
  switch (varType) {
    case kEntryDouble:
      return DecimalText(v, accuracy);
    case kEntrySingle: {
      const float f = static_cast<float>(Clamp(v, -FLT_MAX, FLT_MAX));
      if (accuracy == -1) return SingleText(f);
      // Going through the text drops the binary tail of a single: 0.1 would otherwise reach
      // DecimalText as 0.10000000149.
      return DecimalText(numtext::Val(SingleText(f)), accuracy);
    }
    case kEntryLong:
      // Rounding comes before the hold, and the hold before the cast, because casting a double
      // outside the integer's range is undefined.
      return std::to_string(static_cast<int32_t>(Clamp(std::nearbyint(v), std::numeric_limits<int32_t>::min(),
                                                       std::numeric_limits<int32_t>::max())));
    case kEntryFloor16:
      return std::to_string(static_cast<int16_t>(Clamp(std::floor(v), kLow16, kHigh16)));
    default:
      // Only kEntryTrunc16 gets here: -2.5 gives -2, where kEntryFloor16 gives -3.
      return std::to_string(static_cast<int16_t>(Clamp(std::trunc(v), kLow16, kHigh16)));
  }
}

}  // namespace bars
