#include "bars/entryValues.h"

#include <cmath>
#include <exception>

#include "kernel/modMisc.h"
#include "platform/NumberText.h"

namespace bars {

bool TryLength(std::string_view text, bool roundingStep, double& value) {
  try {
    value = modMisc::ParseDisplayUnitLinear(text, roundingStep);
    return std::isfinite(value);
  } catch (const std::exception&) {
    return false;
  }
}

bool TryNumber(std::string_view text, double& value) {
  try {
    value = numtext::Val(text);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

double QuietLength(std::string_view text, bool roundingStep) {
  double v = 0;
  return TryLength(text, roundingStep, v) ? v : 0;
}

double QuietNumber(std::string_view text) {
  double v = 0;
  return TryNumber(text, v) ? v : 0;
}

}  // namespace bars
