#include "platform/NumberText.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <limits>
#include <locale>
#include <system_error>

#include "platform/Error.h"

namespace numtext {
namespace {

constexpr int kSignificant = 15;

// A finite value reduced to 15 significant digits: digits d0..d14 (no point) and the
// decimal exponent of d0, so the value is d0.d1d2... x 10^exponent.
struct Decimal {
  bool negative = false;
  std::string digits;  // empty for zero
  int exponent = 0;
};

// With shortest, the fewest digits that read back as the value instead.
Decimal ToDecimal(double value, bool shortest = false) {
  Decimal d;
  d.negative = std::signbit(value);
  if (value == 0) return d;
  char buf[64];
  auto res = shortest ? std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific)
                      : std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific,
                                      kSignificant - 1);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.digits += c;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), d.exponent);
  return d;
}

void StripTrailingZeros(std::string& digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
}

std::string NonFiniteText(double value) {
  if (std::isnan(value)) return "NaN";
  return value < 0 ? "-Infinity" : "Infinity";
}

bool IsSkippedBlank(char c) { return c == ' ' || c == '\t' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The pieces of a decimal number text: sign, mantissa digits, where the point stood
// among them, and the exponent (saturated far beyond the double range).
struct NumberParts {
  bool negative = false;
  std::string mantissa;
  long pointAt = 0;  // digits before the point
  long exponent = 0;
};

// Reads sign, digits with at most one point and an optional exponent (E or D) from the
// start of text; returns the characters used (0 when no digit was found).
size_t ReadNumber(std::string_view text, NumberParts& parts) {
  size_t i = 0;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) parts.negative = text[i++] == '-';
  bool point = false;
  bool anyDigit = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (IsDigit(c)) {
      anyDigit = true;
      parts.mantissa += c;
      if (!point) ++parts.pointAt;
    } else if (c == '.' && !point) {
      point = true;
    } else {
      break;
    }
  }
  if (!anyDigit) return 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e' || text[i] == 'D' || text[i] == 'd')) {
    size_t j = i + 1;
    bool negExp = false;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) negExp = text[j++] == '-';
    if (j < text.size() && IsDigit(text[j])) {
      long exp = 0;
      for (; j < text.size() && IsDigit(text[j]); ++j)
        if (exp < 100000000) exp = exp * 10 + (text[j] - '0');
      parts.exponent = negExp ? -exp : exp;
      i = j;
    }
  }
  return i;
}

// True when the significant digits (leading zeros gone) with the decimal exponent
// magnitude are at most the largest double written with 15 significant digits
// (1.79769313486232E+308): the plain text of a finite value rounds up to that.
bool AtMostLargestDoubleText(std::string digits, long magnitude) {
  StripTrailingZeros(digits);
  if (magnitude != 308 || digits.size() > static_cast<size_t>(kSignificant)) return false;
  digits.resize(kSignificant, '0');
  return digits <= "179769313486232";
}

// The double of the parts; beyond the range of a double raises error 6, below it reads 0.
// The largest double's own plain text reads back as the largest double.
double ToDouble(const NumberParts& parts) {
  size_t first = parts.mantissa.find_first_not_of('0');
  if (first == std::string::npos) return parts.negative ? -0.0 : 0.0;
  // Decimal exponent of the leading nonzero digit decides overflow and underflow.
  long magnitude = parts.pointAt - static_cast<long>(first) - 1 + parts.exponent;
  if (magnitude > 400) platform::Raise(platform::ErrNo::Overflow);
  if (magnitude < -400) return parts.negative ? -0.0 : 0.0;
  std::string text = parts.mantissa.substr(first);
  long exp = parts.exponent + parts.pointAt - static_cast<long>(parts.mantissa.size());
  text += 'e' + std::to_string(exp);
  double value = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), value);
  bool overflow = std::isinf(value) || (res.ec == std::errc::result_out_of_range && magnitude > 0);
  if (overflow) {
    if (!AtMostLargestDoubleText(parts.mantissa.substr(first), magnitude))
      platform::Raise(platform::ErrNo::Overflow);
    value = std::numeric_limits<double>::max();
  } else if (res.ec == std::errc::result_out_of_range) {
    value = 0;
  }
  return parts.negative ? -value : value;
}

