#pragma once
// Reads an enhanced metafile back record by record, checking the frame of each record
// (size a multiple of 4, inside the file, the header first and the end last).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace emftest {

struct Record {
  uint32_t type = 0;
  std::vector<uint32_t> words;  // the body after type and size, as 32-bit words
  int32_t Int(size_t i) const { return int32_t(words.at(i)); }
};

inline uint32_t Word(const std::vector<uint8_t>& b, size_t at) {
  uint32_t v = 0;
  std::memcpy(&v, b.data() + at, 4);
  return v;
}

inline std::vector<Record> Parse(const std::vector<uint8_t>& bytes) {
  std::vector<Record> out;
  size_t at = 0;
  while (at < bytes.size()) {
    EXPECT_LE(at + 8, bytes.size());
    if (at + 8 > bytes.size()) break;
    Record r;
    r.type = Word(bytes, at);
    const uint32_t size = Word(bytes, at + 4);
    EXPECT_EQ(size % 4, 0u);
    EXPECT_GE(size, 8u);
    EXPECT_LE(at + size, bytes.size());
    if (size < 8 || at + size > bytes.size()) break;
    for (size_t w = at + 8; w < at + size; w += 4) r.words.push_back(Word(bytes, w));
    out.push_back(r);
    at += size;
  }
  if (!out.empty()) {
    EXPECT_EQ(out.front().type, 1u);   // header
    EXPECT_EQ(out.back().type, 14u);   // end of file
    EXPECT_EQ(out.front().words.at(10), bytes.size());  // total bytes
    EXPECT_EQ(out.front().words.at(11), out.size());    // records
  }
  return out;
}

// The records without the header and the end.
inline std::vector<Record> Body(const std::vector<uint8_t>& bytes) {
  std::vector<Record> all = Parse(bytes);
  if (all.size() < 2) return {};
  return std::vector<Record>(all.begin() + 1, all.end() - 1);
}

// The header's description text (UTF-16LE, up to the first NUL).
inline std::string Description(const std::vector<uint8_t>& bytes) {
  const uint32_t n = Word(bytes, 60), off = Word(bytes, 64);
  std::string s;
  for (uint32_t i = 0; i < n; ++i) {
    const uint16_t c = uint16_t(bytes.at(off + 2 * i) | (bytes.at(off + 2 * i + 1) << 8));
    if (c == 0) break;
    s += char(c);
  }
  return s;
}

}  // namespace emftest
