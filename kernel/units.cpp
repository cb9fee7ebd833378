#include "kernel/units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>

#include "platform/Error.h"
#include "platform/NumberText.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/trap.h"

namespace modMisc {
namespace {

// Display units, in the order of the units dialog's list.
enum : int32_t {
  kMillimetres,
  kCentimetres,
  kMetres,
  kDecimalInches,
  kFractionalInches,
  kDecimalFeetInches,
  kFractionalFeetInches,
};

constexpr char kFootMark = '\'';
constexpr char kInchMark = '"';
constexpr double kMmPerFoot = 304.8;
// Thirty decimal places: used to cut a value at its point after the 15-digit reduction.
constexpr std::string_view kThirtyPlaces = "0.000000000000000000000000000000";
// The plain text of a number is in exponent form from here on.
constexpr double kExponentFormFrom = 1e15;

bool IsInchUnit(int32_t unit) { return unit >= kDecimalInches && unit <= kFractionalFeetInches; }

bool IsFractionUnit(int32_t unit) { return unit == kFractionalInches || unit == kFractionalFeetInches; }

// Runs body; a failure shows "modMisc:Procedure: description" with the warning icon and
// gives fallback. Callers are not told.
template <class R, class F>
R Warn(std::string_view procedure, R fallback, F&& body) {
  try {
    return body();
  } catch (const std::exception& e) {
    dialogs::MsgBox(platform::TrapText("modMisc", procedure, e), dialogs::OkOnly | dialogs::Exclamation);
    return fallback;
  }
}

// Arithmetic raises where a double would silently become infinite or not a number.
double Checked(double value) {
  if (!std::isfinite(value)) platform::Raise(platform::ErrNo::Overflow);
  return value;
}

double Divide(double numerator, double denominator) {
  if (denominator == 0) platform::Raise(platform::ErrNo::DivisionByZero);
  return Checked(numerator / denominator);
}

// step × the nearest whole number (ties to even) of value / step.
double RoundToStep(double value, double step) {
  return Checked(step * std::nearbyint(Divide(value, step)));
}

std::string_view TrimSpaces(std::string_view text) {
  size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// "0", or "0." and places zeros.
std::string FixedPattern(int places) {
  return places > 0 ? "0." + std::string(static_cast<size_t>(places), '0') : "0";
}

// At least `places` decimals and up to `allPlaces` in all, without trailing zeros beyond the
// first `places`.
std::string PlacesText(double value, int places, int allPlaces) {
  places = std::max(places, 0);
  std::string pattern = places > 0 ? FixedPattern(places) : "0.";
  pattern.append(static_cast<size_t>(std::max(allPlaces - places, 0)), '#');
  return numtext::Format(value, pattern);
}

// The plain text below one decimal place; else as PlacesText.
std::string PrecisionText(double value, int places, int allPlaces) {
  return places < 1 ? numtext::ToText(value) : PlacesText(value, places, allPlaces);
}

// Decimal places of a step written positionally with at most 15 significant digits
// (0.0625 has 4, 0.000001 has 6, 1 has 0).
int DecimalPlaces(double step) {
  char buf[40];
  auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(step), std::chars_format::scientific, 14);
  std::string_view text(buf, static_cast<size_t>(res.ptr - buf));
  size_t e = text.find('e');
  std::string_view mantissa = text.substr(0, e);  // "d.dddddddddddddd"
  size_t lastDigit = mantissa.find_last_not_of('0');
  int fractionDigits = lastDigit > 1 ? static_cast<int>(lastDigit) - 1 : 0;
  int exponent = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
  return std::max(fractionDigits - exponent, 0);
}

// A typed number: a whole number and a fraction ("3 1/2", "3/4") when the text has a
// blank or a slash and no point, else the number it begins with (strict: the whole text is
// the number). The whole number and a decimal count without their sign; a fraction keeps
// its own.
double ReadNumberPart(std::string_view part, bool strict) {
  bool hasPoint = part.find('.') != std::string_view::npos;
  size_t space = part.find(' ');
  if (hasPoint || (space == std::string_view::npos && part.find('/') == std::string_view::npos))
    return std::fabs(strict ? numtext::ParseNumber(part) : numtext::Val(part));

  double whole = 0;
  std::string_view fraction = part;
  if (space != std::string_view::npos) {
    whole = std::fabs(numtext::ParseNumber(part.substr(0, space)));
    fraction = TrimSpaces(part.substr(space + 1));
  }
  size_t firstSlash = fraction.find('/');
  if (strict && (firstSlash == std::string_view::npos || firstSlash != fraction.rfind('/')))
    platform::Raise(platform::ErrNo::TypeMismatch);
  if (firstSlash == std::string_view::npos) return whole;
  double numerator = numtext::ParseNumber(fraction.substr(0, firstSlash));
  double denominator = numtext::ParseNumber(fraction.substr(fraction.rfind('/') + 1));
  return Checked(whole + Divide(numerator, denominator));
}

// The digits before the point of value reduced to 15 digits: its whole part, truncated.
std::string WholeDigits(double value) {
  std::string text = numtext::Format(value, kThirtyPlaces);
  return text.substr(0, text.find('.'));
}

// Feet, "'-" and inches of the decimal feet unit; no feet part below a foot.
template <class Number>
std::string FeetAndInches(double inches, Number number) {
  std::string feetText = WholeDigits(inches / 12) + "'-";
  double feet = numtext::Val(feetText);
  if (feet == 0) feetText.clear();
  std::string sign = feetText.empty() && inches < 0 ? "-" : "";
  return sign + feetText + number(std::fabs(Checked(inches - feet * 12))) + kInchMark;
}

// Whole inches (or feet, "'-" and inches) and the rest in 256ths, truncated and reduced.
std::string FractionText(double inches, bool withFeet) {
  std::string sign = inches < 0 ? "-" : "";
  double feet = numtext::Val(WholeDigits(inches / 12));
  std::string rest = numtext::Format(std::fabs(Checked(inches - feet * 12)), kThirtyPlaces);
  size_t point = rest.find('.');
  double whole = numtext::Val(rest.substr(0, point));
  double fraction = point == std::string::npos ? 0 : numtext::Val(rest.substr(point));

  // Truncated 256ths. Read back as a number: a tiny value's plain text is in exponent form.
  int numerator = static_cast<int>(std::trunc(numtext::Val(numtext::ToText(fraction * 256))));
  int exponent = 8;
  while (numerator != 0 && numerator % 2 == 0 && exponent != 0) {
    numerator /= 2;
    --exponent;
  }
  std::string fractionText = std::to_string(numerator) + "/" + std::to_string(1 << exponent);

  feet = std::fabs(feet);
  whole = std::fabs(whole);
  // A whole number this large is written in exponent form, and a fraction after it would be
  // read as more exponent digits: such a value is shown as its plain number.
  if ((withFeet && feet != 0 ? feet : feet * 12 + whole) >= kExponentFormFrom)
    return numtext::ToText(inches) + kInchMark;
  std::string text = sign;
  if (withFeet && feet != 0) {
    text += numtext::ToText(feet) + "'-" + numtext::ToText(whole);
    if (numerator != 0) text += " " + fractionText;
  } else {
    double allInches = feet * 12 + whole;
    if (numerator == 0) text += numtext::ToText(allInches);
    else if (allInches != 0) text += numtext::ToText(allInches) + " " + fractionText;
    else text += fractionText;
  }
  return text + kInchMark;
}

// A length in display units in the form of the current unit; number writes a decimal
// number. The fraction units first read back number's text when roundFirst is set.
template <class Number>
std::string LengthText(double value, Number number, bool roundFirst) {
  switch (DrawingUnit) {
    case kDecimalInches:
      return number(value) + kInchMark;
    case kDecimalFeetInches:
      return FeetAndInches(value, number);
    case kFractionalInches:
    case kFractionalFeetInches:
      if (roundFirst) value = numtext::Val(number(value));
      return FractionText(value, DrawingUnit == kFractionalFeetInches);
    default:
      return number(value);
  }
}

}  // namespace

double LinearUnitFactor(bool blnRoundingStep) {
  switch (DrawingUnit) {
    case kCentimetres:
      return 10;
    case kMetres:
      return 1000;
    case kDecimalInches:
    case kFractionalInches:
    case kDecimalFeetInches:
    case kFractionalFeetInches:
      return blnRoundingStep ? 25 : 25.4;
    default:
      return 1;
  }
}

namespace {

// A length typed in the display unit; strict: the whole text is a length (a foot part may
// stand alone), else error 13.
double ParseLength(std::string_view strText, bool blnRoundingStep, bool strict) {
  std::string_view text = TrimSpaces(strText);
  std::string_view rest = text;
  double feet = 0;
  size_t footMark = rest.find(kFootMark);
  if (footMark != std::string_view::npos) {
    feet = ReadNumberPart(TrimSpaces(rest.substr(0, footMark)), strict);
    rest = TrimSpaces(rest.substr(footMark + 1));
  }
  if (!rest.empty() && rest.back() == kInchMark) rest = TrimSpaces(rest.substr(0, rest.size() - 1));
  const bool footAlone = footMark != std::string_view::npos && rest.empty();
  double number = footAlone ? 0 : ReadNumberPart(rest, strict);

  double factor = LinearUnitFactor(blnRoundingStep);
  // In the inch units a plain number is inches; elsewhere it is the unit and feet are real feet.
  double length = IsInchUnit(DrawingUnit) ? (feet * 12 + number) * factor : feet * kMmPerFoot + number * factor;
  length = std::fabs(Checked(length));
  // Only a leading "-" makes the length negative: "5'-3" is five feet three.
  return !text.empty() && text.front() == '-' ? -length : length;
}

}  // namespace

double ParseDisplayUnitLinear(std::string_view strText, bool blnRoundingStep) {
  return ParseLength(strText, blnRoundingStep, false);
}

double ReadTypedLength(std::string_view strText, bool blnRoundingStep) {
  return ParseLength(strText, blnRoundingStep, true);
}

double GetValueFromDisplayUnitLinear(std::string_view strText, bool blnRoundingStep) {
  return Warn("GetValueFromDisplayUnitLinear", 0.0, [&] { return ParseDisplayUnitLinear(strText, blnRoundingStep); });
}

double GetValueFromDisplayUnitReal(std::string_view strText) {
  return Warn("GetValueFromDisplayUnitReal", 0.0, [&] { return numtext::Val(TrimSpaces(strText)); });
}

double GetValueFromDisplayUnitAngular(std::string_view strText) {
  return Warn("GetValueFromDisplayUnitAngular", 0.0, [&] { return numtext::Val(TrimSpaces(strText)); });
}

// Lengths are written to ten decimal places at most, at every precision.
std::string FormatDisplayUnitLinear(double dblValue, bool blnRoundingStep) {
  int places = MinLinearPrecision;
  auto number = [places](double v) { return PlacesText(v, places, 10); };
  return LengthText(Divide(dblValue, LinearUnitFactor(blnRoundingStep)), number, places >= 1);
}

std::string GetDisplayUnitFromValueLinear(double dblValue, bool blnRoundingStep) {
  return Warn("GetDisplayUnitFromValueLinear", std::string(),
              [&] { return FormatDisplayUnitLinear(dblValue, blnRoundingStep); });
}

std::string GetDisplayUnitFromValueReal(double dblValue) {
  return Warn("GetDisplayUnitFromValueReal", std::string(),
              [&] { return PrecisionText(dblValue, MinLinearPrecision, 30); });
}

std::string GetDisplayUnitFromValueAngular(double dblValue) {
  return Warn("GetDisplayUnitFromValueAngular", std::string(),
              [&] { return PrecisionText(dblValue, MinAngularPrecision, 30); });
}

std::string GetDimensionTextFromValueLinear(double dblValue, double dblStep) {
  return Warn("GetDimensionTextFromValueLinear", std::string(), [&] {
    double value = Divide(dblValue, LinearUnitFactor(false));
    int places = MinLinearPrecision;
    if (dblStep != 0) {
      double step = Divide(dblStep, LinearUnitFactor(true));
      value = RoundToStep(value, step);
      places = DecimalPlaces(step);
    } else if (IsFractionUnit(DrawingUnit)) {
      value = RoundToStep(value, std::ldexp(1.0, -places));
    }
    std::string pattern = FixedPattern(places);
    auto number = [&pattern](double v) { return numtext::Format(v, pattern); };
    return LengthText(value, number, true);
  });
}

std::string GetDimensionTextFromValueAngular(double dblValue, double dblStep) {
  return Warn("GetDimensionTextFromValueAngular", std::string(), [&] {
    double value = dblValue;
    int places = MinAngularPrecision;
    if (dblStep != 0) {
      value = RoundToStep(value, dblStep);
      places = DecimalPlaces(dblStep);
    }
    return numtext::Format(value, FixedPattern(places));
  });
}

double RoundLinearToPrecision(double dblValue) {
  int32_t unit = DrawingUnit;
  bool decimal = (unit >= kMillimetres && unit <= kDecimalInches) || unit == kDecimalFeetInches;
  double step = decimal ? std::pow(10.0, -MinLinearPrecision) : std::ldexp(1.0, -MinLinearPrecision);
  double factor = LinearUnitFactor(false);
  return Checked(factor * step * std::nearbyint(Divide(dblValue / factor, step)));
}

double RoundRealToPrecision(double dblValue) {
  return RoundToStep(dblValue, std::pow(10.0, -MinLinearPrecision));
}

double RoundAngularToPrecision(double dblValue) {
  return RoundToStep(dblValue, std::pow(10.0, -MinAngularPrecision));
}

}  // namespace modMisc
