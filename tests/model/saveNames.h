#pragma once
// Long drawing names as users give them (plain, German with umlauts, CJK) and a check that
// a name made from one holds only whole UTF-8 characters.
#include <string>
#include <vector>

namespace modeltest {

// A name of exactly bytes bytes ending in ".klv": piece repeated while it fits, then 'a's.
inline std::string NameOfBytes(const std::string& piece, size_t bytes) {
  std::string name;
  while (name.size() + piece.size() + 4 <= bytes) name += piece;
  name.append(bytes - 4 - name.size(), 'a');
  return name + ".klv";
}

// Names of 255 bytes, the longest a share takes, and one of 240.
inline std::vector<std::string> LongNames() {
  const std::string german = "Übersichtsplan Erdgeschoß, Außenanlagen und Grundrißänderung ";
  const std::string cjk = "建筑平面图";
  return {NameOfBytes("n", 255), NameOfBytes(german, 255), NameOfBytes(cjk, 255), NameOfBytes(cjk, 240),
          NameOfBytes("Größe ", 240)};
}

// Whether text is whole UTF-8: no character cut apart.
inline bool WholeCharacters(const std::string& text) {
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    const size_t length = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    for (size_t k = 1; k < length; ++k)
      if ((static_cast<unsigned char>(text[i + k]) & 0xC0) != 0x80) return false;
    i += length;
  }
  return true;
}

}  // namespace modeltest
