#pragma once
// Keeping a multi-line text on one line. A line break is CR LF; a lone CR or LF is
// ordinary text here.
#include <string>
#include <string_view>

namespace modMisc {

// The ">>" form of the preset lists: not quoted, so a ">>" typed by the user comes
// back as a line break.
std::string EncodeLineBreaks(std::string_view strText);
std::string DecodeLineBreaks(std::string_view strText);

// The backslash form of the drawing and preset files: a line break is written as
// backslash n and a backslash as two, so every text reads back unchanged. Reading
// keeps any other backslash as it is, so older files (which wrote backslashes single)
// read as before, "\n" still giving a line break.
std::string EscapeNewlines(std::string_view strText);
std::string UnescapeNewlines(std::string_view strText);

}  // namespace modMisc
