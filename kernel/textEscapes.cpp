#include "kernel/textEscapes.h"

namespace modMisc {
namespace {

constexpr std::string_view kLineBreak = "\r\n";

// Replaces every occurrence of from, left to right. Neither replacement can make a
// new occurrence across its edges, so this equals replacing the first one until none is left.
std::string ReplaceAll(std::string_view text, std::string_view from, std::string_view to) {
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  for (size_t hit; (hit = text.find(from, pos)) != std::string_view::npos; pos = hit + from.size()) {
    out.append(text.substr(pos, hit - pos));
    out.append(to);
  }
  out.append(text.substr(pos));
  return out;
}

}  // namespace

std::string EncodeLineBreaks(std::string_view strText) { return ReplaceAll(strText, kLineBreak, ">>"); }

std::string DecodeLineBreaks(std::string_view strText) { return ReplaceAll(strText, ">>", kLineBreak); }

std::string EscapeNewlines(std::string_view strText) {
  std::string out;
  out.reserve(strText.size());
  for (size_t i = 0; i < strText.size(); ++i) {
    if (strText[i] == '\\') {
      out += "\\\\";
    } else if (strText.substr(i, 2) == kLineBreak) {
      out += "\\n";
      ++i;
    } else {
      out += strText[i];
    }
  }
  return out;
}

std::string UnescapeNewlines(std::string_view strText) {
  std::string out;
  out.reserve(strText.size());
  for (size_t i = 0; i < strText.size(); ++i) {
    char next = i + 1 < strText.size() ? strText[i + 1] : '\0';
    if (strText[i] == '\\' && next == 'n') {
      out += kLineBreak;
      ++i;
    } else if (strText[i] == '\\' && next == '\\') {
      out += '\\';
      ++i;
    } else {
      out += strText[i];
    }
  }
  return out;
}

}  // namespace modMisc
