#include "bars/entryValues.h"

#include <cmath>
#include <exception>

#include "bars/barSupport.h"
#include "kernel/modMisc.h"
#include "platform/NumberText.h"

namespace bars {

bool TryLength(std::string_view text, bool roundingStep, double& value) {
  try {
    value = modMisc::ReadTypedLength(text, roundingStep);
    return std::isfinite(value);
  } catch (const std::exception&) {
    return false;
  }
}

bool TryNumber(std::string_view text, double& value) {
  try {
    value = numtext::ParseNumber(text);
    return std::isfinite(value);
  } catch (const std::exception&) {
    return false;
  }
}

namespace {

const char* Refusal(bool read, bool zero, const char* message, bool zeroRefused) {
  if (message == nullptr) message = kInvalidValue;
  if (!read || (zeroRefused && zero)) return message;
  return nullptr;
}

// A length whose text, as the box writes it back, reads 0 would be kept as 0 (a hair below
// the ten places of a decimal unit, or below 1/256 inch in a fractional one); a finer length
// that still shows is kept as typed. One too large to round at the display precision is no
// length to keep.
bool ShowsAsZero(double length, bool roundingStep) {
  try {
    modMisc::RoundLinearToPrecision(length);
    return modMisc::ParseDisplayUnitLinear(modMisc::FormatDisplayUnitLinear(length, roundingStep), roundingStep) == 0;
  } catch (const std::exception&) {
    return true;
  }
}

}  // namespace

const char* LengthRefusal(std::string_view text, bool roundingStep, const char* message, bool zeroRefused) {
  double v = 0;
  const bool read = TryLength(text, roundingStep, v);
  return Refusal(read, read && zeroRefused && ShowsAsZero(v, roundingStep), message, zeroRefused);
}

const char* NumberRefusal(std::string_view text, const char* message, bool zeroRefused) {
  double v = 0;
  const bool read = TryNumber(text, v);
  return Refusal(read, v == 0, message, zeroRefused);
}

double QuietLength(std::string_view text, bool roundingStep) {
  double v = 0;
  return TryLength(text, roundingStep, v) ? v : 0;
}

double QuietNumber(std::string_view text) {
  try {
    return numtext::Val(text);
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace bars
