/*
 * Appends markup piece by piece to a string the caller owns, with startOpen_ as the only state: it
 * tells that the last start tag still lacks its '>'. Open and Text finish that tag through
 * BeginContent, while Close turns it into "/>". Attributes therefore belong straight after Open,
 * before any content. Nesting is not recorded, so the caller passes Close the matching name.
 */
#include "model/xmlText.h"

#include <array>
#include <cstdint>

namespace xmlText {
namespace {

enum Escape : uint8_t { kInAttribute = 1, kInText = 2 };

// Which bytes each context escapes.
constexpr std::array<uint8_t, 256> MakeTable() {
  std::array<uint8_t, 256> t{};
  // Code 0 needs no entry, as AppendEscaped cuts the value at its first NUL. Tab and line ends are
  // escaped in attributes because an XML parser turns them into spaces there.
  for (int c = 1; c < 32; ++c) t[c] = kInAttribute | (c == '\t' || c == '\r' || c == '\n' ? 0 : kInText);
  t['&'] = kInAttribute | kInText;
  t['<'] = kInAttribute | kInText;
  t['>'] = kInText;
  t['"'] = kInAttribute;
  return t;
}
constexpr std::array<uint8_t, 256> kEscapes = MakeTable();

void AppendEscaped(std::string& out, std::string_view value, uint8_t context) {
  value = UpToNul(value);
  // Start of the bytes not yet copied; unescaped stretches go out in one append.
  size_t run = 0;
  for (size_t i = 0; i < value.size(); ++i) {
    const auto c = static_cast<unsigned char>(value[i]);
    if ((kEscapes[c] & context) == 0) continue;
    out.append(value.data() + run, i - run);
    run = i + 1;
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      default: {
        // Only codes 1 to 31 come here, so two digits are enough: a tab gives "&#09;".
        const char ref[] = {'&', '#', static_cast<char>('0' + c / 10), static_cast<char>('0' + c % 10), ';'};
        out.append(ref, sizeof ref);
      }
    }
  }
  out.append(value.data() + run, value.size() - run);
}

}  // namespace

std::string_view UpToNul(std::string_view value) {
  const size_t nul = value.find('\0');
  return nul == std::string_view::npos ? value : value.substr(0, nul);
}

void Writer::BeginContent() {
  if (startOpen_) out_ += '>';
  startOpen_ = false;
}

void Writer::Open(std::string_view name) {
  BeginContent();
  out_ += '<';
  out_ += name;
  startOpen_ = true;
}

void Writer::PlainAttribute(std::string_view name, std::string_view value) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  out_ += value;
  out_ += '"';
}

void Writer::Attribute(std::string_view name, std::string_view value) {
  out_ += ' ';
  out_ += name;
  out_ += "=\"";
  AppendEscaped(out_, value, kInAttribute);
  out_ += '"';
}

void Writer::Text(std::string_view text) {
  // Even an empty text ends the start tag, so the element then closes as <name></name>.
  BeginContent();
  AppendEscaped(out_, text, kInText);
}

void Writer::Close(std::string_view name) {
  if (startOpen_) {
    out_ += "/>";
    startOpen_ = false;
    return;
  }
  out_ += "</";
  out_ += name;
  out_ += '>';
}

}  // namespace xmlText
