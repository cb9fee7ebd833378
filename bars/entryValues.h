#pragma once
// Quiet readings of typed values for the paths that must not open a box (the previews read
// the bars on every mouse move): a text that is no number, or cannot be read, gives false.
// An entry is a number only when its whole text is one: text that merely begins with a
// number ("0x1A"), no digits at all ("NaN", "", "--5") or a number beyond the range of a
// double is refused, never read as 0.
#include <string>
#include <string_view>

namespace bars {

// A length in the display unit (millimetres with the flag False): its whole text.
bool TryLength(std::string_view text, bool roundingStep, double& value);
// A plain number ("." as the decimal point): angles in degrees, factors; its whole text.
bool TryNumber(std::string_view text, double& value);

// The message of an entry: `message` when the text is no length (no number), or when it
// reads 0 and zeroRefused is set (a length: when its text as the box writes it back reads
// 0; a length finer than the display precision that still shows is good);
// null when the entry is good. A null message stands for kInvalidValue; with zeroRefused
// clear, 0 passes and only text that is no number is refused.
const char* LengthRefusal(std::string_view text, bool roundingStep, const char* message, bool zeroRefused);
const char* NumberRefusal(std::string_view text, const char* message, bool zeroRefused);

double QuietLength(std::string_view text, bool roundingStep);  // 0 when unreadable
double QuietNumber(std::string_view text);                     // the leading number, 0 when none

}  // namespace bars