double ReadRadixInteger(std::string_view text, int radix) {
  double value = 0;
  for (char c : text) {
    int digit;
    if (IsDigit(c)) digit = c - '0';
    else if (c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    else break;
    if (digit >= radix) break;
    value = value * radix + digit;
  }
  if (std::isinf(value)) platform::Raise(platform::ErrNo::Overflow);
  return value;
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// Whole-number text to a value in [lo, hi]: error 13 when not a whole number, 6 when out of range.
long long ParseWhole(std::string_view text, long long lo, long long hi) {
  text = TrimBlanks(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (text.empty()) platform::Raise(platform::ErrNo::TypeMismatch);
  for (char c : text)
    if (!IsDigit(c)) platform::Raise(platform::ErrNo::TypeMismatch);
  size_t first = text.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  text.remove_prefix(first);
  if (text.size() > 18) platform::Raise(platform::ErrNo::Overflow);
  long long value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  if (negative) value = -value;
  if (value < lo || value > hi) platform::Raise(platform::ErrNo::Overflow);
  return value;
}

long long RoundWhole(double value, long long lo, long long hi) {
  if (std::isnan(value)) platform::Raise(platform::ErrNo::Overflow);
  double r = std::nearbyint(value);
  if (r < static_cast<double>(lo) || r > static_cast<double>(hi)) platform::Raise(platform::ErrNo::Overflow);
  return static_cast<long long>(r);
}

// Adds one unit in the last place of a digit string; returns true when it grew a digit.
bool IncrementDigits(std::string& digits) {
  for (size_t i = digits.size(); i-- > 0;) {
    if (digits[i] != '9') {
      ++digits[i];
      return false;
    }
    digits[i] = '0';
  }
  digits.insert(digits.begin(), '1');
  return true;
}

struct Pattern {
  int minInteger = 0;   // '0' places before the point
  bool group = false;   // ',' in the integer part
  int minFraction = 0;  // fraction places up to the last '0'
  int maxFraction = 0;  // all fraction places
};

Pattern ParsePattern(std::string_view pattern) {
  Pattern p;
  bool inFraction = false;
  for (char c : pattern) {
    if (c == '.' && !inFraction) {
      inFraction = true;
    } else if (c == '0' || c == '#') {
      if (!inFraction) {
        if (c == '0') ++p.minInteger;
      } else {
        ++p.maxFraction;
        if (c == '0') p.minFraction = p.maxFraction;
      }
    } else if (c == ',' && !inFraction) {
      p.group = true;
    } else {
      platform::Raise(platform::ErrNo::InvalidProcedureCall, "Unsupported number pattern");
    }
  }
  return p;
}

std::string GroupThousands(const std::string& integer) {
  std::string out;
  for (size_t i = 0; i < integer.size(); ++i) {
    if (i > 0 && (integer.size() - i) % 3 == 0) out += ',';
    out += integer[i];
  }
  return out;
}



// Most values a drawing holds need 15 digits or fewer and no exponent: for those the
// shortest text that reads back the same value is already the text wanted, so the
// rounding to 15 digits can be skipped.
bool ShortPlainText(double value, std::string& out) {
  double magnitude = std::fabs(value);
  if (!(magnitude >= 1e-4 && magnitude < 1e15)) return false;
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (res.ec != std::errc()) return false;
  int significant = 0;
  bool leading = true;
  for (const char* p = buf; p != res.ptr; ++p) {
    if (!IsDigit(*p) || (leading && *p == '0')) continue;
    leading = false;
    ++significant;
  }
  if (significant > kSignificant) return false;
  out.assign(buf, res.ptr);
  return true;
}

}  // namespace

std::string ToText(double value) {
  if (!std::isfinite(value)) return NonFiniteText(value);
  if (value == 0) return "0";
  if (std::string quick; ShortPlainText(value, quick)) return quick;
  Decimal d = ToDecimal(value);
  if (d.digits.empty()) return "0";
  // The largest values round at 15 digits past the largest double, a text other readers take
  // for infinity: they are written with the fewest digits that read back as themselves.
  if (d.exponent == 308 && d.digits > "179769313486231") d = ToDecimal(value, true);
  StripTrailingZeros(d.digits);
  std::string out = d.negative ? "-" : "";
  if (d.exponent < -4 || d.exponent >= kSignificant) {
    out += d.digits[0];
    if (d.digits.size() > 1) out += '.' + d.digits.substr(1);
    int e = d.exponent;
    out += e < 0 ? "E-" : "E+";
    std::string exp = std::to_string(e < 0 ? -e : e);
    if (exp.size() < 2) exp.insert(0, "0");
    return out + exp;
  }
  if (d.exponent < 0) return out + "0." + std::string(static_cast<size_t>(-d.exponent - 1), '0') + d.digits;
  size_t integerDigits = static_cast<size_t>(d.exponent) + 1;
  if (d.digits.size() <= integerDigits) return out + d.digits + std::string(integerDigits - d.digits.size(), '0');
  return out + d.digits.substr(0, integerDigits) + '.' + d.digits.substr(integerDigits);
}

std::string Format(double value, std::string_view pattern) {
  Pattern p = ParsePattern(pattern);
  if (!std::isfinite(value)) return NonFiniteText(value);
  Decimal d = ToDecimal(value);
  // Keep the digits down to the last place of the pattern, rounding half away from zero.
  long kept = d.exponent + p.maxFraction + 1;
  if (d.digits.empty() || kept < 0) {
    d.digits.clear();
  } else if (kept < static_cast<long>(d.digits.size())) {
    bool up = d.digits[static_cast<size_t>(kept)] >= '5';
    d.digits.resize(static_cast<size_t>(kept));
    if (up && IncrementDigits(d.digits)) ++d.exponent;
  }
  StripTrailingZeros(d.digits);

  // Split into integer and fraction digit strings.
  std::string integer, fraction;
  if (!d.digits.empty()) {
    long integerDigits = d.exponent + 1;
    if (integerDigits <= 0) {
      fraction = std::string(static_cast<size_t>(-integerDigits), '0') + d.digits;
    } else if (integerDigits >= static_cast<long>(d.digits.size())) {
      integer = d.digits + std::string(static_cast<size_t>(integerDigits) - d.digits.size(), '0');
    } else {
      integer = d.digits.substr(0, static_cast<size_t>(integerDigits));
      fraction = d.digits.substr(static_cast<size_t>(integerDigits));
    }
  }
  bool isZero = d.digits.empty();
  if (integer.size() < static_cast<size_t>(p.minInteger)) integer.insert(0, p.minInteger - integer.size(), '0');
  if (fraction.size() < static_cast<size_t>(p.minFraction)) fraction.append(p.minFraction - fraction.size(), '0');
  if (p.group) integer = GroupThousands(integer);

  std::string out = (d.negative && !isZero) ? "-" : "";
  out += integer;
  if (!fraction.empty()) out += '.' + fraction;
  return out;
}

double Val(std::string_view text) {
  std::string compact;
  for (char c : text)
    if (!IsSkippedBlank(c)) compact += c;
  if (compact.size() >= 2 && compact[0] == '&') {
    char kind = compact[1];
    if (kind == 'H' || kind == 'h') return ReadRadixInteger(std::string_view(compact).substr(2), 16);
    if (kind == 'O' || kind == 'o') return ReadRadixInteger(std::string_view(compact).substr(2), 8);
  }
  NumberParts parts;
  if (ReadNumber(compact, parts) == 0) return 0;
  return ToDouble(parts);
}

double ParseNumber(std::string_view text) {
  text = TrimBlanks(text);
  NumberParts parts;
  size_t used = ReadNumber(text, parts);
  if (used == 0 || used != text.size()) platform::Raise(platform::ErrNo::TypeMismatch);
  return ToDouble(parts);
}

int32_t ParseWhole32(std::string_view text) {
  return static_cast<int32_t>(ParseWhole(text, INT32_MIN, INT32_MAX));
}

int16_t ParseWhole16(std::string_view text) {
  return static_cast<int16_t>(ParseWhole(text, INT16_MIN, INT16_MAX));
}

int16_t ToInt16(double value) { return static_cast<int16_t>(RoundWhole(value, INT16_MIN, INT16_MAX)); }

int32_t ToInt32(double value) { return static_cast<int32_t>(RoundWhole(value, INT32_MIN, INT32_MAX)); }

std::string RegionalDecimalSeparator() {
  static const std::string separator = [] {
    try {
      char c = std::use_facet<std::numpunct<char>>(std::locale("")).decimal_point();
      return std::string(1, c);
    } catch (const std::exception&) {
      return std::string(".");
    }
  }();
  return separator;
}

std::string ToTextRegional(double value) {
  std::string text = ToText(value);
  std::string sep = RegionalDecimalSeparator();
  if (sep != ".") {
    size_t at = text.find('.');
    if (at != std::string::npos) text.replace(at, 1, sep);
  }
  return text;
}

double ParseRegional(std::string_view text) {
  std::string sep = RegionalDecimalSeparator();
  if (sep == ".") return ParseNumber(text);
  std::string plain(text);
  // The plain point is not the decimal separator here.
  if (plain.find('.') != std::string::npos) platform::Raise(platform::ErrNo::TypeMismatch);
  size_t at = plain.find(sep);
  if (at != std::string::npos) plain.replace(at, sep.size(), ".");
  return ParseNumber(plain);
}

}  // namespace numtext
