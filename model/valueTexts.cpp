#include "model/valueTexts.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "platform/Error.h"
#include "platform/NumberText.h"

namespace valueTexts {
namespace {

[[noreturn]] void Rethrow(std::string_view field, std::string_view text, const platform::Error& e) {
  RaiseBadValue(field, text, e.Description());
}

int32_t RoundedInRange(std::string_view field, std::string_view text, double value, int32_t lo, int32_t hi);

// The quickest way, for the numbers files mostly hold: an optional "-", 1 to 15 digits
// with an optional "." between two of them, read from p until atEnd(p). Such a number is a
// whole number below 2^53 over a power of ten up to 10^15, both exact in a double, so
// their quotient is the correctly rounded value, as from_chars would read it.
template <class AtEnd>
bool PlainDecimal(const char* p, AtEnd atEnd, double& value) {
  static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                     1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
  const bool negative = !atEnd(p) && *p == '-';
  p += negative;
  uint64_t whole = 0;
  int digits = 0, point = 0;  // point: digits after the point
  bool seenPoint = false;
  for (; !atEnd(p); ++p) {
    const char c = *p;
    if (c >= '0' && c <= '9') {
      if (++digits > 15) return false;
      whole = whole * 10 + static_cast<uint64_t>(c - '0');
      point += seenPoint;
    } else if (c == '.' && !seenPoint && digits > 0 && !atEnd(p + 1)) {
      seenPoint = true;
    } else {
      return false;
    }
  }
  if (digits == 0) return false;
  const double magnitude = static_cast<double>(whole) / kTens[point];
  value = negative ? -magnitude : magnitude;
  return true;
}

// A whole number of at most 9 digits with an optional "-", read to the NUL.
bool PlainWhole(const char* p, int32_t& value) {
  const bool negative = *p == '-';
  p += negative;
  int32_t whole = 0;
  int digits = 0;
  for (; *p; ++p) {
    if (*p < '0' || *p > '9' || ++digits > 9) return false;
    whole = whole * 10 + (*p - '0');
  }
  value = negative ? -whole : whole;
  return digits > 0;
}

std::string Shown(std::string_view text) {
  constexpr size_t kMax = 40;
  std::string out(text.substr(0, kMax));
  if (text.size() > kMax) out += "...";
  return out;
}

int32_t RoundedInRange(std::string_view field, std::string_view text, double value, int32_t lo, int32_t hi) {
  int32_t rounded = 0;
  try {
    rounded = numtext::ToInt32(value);
  } catch (const platform::Error& e) {
    Rethrow(field, text, e);
  }
  return InRange(field, rounded, lo, hi);
}

}  // namespace

void RaiseBadValue(std::string_view field, std::string_view text, std::string_view reason) {
  platform::Raise(platform::ErrNo::TypeMismatch,
                  std::string(field) + " \"" + Shown(text) + "\": " + std::string(reason));
}

int32_t InRange(std::string_view field, int32_t value, int32_t lo, int32_t hi) {
  if (value < lo || value > hi)
    RaiseBadValue(field, std::to_string(value),
                  "out of range " + std::to_string(lo) + " to " + std::to_string(hi));
  return value;
}

double StrictNumber(std::string_view field, std::string_view text) {
  double value = 0;
  const char* end = text.data() + text.size();
  if (PlainDecimal(text.data(), [end](const char* p) { return p == end; }, value)) return value;
  // The next quick way takes what from_chars reads whole to a finite value (it reads the
  // same value the full reader would); blanks, "+", "D" exponents, overflow and every
  // error go the full way.
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  if (res.ec == std::errc() && res.ptr == text.data() + text.size() && std::isfinite(value)) return value;
  try {
    return numtext::ParseNumber(text);
  } catch (const platform::Error& e) {
    Rethrow(field, text, e);
  }
}

double StrictNumber(std::string_view field, const char* text) {
  double value = 0;
  if (PlainDecimal(text, [](const char* p) { return *p == 0; }, value)) return value;
  return StrictNumber(field, std::string_view(text));
}

int32_t StrictInteger(std::string_view field, const char* text, int32_t lo, int32_t hi) {
  int32_t value = 0;
  if (PlainWhole(text, value)) return InRange(field, value, lo, hi);
  return StrictInteger(field, std::string_view(text), lo, hi);
}

int32_t StrictInteger(std::string_view field, std::string_view text, int32_t lo, int32_t hi) {
  // Whole numbers take the quick way; the rest rounds like any number.
  int32_t whole = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), whole);
  if (!text.empty() && res.ec == std::errc() && res.ptr == text.data() + text.size())
    return InRange(field, whole, lo, hi);
  return RoundedInRange(field, text, StrictNumber(field, text), lo, hi);
}

bool StrictBoolean(std::string_view field, std::string_view text) {
  auto equalsNoCase = [&](std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i)
      if ((text[i] | 0x20) != (word[i] | 0x20)) return false;
    return true;
  };
  if (equalsNoCase("true")) return true;
  if (equalsNoCase("false")) return false;
  return StrictNumber(field, text) != 0;
}

double LenientNumber(std::string_view field, std::string_view text) {
  try {
    return numtext::Val(text);
  } catch (const platform::Error& e) {
    Rethrow(field, text, e);
  }
}

int32_t LenientInteger(std::string_view field, std::string_view text, int32_t lo, int32_t hi) {
  return RoundedInRange(field, text, LenientNumber(field, text), lo, hi);
}

std::string NumberText(std::string_view field, double value) {
  if (!std::isfinite(value)) RaiseBadValue(field, numtext::ToText(value), "not a finite number");
  return numtext::ToText(value);
}

}  // namespace valueTexts
