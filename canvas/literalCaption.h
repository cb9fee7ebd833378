#pragma once
// A snap caption written in the program's text (a string literal): it lives as long as the
// program, so a mark may keep where it is instead of a copy, and its length is known when
// compiled.
#include <cstddef>
#include <string_view>

namespace canvas {

class LiteralCaption {
 public:
  template <std::size_t N>
  consteval LiteralCaption(const char (&text)[N]) : text_(text, N - 1) {}  // a literal passes as it is
  explicit operator std::string_view() const { return text_; }

 private:
  std::string_view text_;
};

}  // namespace canvas
