#pragma once
// Line breaks as this program's texts hold them (CR LF) and as the other programs of this
// desktop exchange them (LF). Text crosses between the two forms at the program's edges: the
// clipboard and the multi-line entry boxes.
#include <string>
#include <string_view>

namespace lineBreaks {

// LF and CR LF both become CR LF; a lone CR stays as it is.
std::string ToProgram(std::string_view text);
// CR LF becomes LF; nothing else changes.
std::string ToDesktop(std::string_view text);

}  // namespace lineBreaks
