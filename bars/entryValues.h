#pragma once
// Quiet readings of typed values for the paths that must not open a box (the previews read
// the bars on every mouse move): a text that cannot be read gives false.
#include <string>
#include <string_view>

namespace bars {

// A length in the display unit, as modMisc reads it (millimetres with the flag False).
bool TryLength(std::string_view text, bool roundingStep, double& value);
// The leading number of the trimmed text (angles in degrees, factors); 0 when there is none.
bool TryNumber(std::string_view text, double& value);

double QuietLength(std::string_view text, bool roundingStep);  // 0 when unreadable
double QuietNumber(std::string_view text);                     // 0 when unreadable

}  // namespace bars
