#pragma once
// The scratch list: one block's records copied (and clipped) for drawing or export,
// ended by a REC_END word. It grows as needed, so no copy can overflow it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "displaylist/records.h"

namespace vyntra {

class ScratchList {
 public:
  static constexpr std::size_t kInitialWords = 2048;

  ScratchList() { words_.reserve(kInitialWords); }

  void Clear() { words_.clear(); }
  std::size_t size() const { return words_.size(); }
  bool empty() const { return words_.empty(); }
  std::uint32_t* data() { return words_.data(); }
  const std::uint32_t* data() const { return words_.data(); }
  std::uint32_t& operator[](std::size_t i) { return words_[i]; }
  std::uint32_t operator[](std::size_t i) const { return words_[i]; }

  void Push(std::uint32_t w) { words_.push_back(w); }
  void PushPoint(std::int32_t x, std::int32_t y) {
    words_.push_back(Word(x));
    words_.push_back(Word(y));
  }
  // Appends n words (zero) and returns the index of the first.
  std::size_t Grow(std::size_t n) {
    std::size_t at = words_.size();
    words_.resize(at + n);
    return at;
  }
  void Truncate(std::size_t n) { words_.resize(n); }
  // Ends the list with REC_END.
  void End() { words_.push_back(REC_END); }

  // Calls f(header index) for each record up to REC_END (or the end of the words).
  template <class F>
  void ForEachRecord(F&& f) const {
    std::size_t i = 0;
    while (i < words_.size() && RecType(words_[i]) != REC_END) {
      const std::size_t at = i;
      i += RecWords(words_[i]);
      f(at);
    }
  }

 private:
  std::vector<std::uint32_t> words_;
};

}  // namespace vyntra
