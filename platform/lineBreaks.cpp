/*
 * Converts line breaks between CR LF and LF in one pass, looking one character back or ahead.
 */
#include "platform/lineBreaks.h"

namespace lineBreaks {

std::string ToProgram(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 16);
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An LF already preceded by CR gains nothing, so converting twice changes nothing more.
    if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r')) out += '\r';
    out += text[i];
  }
  return out;
}

std::string ToDesktop(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i)
    if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) out += text[i];
  return out;
}

}  // namespace lineBreaks
